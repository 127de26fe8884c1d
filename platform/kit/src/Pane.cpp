#include "kit/Pane.h"

namespace kit {

Pane::Pane(Window& parent, const Layout& layout)
    : Window(&parent, Creation{"PaneWindowCL", "", WS_CHILD | WS_CLIPSIBLINGS, RECT{}, 0}) {
    if (layout.kind != Layout::Kind::None) setLayout(layout);
}

}  // namespace kit
