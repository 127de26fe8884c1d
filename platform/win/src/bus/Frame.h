// What programs say to each other over the bus, and how it looks on the wire.
//
// A frame is a 32-bit little-endian length (1 to kMaxFrame) followed by that many bytes: a
// kind, a request number, then the kind's fields. Every field is checked when a frame is read:
// a frame that is cut short, too long, has bytes left over, an unknown kind, a request number
// its kind does not allow, a text with a zero byte in it, or an atom, memory or window where
// its message carries none (DdeCrossing.h has the table) is malformed, and the connection it
// came on is closed.
//
// Windows are named by the program that owns them (its process id) and its handle there, so
// that a handle passed on through a third program still means the same window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bus {

constexpr std::size_t kMaxFrame = 64 * 1024;  // bytes after the length word
constexpr std::size_t kMaxAtomName = 255;

enum class FrameKind : std::uint8_t {
    Post = 1,   // a posted message for `target`
    Send,       // a sent message for `target`; answered by a Reply
    Broadcast,  // a message for every top-level window; answered when sent (request != 0)
    Reply,      // the answer to a request
    Find,       // FindWindow among the receiver's top-level windows; the Reply's result
    Show,       // ShowWindow(target, value)
    Enable,     // EnableWindow(target, value)
    Starting,   // the sender, started by the receiver, is a program of the platform
    Ready,      // the sender, started by the receiver, has reached its message loop
};

struct WindowRef {
    std::uint32_t program = 0;
    std::uint16_t handle = 0;
    bool operator==(const WindowRef&) const = default;
    auto operator<=>(const WindowRef&) const = default;
};

// One word of a message's lParam as it crosses. A Value means the same number to both
// programs (a status, a format, a handle that is the receiver's own); an atom crosses by name
// and global memory by content, with the sender's handle in `value` so that an answer can
// name the block the sender knows.
struct Word {
    enum class Kind : std::uint8_t { Value = 0, Atom = 1, Memory = 2 };
    Kind kind = Kind::Value;
    std::uint16_t value = 0;
    std::string atom;
    std::vector<std::uint8_t> memory;

    static Word number(std::uint16_t v) { return Word{Kind::Value, v, {}, {}}; }
    bool operator==(const Word&) const = default;
};

struct MessageBody {
    std::uint16_t message = 0;
    std::optional<WindowRef> window;  // wParam is a window handle (DDE messages)
    std::uint16_t wParam = 0;         // otherwise wParam as it is
    Word low, high;
    bool operator==(const MessageBody&) const = default;
};

enum class ReplyStatus : std::uint8_t { Done = 0, NoSuchWindow = 1 };

struct Frame {
    FrameKind kind = FrameKind::Post;
    std::uint32_t request = 0;
    std::uint16_t target = 0;  // Post, Send, Show, Enable
    MessageBody body;          // Post, Send, Broadcast
    std::int32_t value = 0;    // Reply: the result; Show: the show command; Enable: the flag
    ReplyStatus status = ReplyStatus::Done;       // Reply
    std::optional<std::string> className, title;  // Find
    bool operator==(const Frame&) const = default;
};

// The frame with its length word; nullopt when it does not fit kMaxFrame.
std::optional<std::vector<std::uint8_t>> encodeFrame(const Frame& frame);

// Reads frames out of a byte stream that arrives in pieces of any size.
class FrameDecoder {
public:
    enum class Result { Frame, NeedMore, Malformed };

    void feed(const std::uint8_t* bytes, std::size_t count);
    // The next whole frame into `frame`. Once Malformed, always Malformed.
    Result next(Frame& frame);
    const std::string& error() const { return error_; }

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    std::string error_;
};

// Decodes the bytes after the length word; false with `error` set when they are malformed.
bool decodeFrameBody(const std::uint8_t* bytes, std::size_t size, Frame& frame, std::string& error);

}  // namespace bus
