#include "shell/StatusField.h"

#include "shell/Bevel.h"
#include "shell/ButtonBar.h"

StatusField::StatusField(kit::Window& bar, std::int16_t widthPercent, const std::string& text,
                         std::int16_t left, COLORREF textColour, COLORREF backColour)
    : kit::Pane(bar),
      text_(text),
      textColour_(textColour),
      backColour_(backColour),
      widthPercent_(widthPercent) {
    RECT barRect = bar.windowRect();
    SIZE cell =
        ButtonBar::cellSize(static_cast<std::int16_t>(barRect.right - barRect.left),
                            static_cast<std::int16_t>(barRect.bottom - barRect.top), widthPercent);
    move(left, 3, cell.cx, cell.cy);
    font_ = std::make_unique<kit::Font>(kit::FontDescription{.face = "Helv", .tenthsOfPoint = 80});
}

void StatusField::setText(const std::string& text) {
    text_ = text;
    repaint();
}

void StatusField::setTextAndColours(const std::string& text, COLORREF textColour,
                                    COLORREF backColour) {
    text_ = text;
    textColour_ = textColour;
    backColour_ = backColour;
    repaint();
}

void StatusField::setFontAndColours(std::unique_ptr<kit::Font> font, COLORREF textColour,
                                    COLORREF backColour) {
    font_ = std::move(font);
    textColour_ = textColour;
    backColour_ = backColour;
    repaint();
}

void StatusField::repaint() { surface().invalidate(false); }

int StatusField::paint() {
    kit::WindowSurface& s = surface();
    RECT client = s.clientRect();
    paintBevelled(s, client, backColour_, Bevel::Sunken);

    s.clipTo(RECT{2, 2, static_cast<std::int16_t>(client.right - 2),
                  static_cast<std::int16_t>(client.bottom - 2)});
    s.pushFont(*font_);
    s.setTextColour(textColour_);
    s.setBackColour(backColour_);
    s.text(2, 2, std::string_view(text_.c_str()));  // up to the first zero, as a C string
    s.popFont();
    return 1;
}
