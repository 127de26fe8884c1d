// The question behaviour of City: the choice list, checking the entry chosen, and blinking the
// answer's entry after a wrong one.
#include <cassert>

#include "geodata/City.h"
#include "geodata/QuestionSet.h"
#include "questions/ChoiceList.h"
#include "questions/RandomOrder.h"
#include "shell/MapPane.h"
#include "shell/StatusField.h"

void City::ask() {
    StatusField& field = owner().statusField();
    field.setTextAndColours(name(), field.textColour(), field.backColour());

    MapPane& map = owner().mapPane();
    choiceList_ = std::make_unique<ChoiceList>(map, kit::Layout::centred(),
                                               SIZE{ChoiceList::width, ChoiceList::height},
                                               kit::Callback(*this, &City::choose));
    answerChoice_ = nullptr;
    RandomOrder<ValueArray<std::string>> order(candidates_);
    for (; !order.atEnd(); order.next()) {
        const std::string& candidate = *order.current();
        bool isAnswer = candidate == answer_;
        kit::PushButton& entry = choiceList_->addEntry(candidate, isAnswer ? answerId : otherId);
        if (isAnswer) answerChoice_ = &entry;
    }
    assert(answerChoice_ && "the answer is always among the candidates");
    choiceList_->show();
    map.layoutChildren();
    choiceList_->focusEntry(0);
}

// The list may be destroyed from here: a button's click reaches this only after the button has
// finished with the mouse (see kit/PushButton.h), and clicks still on their way to a list that
// has gone are dropped with it.
int City::choose(int id) {
    if (owner().cityBlink().running()) return 1;
    if (id != otherId) {
        closeChoiceList();
        owner().recordAnswer(true);
    } else {
        blink();
    }
    return 1;
}

// Steps 0 to 7 hide the answer's entry on even steps and show it on odd ones; step 8, 2 s after
// the click, closes the list and gives the verdict.
void City::blink() {
    BlinkState& blinking = owner().cityBlink();
    std::int16_t step = blinking.step(kit::Callback(*this, &City::blink));
    if (step > lastToggleStep) {
        blinking.stop();
        closeChoiceList();
        owner().recordAnswer(false);
        return;
    }
    assert(answerChoice_ && "a city blinks only while its list is open");
    if (blinking.count() % 2 == 0) {
        answerChoice_->show();
    } else {
        answerChoice_->hide();
    }
}

void City::endQuestion() {
    BlinkState& blinking = owner().cityBlink();
    if (blinking.running()) blinking.stop();
    closeChoiceList();
}

void City::closeChoiceList() {
    choiceList_.reset();
    answerChoice_ = nullptr;
}
