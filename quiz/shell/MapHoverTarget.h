// What the map pane hands every mouse movement over the map to: the question set, which
// highlights the area under the mouse. The event's point is in map-picture pixels. When the
// mouse leaves the map (for the bar, a choice list, a dialog or the desktop) no area is under
// it any more.
#pragma once

#include "kit/MouseEvent.h"

class MapHoverTarget {
public:
    virtual void hover(const kit::MouseEvent& event) = 0;
    virtual void mouseLeft() = 0;

protected:
    ~MapHoverTarget() = default;
};
