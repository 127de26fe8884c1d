// Where a message box puts its icon, its text and its buttons, from measured sizes; no windows.
//
// Margins and gaps are in dialog units of the system font: 8 across and 8 down round the
// contents, 6 between the icon and the text and between buttons. Buttons are all as wide as
// the widest needs (at least 40 units) and 14 units high, in a row centred at the bottom. The
// text stands beside the icon, both centred on the taller of the two. The box is wide enough
// for its caption too, up to the width a text may take. A text taller than the screen leaves
// room allows is cut after the last whole line that fits, so the buttons stay on the screen.
#pragma once

#include <vector>

#include "dialogs/DialogRecord.h"

namespace dialogs {

struct MessageBoxMeasures {
    BaseUnits units;
    int textWidth = 0;  // the wrapped text's extent
    int textHeight = 0;
    int captionWidth = 0;
    std::vector<int> labelWidths;  // each button label's width
    SIZE icon{};                   // 0 x 0 without an icon
    int screenWidth = 0;
    int maxClientHeight = 0;  // the screen's height less the box's frame
};

struct MessageBoxLayout {
    SIZE client{};
    RECT icon{};
    RECT text{};
    std::vector<RECT> buttons;
};

MessageBoxLayout layOutMessageBox(const MessageBoxMeasures& m);
// The widest a message box's text may be before it wraps: about two thirds of the screen,
// less the box's own margins and icon.
int messageTextWidthLimit(const BaseUnits& units, int screenWidth, int iconWidth);

}  // namespace dialogs
