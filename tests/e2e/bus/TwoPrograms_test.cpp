// Two programs on the bus: this test, and bus-peer started beside it.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/BusTest.h"
#include "../support/ChildProgram.h"
#include "bus/Bus.h"
#include "bus/BusFolder.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received>& received() {
    static std::vector<Received> log;
    return log;
}

std::vector<Received> receivedBy(HWND hwnd, UINT message) {
    std::vector<Received> out;
    for (const Received& r : received()) {
        if (r.hwnd == hwnd && r.message == message) out.push_back(r);
    }
    return out;
}

LRESULT clientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message >= WM_DDE_FIRST && message <= WM_DDE_LAST) || message >= WM_USER ||
        message == WM_INITDIALOG) {
        received().push_back(Received{hwnd, message, wParam, lParam});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string atomName(ATOM atom) {
    char name[256];
    UINT n = GlobalGetAtomName(atom, name, sizeof name);
    return std::string(name, n);
}

std::string blockText(HGLOBAL block, std::size_t skip = 0) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text = bytes && GlobalSize(block) > skip ? std::string(bytes + skip) : "";
    GlobalUnlock(block);
    return text;
}

long msSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class TwoProgramsTest : public BusTest {
protected:
    void SetUp() override {
        BusTest::SetUp();
        received().clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = clientProc;
        wc.lpszClassName = "TestClient";
        ASSERT_NE(RegisterClass(&wc), 0);
        client =
            CreateWindow("TestClient", "Client", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 1, nullptr);
        ASSERT_NE(client, 0);
    }

    // Starts bus-peer with a window titled `title`; its handle here, 0 when it did not appear.
    HWND startPeer(const char* title, std::vector<std::string> arguments = {}) {
        arguments.push_back(title);
        if (!peer.start(BUS_PEER, arguments)) return 0;
        return waitForWindow("BusPeer", title);
    }

    // Broadcasts an INITIATE for Peer/Test; the window that answered, 0 when none did.
    HWND initiate() {
        ATOM app = GlobalAddAtom("Peer");
        ATOM topic = GlobalAddAtom("Test");
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELONG(app, topic));
        GlobalDeleteAtom(app);
        GlobalDeleteAtom(topic);
        std::vector<Received> acks = receivedBy(client, WM_DDE_ACK);
        return acks.empty() ? 0 : acks.front().wParam;
    }

    // The peer's output line that starts with `prefix`, waiting for it.
    std::string peerSays(const std::string& prefix) {
        while (std::optional<std::string> line = peer.readLine(5000)) {
            if (line->rfind(prefix, 0) == 0) return *line;
        }
        return "(nothing)";
    }

    std::string peerSocket() { return bus::socketPath(session->busFolder(), peer.pid()); }

    HWND client = 0;
    ChildProgram peer;
};

TEST_F(TwoProgramsTest, ABroadcastReachesTheOtherProgramAndIsAnsweredDuringTheSend) {
    HWND peerWindow = startPeer("One");
    ASSERT_NE(peerWindow, 0);
    HWND server = initiate();
    // The answer is here although no message loop ran: it came while the broadcast was sent.
    ASSERT_NE(server, 0);
    EXPECT_EQ(server, peerWindow) << "the window in wParam is the handle this program has for it";
    EXPECT_EQ(receivedBy(client, WM_DDE_INITIATE).size(), 1u)
        << "the sender's own windows get it too";
    EXPECT_EQ(peerSays("initiate").substr(0, 19), "initiate Peer Test ");
}

TEST_F(TwoProgramsTest, AtomsCrossByNameAndMemoryByContent) {
    ASSERT_NE(startPeer("Atoms"), 0);
    ATOM ours = GlobalAddAtom("Peer");
    HWND server = initiate();
    ASSERT_NE(server, 0);
    char app[8], topic[8];
    unsigned peerApp = 0, peerTopic = 0;
    ASSERT_EQ(std::sscanf(peerSays("initiate").c_str(), "initiate %7s %7s %x %x", app, topic,
                          &peerApp, &peerTopic),
              4);
    EXPECT_STREQ(app, "Peer");
    EXPECT_STREQ(topic, "Test");
    EXPECT_NE(peerApp, ours) << "the peer's table gave the name a number of its own";
    Received ack = receivedBy(client, WM_DDE_ACK).front();
    EXPECT_EQ(LOWORD(ack.lParam), ours) << "the answer's name was added to this program's table";
    EXPECT_EQ(atomName(HIWORD(ack.lParam)), "Test");

    // A poke goes over by content; the DATA that answers it comes back as a block of ours.
    HGLOBAL poke = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 8);
    char* bytes = static_cast<char*>(GlobalLock(poke));
    std::memcpy(bytes, "\0\0hello", 8);
    GlobalUnlock(poke);
    ATOM item = GlobalAddAtom("Item1");
    ASSERT_TRUE(PostMessage(server, WM_DDE_POKE, client, MAKELONG(poke, item)));
    ASSERT_TRUE(pumpUntil([&] { return !receivedBy(client, WM_DDE_DATA).empty(); }));
    EXPECT_EQ(peerSays("poke"), "poke Item1 hello");
    Received data = receivedBy(client, WM_DDE_DATA).front();
    EXPECT_EQ(data.wParam, server);
    EXPECT_NE(LOWORD(data.lParam), poke);
    EXPECT_EQ(blockText(LOWORD(data.lParam), 2), "hello");
    EXPECT_EQ(atomName(HIWORD(data.lParam)), "Item1");
    ASSERT_EQ(receivedBy(client, WM_DDE_ACK).size(), 2u);
    EXPECT_EQ(LOWORD(receivedBy(client, WM_DDE_ACK)[1].lParam), DDE_FACK);
    EXPECT_EQ(atomName(HIWORD(receivedBy(client, WM_DDE_ACK)[1].lParam)), "Item1");

    EXPECT_EQ(SendMessage(server, WM_USER + 1, 20, 2), 42) << "other messages cross as they are";
}

TEST_F(TwoProgramsTest, AnExecuteIsAcknowledgedWithTheHandleTheSenderGave) {
    ASSERT_NE(startPeer("Execute"), 0);
    HWND server = initiate();
    ASSERT_NE(server, 0);
    struct Case {
        const char* commands;
        bool positive;
    };
    for (Case c : {Case{"[ok]", true}, Case{"[nope]", false}, Case{"[slow]", true}}) {
        std::size_t len = std::strlen(c.commands) + 1;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(len));
        std::memcpy(GlobalLock(block), c.commands, len);
        GlobalUnlock(block);
        std::size_t before = receivedBy(client, WM_DDE_ACK).size();
        ASSERT_TRUE(PostMessage(server, WM_DDE_EXECUTE, client, MAKELONG(0, block)));
        ASSERT_TRUE(pumpUntil([&] { return receivedBy(client, WM_DDE_ACK).size() > before; }))
            << c.commands;
        Received ack = receivedBy(client, WM_DDE_ACK).back();
        EXPECT_EQ(HIWORD(ack.lParam), block) << c.commands;
        EXPECT_EQ((LOWORD(ack.lParam) & DDE_FACK) != 0, c.positive) << c.commands;
        char text[32];
        unsigned theirs = 0;
        ASSERT_EQ(std::sscanf(peerSays("execute").c_str(), "execute %31s %x", text, &theirs), 2);
        EXPECT_STREQ(text, c.commands) << "the commands crossed by content";
        GlobalFree(block);
    }
}

TEST_F(TwoProgramsTest, ShowAndEnableReachTheOtherProgramsWindow) {
    HWND peerWindow = startPeer("Shown");
    ASSERT_NE(peerWindow, 0);
    constexpr UINT kState = WM_USER + 4;  // 1 enabled, 2 visible
    EXPECT_EQ(SendMessage(peerWindow, kState, 0, 0), 3);
    EnableWindow(peerWindow, FALSE);
    EXPECT_EQ(SendMessage(peerWindow, kState, 0, 0), 2);
    EXPECT_TRUE(EnableWindow(peerWindow, TRUE)) << "it was disabled";
    EXPECT_EQ(SendMessage(peerWindow, kState, 0, 0), 3);
    EXPECT_TRUE(ShowWindow(peerWindow, SW_HIDE)) << "it was visible";
    EXPECT_EQ(SendMessage(peerWindow, kState, 0, 0), 1);
    EXPECT_FALSE(DestroyWindow(peerWindow)) << "another program's window is not ours to destroy";
    EXPECT_EQ(FindWindow("BusPeer", "no such title"), 0);
}

TEST_F(TwoProgramsTest, APeerKilledInTheMiddleOfAConversation) {
    ASSERT_NE(startPeer("Killed"), 0);
    HWND server = initiate();
    ASSERT_NE(server, 0);
    peer.signal(SIGKILL);
    ASSERT_TRUE(peer.wait(60000));
    auto start = Clock::now();
    EXPECT_EQ(SendMessage(server, WM_USER + 1, 1, 1), 0);
    EXPECT_FALSE(PostMessage(server, WM_DDE_TERMINATE, client, 0));
    EXPECT_LT(msSince(start), bus::kReplyTimeoutMs) << "the loss is seen, not waited out";
    EXPECT_FALSE(IsWindow(server)) << "its windows' handles went with it";
    EXPECT_EQ(SendMessage(HWND_BROADCAST, WM_USER + 9, 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(peerSocket())) << "its socket was cleaned away";
}

TEST_F(TwoProgramsTest, APeerThatDiesWhileAnsweringEndsTheWait) {
    ASSERT_NE(startPeer("DiesAnswering"), 0);
    HWND server = initiate();
    ASSERT_NE(server, 0);
    auto start = Clock::now();
    EXPECT_EQ(SendMessage(server, WM_USER + 2, 0, 0), 0);
    EXPECT_LT(msSince(start), bus::kReplyTimeoutMs);
    EXPECT_FALSE(IsWindow(server));
}

TEST_F(TwoProgramsTest, AHungPeerDoesNotHangTheSender) {
    ASSERT_NE(startPeer("Hung"), 0);
    HWND server = initiate();
    ASSERT_NE(server, 0);
    peer.signal(SIGSTOP);
    auto start = Clock::now();
    EXPECT_EQ(SendMessage(server, WM_USER + 1, 1, 1), 0);
    long waited = msSince(start);
    EXPECT_GE(waited, bus::kReplyTimeoutMs - 50) << "it was given the full time to answer";
    EXPECT_LT(waited, 3 * bus::kReplyTimeoutMs);
    // Broadcasts pass over a program that has stopped answering.
    start = Clock::now();
    EXPECT_EQ(initiate(), server);
    EXPECT_LT(msSince(start), bus::kReplyTimeoutMs);
    peer.signal(SIGCONT);
    // The late answer to the abandoned message is dropped; new ones are answered again.
    EXPECT_EQ(SendMessage(server, WM_USER + 1, 5, 1), 11);
    EXPECT_TRUE(IsWindow(server));
}

TEST_F(TwoProgramsTest, PollingForTheTerminateGivesThePeerRealTime) {
    ASSERT_NE(startPeer("SlowTerminate", {"--slow-terminate", "1000"}), 0);
    HWND server = initiate();
    ASSERT_NE(server, 0);
    ASSERT_TRUE(PostMessage(server, WM_DDE_TERMINATE, client, 0));
    // As a DDE client ends its conversation: poll for the answer for up to 3000 ms of the tick
    // count, which on the headless backend is virtual.
    bool answered = false;
    DWORD start = GetTickCount();
    MSG msg;
    while (!answered && GetTickCount() - start < 3000) {
        answered = PeekMessage(&msg, client, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE) != 0;
    }
    ASSERT_TRUE(answered) << "3000 ms of polling passed before the peer had a second of real time";
    EXPECT_EQ(msg.wParam, server);
}

bool connectSocket(int fd, const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

// A raw connection to a program's socket, as this user.
int connectRaw(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!connectSocket(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the other end closes `fd` within `ms`.
bool closedWithin(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

TEST_F(TwoProgramsTest, AMalformedFrameClosesThatConnectionOnly) {
    HWND server = startPeer("Malformed");
    ASSERT_NE(server, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"an empty frame", {0, 0, 0, 0}},
        {"a frame over the limit", {0x01, 0x00, 0x01, 0x00, 1}},
        {"an unknown kind", {5, 0, 0, 0, 0x7F, 0, 0, 0, 0}},
        {"a reply cut short", {3, 0, 0, 0, 4, 1, 0}},
    };
    for (const std::string& socket :
         {peerSocket(), bus::socketPath(session->busFolder(), ::getpid())}) {
        for (const Case& c : cases) {
            int fd = connectRaw(socket);
            ASSERT_GE(fd, 0) << socket;
            ::send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL);
            bool closed = false;
            pumpUntil([&] { return closed = closedWithin(fd, 10); }, 60000);
            EXPECT_TRUE(closed) << c.what << " to " << socket;
            ::close(fd);
        }
    }
    EXPECT_EQ(SendMessage(server, WM_USER + 1, 1, 2), 4) << "the programs still talk to each other";
}

// While it lives, this process can open no more files: its limit is the lowest free number.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit low = saved_;
        low.rlim_cur = static_cast<rlim_t>(lowestFree);
        ok = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    bool ok = false;

private:
    rlimit saved_{};
};

long cpuMicroseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

TEST_F(TwoProgramsTest, AConnectionThatFindsNoFreeDescriptorWaitsWithoutSpinningTheReader) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    bool limited = false, connected = false;
    long cpuUsed = 0;
    {
        NoFreeDescriptors limit;
        limited = limit.ok;
        connected = connectSocket(fd, bus::socketPath(session->busFolder(), ::getpid()));
        long cpuBefore = cpuMicroseconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cpuUsed = cpuMicroseconds() - cpuBefore;
    }
    ASSERT_TRUE(limited);
    ASSERT_TRUE(connected);
    EXPECT_LT(cpuUsed, 250000) << "the reader spun on the connection it cannot take";
    // Once there is a descriptor again, the connection is taken and served.
    bus::Frame frame;
    frame.kind = bus::FrameKind::Post;
    frame.target = client;
    frame.body.message = WM_USER + 3;
    auto bytes = bus::encodeFrame(frame);
    ASSERT_EQ(::send(fd, bytes->data(), bytes->size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes->size()));
    EXPECT_TRUE(pumpUntil([&] { return !receivedBy(client, WM_USER + 3).empty(); }, 60000));
    ::close(fd);
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Writes posts for a window that does not exist to a program's socket, as fast as it can, until
// it goes.
class Flood {
public:
    explicit Flood(const std::string& socket) : fd_(connectRaw(socket)) {
        bus::Frame frame;
        frame.kind = bus::FrameKind::Post;
        frame.target = 0xFFF0;
        frame.body.message = WM_USER + 3;
        std::vector<std::uint8_t> one = *bus::encodeFrame(frame);
        while (burst_.size() < 60000) burst_.insert(burst_.end(), one.begin(), one.end());
        writer_ = std::thread([this] {
            while (!stop_ && ::send(fd_, burst_.data(), burst_.size(), MSG_NOSIGNAL) > 0) {
            }
        });
    }
    ~Flood() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        writer_.join();
        ::close(fd_);
    }

private:
    int fd_;
    std::vector<std::uint8_t> burst_;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

TEST_F(TwoProgramsTest, AFloodOfFramesNeitherHoldsUpOtherProgramsNorFillsMemory) {
    HWND server = startPeer("Flooded");
    ASSERT_NE(server, 0);
    Flood flood(bus::socketPath(session->busFolder(), ::getpid()));
    // This program reads nothing for a while; what the reader holds for it meanwhile is bounded.
    long before = residentKb();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_LT(residentKb() - before, 32 * 1024) << "kilobytes taken while the flood went on";
    EXPECT_EQ(SendMessage(server, WM_USER + 1, 20, 2), 42) << "the peer's answer was read in turn";
}

// A pointer of this program is a token while the call that made it lasts, and a dialog's
// parameter lasts as long as its modal loop, where other programs' messages are taken too. A
// message that carries one must not come from another program, which could name a live token.
TEST_F(TwoProgramsTest, AMessageThatCarriesAPointerIsNotTakenFromAnotherProgram) {
    std::string buffer(16, 'x');
    const std::string intruder = "Intruder";
    FarPtr bufferToken(buffer.data());
    FarPtr textToken(intruder.c_str());
    struct Case {
        const char* what;
        bus::Frame frame;
    };
    auto sent = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        bus::Frame frame;
        frame.kind = bus::FrameKind::Send;
        frame.request = 1;
        frame.target = client;
        frame.body.message = static_cast<std::uint16_t>(message);
        frame.body.wParam = wParam;
        frame.body.low = bus::Word::number(LOWORD(lParam));
        frame.body.high = bus::Word::number(HIWORD(lParam));
        return frame;
    };
    std::vector<Case> cases = {
        {"a sent WM_GETTEXT", sent(WM_GETTEXT, 0xFFFF, bufferToken)},
        {"a sent WM_SETTEXT", sent(WM_SETTEXT, 0, textToken)},
        {"a sent WM_INITDIALOG", sent(WM_INITDIALOG, 0, bufferToken)},
        {"a posted WM_GETTEXT", sent(WM_GETTEXT, 0xFFFF, bufferToken)},
        {"a broadcast WM_SETTEXT", sent(WM_SETTEXT, 0, textToken)},
    };
    cases[3].frame.kind = bus::FrameKind::Post;
    cases[3].frame.request = 0;
    cases[4].frame.kind = bus::FrameKind::Broadcast;
    int fd = connectRaw(bus::socketPath(session->busFolder(), ::getpid()));
    ASSERT_GE(fd, 0);
    for (const Case& c : cases) {
        // A message after it on the same connection shows that it has been dealt with.
        bus::Frame marker = sent(WM_USER + 3, 0, 0);
        marker.kind = bus::FrameKind::Post;
        marker.request = 0;
        std::size_t markers = receivedBy(client, WM_USER + 3).size();
        for (const bus::Frame& f : {c.frame, marker}) {
            auto bytes = bus::encodeFrame(f);
            ASSERT_EQ(::send(fd, bytes->data(), bytes->size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(bytes->size()));
        }
        ASSERT_TRUE(
            pumpUntil([&] { return receivedBy(client, WM_USER + 3).size() > markers; }, 60000))
            << c.what;
        EXPECT_EQ(buffer, std::string(16, 'x')) << c.what;
        char title[32] = {};
        GetWindowText(client, title, sizeof title);
        EXPECT_STREQ(title, "Client") << c.what;
        EXPECT_TRUE(receivedBy(client, WM_INITDIALOG).empty()) << c.what;
    }
    ::close(fd);
}

TEST_F(TwoProgramsTest, AConnectionFromAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP()
            << "running the probe as the user nobody needs root; as another user the bus folder "
               "(mode 0700) already keeps it out";
    }
    const std::string ourSocket = bus::socketPath(session->busFolder(), ::getpid());
    const std::string window = std::to_string(client);
    const std::string message = std::to_string(WM_USER + 3);
    auto probe = [&](bool asNobody) {
        std::vector<std::string> arguments{ourSocket, window, message};
        std::string program = BUS_PROBE;
        if (asNobody) {
            arguments.insert(arguments.begin(),
                             {"--reuid=65534", "--regid=65534", "--clear-groups", BUS_PROBE});
            program = "/usr/bin/setpriv";
        }
        ChildProgram p;
        EXPECT_TRUE(p.start(program, arguments));
        pumpUntil([&] { return p.wait(0).has_value(); }, 60000);
        return p.readAll(1000);
    };
    // The probe works: as this user its message is delivered and the connection stays open.
    EXPECT_EQ(probe(false), "open\n");
    EXPECT_EQ(receivedBy(client, WM_USER + 3).size(), 1u);
    // Let the probe reach the socket past the folder's permissions, as a mistake might; the
    // credentials are checked all the same.
    for (const std::string& folder :
         {session->folder(), session->runtime(), session->busFolder()}) {
        ASSERT_EQ(::chmod(folder.c_str(), 0711), 0);
    }
    ASSERT_EQ(::chmod(ourSocket.c_str(), 0666), 0);
    EXPECT_EQ(probe(true), "closed\n");
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(receivedBy(client, WM_USER + 3).size(), 1u)
        << "nothing of the stranger's was delivered";
}

}  // namespace
}  // namespace e2e
