#include "shell/ButtonCell.h"

#include "shell/Colours.h"

ButtonCell::ButtonCell(kit::Window& bar, std::int16_t widthPercent, const std::string& label,
                       int controlId)
    : StatusField(bar, widthPercent, label, 0, colour::black, colour::lightGrey),
      button_(&makeChild<kit::PushButton>(label, controlId, kit::Layout::fill())) {
    button_->show();
}

void ButtonCell::setText(const std::string& text) { button_->setLabel(text); }
