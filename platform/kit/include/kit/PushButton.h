// A push button (the system's "BUTTON" control) with a label and a command id, whose click
// calls a bound operation with that id. The click is handled once the button has finished with
// the mouse, so the operation may destroy the button or its parent, or run a modal dialog.
// Created hidden; show() it.
#pragma once

#include <string>

#include "kit/Callback.h"
#include "kit/Window.h"

namespace kit {

class PushButton : public Window {
public:
    PushButton(Window& parent, const std::string& label, int commandId, const Layout& layout,
               Callback onClick = {});

    void bind(Callback onClick) { onClick_ = std::move(onClick); }
    void setLabel(std::string_view label) { setWindowText(label); }
    std::string label() const { return windowText(); }
    int commandId() const { return commandId_; }

    // What a click does: calls the bound operation with the command id; its result, or 0.
    int click() const { return onClick_(commandId_); }

private:
    int commandId_;
    Callback onClick_;
};

}  // namespace kit
