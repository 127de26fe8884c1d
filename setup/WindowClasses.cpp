#include "WindowClasses.h"

#include "DdeClient.h"
#include "Gauge.h"
#include "LogoWindow.h"
#include "MainWindow.h"

namespace setup {

namespace {

void registerClass(HINSTANCE instance, LPCSTR name, ::WNDPROC proc, UINT style, int extraBytes,
                   bool plain) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = instance;
    wc.hCursor = plain ? 0 : LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = plain ? 0 : static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

}  // namespace

void registerWindowClasses(HINSTANCE instance) {
    constexpr UINT redraw = CS_HREDRAW | CS_VREDRAW;
    registerClass(instance, "PelSetup", WNDPROC, redraw, DLGWINDOWEXTRA, false);
    registerClass(instance, "GasMeter", GASWNDPROC, redraw, 0, false);
    registerClass(instance, "logo", LOGOWNDPROC, redraw, 0, false);
    registerClass(instance, "DDEClient", CLIENTWNDPROC, 0, 2, true);
}

}  // namespace setup
