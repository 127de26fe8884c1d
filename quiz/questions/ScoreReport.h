// The score report: for each category, how many items were answered right, answered wrong and
// left unanswered in the current (or last) test, and the share of right answers among the
// answered ones, with a totals row; shown in the "Score" dialog (template 4000).
//
// The arithmetic is 16-bit, as the report has always done it: counters and column sums are
// signed 16-bit values, and a score is c * 100 / (c + i) with a 16-bit product (exact up to 327
// right answers) and a division truncated toward zero. A row with no answers scores 0, and
// unanswered items never enter a score. The report changes no item.
#pragma once

#include <cstdint>
#include <vector>

#include "geodata/NamedItem.h"
#include "geodata/PointerList.h"
#include "questions/QuestionCategory.h"

namespace kit {
class Window;
}

class ScoreReport {
public:
    static constexpr int templateId = 4000;

    struct Row {
        std::int16_t correct = 0;
        std::int16_t incorrect = 0;
        std::int16_t remaining = 0;
    };
    struct Field {
        int id;
        std::int16_t value;
        bool operator==(const Field&) const = default;
    };

    // Counts the items' answer statuses, walking them in file order.
    explicit ScoreReport(PointerList<NamedItem>& items);

    const Row& row(QuestionCategory category) const {
        return rows_[static_cast<std::size_t>(category)];
    }
    Row totals() const;
    static std::int16_t score(std::int16_t correct, std::int16_t incorrect);

    // The twenty number fields in the order the dialog is filled: the Correct column top to
    // bottom (states 4001, lakes and rivers 4002, capitals 4004, largest cities 4003, totals
    // 4005), then Incorrect (4011 ...), Remaining (4021 ...) and Score (4031 ...) likewise.
    std::vector<Field> fields() const;

    // Shows the dialog modally, owned by `owner`, and returns how it closed: IDOK, IDCANCEL
    // (its Close command), or -1 when it could not be made.
    int show(kit::Window& owner) const;

private:
    Row rows_[4];
};
