// A child window of class "PaneWindowCL" that a program paints itself: the building block of
// everything inside a frame. It starts hidden, placed by its layout rule (or by its own code
// when it has none), with the system window colour as its background.
#pragma once

#include "kit/Window.h"

namespace kit {

class Pane : public Window {
public:
    explicit Pane(Window& parent, const Layout& layout = Layout::none());
};

}  // namespace kit
