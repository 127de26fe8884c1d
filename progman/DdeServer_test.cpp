// Program Manager's DDE server talking to a client window of the same program.
#include "DdeServer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "system/SystemState.h"
#include "win/windows.h"
#include "wm/WmTestSupport.h"

namespace progman {
namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received> received;
DdeServer* server = nullptr;

LRESULT clientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_DDE_FIRST && message <= WM_DDE_LAST) {
        received.push_back(Received{message, wParam, lParam});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT serverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (server && server->handle(hwnd, message, wParam, lParam)) return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string atomName(ATOM atom) {
    char name[256];
    return std::string(name, GlobalGetAtomName(atom, name, sizeof name));
}

class DdeServerTest : public wmtest::HeadlessTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ddeserver-XXXXXX";
        folder = ::mkdtemp(pattern);
        ::setenv("WIN_ROOT", (folder + "/root").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        sys::resetSystemState();
        HeadlessTest::SetUp();
        received.clear();
        const std::pair<const char*, WNDPROC> classes[] = {{"TestClient", clientProc},
                                                           {"TestServer", serverProc}};
        for (auto [name, proc] : classes) {
            WNDCLASS wc{};
            wc.lpfnWndProc = proc;
            wc.lpszClassName = name;
            ASSERT_NE(RegisterClass(&wc), 0);
        }
        client = CreateWindow("TestClient", "", 0, 0, 0, 0, 0, 0, 0, 1, nullptr);
        stranger = CreateWindow("TestClient", "", 0, 0, 0, 0, 0, 0, 0, 1, nullptr);
        serverWindow = CreateWindow("TestServer", "", 0, 0, 0, 0, 0, 0, 0, 1, nullptr);
        server = &dde;
    }
    void TearDown() override {
        server = nullptr;
        HeadlessTest::TearDown();
        sys::resetSystemState();
        std::filesystem::remove_all(folder);
    }

    bool initiate(const char* application, const char* topic, HWND from = 0) {
        ATOM app = application ? GlobalAddAtom(application) : 0;
        ATOM top = topic ? GlobalAddAtom(topic) : 0;
        std::size_t before = received.size();
        SendMessage(serverWindow, WM_DDE_INITIATE, from ? from : client, MAKELONG(app, top));
        return received.size() > before;
    }
    // Posts an execute of `text` and returns the acknowledgement's status, with its block.
    WORD execute(const char* text, HWND from, HGLOBAL& block) {
        block =
            GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(std::strlen(text) + 1));
        std::strcpy(static_cast<char*>(GlobalLock(block)), text);
        GlobalUnlock(block);
        received.clear();
        PostMessage(serverWindow, WM_DDE_EXECUTE, from, MAKELONG(0, block));
        pump();
        EXPECT_EQ(received.size(), 1u) << text;
        if (received.empty()) return 0xFFFF;
        EXPECT_EQ(received[0].message, WM_DDE_ACK);
        EXPECT_EQ(received[0].wParam, serverWindow);
        EXPECT_EQ(HIWORD(received[0].lParam), block)
            << "the acknowledgement names the block it answers";
        return LOWORD(received[0].lParam);
    }

    std::string folder;
    GroupFiles files;
    DesktopMenu menu{DesktopPlaces::fromEnvironment(), "/bin/false", "/nowhere"};
    ProgramManager manager{files, menu};
    DdeServer dde{manager};
    HWND client = 0, stranger = 0, serverWindow = 0;
};

TEST_F(DdeServerTest, AnswersAnInitiateNamingProgmanOrNothing) {
    struct Case {
        const char* application;
        const char* topic;
        bool answered;
    };
    const Case cases[] = {
        {"PROGMAN", "PROGMAN", true}, {"progman", nullptr, true},  {nullptr, nullptr, true},
        {nullptr, "Progman", true},   {"OTHER", "PROGMAN", false}, {"PROGMAN", "Groups", false},
    };
    for (const Case& c : cases) {
        received.clear();
        EXPECT_EQ(initiate(c.application, c.topic), c.answered)
            << (c.application ? c.application : "-") << " " << (c.topic ? c.topic : "-");
        if (!c.answered) continue;
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].message, WM_DDE_ACK) << "answered while the initiate is sent";
        EXPECT_EQ(received[0].wParam, serverWindow);
        EXPECT_EQ(atomName(LOWORD(received[0].lParam)), "PROGMAN");
        EXPECT_EQ(atomName(HIWORD(received[0].lParam)), "PROGMAN");
    }
}

TEST_F(DdeServerTest, AcknowledgesEachExecuteWithTheBlockItCameIn) {
    ASSERT_TRUE(initiate("PROGMAN", "PROGMAN"));
    HGLOBAL block = 0;
    EXPECT_EQ(execute("[CreateGroup(Games)][AddItem(C:\\SOL.EXE,Solitaire)]", client, block),
              DDE_FACK);
    GlobalFree(block);
    EXPECT_EQ(execute("[AddItem(C:\\SOL.EXE", client, block), 0);
    GlobalFree(block);
    EXPECT_EQ(execute("[DeleteItem(Nothing)]", client, block), 0);
    GlobalFree(block);
    EXPECT_EQ(execute("[ShowGroup(Games,1)]", stranger, block), 0) << "only a partner is served";
    GlobalFree(block);
    ASSERT_EQ(manager.groups().groups().size(), 1u);
    EXPECT_EQ(manager.groups().groups()[0].items.size(), 1u);
}

TEST_F(DdeServerTest, AnswersATerminateOnceAndRefusesWhatItDoesNotOffer) {
    ASSERT_TRUE(initiate("PROGMAN", "PROGMAN"));
    received.clear();
    ATOM item = GlobalAddAtom("Groups");
    PostMessage(serverWindow, WM_DDE_REQUEST, client, MAKELONG(1, item));
    pump();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_DDE_ACK);
    EXPECT_EQ(LOWORD(received[0].lParam), 0);
    EXPECT_EQ(HIWORD(received[0].lParam), item);

    received.clear();
    PostMessage(serverWindow, WM_DDE_TERMINATE, client, 0);
    pump();
    PostMessage(serverWindow, WM_DDE_TERMINATE, client, 0);
    pump();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_DDE_TERMINATE);
    EXPECT_EQ(received[0].wParam, serverWindow);
    HGLOBAL block = 0;
    EXPECT_EQ(execute("[CreateGroup(Late)]", client, block), 0) << "the conversation is over";
    GlobalFree(block);
}

}  // namespace
}  // namespace progman
