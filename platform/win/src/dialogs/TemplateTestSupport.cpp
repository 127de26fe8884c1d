#include "dialogs/TemplateTestSupport.h"

#include <vector>

namespace fixtures {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kModalPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Include Questions: the check boxes are listed out of their on-screen order, with the group
// box between them, as the quiz declares them.
constexpr DialogItemTemplate kIncludeQuestionsItems[] = {
    {"BUTTON", "OK", 1, 8, 74, 74, 17, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", 2, 97, 74, 74, 17, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Include State Location Questions", 3001, 15, 10, 150, 12,
     kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "Include State Capital Questions", 3003, 15, 36, 114, 12,
     kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "Include Largest City Questions", 3004, 15, 49, 111, 12,
     kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "", -1, 8, 3, 163, 63, kChild | BS_GROUPBOX | WS_GROUP},
    {"BUTTON", "Include Lake and River Location Questions", 3002, 15, 23, 146, 12,
     kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
};

constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kNumber = kChild | SS_RIGHT;

constexpr DialogItemTemplate kScoreItems[] = {
    {"STATIC", "Catagory", -1, 9, 7, 33, 8, kLabel},
    {"STATIC", "Correct", -1, 114, 7, 27, 8, kLabel},
    {"STATIC", "Incorrect", -1, 151, 7, 30, 8, kLabel},
    {"STATIC", "Remaining", -1, 188, 7, 39, 8, kLabel},
    {"STATIC", "Score", -1, 252, 7, 20, 8, kLabel},
    {"STATIC", "State questions", -1, 9, 24, 54, 8, kLabel},
    {"STATIC", "Text", 4001, 115, 24, 16, 8, kNumber},
    {"STATIC", "Text", 4011, 155, 24, 16, 8, kNumber},
    {"STATIC", "Text", 4021, 195, 24, 16, 8, kNumber},
    {"STATIC", "Text", 4031, 250, 24, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 24, 6, 8, kLabel},
    {"STATIC", "Lake and River questions", -1, 9, 39, 86, 8, kLabel},
    {"STATIC", "Text", 4002, 115, 39, 16, 8, kNumber},
    {"STATIC", "Text", 4012, 155, 39, 16, 8, kNumber},
    {"STATIC", "Text", 4022, 195, 39, 16, 8, kNumber},
    {"STATIC", "Text", 4032, 250, 39, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 39, 6, 8, kLabel},
    {"STATIC", "Capital City questions", -1, 9, 56, 73, 8, kLabel},
    {"STATIC", "Text", 4004, 115, 56, 16, 8, kNumber},
    {"STATIC", "Text", 4014, 155, 56, 16, 8, kNumber},
    {"STATIC", "Text", 4024, 195, 56, 16, 8, kNumber},
    {"STATIC", "Text", 4034, 250, 56, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 56, 6, 8, kLabel},
    {"STATIC", "Largest City questions", -1, 9, 72, 73, 8, kLabel},
    {"STATIC", "Text", 4003, 115, 72, 16, 8, kNumber},
    {"STATIC", "Text", 4013, 155, 72, 16, 8, kNumber},
    {"STATIC", "Text", 4023, 195, 72, 16, 8, kNumber},
    {"STATIC", "Text", 4033, 250, 72, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 72, 6, 8, kLabel},
    {"STATIC", "Text", 4005, 115, 89, 16, 8, kNumber},
    {"STATIC", "Text", 4015, 155, 89, 16, 8, kNumber},
    {"STATIC", "Text", 4025, 195, 89, 16, 8, kNumber},
    {"STATIC", "Text", 4035, 250, 89, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 89, 6, 8, kLabel},
    {"STATIC", "", -1, 2, 2, 282, 17, kChild | SS_BLACKFRAME},
    {"STATIC", "", -1, 2, 19, 282, 17, kChild | SS_BLACKFRAME},
    {"STATIC", "", -1, 2, 35, 282, 17, kChild | SS_BLACKFRAME},
    {"STATIC", "", -1, 2, 51, 282, 17, kChild | SS_BLACKFRAME},
    {"STATIC", "", -1, 2, 67, 282, 17, kChild | SS_BLACKFRAME},
    {"BUTTON", "OK", 1, 3, 103, 52, 24, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "*** Score is based on answered questions only", -1, 123, 119, 161, 9, kLabel},
};

constexpr DialogItemTemplate kSetupMainItems[] = {
    {"GasMeter", "GasMeter", 102, 8, 129, 154, 12, kChild | WS_BORDER},
    {"STATIC", "Copying:", 103, 27, 146, 29, 11, kLabel},
    {"STATIC", "", 104, 59, 146, 95, 12, kLabel},
    {"BUTTON", "&Cancel", 2, 65, 160, 38, 13, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "PELSETUP", -1, 12, 160, 13, 13, kChild | SS_ICON},
    {"logo", "LOGO", 107, 10, 4, 148, 122, kChild},
};

constexpr DWORD kField = kChild | WS_BORDER | WS_TABSTOP;

constexpr DialogItemTemplate kStartDialogItems[] = {
    {"STATIC", "&Install from drive:", 101, 9, 7, 93, 9, kLabel},
    {"EDIT", "", 108, 9, 18, 96, 12, kField},
    {"STATIC", "Install to &directory:", 103, 9, 35, 99, 9, kLabel},
    {"EDIT", "", 110, 9, 46, 98, 12, kField},
    {"BUTTON", "View Document File...", 102, 8, 64, 95, 13, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Ok", 1, 8, 82, 43, 13, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", 2, 60, 82, 43, 13, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr DialogItemTemplate kDiskPromptItems[] = {
    {"STATIC", "2", 101, 8, 9, 124, 8, kLabel},
    {"EDIT", "", 108, 9, 21, 124, 12, kField},
    {"BUTTON", "&Ok", 1, 22, 42, 39, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", 2, 78, 42, 39, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

const DialogTemplate kIncludeQuestions{
    3000,
    WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE,
    14,
    45,
    176,
    95,
    "Include Questions",
    nullptr,
    12,
    "MS Sans Serif",
    kIncludeQuestionsItems};

const DialogTemplate kScore{4000,    kModalPopup, 9, 39,      287,        131,
                            "Score", nullptr,     0, nullptr, kScoreItems};

const DialogTemplate kSetupMain{"PELSETUP",
                                WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                12,
                                15,
                                169,
                                174,
                                "Setup",
                                "PelSetup",
                                0,
                                nullptr,
                                kSetupMainItems};

const DialogTemplate kStartDialog{
    "STARTDLG", kModalPopup, 10, 35, 112, 97, "Setup", nullptr, 0, nullptr, kStartDialogItems};

const DialogTemplate kDiskPrompt{
    "DISK", kModalPopup, 18, 40, 142, 60, "Insert Disk", nullptr, 0, nullptr, kDiskPromptItems};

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
