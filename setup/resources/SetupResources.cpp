#include "SetupResources.h"

extern "C" const unsigned char setupLogo[];
extern "C" const unsigned char setupLogo_end[];
extern "C" const unsigned char setupIcon[];
extern "C" const unsigned char setupIcon_end[];

namespace setup {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kField = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kDialogFrame = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The main window: not a pop-up, served by the class "PelSetup".
constexpr DialogItemTemplate kMainItems[] = {
    {"GasMeter", "GasMeter", 102, 8, 129, 154, 12, kChild | WS_BORDER},
    {"STATIC", "Copying:", 103, 27, 146, 29, 11, kLabel},
    {"STATIC", "", 104, 59, 146, 95, 12, kLabel},
    {"BUTTON", "&Cancel", IDCANCEL, 65, 160, 38, 13, kChild | BS_DEFPUSHBUTTON},
    {"STATIC", "PELSETUP", -1, 12, 160, 13, 13, kChild | SS_ICON},
    {"logo", "LOGO", 107, 10, 4, 148, 122, kChild},
};

constexpr DialogItemTemplate kStartItems[] = {
    {"STATIC", "&Install from drive:", 101, 9, 7, 93, 9, kLabel},
    {"EDIT", "", 108, 9, 18, 96, 12, kField},
    {"STATIC", "Install to &directory:", 103, 9, 35, 99, 9, kLabel},
    {"EDIT", "", 110, 9, 46, 98, 12, kField},
    {"BUTTON", "View Document File...", 102, 8, 64, 95, 13, kButton},
    {"BUTTON", "&Ok", IDOK, 8, 82, 43, 13, kDefaultButton},
    {"BUTTON", "&Cancel", IDCANCEL, 60, 82, 43, 13, kButton},
};

constexpr DialogItemTemplate kDiskItems[] = {
    {"STATIC", "2", 101, 8, 9, 124, 8, kLabel},
    {"EDIT", "", 108, 9, 21, 124, 12, kField},
    {"BUTTON", "&Ok", IDOK, 22, 42, 39, 14, kDefaultButton},
    {"BUTTON", "&Cancel", IDCANCEL, 78, 42, 39, 14, kButton},
};

std::size_t sizeOf(const unsigned char* begin, const unsigned char* end) {
    return static_cast<std::size_t>(end - begin);
}

}  // namespace

HINSTANCE registerSetupResources() {
    static const DialogTemplate dialogs[] = {
        {"PELSETUP", kDialogFrame, 12, 15, 169, 174, "Setup", "PelSetup", 0, nullptr, kMainItems},
        {"STARTDLG", WS_POPUP | kDialogFrame, 10, 35, 112, 97, "Setup", nullptr, 0, nullptr,
         kStartItems},
        {"DISK", WS_POPUP | kDialogFrame, 18, 40, 142, 60, "Insert Disk", nullptr, 0, nullptr,
         kDiskItems},
    };
    static const PictureResource bitmaps[] = {
        {"LOGO", setupLogo, sizeOf(setupLogo, setupLogo_end)},
    };
    static const PictureResource icons[] = {
        {"PELSETUP", setupIcon, sizeOf(setupIcon, setupIcon_end)},
    };
    static const ResourceTable table{bitmaps, icons, dialogs};
    return WinRegisterResources(table);
}

}  // namespace setup
