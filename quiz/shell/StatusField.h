// The sunken text panel at the left of the button bar, where the quiz writes its questions and
// results: a light-grey face with a dark upper-left and light lower-right edge, and one line
// of text at (2, 2) cut off at 2 pixels from every edge. The bar places it by its share of the
// bar's width. The same panel, covered by a push button, makes each button's cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/Font.h"
#include "kit/Pane.h"

class StatusField : public kit::Pane {
public:
    // A field in `bar` at (left, 3), sized from the bar's current size and `widthPercent`, with
    // its own 8-point "Helv".
    StatusField(kit::Window& bar, std::int16_t widthPercent, const std::string& text,
                std::int16_t left, COLORREF textColour, COLORREF backColour);

    // Each of these repaints the field at its next paint.
    virtual void setText(const std::string& text);
    virtual void setTextAndColours(const std::string& text, COLORREF textColour,
                                   COLORREF backColour);
    // Takes the font over; the field's former font is destroyed.
    void setFontAndColours(std::unique_ptr<kit::Font> font, COLORREF textColour,
                           COLORREF backColour);

    const std::string& text() const { return text_; }
    const kit::Font& font() const { return *font_; }
    COLORREF textColour() const { return textColour_; }
    COLORREF backColour() const { return backColour_; }
    std::int16_t widthPercent() const { return widthPercent_; }

    int paint() override;

private:
    void repaint();

    std::string text_;
    std::unique_ptr<kit::Font> font_;
    COLORREF textColour_;
    COLORREF backColour_;
    std::int16_t widthPercent_;
};
