// The installer's three dialog templates, in dialog units: its main window "PELSETUP", served by
// the class "PelSetup", with the gauge, the file being copied and the logo; the start dialog
// "STARTDLG", which asks where from and where to; and "DISK", the prompt for the next disk.
#pragma once

#include "win/windows.h"

namespace setup {

namespace dialog {

// Part of every control's style here. A child without WS_VISIBLE would stay hidden until
// ShowWindow is called on it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// ES_AUTOHSCROLL lets a path run past the visible width of the field; without it the edit control
// stops taking characters at its right edge.
constexpr DWORD kField = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// Leaves out WS_POPUP, which the two prompts add themselves, and WS_VISIBLE. The system menu's
// Close sends WM_CLOSE, which STARTDLG turns into IDCANCEL.
constexpr DWORD kFrame = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The main window: not a pop-up, served by the class "PelSetup".
inline constexpr DialogItemTemplate kMainItems[] = {
    {"GasMeter", "GasMeter", 102, 8, 129, 154, 12, kChild | WS_BORDER},
    {"STATIC", "Copying:", 103, 27, 146, 29, 11, kLabel},
    {"STATIC", "", 104, 59, 146, 95, 12, kLabel},
    {"BUTTON", "&Cancel", IDCANCEL, 65, 160, 38, 13, kChild | BS_DEFPUSHBUTTON},
    {"STATIC", "PELSETUP", -1, 12, 160, 13, 13, kChild | SS_ICON},
    {"logo", "LOGO", 107, 10, 4, 148, 122, kChild},
};

// The order matters: the items' order is the tab order, and the Alt key of a label moves the focus
// to the next control that can take it. Each label must therefore stay directly before its field.
inline constexpr DialogItemTemplate kStartItems[] = {
    {"STATIC", "&Install from drive:", 101, 9, 7, 93, 9, kLabel},
    {"EDIT", "", 108, 9, 18, 96, 12, kField},
    {"STATIC", "Install to &directory:", 103, 9, 35, 99, 9, kLabel},
    {"EDIT", "", 110, 9, 46, 98, 12, kField},
    {"BUTTON", "View Document File...", 102, 8, 64, 95, 13, kButton},
    {"BUTTON", "&Ok", IDOK, 8, 82, 43, 13, kDefaultButton},
    {"BUTTON", "&Cancel", IDCANCEL, 60, 82, 43, 13, kButton},
};

// STARTDLG serves this template too, so the source label, the source field and the buttons keep
// the ids they have in kStartItems. The label's "2" is replaced as the dialog opens: diskIndex 1
// gives "&Insert disk 2 in drive:".
inline constexpr DialogItemTemplate kDiskItems[] = {
    {"STATIC", "2", 101, 8, 9, 124, 8, kLabel},
    {"EDIT", "", 108, 9, 21, 124, 12, kField},
    {"BUTTON", "&Ok", IDOK, 22, 42, 39, 14, kDefaultButton},
    {"BUTTON", "&Cancel", IDCANCEL, 78, 42, 39, 14, kButton},
};

}  // namespace dialog

// The classes "PelSetup", "GasMeter" and "logo" must be registered before this window is created,
// as WinMain does. WinMain passes no dialog procedure and calls ShowWindow itself, since the style
// does not make the window visible.
inline constexpr DialogTemplate kMainWindowTemplate{.name = "PELSETUP",
                                                    .style = dialog::kFrame,
                                                    .x = 12,
                                                    .y = 15,
                                                    .cx = 169,
                                                    .cy = 174,
                                                    .caption = "Setup",
                                                    .className = "PelSetup",
                                                    .items = dialog::kMainItems};
// The lowest buttons end at 82 + 13 = 95 of the 97 units of height, so another row needs a larger
// cy.
inline constexpr DialogTemplate kStartDialogTemplate{.name = "STARTDLG",
                                                     .style = WS_POPUP | dialog::kFrame,
                                                     .x = 10,
                                                     .y = 35,
                                                     .cx = 112,
                                                     .cy = 97,
                                                     .caption = "Setup",
                                                     .items = dialog::kStartItems};
// WinMain looks this template up by its name at start and exits with code 1 when it is not found.
inline constexpr DialogTemplate kDiskPromptTemplate{.name = "DISK",
                                                    .style = WS_POPUP | dialog::kFrame,
                                                    .x = 18,
                                                    .y = 40,
                                                    .cx = 142,
                                                    .cy = 60,
                                                    .caption = "Insert Disk",
                                                    .items = dialog::kDiskItems};

// Holds copies of the templates, so it has to follow their definitions, and a new template must be
// added here as well.
inline constexpr DialogTemplate kDialogTemplates[] = {kMainWindowTemplate, kStartDialogTemplate,
                                                      kDiskPromptTemplate};

}  // namespace setup
