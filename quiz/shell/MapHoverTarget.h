// What the map pane hands every mouse movement over the map to: the question set, which
// highlights the area under the mouse. The event's point is in map-picture pixels.
#pragma once

#include "kit/MouseEvent.h"

class MapHoverTarget {
public:
    virtual void hover(const kit::MouseEvent& event) = 0;

protected:
    ~MapHoverTarget() = default;
};
