#include "dialogs/TemplateTestSupport.h"

#include <vector>

#include "SetupDialogs.h"
#include "TerlixDialogs.h"

namespace fixtures {

const DialogTemplate& kIncludeQuestions = resources::kIncludeQuestionsTemplate;
const DialogTemplate& kScore = resources::kScoreTemplate;
const DialogTemplate& kSetupMain = setup::kMainWindowTemplate;
const DialogTemplate& kStartDialog = setup::kStartDialogTemplate;
const DialogTemplate& kDiskPrompt = setup::kDiskPromptTemplate;

std::span<const DialogTemplate* const> allTemplates() {
    static const DialogTemplate* const all[] = {&kIncludeQuestions, &kScore, &kSetupMain,
                                                &kStartDialog, &kDiskPrompt};
    return all;
}

namespace {

LRESULT pelSetupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}

void paintCentred(HWND hwnd, const char* text, COLORREF fill) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
}

LRESULT gasMeterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        paintCentred(hwnd, "0%", RGB(255, 255, 255));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Where the logo picture (246 x 238) goes: a grey field of its size, centred.
LRESULT logoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    int x = (client.right - 246) / 2, y = (client.bottom - 238) / 2;
    HGDIOBJ old = SelectObject(hdc, GetStockObject(LTGRAY_BRUSH));
    Rectangle(hdc, x, y, x + 246, y + 238);
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

void registerClass(const char* name, WNDPROC proc, int windowExtra) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = windowExtra;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// A 32 x 32 icon as a 24-bit BMP: a yellow disk with a black rim on magenta (transparent).
const std::vector<unsigned char>& setupIconBmp() {
    static const std::vector<unsigned char> bytes = [] {
        constexpr int kSide = 32, kRow = kSide * 3, kPixels = kRow * kSide;
        std::vector<unsigned char> b(54 + kPixels, 0);
        auto put32 = [&](int at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
        };
        b[0] = 'B';
        b[1] = 'M';
        put32(2, static_cast<std::uint32_t>(b.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, kSide);
        put32(22, kSide);
        b[26] = 1;
        b[28] = 24;
        put32(34, kPixels);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                int dx = x * 2 - 31, dy = y * 2 - 31, d = dx * dx + dy * dy;
                std::uint32_t rgb = d < 26 * 26 ? 0xFFFF00 : d < 30 * 30 ? 0x000000 : 0xFF00FF;
                unsigned char* p = &b[54 + (kSide - 1 - y) * kRow + x * 3];
                p[0] = static_cast<unsigned char>(rgb);
                p[1] = static_cast<unsigned char>(rgb >> 8);
                p[2] = static_cast<unsigned char>(rgb >> 16);
            }
        }
        return b;
    }();
    return bytes;
}

}  // namespace

HINSTANCE registerSetupStandIns() {
    registerClass("PelSetup", pelSetupProc, DLGWINDOWEXTRA);
    registerClass("GasMeter", gasMeterProc, 0);
    registerClass("logo", logoProc, 0);
    static const PictureResource icons[] = {
        {"PELSETUP", setupIconBmp().data(), setupIconBmp().size()}};
    static const DialogTemplate dialogs[] = {kIncludeQuestions, kScore, kSetupMain, kStartDialog,
                                             kDiskPrompt};
    static const ResourceTable table{{}, icons, dialogs};
    static const HINSTANCE instance = WinRegisterResources(table);  // outlives window systems
    return instance;
}

}  // namespace fixtures
