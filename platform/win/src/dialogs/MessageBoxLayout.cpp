#include "dialogs/MessageBoxLayout.h"

#include <algorithm>

#include "dialogs/DialogUnits.h"
#include "win/user.h"

namespace dialogs {

namespace {

struct Spacing {
    int marginX, marginY, gap, buttonWidth, buttonHeight, captionRoom;
};

Spacing spacingOf(const BaseUnits& u) {
    return Spacing{toPixelsX(u, 8),  toPixelsY(u, 8),  toPixelsX(u, 6),
                   toPixelsX(u, 40), toPixelsY(u, 14), toPixelsX(u, 24)};
}

}  // namespace

int messageTextWidthLimit(const BaseUnits& units, int screenWidth, int iconWidth) {
    Spacing s = spacingOf(units);
    int limit = screenWidth * 2 / 3 - 2 * s.marginX - (iconWidth ? iconWidth + s.gap : 0);
    return std::max(limit, toPixelsX(units, 40));
}

MessageBoxLayout layOutMessageBox(const MessageBoxMeasures& m) {
    Spacing s = spacingOf(m.units);
    MessageBoxLayout out;
    int iconPart = m.icon.cx ? m.icon.cx + s.gap : 0;
    int contentWidth = iconPart + m.textWidth;
    int around = 2 * s.marginY + s.buttonHeight + s.marginY * 3 / 4;
    int lineHeight = std::max(1, m.units.y);
    int textRoom = std::max(lineHeight, (m.maxClientHeight - around) / lineHeight * lineHeight);
    int textHeight = std::min(m.textHeight, textRoom);
    int contentHeight = std::max<int>(m.icon.cy, textHeight);

    int buttonWidth = s.buttonWidth;
    for (int w : m.labelWidths) buttonWidth = std::max(buttonWidth, w + toPixelsX(m.units, 8));
    int count = static_cast<int>(m.labelWidths.size());
    int rowWidth = count * buttonWidth + std::max(0, count - 1) * s.gap;

    int widestText = messageTextWidthLimit(m.units, m.screenWidth, 0);
    int captionPart = std::min(m.captionWidth + s.captionRoom, widestText);
    int inner = std::max({contentWidth, rowWidth, captionPart});
    out.client.cx = static_cast<std::int16_t>(inner + 2 * s.marginX);
    int buttonsTop = s.marginY + contentHeight + s.marginY;
    out.client.cy = static_cast<std::int16_t>(buttonsTop + s.buttonHeight + s.marginY * 3 / 4);

    if (m.icon.cx) {
        int top = s.marginY + (contentHeight - m.icon.cy) / 2;
        SetRect(&out.icon, s.marginX, top, s.marginX + m.icon.cx, top + m.icon.cy);
    }
    int textTop = s.marginY + (contentHeight - textHeight) / 2;
    SetRect(&out.text, s.marginX + iconPart, textTop, s.marginX + iconPart + m.textWidth,
            textTop + textHeight);

    int x = (out.client.cx - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        RECT r;
        SetRect(&r, x, buttonsTop, x + buttonWidth, buttonsTop + s.buttonHeight);
        out.buttons.push_back(r);
        x += buttonWidth + s.gap;
    }
    return out;
}

}  // namespace dialogs
