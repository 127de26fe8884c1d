#include "questions/IncludeQuestionsDialog.h"

#include "questions/QuizTestSupport.h"

namespace {

using namespace quiztest;

constexpr QuestionCategory categories[] = {QuestionCategory::StateArea, QuestionCategory::WaterArea,
                                           QuestionCategory::CapitalCity,
                                           QuestionCategory::LargestCity};

class IncludeQuestionsTest : public QuestionSetTest {
protected:
    void SetUp() override {
        QuestionSetTest::SetUp();
        build(testData());
    }
    std::vector<std::int16_t> flags() {
        std::vector<std::int16_t> out;
        for (QuestionCategory c : categories) out.push_back(questions->includeFlag(c));
        return out;
    }
    std::vector<UINT> boxes(HWND dialog) {
        std::vector<UINT> out;
        for (QuestionCategory c : categories) {
            out.push_back(IsDlgButtonChecked(dialog, IncludeQuestionsDialog::checkBoxOf(c)));
        }
        return out;
    }
    // Ticks exactly the boxes given, as 0 or 1 per category.
    static void tick(HWND dialog, std::vector<UINT> ticked) {
        for (std::size_t i = 0; i < 4; ++i) {
            CheckDlgButton(dialog, IncludeQuestionsDialog::checkBoxOf(categories[i]), ticked[i]);
        }
    }
    void pressEscape(HWND dialog) {
        win::InputEvent e;
        e.window = dialog;
        e.virtualKey = VK_ESCAPE;
        e.kind = win::InputKind::KeyDown;
        backend->queueEvent(e);
        e.kind = win::InputKind::KeyUp;
        backend->queueEvent(e);
    }
    int run() { return IncludeQuestionsDialog(*frame, *questions).run(); }
};

TEST_F(IncludeQuestionsTest, EachBoxShowsAndStoresItsOwnCategorysFlag) {
    EXPECT_EQ(flags(), (std::vector<std::int16_t>{1, 0, 0, 0})) << "the defaults";
    const std::vector<UINT> ticks[] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 1, 1}};
    std::vector<UINT> shownBefore = {1, 0, 0, 0};
    for (const std::vector<UINT>& ticked : ticks) {
        std::vector<UINT> shown;
        ModalAnswers answers({[&](HWND dialog) {
            shown = boxes(dialog);
            tick(dialog, ticked);
            ModalAnswers::closeWith(dialog, IDOK);
        }});
        EXPECT_EQ(run(), IDOK);
        EXPECT_EQ(shown, shownBefore);
        EXPECT_EQ(flags(), std::vector<std::int16_t>(ticked.begin(), ticked.end()));
        shownBefore = ticked;
    }
}

TEST_F(IncludeQuestionsTest, ANonZeroFlagShowsTickedAndOkWritesOne) {
    questions->includeFlag(QuestionCategory::WaterArea) = 7;
    std::vector<UINT> shown;
    ModalAnswers answers({[&](HWND dialog) {
        shown = boxes(dialog);
        ModalAnswers::closeWith(dialog, IDOK);
    }});
    run();
    EXPECT_EQ(shown, (std::vector<UINT>{1, 1, 0, 0}));
    EXPECT_EQ(flags(), (std::vector<std::int16_t>{1, 1, 0, 0}));
}

TEST_F(IncludeQuestionsTest, CancelAndEscapeStoreNothing) {
    ModalAnswers answers({
        [&](HWND dialog) {
            tick(dialog, {0, 1, 1, 1});
            ModalAnswers::closeWith(dialog, IDCANCEL);
        },
        [&](HWND dialog) {
            tick(dialog, {0, 0, 0, 1});
            pressEscape(dialog);
        },
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(flags(), (std::vector<std::int16_t>{1, 0, 0, 0}));
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(flags(), (std::vector<std::int16_t>{1, 0, 0, 0}));
}

}  // namespace

namespace {

using namespace quiztest;

class IncludeQuestionsKeys : public QuestionSetTest {};

// Tab goes through the boxes in the order they stand on the screen, then OK and Cancel; the
// first box has the focus when the dialog opens.
TEST_F(IncludeQuestionsKeys, TabGoesDownTheBoxesThenToOkAndCancel) {
    build(testData());
    std::vector<int> order;
    ModalAnswers answers({[&](HWND dialog) {
        HWND first = GetFocus();
        for (HWND at = first; order.size() < 7; at = GetNextDlgTabItem(dialog, at, FALSE)) {
            order.push_back(GetDlgCtrlID(at));
        }
        ModalAnswers::closeWith(dialog, IDCANCEL);
    }});
    IncludeQuestionsDialog(*frame, *questions).run();
    EXPECT_EQ(order, (std::vector<int>{3001, 3002, 3003, 3004, IDOK, IDCANCEL, 3001}));
}

}  // namespace
