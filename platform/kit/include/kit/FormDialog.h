// A modal dialog built from one of the program's dialog resources, its controls bound to the
// program's variables: each bound check box shows its 16-bit flag when the dialog opens, and
// OK (IDOK) stores every box into its flag, 1 ticked and 0 not; Cancel, Escape and the Close
// command (each an IDCANCEL) store nothing. A flag bound to an id that names no control of the
// dialog is never stored into. Each bound static text shows the text given for its id.
// Timers go on firing while the dialog runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/Window.h"

namespace kit {

class FormDialog {
public:
    FormDialog(Window& owner, int templateId);
    FormDialog(const FormDialog&) = delete;
    FormDialog& operator=(const FormDialog&) = delete;

    void bindCheckBox(int id, std::int16_t& flag);
    void bindText(int id, std::string text);

    // Shows the dialog and returns once it is closed: IDOK, IDCANCEL, 0 when it ended without
    // an answer (the program was asked to quit, or the dialog was destroyed from outside), or
    // -1 when the dialog could not be made (no such resource). Only IDOK stores the boxes.
    int run();

private:
    struct CheckBoxBinding {
        int id;
        std::int16_t* flag;
    };
    struct TextBinding {
        int id;
        std::string text;
    };

    static BOOL dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void fill(HWND dialog) const;
    void store(HWND dialog) const;

    HWND owner_;
    int templateId_;
    std::vector<CheckBoxBinding> checkBoxes_;
    std::vector<TextBinding> texts_;
};

}  // namespace kit
