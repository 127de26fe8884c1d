/*
 * Builds BMP files byte by byte and feeds tests with synthetic input. clickOn and key only queue
 * events on the backend, so a test has to pump messages before a window sees them. The application
 * object is made after the base fixture's set-up and destroyed before its tear-down.
 */
#include "KitTestSupport.h"

#include "wm/System.h"

namespace kittest {

namespace {

// Low byte first, as BMP stores its numbers: 0x1234 goes out as 34 12.
void put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

std::vector<unsigned char> makeBmp(int width, int height,
                                   const std::function<COLORREF(int, int)>& colour) {
    // BMP rows are padded to a multiple of four bytes: a width of 3 has 9 bytes of pixels and a
    // row of 12.
    int rowBytes = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + rowBytes * height);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, rowBytes * height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // A positive height in the header means that the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = colour(x, y);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

void KitTest::SetUp() {
    HeadlessTest::SetUp();
    app = std::make_unique<kit::Application>(1);
}

void KitTest::TearDown() {
    app.reset();
    HeadlessTest::TearDown();
}

void KitTest::useResources(const ResourceTable& table) {
    // Destroyed before its successor is built; a plain assignment would have two applications
    // alive at once.
    app.reset();
    app = std::make_unique<kit::Application>(WinRegisterResources(table));
}

void KitTest::clickOn(HWND control) {
    HWND top = control;
    while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
    RECT r{};
    GetWindowRect(control, &r);
    POINT middle{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    // The event carries client coordinates of the top-level window, not of the control.
    ScreenToClient(top, &middle);
    win::InputEvent e;
    e.window = top;
    e.x = middle.x;
    e.y = middle.y;
    e.button = win::MouseButton::Left;
    e.kind = win::InputKind::ButtonDown;
    backend->queueEvent(e);
    e.kind = win::InputKind::ButtonUp;
    backend->queueEvent(e);
}

void KitTest::key(WPARAM virtualKey) {
    win::InputEvent e;
    e.window = GetActiveWindow();
    e.virtualKey = virtualKey;
    e.kind = win::InputKind::KeyDown;
    backend->queueEvent(e);
    e.kind = win::InputKind::KeyUp;
    backend->queueEvent(e);
}

COLORREF KitTest::screenPixel(HWND topLevel, int x, int y) const {
    const wm::Window* w = wm::System::get().window(topLevel);
    if (!w || x < 0 || y < 0 || x >= w->framebuffer.width || y >= w->framebuffer.height) {
        return CLR_INVALID;
    }
    return gdi::colorFromPixel(w->framebuffer.row(y)[x] & 0x00FFFFFF);
}

}  // namespace kittest
