// One question the quiz can ask: a state or a lake or river to find on the map (Area), or a
// state's capital or largest city to pick from a list (City). An item keeps the name it is asked
// by, the question set that read it, how it fared in the test, and its kind text.
//
// The question behaviour is the subclasses': ask() puts the question up, endQuestion() takes it
// down without an answer (the user ended the test), blink() is one step of showing the right
// answer after a wrong one. Whichever way the question is answered, the item tells its question
// set exactly once, through QuestionSet::recordAnswer.
#pragma once

#include <string>

#include "geodata/AnswerStatus.h"
#include "geodata/KindTexts.h"

class QuestionSet;

class NamedItem {
public:
    virtual ~NamedItem() = default;
    NamedItem(const NamedItem&) = delete;
    NamedItem& operator=(const NamedItem&) = delete;

    virtual void ask() = 0;
    virtual AnswerStatus status() const { return status_; }
    // The same value as status(); the score report reads this one.
    virtual AnswerStatus answerStatus() const { return status_; }
    virtual void endQuestion() {}
    virtual void blink() {}

    void setStatus(AnswerStatus status) { status_ = status; }
    const std::string& name() const { return name_; }
    QuestionSet& owner() const { return *owner_; }
    const std::string& kind() const { return kind_; }

protected:
    NamedItem(std::string name, QuestionSet& owner) : name_(std::move(name)), owner_(&owner) {}
    // Each constructor level sets its own kind after its bases, so the leaf's kind stays.
    void setKind(const std::string& kind) { kind_ = kind; }

private:
    std::string name_;
    QuestionSet* owner_;
    AnswerStatus status_ = AnswerStatus::Remaining;
    std::string kind_ = kindText::undefined;
};
