// A state's capital or largest city to pick from a list. Asked, it shows its name and opens a
// ChoiceList of its candidates over the map, in an order drawn anew each time. An entry whose
// text is the answer exactly (same length, byte for byte) is right, and the list closes at
// once; any other entry first blinks the answer's entry (hidden and shown in turn, eight
// toggles 250 ms apart, clicks ignored meanwhile) and is wrong when the list then closes. When
// the answer stands twice among the candidates both entries are right; the later one blinks.
//
// CapitalCity and LargestCity differ only in their kind texts (and so in their categories).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geodata/NamedItem.h"
#include "geodata/ValueArray.h"
#include "kit/Object.h"

class ChoiceList;
namespace kit {
class PushButton;
}

class City : public kit::Object, public NamedItem {
public:
    // The step of the blinking that makes the last toggle; the step after it gives the verdict.
    static constexpr std::int16_t lastToggleStep = 7;
    static constexpr int answerId = 1;
    static constexpr int otherId = 0;

    // `candidates` hold the answer first, then the other choices in file order.
    City(std::string name, std::string answer, ValueArray<std::string> candidates,
         QuestionSet& owner);
    ~City() override;

    void ask() override;
    // Closes the list, if one is open; a blinking stops.
    void endQuestion() override;
    void blink() override;

    // A click on an entry of the open list, with the entry's command id (answerId or otherId).
    int choose(int id);

    const std::string& answer() const { return answer_; }
    const ValueArray<std::string>& candidates() const { return candidates_; }
    ChoiceList* choiceList() const { return choiceList_.get(); }
    // The entry of the open list that carries the answer; null while no list is open.
    kit::PushButton* answerChoice() const { return choiceList_ ? answerChoice_ : nullptr; }

private:
    void closeChoiceList();

    std::unique_ptr<ChoiceList> choiceList_;
    ValueArray<std::string> candidates_;
    std::string answer_;
    kit::PushButton* answerChoice_ = nullptr;  // a child of the list, which deletes it
};
