// Making a dialog: its window with a frame round the client area it asks for, its record, its
// controls in order, WM_INITDIALOG, and showing it with the focus in place.
//
// Templates go through createFromTemplate; the message box builds its dialog from the same
// pieces in pixels. Every failure is written to stderr naming the template and control, and
// leaves no window behind.
#pragma once

#include <string>

#include "dialogs/DialogRecord.h"
#include "win/resource.h"

namespace dialogs {

struct DialogWindowPlan {
    DWORD style = 0;
    RECT client{};  // pixels: on the screen, or in the owner's client area for WS_CHILD
    std::string caption;
    const char* className = nullptr;  // null: the dialog class
    HINSTANCE instance = 0;
    HWND owner = 0;
    DLGPROC proc = nullptr;
    std::string name;  // for messages
    HFONT font = 0;    // given to the dialog and each control; 0: the system font
    bool ownsFont = false;
    BaseUnits units;
};

struct ControlPlan {
    const char* className;
    const char* text;
    int id;
    RECT rect;  // pixels, in the dialog's client area
    DWORD style;
};

// Makes the window (hidden) and its record; 0 after writing the reason to stderr.
HWND createDialogWindow(const DialogWindowPlan& plan);
// Adds a control at the end of the dialog's order; 0 when its window could not be made.
HWND createControl(HWND dialog, const ControlPlan& control);
// Puts the outline controls (group boxes, frames) below the others, smaller above larger.
void settleOutlines(HWND dialog);
// Sends WM_INITDIALOG; false when the dialog did not live through it.
bool initialiseDialog(HWND dialog, LPARAM param);
// Shows the dialog; the focus goes where WM_INITDIALOG left it to go.
void showDialog(HWND dialog);

// The window rectangle whose client area is `client` for a window of `style`.
RECT frameAround(const RECT& client, DWORD style, bool child);
// Moves a top-level rectangle onto the screen as far as it fits.
RECT keptOnScreen(const RECT& outer);

// The whole of a template, up to and including WM_INITDIALOG; not shown yet.
HWND createFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                        LPARAM param);

}  // namespace dialogs
