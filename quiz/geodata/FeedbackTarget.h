// Who hears the verdict on each answered question: the test controller, which shows it and
// goes on to the next question after a pause.
#pragma once

class FeedbackTarget {
public:
    virtual void showFeedback(bool correct) = 0;

protected:
    ~FeedbackTarget() = default;
};
