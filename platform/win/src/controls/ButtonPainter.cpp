#include "controls/ButtonPainter.h"

#include <algorithm>

#include "controls/ControlPaint.h"
#include "win/dialogs.h"

namespace controls {

namespace {

int fontHeight(HDC hdc) {
    TEXTMETRIC tm;
    return GetTextMetrics(hdc, &tm) ? tm.tmHeight : 16;
}

// Where a single-line label of `format` lands inside `box`.
RECT labelRect(HDC hdc, const std::string& text, const RECT& box, UINT format) {
    RECT measured = box;
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &measured,
             DT_CALCRECT | DT_SINGLELINE);
    int width = std::min<int>(measured.right - measured.left, box.right - box.left);
    int height = measured.bottom - measured.top;
    RECT r;
    int left = box.left;
    if (format & DT_CENTER) left = box.left + (box.right - box.left - width) / 2;
    else if (format & DT_RIGHT) left = box.right - width;
    int top = box.top + (box.bottom - box.top - height) / 2;
    SetRect(&r, left, top, left + width, top + height);
    return r;
}

void drawLabel(HDC hdc, const ButtonLook& look, const RECT& box, UINT format) {
    if (look.text.empty()) return;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, look.enabled ? kBlack : kGrayText);
    RECT r = box;
    DrawText(hdc, look.text.c_str(), static_cast<int>(look.text.size()), &r,
             format | DT_SINGLELINE | DT_VCENTER);
}

void drawFocus(HDC hdc, const ButtonLook& look, const RECT& box, UINT format, const RECT& limit) {
    if (!look.focused || look.text.empty()) return;
    RECT r = labelRect(hdc, look.text, box, format);
    InflateRect(&r, 2, 1);
    IntersectRect(&r, &r, &limit);
    DrawFocusRect(hdc, &r);
}

void paintPushButton(HDC hdc, const RECT& c, const ButtonLook& look, HBRUSH background) {
    int w = c.right, h = c.bottom;
    FillRect(hdc, &c, background);  // what the left-out corners show
    // The black border, without its four corner pixels.
    fillSolid(hdc, 1, 0, w - 1, 1, kBlack);
    fillSolid(hdc, 1, h - 1, w - 1, h, kBlack);
    fillSolid(hdc, 0, 1, 1, h - 1, kBlack);
    fillSolid(hdc, w - 1, 1, w, h - 1, kBlack);
    int b = 1;
    if (look.kind == BS_DEFPUSHBUTTON) {
        RECT inner;
        SetRect(&inner, 1, 1, w - 1, h - 1);
        frameSolid(hdc, inner, kBlack);
        b = 2;
    }
    fillSolid(hdc, b, b, w - b, h - b, kFace);
    RECT face;
    if (look.pushed) {
        fillSolid(hdc, b, b, w - b, b + 1, kShadow);
        fillSolid(hdc, b, b, b + 1, h - b, kShadow);
        SetRect(&face, b + 3, b + 3, w - b - 1, h - b - 1);
    } else {
        fillSolid(hdc, b, b, w - b - 1, b + 1, kWhite);
        fillSolid(hdc, b, b + 1, w - b - 2, b + 2, kWhite);
        fillSolid(hdc, b, b, b + 1, h - b - 1, kWhite);
        fillSolid(hdc, b + 1, b, b + 2, h - b - 2, kWhite);
        fillSolid(hdc, b, h - b - 1, w - b, h - b, kShadow);
        fillSolid(hdc, b + 1, h - b - 2, w - b, h - b - 1, kShadow);
        fillSolid(hdc, w - b - 1, b, w - b, h - b, kShadow);
        fillSolid(hdc, w - b - 2, b + 1, w - b - 1, h - b, kShadow);
        SetRect(&face, b + 2, b + 2, w - b - 2, h - b - 2);
    }
    drawLabel(hdc, look, face, DT_CENTER);
    drawFocus(hdc, look, face, DT_CENTER, face);
}

void drawCheckMark(HDC hdc, int x, int y, const ButtonLook& look) {
    int s = kCheckBoxSize;
    RECT box;
    SetRect(&box, x, y, x + s, y + s);
    fillSolid(hdc, box, kWhite);
    frameSolid(hdc, box, kBlack);
    if (look.pushed) {
        RECT inner = box;
        InflateRect(&inner, -1, -1);
        frameSolid(hdc, inner, kBlack);
    }
    if (look.check == BST_INDETERMINATE) {
        fillSolid(hdc, x + 2, y + 2, x + s - 2, y + s - 2, kShadow);
    } else if (look.check == BST_CHECKED) {
        for (int i = 0; i < s - 2; ++i) {
            fillSolid(hdc, x + 1 + i, y + 1 + i, x + 2 + i, y + 2 + i, kBlack);
            fillSolid(hdc, x + s - 2 - i, y + 1 + i, x + s - 1 - i, y + 2 + i, kBlack);
        }
    }
}

void drawRadioMark(HDC hdc, int x, int y, const ButtonLook& look) {
    int s = kCheckBoxSize - 1;
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, look.pushed ? 2 : 1, kBlack);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, white);
    Ellipse(hdc, x, y, x + s, y + s);
    if (look.check) {
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        Ellipse(hdc, x + 3, y + 3, x + s - 3, y + s - 3);
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

void paintCheckable(HDC hdc, const RECT& c, const ButtonLook& look, HBRUSH background) {
    FillRect(hdc, &c, background);
    int y = (c.bottom - kCheckBoxSize) / 2;
    int x = look.leftText ? c.right - kCheckBoxSize : 0;
    bool radio = look.kind == BS_RADIOBUTTON || look.kind == BS_AUTORADIOBUTTON;
    if (radio) drawRadioMark(hdc, x, y, look);
    else drawCheckMark(hdc, x, y, look);
    RECT label = c;
    if (look.leftText) label.right = static_cast<std::int16_t>(x - kCheckLabelGap);
    else label.left = static_cast<std::int16_t>(kCheckBoxSize + kCheckLabelGap);
    drawLabel(hdc, look, label, DT_LEFT);
    drawFocus(hdc, look, label, DT_LEFT, c);
}

void paintGroupBox(HDC hdc, const RECT& c, const ButtonLook& look, HBRUSH background) {
    FillRect(hdc, &c, background);
    int h = fontHeight(hdc);
    RECT frame = c;
    frame.top = static_cast<std::int16_t>(h / 2);
    frameSolid(hdc, frame, kBlack);
    if (look.text.empty()) return;
    TEXTMETRIC tm;
    int indent = GetTextMetrics(hdc, &tm) ? tm.tmAveCharWidth : 8;
    RECT title;
    SetRect(&title, indent, 0, c.right - indent, h);
    RECT text = labelRect(hdc, look.text, title, DT_LEFT);
    RECT gap = text;
    InflateRect(&gap, 2, 0);
    gap.top = 0;
    gap.bottom = static_cast<std::int16_t>(h);
    FillRect(hdc, &gap, background);
    drawLabel(hdc, look, title, DT_LEFT);
}

}  // namespace

void paintButton(HDC hdc, const RECT& client, const ButtonLook& look, HBRUSH background) {
    switch (look.kind) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: paintCheckable(hdc, client, look, background); break;
        case BS_GROUPBOX: paintGroupBox(hdc, client, look, background); break;
        default: paintPushButton(hdc, client, look, background); break;
    }
}

}  // namespace controls
