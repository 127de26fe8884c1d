// City questions and their choice list, over the test map.
#include <map>
#include <set>

#include "geodata/City.h"
#include "questions/ChoiceList.h"
#include "questions/QuizTestSupport.h"
#include "shell/Colours.h"
#include "shell/MapPane.h"

namespace {

using namespace quiztest;

class CityQuestionTest : public QuestionSetTest {
protected:
    City& askCity(const std::vector<std::string>& answerAndCandidates) {
        build(cityRecord("CapitalCity", "Capital of Westland", answerAndCandidates));
        return dynamic_cast<City&>(ask("Capital of Westland"));
    }
    ChoiceList& list(City& city) {
        EXPECT_NE(city.choiceList(), nullptr);
        return *city.choiceList();
    }
    std::vector<kit::PushButton*> entries(City& city) {
        std::vector<kit::PushButton*> out;
        for (kit::Window* child : list(city).children()) {
            out.push_back(dynamic_cast<kit::PushButton*>(child));
        }
        return out;
    }
    kit::PushButton* entryShowing(City& city, const std::string& text, int id) {
        for (kit::PushButton* entry : entries(city)) {
            if (entry->label() == text && entry->commandId() == id) return entry;
        }
        ADD_FAILURE() << "no entry \"" << text << "\" with id " << id;
        return nullptr;
    }
    BlinkState& blinking() { return questions->cityBlink(); }
};

TEST_F(CityQuestionTest, AskingShowsTheNameAndACentredListOfTheCandidates) {
    City& city = askCity({"Alpha", "Beta", "Gamma"});
    EXPECT_EQ(status->text(), "Capital of Westland");
    ChoiceList& choices = list(city);
    EXPECT_EQ(choices.parent(), &questions->mapPane());
    EXPECT_TRUE(choices.isVisible());
    RECT map = questions->mapPane().windowRect();
    RECT r = choices.windowRect();
    EXPECT_EQ(r.right - r.left, 220);
    EXPECT_EQ(r.bottom - r.top, 255);
    EXPECT_EQ(r.left, (map.right - map.left - 220) / 2);
    EXPECT_EQ(r.top, (map.bottom - map.top - 255) / 2);
    EXPECT_EQ(choices.entryWidth(), 204);

    std::multiset<std::string> labels;
    std::vector<kit::PushButton*> buttons = entries(city);
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        RECT e = buttons[n]->windowRect();
        EXPECT_EQ(e.left, 8);
        EXPECT_EQ(e.top, 25 + 42 * static_cast<int>(n));
        EXPECT_EQ(e.right - e.left, 204);
        EXPECT_EQ(e.bottom - e.top, 32);
        EXPECT_TRUE(buttons[n]->isVisible());
        EXPECT_EQ(buttons[n]->commandId(), buttons[n]->label() == "Alpha" ? 1 : 0);
        EXPECT_EQ(choices.entries()[static_cast<std::int16_t>(n)], buttons[n]->label());
        labels.insert(buttons[n]->label());
    }
    EXPECT_EQ(labels, (std::multiset<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(city.answerChoice()->label(), "Alpha");
}

TEST_F(CityQuestionTest, TheListIsARaisedGreyPanel) {
    City& city = askCity({"Alpha"});
    HWND h = list(city).handle();
    pump();
    struct Pixel {
        int x, y;
        COLORREF colour;
        const char* what;
    };
    const Pixel pixels[] = {
        {0, 100, colour::black, "the frame on the left"},
        {219, 100, colour::black, "the frame on the right"},
        {100, 254, colour::black, "the frame below"},
        {1, 100, colour::white, "the bevel's first white column"},
        {2, 100, colour::white, "its second"},
        {3, 100, colour::lightGrey, "the face"},
        {100, 1, colour::white, "the bevel's white rows"},
        {100, 2, colour::white, ""},
        {100, 253, colour::grey, "the bevel's grey rows"},
        {100, 252, colour::grey, ""},
        {100, 251, colour::lightGrey, "and the face above them"},
        {218, 100, colour::grey, "the bevel's grey columns"},
        {217, 100, colour::grey, ""},
        {216, 100, colour::lightGrey, "and the face left of them"},
        {0, 0, colour::white, "the white mitre at the top left"},
        {219, 254, colour::black, "the black one at the bottom right"},
        {110, 150, colour::lightGrey, "the face between entries"},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(pixelOf(h, p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ") " << p.what;
    }
}

TEST_F(CityQuestionTest, TheOrderIsDrawnAnewEachTimeTheQuestionIsAsked) {
    City& city = askCity({"A", "B", "C", "D", "E"});
    std::set<std::vector<std::string>> orders;
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> order;
        for (kit::PushButton* entry : entries(city)) order.push_back(entry->label());
        orders.insert(order);
        city.endQuestion();
        runFor(1000);  // the generator is seeded from the calendar clock, in seconds
        city.ask();
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(CityQuestionTest, TheAnswerIsRightAndClosesTheListAtOnce) {
    City& city = askCity({"Alpha", "Beta", "Gamma"});
    HWND answer = city.answerChoice()->handle();
    clickOn(answer);
    EXPECT_FALSE(IsWindow(answer));
    click(frame->handle(), 206 + 110, 98 + 40);  // where it was: the map, no question there
    EXPECT_EQ(city.choiceList(), nullptr);
    EXPECT_EQ(feedback.verdicts, std::vector<bool>{true});
    EXPECT_FALSE(blinking().running());
    EXPECT_TRUE(questions->mapPane().children().empty());
}

TEST_F(CityQuestionTest, TextsThatOnlyLookLikeTheAnswerAreWrong) {
    for (const char* lookalike : {"alpha", "Alpha ", "ALPHA", " Alpha"}) {
        feedback.verdicts.clear();
        City& city = askCity({"Alpha", lookalike});
        kit::PushButton* entry = entryShowing(city, lookalike, 0);
        ASSERT_NE(entry, nullptr);
        clickOn(entry->handle());
        runFor(2100);
        EXPECT_EQ(feedback.verdicts, std::vector<bool>{false}) << "\"" << lookalike << "\"";
    }
}

TEST_F(CityQuestionTest, AnAnswerListedTwiceIsRightEitherWayAndTheLowerOneBlinks) {
    City& city = askCity({"Alpha", "Beta", "Alpha"});
    std::vector<kit::PushButton*> twice;
    for (kit::PushButton* entry : entries(city)) {
        if (entry->label() == "Alpha") {
            EXPECT_EQ(entry->commandId(), 1);
            twice.push_back(entry);
        }
    }
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(city.answerChoice(), twice[1]) << "the one placed lower";
    EXPECT_GT(twice[1]->windowRect().top, twice[0]->windowRect().top);

    for (int which : {0, 1}) {
        feedback.verdicts.clear();
        city.ask();
        std::vector<kit::PushButton*> now;
        for (kit::PushButton* entry : entries(city)) {
            if (entry->label() == "Alpha") now.push_back(entry);
        }
        clickOn(now[static_cast<std::size_t>(which)]->handle());
        EXPECT_EQ(feedback.verdicts, std::vector<bool>{true}) << "entry " << which;
    }

    city.ask();
    kit::PushButton* upper = nullptr;
    for (kit::PushButton* entry : entries(city)) {
        if (entry->label() == "Alpha" && entry != city.answerChoice()) upper = entry;
    }
    clickOn(entryShowing(city, "Beta", 0)->handle());
    EXPECT_FALSE(city.answerChoice()->isVisible());
    EXPECT_TRUE(upper->isVisible()) << "only the lower one blinks";
}

TEST_F(CityQuestionTest, ASixthEntryIsCutOffAndFurtherOnesLieOutside) {
    City& city = askCity({"A", "B", "C", "D", "E", "F", "G"});
    std::vector<kit::PushButton*> buttons = entries(city);
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_EQ(buttons[5]->windowRect().top, 235);
    EXPECT_EQ(buttons[5]->windowRect().bottom, 267);
    EXPECT_EQ(buttons[6]->windowRect().top, 277);
    RECT r = list(city).windowRect();
    EXPECT_EQ(r.bottom - r.top, 255) << "the list does not grow";

    // The visible part of the sixth entry still takes a click.
    kit::PushButton* sixth = buttons[5];
    bool isAnswer = sixth->label() == "A";
    RECT screen{};
    GetWindowRect(sixth->handle(), &screen);
    POINT p{static_cast<std::int16_t>((screen.left + screen.right) / 2),
            static_cast<std::int16_t>(screen.top + 8)};
    ScreenToClient(frame->handle(), &p);
    click(frame->handle(), p.x, p.y);
    if (isAnswer) {
        EXPECT_EQ(feedback.verdicts, std::vector<bool>{true});
    } else {
        EXPECT_TRUE(blinking().running());
    }
}

TEST_F(CityQuestionTest, EntriesFarDownStayOutsideTheListInsteadOfWrappingIntoIt) {
    std::vector<std::string> names;
    for (int n = 0; n < 800; ++n) names.push_back("City " + std::to_string(n));
    City& city = askCity(names);
    std::vector<kit::PushButton*> buttons = entries(city);
    ASSERT_EQ(buttons.size(), names.size());
    for (std::size_t n = 6; n < buttons.size(); ++n) {
        RECT e = buttons[n]->windowRect();
        ASSERT_GE(e.top, ChoiceList::height) << "entry " << n;
        ASSERT_EQ(e.bottom - e.top, 32) << "entry " << n;
    }
}

// The nine calls of the blinking after a wrong click, 250 ms apart on the virtual clock: eight
// toggles of the answer's entry, which ends shown, then the list closes with the verdict.
TEST_F(CityQuestionTest, AWrongChoiceBlinksTheAnswerFourTimesThenClosesTheList) {
    City& city = askCity({"Alpha", "Beta", "Gamma"});
    kit::PushButton* beta = entryShowing(city, "Beta", 0);
    clickOn(beta->handle());
    std::uint64_t clicked = now();
    ASSERT_TRUE(blinking().running());

    struct Call {
        int atMs;
        std::int16_t countAfter;
        bool shown;
    };
    const Call table[] = {
        {0, 1, false},    {250, 2, true},  {500, 3, false},  {750, 4, true},
        {1000, 5, false}, {1250, 6, true}, {1500, 7, false}, {1750, 8, true},
    };
    int hidden = 0;
    for (const Call& call : table) {
        runFor(static_cast<int>(clicked + call.atMs + 125 - now()));
        SCOPED_TRACE(testing::Message() << "after the call at " << call.atMs << " ms");
        ASSERT_NE(city.choiceList(), nullptr);
        EXPECT_EQ(blinking().count(), call.countAfter);
        EXPECT_EQ(city.answerChoice()->isVisible(), call.shown);
        EXPECT_TRUE(beta->isVisible()) << "the entry clicked does not change";
        if (!call.shown) ++hidden;
        // Clicks while it blinks change nothing, the answer's included.
        if (call.shown) clickOn(city.answerChoice()->handle());
        clickOn(entryShowing(city, "Gamma", 0)->handle());
    }
    EXPECT_EQ(hidden, 4);
    EXPECT_TRUE(feedback.verdicts.empty());
    runFor(static_cast<int>(clicked + 2000 + 5 - now()));
    EXPECT_EQ(city.choiceList(), nullptr) << "closed two seconds after the click";
    EXPECT_EQ(feedback.verdicts, std::vector<bool>{false});
    EXPECT_FALSE(blinking().running());
    EXPECT_EQ(blinking().count(), 0);
}

TEST_F(CityQuestionTest, TheBlinkCallsComeEvery250Ms) {
    City& city = askCity({"Alpha", "Beta"});
    clickOn(entryShowing(city, "Beta", 0)->handle());
    std::uint64_t clicked = now();
    std::map<std::int16_t, std::uint64_t> changedAt;
    std::int16_t last = blinking().count();
    while (now() - clicked < 2100) {
        runFor(1);
        if (blinking().count() != last) {
            last = blinking().count();
            changedAt[last] = now() - clicked;
        }
    }
    for (std::int16_t count = 2; count <= 8; ++count) {
        EXPECT_GE(changedAt[count], 250u * (count - 1)) << count;
        EXPECT_LE(changedAt[count], 250u * (count - 1) + 5) << count;
    }
    EXPECT_GE(changedAt[0], 2000u);
    EXPECT_LE(changedAt[0], 2005u);
}

TEST_F(CityQuestionTest, EndingTheQuestionClosesTheListWithoutAnAnswer) {
    for (bool whileBlinking : {false, true}) {
        feedback.verdicts.clear();
        City& city = askCity({"Alpha", "Beta"});
        if (whileBlinking) {
            clickOn(entryShowing(city, "Beta", 0)->handle());
            runFor(300);
        }
        city.endQuestion();
        EXPECT_EQ(city.choiceList(), nullptr);
        EXPECT_FALSE(blinking().running());
        EXPECT_EQ(blinking().count(), 0);
        runFor(3000);
        EXPECT_TRUE(feedback.verdicts.empty()) << (whileBlinking ? "blinking" : "asked");
    }
}

}  // namespace
