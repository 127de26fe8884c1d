// The question behaviour of Area: asking on the map, checking the press, and blinking the
// region after a wrong one.
#include <cassert>

#include "geodata/Area.h"
#include "geodata/QuestionSet.h"
#include "shell/Colours.h"
#include "shell/MapPane.h"
#include "shell/StatusField.h"

void Area::ask() {
    StatusField& field = owner().statusField();
    field.setTextAndColours(name(), field.textColour(), field.backColour());
    pane()->setActiveQuestion(this);
}

void Area::answerAt(std::int16_t x, std::int16_t y) {
    pane()->setActiveQuestion(nullptr);
    if (owner().areaTable().answers(*this, x, y)) {
        owner().recordAnswer(true);
    } else {
        blink();
    }
}

// Steps 0 to 8 fill the region, in its own colour on even steps and white on odd ones; step 9,
// 2.25 s after the press, gives the verdict.
void Area::blink() {
    BlinkState& blinking = owner().areaBlink();
    std::int16_t step = blinking.step(kit::Callback(*this, &Area::blink));
    if (step > lastFillStep) {
        blinking.stop();
        owner().recordAnswer(false);
        return;
    }
    fill(blinking.count() % 2 == 0 ? colour::white : colour());
}

void Area::endQuestion() {
    pane()->setActiveQuestion(nullptr);
    BlinkState& blinking = owner().areaBlink();
    if (!blinking.running()) return;
    blinking.stop();
    fill(colour());
}
