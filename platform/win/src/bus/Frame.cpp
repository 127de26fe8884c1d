#include "bus/Frame.h"

#include <cstring>

#include "win/messages.h"

namespace bus {

namespace {

constexpr std::uint8_t kHasClass = 1;
constexpr std::uint8_t kHasTitle = 2;
constexpr std::size_t kMaxText = 0xFFFF;

class Writer {
public:
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool u8(std::uint8_t& v) {
        if (!need(1)) return false;
        v = data_[pos_++];
        return true;
    }
    bool u16(std::uint16_t& v) {
        if (!need(2)) return false;
        v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool u32(std::uint32_t& v) {
        std::uint16_t low = 0, high = 0;
        if (!u16(low) || !u16(high)) return false;
        v = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    bool text(std::size_t length, std::string& out) {
        if (!need(length)) return false;
        out.assign(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return out.find('\0') == std::string::npos || fail("a text holds a zero byte");
    }
    bool bytes(std::size_t length, std::vector<std::uint8_t>& out) {
        if (!need(length)) return false;
        out.assign(data_ + pos_, data_ + pos_ + length);
        pos_ += length;
        return true;
    }
    bool finished() { return pos_ == size_ || fail("bytes left over after the frame's fields"); }
    bool fail(const char* why) {
        if (error.empty()) error = why;
        return false;
    }

    std::string error;

private:
    bool need(std::size_t n) { return size_ - pos_ >= n || fail("the frame ends inside a field"); }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void writeWord(Writer& out, const Word& word) {
    out.u8(static_cast<std::uint8_t>(word.kind));
    switch (word.kind) {
        case Word::Kind::Value: out.u16(word.value); break;
        case Word::Kind::Atom:
            out.u8(static_cast<std::uint8_t>(word.atom.size()));
            out.raw(word.atom.data(), word.atom.size());
            break;
        case Word::Kind::Memory:
            out.u16(word.value);
            out.u32(static_cast<std::uint32_t>(word.memory.size()));
            out.raw(word.memory.data(), word.memory.size());
            break;
    }
}

bool readWord(Reader& in, Word& word) {
    std::uint8_t kind = 0;
    if (!in.u8(kind)) return false;
    word = Word{};
    switch (kind) {
        case 0: word.kind = Word::Kind::Value; return in.u16(word.value);
        case 1: {
            word.kind = Word::Kind::Atom;
            std::uint8_t length = 0;
            if (!in.u8(length)) return false;
            if (length == 0) return in.fail("an atom without a name");
            return in.text(length, word.atom);
        }
        case 2: {
            word.kind = Word::Kind::Memory;
            std::uint32_t length = 0;
            return in.u16(word.value) && in.u32(length) && in.bytes(length, word.memory);
        }
        default: return in.fail("unknown kind of word");
    }
}

void writeBody(Writer& out, const MessageBody& body) {
    out.u16(body.message);
    if (body.window) {
        out.u8(1);
        out.u32(body.window->program);
        out.u16(body.window->handle);
    } else {
        out.u8(0);
        out.u16(body.wParam);
    }
    writeWord(out, body.low);
    writeWord(out, body.high);
}

// Where a message may carry an atom or memory: only where the crossing puts them (the table in
// DdeCrossing.h). Anything else would make the receiver add an atom or a block that nobody
// there knows to release.
struct Places {
    bool lowAtom = false, lowMemory = false, highAtom = false, highMemory = false;
};

std::optional<Places> placesOf(std::uint16_t message) {
    switch (message) {
        case WM_DDE_INITIATE:
        case WM_DDE_ACK: return Places{true, false, true, false};
        case WM_DDE_DATA:
        case WM_DDE_POKE:
        case WM_DDE_ADVISE: return Places{false, true, true, false};
        case WM_DDE_REQUEST:
        case WM_DDE_UNADVISE: return Places{false, false, true, false};
        case WM_DDE_EXECUTE: return Places{false, false, false, true};
        case WM_DDE_TERMINATE: return Places{};
        default: return std::nullopt;  // not DDE's: no window in wParam either
    }
}

bool wordFits(const Word& word, bool atom, bool memory) {
    switch (word.kind) {
        case Word::Kind::Value: return true;
        case Word::Kind::Atom: return atom;
        case Word::Kind::Memory: return memory;
    }
    return false;
}

bool readBody(Reader& in, MessageBody& body) {
    std::uint8_t hasWindow = 0;
    if (!in.u16(body.message) || !in.u8(hasWindow)) return false;
    if (hasWindow == 1) {
        WindowRef ref;
        if (!in.u32(ref.program) || !in.u16(ref.handle)) return false;
        if (ref.program == 0 || ref.handle == 0) return in.fail("a window of no program");
        body.window = ref;
    } else if (hasWindow != 0 || !in.u16(body.wParam)) {
        return in.fail("malformed wParam");
    }
    if (!readWord(in, body.low) || !readWord(in, body.high)) return false;
    std::optional<Places> places = placesOf(body.message);
    if (!places && body.window) return in.fail("a window in wParam of a message that is not DDE's");
    Places p = places.value_or(Places{});
    if (!wordFits(body.low, p.lowAtom, p.lowMemory) ||
        !wordFits(body.high, p.highAtom, p.highMemory)) {
        return in.fail("an atom or memory where the message carries none");
    }
    return true;
}

void writeText(Writer& out, const std::string& text) {
    out.u16(static_cast<std::uint16_t>(text.size()));
    out.raw(text.data(), text.size());
}

bool readText(Reader& in, std::optional<std::string>& text) {
    std::uint16_t length = 0;
    std::string value;
    if (!in.u16(length) || !in.text(length, value)) return false;
    text = std::move(value);
    return true;
}

bool fits(const Frame& frame) {
    auto wordFits = [](const Word& w) {
        return w.kind != Word::Kind::Atom || (!w.atom.empty() && w.atom.size() <= kMaxAtomName);
    };
    if (!wordFits(frame.body.low) || !wordFits(frame.body.high)) return false;
    if (frame.className && frame.className->size() > kMaxText) return false;
    if (frame.title && frame.title->size() > kMaxText) return false;
    return true;
}

// Whether a kind of frame carries a request number: always, never, or as it likes.
bool requestAllowed(FrameKind kind, std::uint32_t request) {
    switch (kind) {
        case FrameKind::Post:
        case FrameKind::Starting:
        case FrameKind::Ready: return request == 0;
        case FrameKind::Broadcast: return true;
        default: return request != 0;
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeFrame(const Frame& frame) {
    if (!fits(frame)) return std::nullopt;
    Writer out;
    out.u32(0);  // the length, filled in below
    out.u8(static_cast<std::uint8_t>(frame.kind));
    out.u32(frame.request);
    switch (frame.kind) {
        case FrameKind::Post:
        case FrameKind::Send:
            out.u16(frame.target);
            writeBody(out, frame.body);
            break;
        case FrameKind::Broadcast: writeBody(out, frame.body); break;
        case FrameKind::Reply:
            out.u8(static_cast<std::uint8_t>(frame.status));
            out.u32(static_cast<std::uint32_t>(frame.value));
            break;
        case FrameKind::Find:
            out.u8(static_cast<std::uint8_t>((frame.className ? kHasClass : 0) |
                                             (frame.title ? kHasTitle : 0)));
            if (frame.className) writeText(out, *frame.className);
            if (frame.title) writeText(out, *frame.title);
            break;
        case FrameKind::Show:
        case FrameKind::Enable:
            out.u16(frame.target);
            out.u16(static_cast<std::uint16_t>(frame.value));
            break;
        case FrameKind::Starting:
        case FrameKind::Ready: break;
    }
    std::size_t length = out.bytes.size() - 4;
    if (length > kMaxFrame) return std::nullopt;
    for (int i = 0; i < 4; ++i) out.bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    return std::move(out.bytes);
}

bool decodeFrameBody(const std::uint8_t* bytes, std::size_t size, Frame& frame,
                     std::string& error) {
    Reader in(bytes, size);
    frame = Frame{};
    std::uint8_t kind = 0;
    bool ok = in.u8(kind) && in.u32(frame.request);
    if (ok && (kind < static_cast<std::uint8_t>(FrameKind::Post) ||
               kind > static_cast<std::uint8_t>(FrameKind::Ready))) {
        ok = in.fail("unknown kind of frame");
    }
    if (ok) {
        frame.kind = static_cast<FrameKind>(kind);
        if (!requestAllowed(frame.kind, frame.request))
            ok = in.fail("a request number out of place");
    }
    if (ok) {
        switch (frame.kind) {
            case FrameKind::Post:
            case FrameKind::Send: ok = in.u16(frame.target) && readBody(in, frame.body); break;
            case FrameKind::Broadcast: ok = readBody(in, frame.body); break;
            case FrameKind::Reply: {
                std::uint8_t status = 0;
                std::uint32_t value = 0;
                ok = in.u8(status) && in.u32(value);
                if (ok && status > static_cast<std::uint8_t>(ReplyStatus::NoSuchWindow)) {
                    ok = in.fail("unknown reply status");
                }
                frame.status = static_cast<ReplyStatus>(status);
                frame.value = static_cast<std::int32_t>(value);
                break;
            }
            case FrameKind::Find: {
                std::uint8_t present = 0;
                ok = in.u8(present);
                if (ok && (present & ~(kHasClass | kHasTitle)))
                    ok = in.fail("unknown search fields");
                if (ok && (present & kHasClass)) ok = readText(in, frame.className);
                if (ok && (present & kHasTitle)) ok = readText(in, frame.title);
                break;
            }
            case FrameKind::Show:
            case FrameKind::Enable: {
                std::uint16_t value = 0;
                ok = in.u16(frame.target) && in.u16(value);
                frame.value = static_cast<std::int16_t>(value);
                break;
            }
            case FrameKind::Starting:
            case FrameKind::Ready: break;
        }
    }
    if (ok) ok = in.finished();
    if (!ok) error = in.error;
    return ok;
}

void FrameDecoder::feed(const std::uint8_t* bytes, std::size_t count) {
    if (!error_.empty()) return;
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + count);
}

FrameDecoder::Result FrameDecoder::next(Frame& frame) {
    if (!error_.empty()) return Result::Malformed;
    std::size_t available = buffer_.size() - start_;
    if (available < 4) return Result::NeedMore;
    const std::uint8_t* p = buffer_.data() + start_;
    std::uint32_t length =
        p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    if (length == 0 || length > kMaxFrame) {
        error_ = "a frame of " + std::to_string(length) + " bytes (1 to " +
                 std::to_string(kMaxFrame) + " allowed)";
        return Result::Malformed;
    }
    if (available - 4 < length) return Result::NeedMore;
    if (!decodeFrameBody(p + 4, length, frame, error_)) {
        if (error_.empty()) error_ = "malformed frame";
        return Result::Malformed;
    }
    start_ += 4 + length;
    // Keep the buffer from growing without end on a long-lived connection.
    if (start_ > kMaxFrame && start_ * 2 > buffer_.size()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    return Result::Frame;
}

}  // namespace bus
