#include "questions/ScoreReport.h"

#include <string>

#include "geodata/KindTexts.h"
#include "geodata/ListIterator.h"
#include "kit/FormDialog.h"

namespace {

std::int16_t plus(std::int16_t a, std::int16_t b) { return static_cast<std::int16_t>(a + b); }

// The order in which an item's kind is compared, each to its row.
struct Counted {
    const std::string* kind;
    QuestionCategory category;
};
const Counted countingOrder[] = {
    {&kindText::stateArea, QuestionCategory::StateArea},
    {&kindText::waterArea, QuestionCategory::WaterArea},
    {&kindText::largestCity, QuestionCategory::LargestCity},
    {&kindText::capitalCity, QuestionCategory::CapitalCity},
};

// The rows as the dialog stands them, each with the last digit of its field ids.
struct DialogRow {
    QuestionCategory category;
    int idDigit;
};
constexpr DialogRow dialogRows[] = {
    {QuestionCategory::StateArea, 1},
    {QuestionCategory::WaterArea, 2},
    {QuestionCategory::CapitalCity, 4},
    {QuestionCategory::LargestCity, 3},
};
constexpr int totalsIdDigit = 5;
constexpr int correctIds = 4000;
constexpr int incorrectIds = 4010;
constexpr int remainingIds = 4020;
constexpr int scoreIds = 4030;

}  // namespace

ScoreReport::ScoreReport(PointerList<NamedItem>& items) {
    ListIterator<PointerList<NamedItem>> walk(items);
    for (; !walk.atEnd(); walk.next()) {
        const NamedItem& item = **walk.current();
        for (const Counted& counted : countingOrder) {
            if (item.kind() != *counted.kind) continue;
            Row& row = rows_[static_cast<std::size_t>(counted.category)];
            switch (item.answerStatus()) {
                case AnswerStatus::Correct: row.correct = plus(row.correct, 1); break;
                case AnswerStatus::Incorrect: row.incorrect = plus(row.incorrect, 1); break;
                case AnswerStatus::Remaining: row.remaining = plus(row.remaining, 1); break;
            }
            break;
        }
    }
}

ScoreReport::Row ScoreReport::totals() const {
    Row sum;
    for (const DialogRow& r : dialogRows) {
        const Row& counts = row(r.category);
        sum.correct = plus(sum.correct, counts.correct);
        sum.incorrect = plus(sum.incorrect, counts.incorrect);
        sum.remaining = plus(sum.remaining, counts.remaining);
    }
    return sum;
}

std::int16_t ScoreReport::score(std::int16_t correct, std::int16_t incorrect) {
    std::int16_t answered = plus(correct, incorrect);
    if (answered <= 0) return 0;
    auto product = static_cast<std::int16_t>(correct * 100);
    return static_cast<std::int16_t>(product / answered);
}

std::vector<ScoreReport::Field> ScoreReport::fields() const {
    Row sum = totals();
    std::vector<Field> out;
    auto column = [&](int ids, auto value) {
        for (const DialogRow& r : dialogRows)
            out.push_back({ids + r.idDigit, value(row(r.category))});
        out.push_back({ids + totalsIdDigit, value(sum)});
    };
    column(correctIds, [](const Row& r) { return r.correct; });
    column(incorrectIds, [](const Row& r) { return r.incorrect; });
    column(remainingIds, [](const Row& r) { return r.remaining; });
    column(scoreIds, [](const Row& r) { return score(r.correct, r.incorrect); });
    return out;
}

int ScoreReport::show(kit::Window& owner) const {
    kit::FormDialog dialog(owner, templateId);
    for (const Field& field : fields()) dialog.bindText(field.id, std::to_string(field.value));
    return dialog.run();
}
