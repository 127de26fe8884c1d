// How the buttons look, in the Windows 3.1 manner: push buttons with a black border whose
// corners are left out, a light grey face with two-pixel white and grey bevels (flat and shifted
// while pressed), a second black border when it is the default; check boxes and radio buttons
// as a white box or circle with their label beside; group boxes as a black frame broken by
// their title. Labels underline the letter after '&'; disabled labels are grey; the focus is a
// dotted rectangle round the label.
#pragma once

#include <string>

#include "win/gdi.h"

namespace controls {

struct ButtonLook {
    DWORD kind = 0;  // BS_PUSHBUTTON ... (the style's low four bits)
    bool leftText = false;
    std::string text;
    WORD check = 0;
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
};

// Paints the whole client rectangle; `background` is what the parent's WM_CTLCOLOR answered.
// The DC has the label's font selected.
void paintButton(HDC hdc, const RECT& client, const ButtonLook& look, HBRUSH background);

// The box of a check box or radio button, and where its label goes.
constexpr int kCheckBoxSize = 13;
constexpr int kCheckLabelGap = 4;

}  // namespace controls
