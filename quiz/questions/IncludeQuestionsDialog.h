// "Include Questions" (template 3000): the four check boxes that choose the categories of the
// next test, each bound to its include flag in the question set. The boxes show the flags as
// the dialog opens; OK stores every box (1 ticked, 0 not), Cancel and Escape store nothing.
#pragma once

#include "kit/FormDialog.h"
#include "questions/QuestionCategory.h"

class QuestionSet;

class IncludeQuestionsDialog {
public:
    static constexpr int templateId = 3000;

    static int checkBoxOf(QuestionCategory category);

    IncludeQuestionsDialog(kit::Window& owner, QuestionSet& questions);

    // Shows the dialog modally and returns how it closed: IDOK, IDCANCEL, or -1 when it could
    // not be made.
    int run() { return form_.run(); }

private:
    kit::FormDialog form_;
};
