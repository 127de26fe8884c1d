#include "script/WindowDump.h"

#include <sstream>

#include "gdi/GdiInternal.h"
#include "gdi/GdiObject.h"
#include "vandomar/PngWriter.h"
#include "win/gdi.h"
#include "wm/Internal.h"

namespace win {

namespace {

bool isCheckable(const wm::Window& w) {
    if (wm::upperCase(w.windowClass->name) != "BUTTON") return false;
    DWORD kind = w.style & 0x0F;
    return kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 9;
}

std::vector<std::string> seenPaintedTexts(const wm::Window& w) {
    std::vector<std::string> texts;
    if (!wm::isShown(w)) return texts;
    gdi::Region visible = wm::clientVisibleRegion(w);
    RECT client = wm::clientRectInTop(w);
    for (const gdi::PaintedText& t : gdi::paintedTexts(w.handle)) {
        RECT r = t.rect;
        OffsetRect(&r, client.left, client.top);
        if (visible.intersects(r)) texts.push_back(t.text);
    }
    return texts;
}

void dumpWindow(std::ostringstream& out, HWND hwnd, int depth) {
    wm::Window* w = wm::live(hwnd);
    if (!w) return;
    RECT r = w->rect;
    LRESULT checked = isCheckable(*w) ? SendMessage(hwnd, BM_GETCHECK, 0, 0) : 0;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << w->windowClass->name
        << " id=" << static_cast<std::int16_t>(w->id) << " text=" << quoted(w->text)
        << " rect=" << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom
        << " visible=" << (wm::isShown(*w) ? 1 : 0) << " enabled=" << (w->enabled ? 1 : 0)
        << " checked=" << (checked ? 1 : 0) << " focused=" << (GetFocus() == hwnd ? 1 : 0)
        << " painted=[";
    std::vector<std::string> texts = seenPaintedTexts(*w);
    for (std::size_t i = 0; i < texts.size(); ++i) out << (i ? ", " : "") << quoted(texts[i]);
    out << "]\n";
    for (HWND child : w->children) dumpWindow(out, child, depth + 1);
}

void collectTexts(HWND hwnd, std::vector<std::string>& texts) {
    wm::Window* w = wm::live(hwnd);
    if (!w || !wm::isShown(*w)) return;
    if (!w->text.empty()) texts.push_back(wm::stripMnemonic(w->text));
    for (const std::string& t : seenPaintedTexts(*w)) texts.push_back(t);
    for (HWND child : w->children) collectTexts(child, texts);
}

}  // namespace

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // One window a line: line breaks inside a text are written as \n and \r.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string dumpWindows() {
    std::ostringstream out;
    std::vector<HWND> tops = wm::System::get().topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) dumpWindow(out, *it, 0);
    return out.str();
}

std::vector<std::string> visibleTexts() {
    std::vector<std::string> texts;
    for (HWND top : wm::System::get().topLevels()) collectTexts(top, texts);
    return texts;
}

HWND findControlByText(HWND top, const std::string& text) {
    wm::Window* w = wm::live(top);
    if (!w) return 0;
    for (HWND child : w->children) {
        wm::Window* c = wm::live(child);
        if (!c || !wm::isShown(*c) || !wm::isEffectivelyEnabled(*c)) continue;
        if (wm::stripMnemonic(c->text) == text) return child;
        if (HWND found = findControlByText(child, text)) return found;
    }
    return 0;
}

bool shootWindow(HWND top, const std::string& path, std::string& error) {
    wm::Window* w = wm::live(top);
    if (!w || !w->isTopLevel()) {
        error = "no window to take a picture of";
        return false;
    }
    const gdi::Surface& fb = w->framebuffer;
    return core::writePng(path, fb.pixels().data(), fb.width, fb.height, fb.width, error);
}

namespace {

// Written straight into the rows: what drawing calls left waiting is made first.
void fill(gdi::Surface& screen, int l, int t, int r, int b, std::uint32_t colour) {
    screen.settleAll();
    for (int y = std::max(0, t); y < std::min(b, screen.height); ++y) {
        for (int x = std::max(0, l); x < std::min(r, screen.width); ++x) screen.row(y)[x] = colour;
    }
}

// A plain frame and a caption with the window's title, so that a screenshot shows where each
// window is and what it is called.
void drawFrame(gdi::Surface& screen, HDC dc, const wm::Window& w) {
    RECT o = w.rect;
    fill(screen, o.left, o.top, o.right, o.bottom, 0xC0C0C0);
    fill(screen, o.left, o.top, o.right, o.top + 1, 0x000000);
    fill(screen, o.left, o.bottom - 1, o.right, o.bottom, 0x000000);
    fill(screen, o.left, o.top, o.left + 1, o.bottom, 0x000000);
    fill(screen, o.right - 1, o.top, o.right, o.bottom, 0x000000);
    if ((w.style & WS_CAPTION) != WS_CAPTION) return;
    bool active = wm::System::get().active == w.handle;
    RECT caption{static_cast<std::int16_t>(o.left + w.client.left),
                 static_cast<std::int16_t>(o.top + w.client.top - 20),
                 static_cast<std::int16_t>(o.left + w.client.right),
                 static_cast<std::int16_t>(o.top + w.client.top - 1)};
    fill(screen, caption.left, caption.top, caption.right, caption.bottom,
         active ? 0x000080 : 0xFFFFFF);
    SetTextColor(dc, active ? RGB(255, 255, 255) : RGB(0, 0, 0));
    DrawText(dc, w.text.c_str(), -1, &caption,
             DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

bool shootScreen(const std::string& path, std::string& error) {
    SIZE size = wm::System::get().backend().screenSize();
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    gdi::Bitmap* picture = gdi::findBitmap(bitmap);
    if (!dc || !picture) {
        DeleteDC(dc);
        DeleteObject(bitmap);
        error = "cannot make a picture of the screen";
        return false;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    gdi::Surface& screen = *picture->surface;
    fill(screen, 0, 0, screen.width, screen.height, 0x008080);  // the desktop's teal
    std::vector<HWND> tops = wm::System::get().topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        wm::Window* w = wm::live(*it);
        if (!w || !w->visible || w->destroying) continue;
        drawFrame(screen, dc, *w);
        const gdi::Surface& fb = w->framebuffer;
        int cx = w->rect.left + w->client.left;
        int cy = w->rect.top + w->client.top;
        screen.settleAll();
        fb.settleAll();
        for (int y = std::max(0, -cy); y < fb.height && cy + y < screen.height; ++y) {
            for (int x = std::max(0, -cx); x < fb.width && cx + x < screen.width; ++x) {
                screen.row(cy + y)[cx + x] = fb.row(y)[x];
            }
        }
    }
    bool ok = core::writePng(path, screen.pixels().data(), screen.width, screen.height,
                             screen.width, error);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ok;
}

}  // namespace win
