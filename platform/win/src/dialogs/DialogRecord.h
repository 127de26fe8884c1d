// What the dialog manager keeps for each dialog window, whatever its class.
//
// A record is made right after the dialog's window (its WM_NCCREATE and WM_CREATE go by without
// one, as they did) and dropped on WM_NCDESTROY, or by the next dialog made when a class
// procedure of a program's own never passes WM_NCDESTROY on to DefDlgProc.
#pragma once

#include <string>
#include <vector>

#include "win/dialogs.h"

namespace dialogs {

// Base units of a dialog: its font's average character width and height, in pixels. A dialog
// unit is a quarter of the first across and an eighth of the second down.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

struct DialogRecord {
    HWND hwnd = 0;
    DLGPROC proc = nullptr;
    std::string name;  // the template's, for messages
    HFONT font = 0;    // the template's font; 0: the system font
    bool ownsFont = false;
    BaseUnits units;
    WORD defaultId = 0;       // DM_GETDEFID; 0: none (Enter means IDOK)
    std::vector<HWND> order;  // the controls in template order, which is the tab order

    HWND savedFocus = 0;           // where the focus goes when the dialog is activated
    bool selectOnRestore = false;  // an edit getting it that way has all its text selected
    bool initialising = false;     // inside WM_INITDIALOG

    bool ended = false;
    int result = 0;
    std::vector<HWND> disabledOwners;  // what a modal dialog disabled, enabled again at the end
};

DialogRecord* findDialog(HWND hwnd);
DialogRecord& addDialog(HWND hwnd);
void dropDialog(HWND hwnd);
// Drops the records of windows that are gone.
void dropStaleDialogs();
void forgetAllDialogs();

}  // namespace dialogs
