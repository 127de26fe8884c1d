#include "bus/Frame.h"

#include <gtest/gtest.h>

#include <functional>

namespace bus {
namespace {

Word atom(const std::string& name) {
    Word w;
    w.kind = Word::Kind::Atom;
    w.atom = name;
    return w;
}

Word memory(std::uint16_t handle, std::vector<std::uint8_t> bytes) {
    Word w;
    w.kind = Word::Kind::Memory;
    w.value = handle;
    w.memory = std::move(bytes);
    return w;
}

Frame ddePost() {
    Frame f;
    f.kind = FrameKind::Post;
    f.target = 0x0123;
    f.body.message = 0x03E8;
    f.body.window = WindowRef{4242, 0x0456};
    f.body.low = Word::number(0);
    f.body.high = memory(0x0789, {'[', 'x', ']', 0});
    return f;
}

Frame ddeMessage(std::uint16_t message, Word low, Word high) {
    Frame f = ddePost();
    f.body.message = message;
    f.body.low = std::move(low);
    f.body.high = std::move(high);
    return f;
}
Frame ack() { return ddeMessage(0x03E4, Word::number(0x8000), atom("Item")); }
Frame terminate() { return ddeMessage(0x03E1, Word::number(0), Word::number(0)); }
Frame data() { return ddeMessage(0x03E5, memory(7, {0, 0, 'x'}), atom("Item")); }
Frame request() { return ddeMessage(0x03E6, Word::number(1), atom("Item")); }

std::vector<Frame> everyKind() {
    std::vector<Frame> frames;
    frames.push_back(ddePost());
    Frame send = ddePost();
    send.kind = FrameKind::Send;
    send.request = 7;
    send.body.window.reset();
    send.body.message = 0x03E0;  // an INITIATE, which carries two atoms
    send.body.wParam = 0xBEEF;
    send.body.low = atom("PROGMAN");
    send.body.high = atom(std::string(255, 'a'));
    frames.push_back(send);
    Frame broadcast;
    broadcast.kind = FrameKind::Broadcast;
    broadcast.request = 0xFFFFFFFF;
    broadcast.body.message = 0x03E0;
    broadcast.body.window = WindowRef{1, 1};
    broadcast.body.low = atom("A");
    broadcast.body.high = Word::number(0);
    frames.push_back(broadcast);
    Frame posted = broadcast;
    posted.request = 0;
    frames.push_back(posted);
    Frame reply;
    reply.kind = FrameKind::Reply;
    reply.request = 9;
    reply.value = -2;
    reply.status = ReplyStatus::NoSuchWindow;
    frames.push_back(reply);
    Frame find;
    find.kind = FrameKind::Find;
    find.request = 3;
    find.className = "PROGMAN";
    frames.push_back(find);
    find.className.reset();
    find.title = "";
    frames.push_back(find);
    Frame show;
    show.kind = FrameKind::Show;
    show.request = 4;
    show.target = 0x0100;
    show.value = 9;
    frames.push_back(show);
    Frame enable = show;
    enable.kind = FrameKind::Enable;
    enable.value = 0;
    frames.push_back(enable);
    Frame starting;
    starting.kind = FrameKind::Starting;
    frames.push_back(starting);
    Frame ready;
    ready.kind = FrameKind::Ready;
    frames.push_back(ready);
    // Each place of a DDE message holding what it may.
    for (const Frame& f : {ack(), terminate(), data(), request()}) frames.push_back(f);
    return frames;
}

TEST(FrameTest, EveryKindComesBackAsItWentEvenByteByByte) {
    std::vector<std::uint8_t> stream;
    for (const Frame& f : everyKind()) {
        auto bytes = encodeFrame(f);
        ASSERT_TRUE(bytes);
        stream.insert(stream.end(), bytes->begin(), bytes->end());
    }
    FrameDecoder decoder;
    std::vector<Frame> decoded;
    for (std::uint8_t byte : stream) {
        decoder.feed(&byte, 1);
        Frame f;
        FrameDecoder::Result r;
        while ((r = decoder.next(f)) == FrameDecoder::Result::Frame) decoded.push_back(f);
        ASSERT_EQ(r, FrameDecoder::Result::NeedMore) << decoder.error();
    }
    EXPECT_EQ(decoded, everyKind());
}

TEST(FrameTest, WhatCannotBeSaidInOneFrameIsNotEncoded) {
    Frame f = ddePost();
    f.body.high = memory(1, std::vector<std::uint8_t>(kMaxFrame));
    EXPECT_FALSE(encodeFrame(f));
    f.body.high = atom(std::string(256, 'a'));
    EXPECT_FALSE(encodeFrame(f));
    f.body.high = atom("");
    EXPECT_FALSE(encodeFrame(f));
}

// A valid frame's bytes, changed by `edit`, with the length word made to fit again.
std::vector<std::uint8_t> edited(const Frame& frame,
                                 const std::function<void(std::vector<std::uint8_t>&)>& edit) {
    std::vector<std::uint8_t> bytes = *encodeFrame(frame);
    std::vector<std::uint8_t> body(bytes.begin() + 4, bytes.end());
    edit(body);
    std::vector<std::uint8_t> out;
    std::uint32_t n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Frame withWord(Frame frame, bool high, const Word& word) {
    (high ? frame.body.high : frame.body.low) = word;
    return frame;
}

Frame withWindow(Frame frame) {
    frame.body.window = WindowRef{4242, 0x0456};
    return frame;
}

struct Malformed {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

std::vector<Malformed> malformedFrames() {
    Frame post = ddePost();
    // Offsets in a Post's body: kind 0, request 1-4, target 5-6, message 7-8, window flag 9,
    // program 10-13, handle 14-15, low word kind 16, value 17-18, high word kind 19.
    Frame withAtom = post;
    withAtom.body.message = 0x03E4;  // an ACK, whose high word may be an atom
    withAtom.body.high = atom("AB");
    Frame plain = post;  // a message of the program's own, not DDE's
    plain.body.message = 0x0401;
    plain.body.window.reset();
    plain.body.high = Word::number(0);
    Frame reply = everyKind()[4];
    Frame find = everyKind()[5];
    std::vector<Malformed> cases = {
        {"an empty frame", {0, 0, 0, 0}},
        {"a frame longer than allowed", {0x01, 0x00, 0x01, 0x00}},
        {"an unknown kind", edited(post, [](auto& b) { b[0] = 0; })},
        {"a kind past the last", edited(post, [](auto& b) { b[0] = 10; })},
        {"a post with a request number", edited(post, [](auto& b) { b[1] = 1; })},
        {"a send without one", edited(post, [](auto& b) { b[0] = 2; })},
        {"a window flag that is neither", edited(post, [](auto& b) { b[9] = 2; })},
        {"a window of program 0", edited(post, [](auto& b) { b[10] = b[11] = b[12] = b[13] = 0; })},
        {"an unknown kind of word", edited(post, [](auto& b) { b[19] = 3; })},
        {"memory longer than the frame", edited(post, [](auto& b) { b[22] = 200; })},
        {"a frame cut inside a field", edited(post, [](auto& b) { b.pop_back(); })},
        {"bytes left over", edited(post, [](auto& b) { b.push_back(0); })},
        {"an atom without a name", edited(withAtom,
                                          [](auto& b) {
                                              b[20] = 0;
                                              b.resize(21);
                                          })},
        {"an atom with a zero byte", edited(withAtom, [](auto& b) { b[21] = 0; })},
        {"memory in a message that carries none",
         *encodeFrame(withWord(plain, false, memory(7, {1})))},
        {"an atom in a message that carries none", *encodeFrame(withWord(plain, true, atom("A")))},
        {"a window in a message that carries none", *encodeFrame(withWindow(plain))},
        {"memory in an EXECUTE's low word", *encodeFrame(withWord(post, false, memory(7, {1})))},
        {"an atom in an EXECUTE", *encodeFrame(withWord(post, false, atom("A")))},
        {"memory in an ACK", *encodeFrame(withWord(ack(), true, memory(7, {1})))},
        {"memory in a TERMINATE", *encodeFrame(withWord(terminate(), true, memory(7, {1})))},
        {"an atom for a DATA's memory", *encodeFrame(withWord(data(), false, atom("A")))},
        {"memory for a DATA's item", *encodeFrame(withWord(data(), true, memory(7, {1})))},
        {"memory in a REQUEST", *encodeFrame(withWord(request(), false, memory(7, {1})))},
        {"an unknown reply status", edited(reply, [](auto& b) { b[5] = 2; })},
        {"unknown search fields", edited(find, [](auto& b) { b[5] |= 4; })},
    };
    return cases;
}

TEST(FrameTest, MalformedFramesAreRefusedAndStayRefused) {
    for (const Malformed& m : malformedFrames()) {
        FrameDecoder decoder;
        decoder.feed(m.bytes.data(), m.bytes.size());
        Frame f;
        EXPECT_EQ(decoder.next(f), FrameDecoder::Result::Malformed) << m.what;
        EXPECT_FALSE(decoder.error().empty()) << m.what;
        auto good = *encodeFrame(ddePost());
        decoder.feed(good.data(), good.size());
        EXPECT_EQ(decoder.next(f), FrameDecoder::Result::Malformed) << m.what;
    }
}

TEST(FrameTest, ALengthWordPromisingMoreWaitsForIt) {
    auto bytes = *encodeFrame(ddePost());
    FrameDecoder decoder;
    decoder.feed(bytes.data(), bytes.size() - 1);
    Frame f;
    EXPECT_EQ(decoder.next(f), FrameDecoder::Result::NeedMore);
    decoder.feed(&bytes.back(), 1);
    EXPECT_EQ(decoder.next(f), FrameDecoder::Result::Frame);
    EXPECT_EQ(f, ddePost());
}

}  // namespace
}  // namespace bus
