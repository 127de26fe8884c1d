// The translation of DDE messages, both sides played in one program: what goes out, what
// comes in, and who holds which atom and block afterwards.
#include "bus/DdeCrossing.h"

#include <unistd.h>

#include <cstring>

#include "bus/RemoteWindows.h"
#include "system/AtomTable.h"
#include "system/GlobalHeap.h"
#include "win/dde.h"
#include "wm/WmTestSupport.h"

namespace bus {
namespace {

constexpr std::uint32_t kOther = 999999;  // a program id that is not this one

class DdeCrossingTest : public wmtest::WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        local = topLevel();
        remote = remoteWindows().localFor(peerWindow);
    }
    void TearDown() override {
        ddeCrossing().forgetAll();
        remoteWindows().forgetAll();
        WmTest::TearDown();
    }

    static HGLOBAL block(const std::string& bytes) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
        return h;
    }
    static std::string content(HGLOBAL h) {
        const char* p = static_cast<const char*>(GlobalLock(h));
        std::string s = p ? std::string(p, GlobalSize(h)) : "";
        GlobalUnlock(h);
        return s;
    }
    static bool exists(HGLOBAL h) { return GlobalSize(h) > 0; }
    static std::size_t references(ATOM a) { return sys::globalAtoms().references(a); }

    const WindowRef peerWindow{kOther, 0x0123};
    HWND local = 0;
    HWND remote = 0;
    DdeCrossing& crossing = ddeCrossing();
};

TEST_F(DdeCrossingTest, AnInitiatesAtomsAreLentToTheReceiverForTheCall) {
    ATOM app = GlobalAddAtom("Alpha");
    auto out = crossing.encode(WM_DDE_INITIATE, local, MAKELONG(app, 0), peerWindow);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->body.low.atom, "Alpha");
    EXPECT_EQ(out->body.high.kind, Word::Kind::Value) << "no topic stays no topic";
    EXPECT_EQ(*out->body.window, (WindowRef{static_cast<std::uint32_t>(::getpid()), local}));
    crossing.finish(*out, true);
    EXPECT_EQ(references(app), 1u) << "the sender keeps its own";

    // The receiving side: the sender's window is a handle of its own, the name an atom of its own.
    MessageBody incoming = out->body;
    incoming.window = peerWindow;
    DdeCrossing::Incoming in = crossing.decode(incoming, local);
    EXPECT_EQ(in.wParam, remote);
    EXPECT_EQ(LOWORD(in.lParam), app);
    EXPECT_EQ(references(app), 2u);
    crossing.returnLoans(in);
    EXPECT_EQ(references(app), 1u);
}

TEST_F(DdeCrossingTest, AnAckToTheInitiatorGivesItsAtomsAway) {
    ATOM app = GlobalAddAtom("Beta");
    ATOM topic = GlobalAddAtom("Gamma");
    std::optional<DdeCrossing::Outgoing> out;
    {
        DdeCrossing::InitiateScope scope(crossing, peerWindow);
        out = crossing.encode(WM_DDE_ACK, local, MAKELONG(app, topic), peerWindow);
    }
    ASSERT_TRUE(out);
    EXPECT_EQ(out->body.low.atom, "Beta");
    EXPECT_EQ(out->body.high.atom, "Gamma");
    crossing.finish(*out, true);
    EXPECT_EQ(references(app), 0u);
    EXPECT_EQ(references(topic), 0u);
}

TEST_F(DdeCrossingTest, AnExecuteArrivesAsACopyAndItsAckNamesTheSendersBlock) {
    constexpr HGLOBAL kSenders = 0x4242;
    MessageBody execute;
    execute.message = WM_DDE_EXECUTE;
    execute.window = peerWindow;
    execute.high.kind = Word::Kind::Memory;
    execute.high.value = kSenders;
    execute.high.memory = {'[', 'x', ']', 0};
    DdeCrossing::Incoming in = crossing.decode(execute, local);
    HGLOBAL copy = HIWORD(in.lParam);
    EXPECT_EQ(in.wParam, remote);
    EXPECT_EQ(content(copy), std::string("[x]\0", 4));
    EXPECT_EQ(crossing.unansweredExecutes(local, peerWindow), 1u);

    auto ack = crossing.encode(WM_DDE_ACK, local, MAKELONG(DDE_FACK, copy), peerWindow);
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->body.low, Word::number(DDE_FACK));
    EXPECT_EQ(ack->body.high, Word::number(kSenders));
    crossing.finish(*ack, false);
    EXPECT_FALSE(exists(copy))
        << "the copy goes once answered, even when the answer cannot be sent";
    EXPECT_EQ(crossing.unansweredExecutes(local, peerWindow), 0u);
}

TEST_F(DdeCrossingTest, ATerminateFreesTheCopiesOfUnansweredExecutes) {
    MessageBody execute;
    execute.message = WM_DDE_EXECUTE;
    execute.window = peerWindow;
    execute.high.kind = Word::Kind::Memory;
    execute.high.value = 7;
    execute.high.memory = {'a', 0};
    HGLOBAL copy = HIWORD(crossing.decode(execute, local).lParam);
    auto terminate = crossing.encode(WM_DDE_TERMINATE, local, 0, peerWindow);
    crossing.finish(*terminate, true);
    EXPECT_FALSE(exists(copy));
    EXPECT_EQ(crossing.unansweredExecutes(local, peerWindow), 0u);
}

TEST_F(DdeCrossingTest, DataIsFreedWhenTheReceiverTakesIt) {
    struct Case {
        WORD flags;
        WORD answer;       // the ACK that comes back; 0: none is asked for
        bool senderFrees;  // the block stays the sender's
    };
    const Case cases[] = {
        {0, 0, true},
        {DDE_FRELEASE, 0, false},
        {DDE_FRELEASE | DDE_FACKREQ, DDE_FACK, false},
        {DDE_FRELEASE | DDE_FACKREQ, 0x0001, true},  // refused: the sender frees it
    };
    for (const Case& c : cases) {
        std::string bytes(2, '\0');
        bytes[0] = static_cast<char>(LOBYTE(c.flags));
        bytes[1] = static_cast<char>(HIBYTE(c.flags));
        HGLOBAL data = block(bytes + "value");
        ATOM item = GlobalAddAtom("Item");
        auto out = crossing.encode(WM_DDE_DATA, local, MAKELONG(data, item), peerWindow);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->body.low.memory.size(), 7u);
        EXPECT_EQ(out->body.high.atom, "Item");
        crossing.finish(*out, true);
        if (c.flags & DDE_FACKREQ) {
            MessageBody ack;
            ack.message = WM_DDE_ACK;
            ack.window = peerWindow;
            ack.low = Word::number(c.answer);
            ack.high.kind = Word::Kind::Atom;
            ack.high.atom = "Item";
            GlobalDeleteAtom(HIWORD(crossing.decode(ack, local).lParam));
        }
        EXPECT_EQ(exists(data), c.senderFrees) << c.flags << " " << c.answer;
        GlobalFree(data);
    }
}

TEST_F(DdeCrossingTest, WhatCannotCrossIsRefusedAndOtherMessagesCrossAsTheyAre) {
    HGLOBAL huge = GlobalAlloc(GMEM_MOVEABLE, kMaxFrame + 1);
    EXPECT_FALSE(crossing.encode(WM_DDE_EXECUTE, local, MAKELONG(0, huge), peerWindow));
    GlobalFree(huge);
    auto plain = crossing.encode(WM_USER + 5, local, MAKELONG(0xC001, 0x1234), peerWindow);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->body.window) << "only DDE messages carry a window in wParam";
    EXPECT_EQ(plain->body.wParam, local);
    EXPECT_EQ(plain->body.low, Word::number(0xC001));
    EXPECT_EQ(plain->body.high, Word::number(0x1234));
    EXPECT_TRUE(carriesPointer(WM_GETTEXT));
    EXPECT_FALSE(carriesPointer(WM_DDE_EXECUTE));
}

TEST_F(DdeCrossingTest, AnotherProgramsWindowIsOneHandleHereUntilThatProgramGoes) {
    EXPECT_EQ(remoteWindows().localFor(peerWindow), remote);
    EXPECT_NE(remoteWindows().localFor(WindowRef{kOther, 0x0124}), remote);
    EXPECT_EQ(FindWindow(nullptr, nullptr), local)
        << "no record of another's window is in the z-order";
    EXPECT_FALSE(DestroyWindow(remote));
    EXPECT_FALSE(SetWindowPos(remote, 0, 1, 1, 1, 1, 0));
    EXPECT_EQ(SendMessage(remote, WM_USER, 0, 0), 0) << "without a bus nothing crosses";
    EXPECT_FALSE(PostMessage(remote, WM_USER, 0, 0));
    remoteWindows().forgetProgram(kOther);
    EXPECT_FALSE(IsWindow(remote));
}

}  // namespace
}  // namespace bus
