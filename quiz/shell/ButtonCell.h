// One command button's cell in the button bar: a status-field panel covered by a push button
// of the cell's size. Its text is the button's label.
#pragma once

#include <cstdint>
#include <string>

#include "kit/PushButton.h"
#include "shell/StatusField.h"

class ButtonCell : public StatusField {
public:
    ButtonCell(kit::Window& bar, std::int16_t widthPercent, const std::string& label,
               int controlId);

    // Sets the button's label; the cell's own text is never seen.
    void setText(const std::string& text) override;

    kit::PushButton& button() { return *button_; }

private:
    kit::PushButton* button_;  // a child of the cell, which deletes it
};
