#include "questions/ScoreReport.h"

#include "questions/QuizTestSupport.h"

namespace {

using namespace quiztest;

TEST(ScoreArithmetic, IsA16BitShareOfTheAnsweredQuestions) {
    struct Case {
        std::int16_t correct, incorrect, score;
    };
    const Case cases[] = {
        {7, 2, 77},                 // 700 / 9, the fraction dropped
        {2, 1, 66},     {0, 0, 0},  // nothing answered
        {0, 5, 0},      {5, 0, 100},
        {1, 2, 33},     {327, 0, 100},  // the largest row whose product is exact
        {328, 0, -99},  // 32800 wraps to -32736 in 16 bits; the division truncates toward zero
        {200, 200, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreReport::score(c.correct, c.incorrect), c.score)
            << c.correct << " of " << c.correct + c.incorrect;
    }
}

class ScoreReportTest : public QuestionSetTest {
protected:
    std::vector<AnswerStatus> statuses() {
        std::vector<AnswerStatus> out;
        for (std::int16_t i = 0; i < questions->items().count(); ++i) {
            out.push_back(questions->items()[i]->status());
        }
        return out;
    }

    // Nine states, three lakes, two capitals and two largest cities, statuses as given per
    // category: Correct 'c', Incorrect 'i', Remaining 'r'.
    void buildWith(const std::string& states, const std::string& lakes, const std::string& capitals,
                   const std::string& largest) {
        std::string data;
        auto add = [&](const char* keyword, const std::string& statuses, bool area) {
            for (std::size_t i = 0; i < statuses.size(); ++i) {
                std::string name = std::string(keyword) + std::to_string(i);
                data += area ? areaRecord(keyword, name, westland)
                             : cityRecord(keyword, name, {"Alpha", "Beta"});
            }
        };
        add("StateArea", states, true);
        add("WaterArea", lakes, true);
        add("CapitalCity", capitals, false);
        add("LargestCity", largest, false);
        build(data);
        std::string all = states + lakes + capitals + largest;
        for (std::int16_t i = 0; i < questions->items().count(); ++i) {
            char s = all[static_cast<std::size_t>(i)];
            questions->items()[i]->setStatus(s == 'c'   ? AnswerStatus::Correct
                                             : s == 'i' ? AnswerStatus::Incorrect
                                                        : AnswerStatus::Remaining);
        }
    }
};

TEST_F(ScoreReportTest, CountsEachCategoryAndFillsTheFieldsColumnByColumn) {
    buildWith("ccciccicc", "cic", "cr", "ii");
    std::vector<AnswerStatus> before = statuses();
    ScoreReport report(questions->items());
    using F = ScoreReport::Field;
    EXPECT_EQ(report.fields(),
              (std::vector<F>{
                  {4001, 7}, {4002, 2},  {4004, 1},  {4003, 0},   {4005, 10}, {4011, 2},  {4012, 1},
                  {4014, 0}, {4013, 2},  {4015, 5},  {4021, 0},   {4022, 0},  {4024, 1},  {4023, 0},
                  {4025, 1}, {4031, 77}, {4032, 66}, {4034, 100}, {4033, 0},  {4035, 66},
              }));
    EXPECT_EQ(statuses(), before) << "the report changes no item";
}

TEST_F(ScoreReportTest, BeforeAnyTestEveryItemIsRemainingAndEveryScoreZero) {
    buildWith("rrr", "rr", "r", "");
    ScoreReport report(questions->items());
    for (const ScoreReport::Field& field : report.fields()) {
        int column = (field.id - 4000) / 10;
        int row = field.id % 10;
        std::int16_t expected = 0;
        if (column == 2) expected = row == 1 ? 3 : row == 2 ? 2 : row == 4 ? 1 : row == 5 ? 6 : 0;
        EXPECT_EQ(field.value, expected) << field.id;
    }
}

TEST_F(ScoreReportTest, TheDialogShowsEveryNumberAsPlainDecimalText) {
    buildWith("ccciccicc", "cic", "cr", "ii");
    std::vector<std::string> labels;
    std::vector<std::pair<int, std::string>> shown;
    ModalAnswers answers({[&](HWND dialog) {
        char caption[32] = {};
        GetWindowText(dialog, caption, sizeof caption);
        labels.push_back(caption);
        for (int id : {4001, 4002, 4003, 4004, 4005, 4011, 4015, 4024, 4025, 4031, 4034, 4035}) {
            shown.push_back({id, ModalAnswers::textOf(dialog, id)});
        }
        std::string all = ModalAnswers::allTexts(dialog);
        for (const char* text :
             {"Catagory", "Correct", "Incorrect", "Remaining", "Score", "State questions",
              "Lake and River questions", "Capital City questions", "Largest City questions",
              "*** Score is based on answered questions only", "OK"}) {
            if (all.find(std::string(text) + "\n") != std::string::npos) labels.push_back(text);
        }
        EXPECT_EQ(all.find("Text\n"), std::string::npos) << "a field left unfilled:\n" << all;
        ModalAnswers::closeWith(dialog, IDOK);
    }});
    EXPECT_EQ(questions->showScoreReport(), IDOK);
    EXPECT_EQ(labels.size(), 12u) << "the caption and every label";
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{4001, "7"},
                                                               {4002, "2"},
                                                               {4003, "0"},
                                                               {4004, "1"},
                                                               {4005, "10"},
                                                               {4011, "2"},
                                                               {4015, "5"},
                                                               {4024, "1"},
                                                               {4025, "1"},
                                                               {4031, "77"},
                                                               {4034, "100"},
                                                               {4035, "66"}}));
}

TEST_F(ScoreReportTest, ItsCloseCommandClosesItAsOkDoes) {
    buildWith("c", "", "", "");
    ModalAnswers answers({[](HWND dialog) { PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }});
    EXPECT_EQ(questions->showScoreReport(), IDCANCEL);
    EXPECT_EQ(answers.answered(), 1);
}

}  // namespace
