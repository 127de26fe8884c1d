#include "DdeClient.h"

#include "SetupTestSupport.h"

namespace setup {
namespace {

class DdeClientTest : public SetupTest {
protected:
    // A window with the client's server word, holding `server`; the client's own creation
    // would look for a server at once.
    HWND clientWith(HWND server) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.cbWndExtra = 2;
        wc.hInstance = state().instance;
        wc.lpszClassName = "ClientWords";
        RegisterClass(&wc);
        HWND client = CreateWindow("ClientWords", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0,
                                   state().instance, nullptr);
        SetWindowWord(client, kServerWord, server);
        return client;
    }
};

// Data the installer never asked for: what a stranger sends is released (the memory in the low
// word, the item's name in the high word, as every DDE peer here packs them); what the server
// sends is left to the server.
TEST_F(DdeClientTest, DataFromAStrangerIsReleasedAndTheServersIsLeftAlone) {
    HWND server = topLevel("Recorder", WS_OVERLAPPED, 10, 10);
    HWND stranger = topLevel("Recorder", WS_OVERLAPPED, 10, 10);
    HWND client = clientWith(server);
    struct Case {
        HWND sender;
        bool released;
    } cases[] = {{stranger, true}, {server, false}};
    for (const Case& c : cases) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 16);
        ATOM item = GlobalAddAtom("Item");
        ASSERT_NE(memory, 0);
        ASSERT_NE(item, 0);
        CLIENTWNDPROC(client, WM_DDE_DATA, c.sender, MAKELONG(memory, item));
        EXPECT_EQ(GlobalSize(memory) == 0, c.released) << (c.released ? "stranger" : "server");
        EXPECT_EQ(GlobalFindAtom("Item") == 0, c.released) << (c.released ? "stranger" : "server");
        if (!c.released) {
            GlobalFree(memory);
            GlobalDeleteAtom(item);
        }
    }
}

}  // namespace
}  // namespace setup
