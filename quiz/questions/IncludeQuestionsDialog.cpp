#include "questions/IncludeQuestionsDialog.h"

#include "geodata/QuestionSet.h"

namespace {

constexpr QuestionCategory allCategories[] = {
    QuestionCategory::StateArea, QuestionCategory::WaterArea, QuestionCategory::CapitalCity,
    QuestionCategory::LargestCity};

}  // namespace

int IncludeQuestionsDialog::checkBoxOf(QuestionCategory category) {
    switch (category) {
        case QuestionCategory::StateArea: return 3001;
        case QuestionCategory::WaterArea: return 3002;
        case QuestionCategory::CapitalCity: return 3003;
        case QuestionCategory::LargestCity: return 3004;
    }
    return 0;
}

IncludeQuestionsDialog::IncludeQuestionsDialog(kit::Window& owner, QuestionSet& questions)
    : form_(owner, templateId) {
    for (QuestionCategory category : allCategories) {
        form_.bindCheckBox(checkBoxOf(category), questions.includeFlag(category));
    }
}
