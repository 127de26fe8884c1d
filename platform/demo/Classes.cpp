#include "Demo.h"

namespace demo {

namespace {

ATOM registerOne(HINSTANCE instance, const char* name, WNDPROC proc, int extraBytes,
                 HBRUSH background) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

}  // namespace

BOOL registerClasses(HINSTANCE instance) {
    auto grey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    return registerOne(instance, kFrameClass, frameProc, 0, grey) &&
           registerOne(instance, kStatusPaneClass, statusPaneProc, 4, grey) &&
           // The click box paints all of itself, so it has no background to erase.
           registerOne(instance, kClickBoxClass, clickBoxProc, 2, 0);
}

}  // namespace demo
