// A state, lake or river to find on the map: an item that is also the region it names. Asked,
// it shows its name and takes the next press on the map; a press inside the region is right at
// once, a press anywhere else first blinks the region (its own colour and white in turn, nine
// fills 250 ms apart, ending in its own colour) and is wrong when the blinking ends.
//
// StateArea and WaterArea differ only in their kind texts (and so in their categories); the
// colour each restores comes from the map, as the region sampled it.
#pragma once

#include <cstdint>
#include <string>

#include "geodata/NamedItem.h"
#include "geodata/Region.h"
#include "kit/Object.h"
#include "shell/MapAnswerTarget.h"

class Area : public kit::Object, public NamedItem, public Region, public MapAnswerTarget {
public:
    // The step of the blinking that makes the last fill; the step after it gives the verdict.
    static constexpr std::int16_t lastFillStep = 8;

    // A region bound to `pane`, coloured from the pane's untouched picture.
    Area(std::string name, ValueArray<Run> runs, MapPane& pane, QuestionSet& owner);

    // Shows the name in the status field and makes this the map pane's active question.
    void ask() override;
    // Takes the question off the map; a blinking stops with the region in its own colour.
    void endQuestion() override;
    void blink() override;

    // A press on the map while this question is active, in map-picture pixels. Only the first
    // press counts: the question leaves the map at once.
    void answerAt(std::int16_t x, std::int16_t y) override;
};
