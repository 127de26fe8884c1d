#include "geodata/City.h"

#include "questions/ChoiceList.h"

City::City(std::string name, std::string answer, ValueArray<std::string> candidates,
           QuestionSet& owner)
    : NamedItem(std::move(name), owner),
      candidates_(std::move(candidates)),
      answer_(std::move(answer)) {
    setKind(kindText::city);
}

City::~City() = default;
