// What a press on the map answers: the area question being asked, as the map pane's active
// question. The point is in map-picture pixels.
#pragma once

#include <cstdint>

class MapAnswerTarget {
public:
    virtual void answerAt(std::int16_t x, std::int16_t y) = 0;

protected:
    ~MapAnswerTarget() = default;
};
