#include "kit/PushButton.h"

namespace kit {

PushButton::PushButton(Window& parent, const std::string& label, int commandId,
                       const Layout& layout, Callback onClick)
    : Window(&parent, Creation{"BUTTON", label, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, RECT{},
                               static_cast<WORD>(commandId)}),
      commandId_(commandId),
      onClick_(std::move(onClick)) {
    setLayout(layout);
}

}  // namespace kit
