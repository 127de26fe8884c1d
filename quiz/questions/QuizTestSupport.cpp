/*
 * Builds the world a quiz test runs in: picture resources, a temporary folder with data files, a
 * frame window and a question set on top. Setup goes from the shell to the resources to the frame
 * to the question set, and teardown runs the other way, because the later parts are built on the
 * earlier ones. Dialogs block the test that opens them, so a timer finds each one from inside its
 * message loop and passes it to the next prepared answer.
 */
#include "questions/QuizTestSupport.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "TerlixDialogs.h"
#include "TerlixResources.h"
#include "shell/Colours.h"
#include "shell/MapPane.h"
#include "shell/TestBitmap.h"
#include "vandomar/DosPath.h"

namespace quiztest {

namespace {

bool inside(const Box& b, int x, int y) {
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

// The timer callback is static and gets no object, so it finds the current answers through this
// pointer.
ModalAnswers* answering = nullptr;

}  // namespace

COLORREF testMap(int x, int y) {
    // Both edges of a box count as inside, so x 29 is Westland and x 30 is Eastland: the two
    // states touch with no line of another colour between them.
    if (inside(westland, x, y) || inside(eastland, x, y)) return green;
    if (inside(blueLake, x, y)) return blue;
    return white;
}

std::string areaRecord(const std::string& keyword, const std::string& name, const Box& box) {
    std::string text = keyword + "\n" + name + "\n";
    // Westland gives 20 runs, from {10 10 29 10} to {10 29 29 29}, written one after another on a
    // single line.
    for (int y = box.top; y <= box.bottom; ++y) {
        text += "{" + std::to_string(box.left) + " " + std::to_string(y) + " " +
                std::to_string(box.right) + " " + std::to_string(y) + "}";
    }
    return text + "\n";
}

std::string cityRecord(const std::string& keyword, const std::string& name,
                       const std::vector<std::string>& answerAndCandidates) {
    std::string text = keyword + "\n" + name + "\n";
    for (const std::string& line : answerAndCandidates) text += line + "\n";
    // A line with a lone full stop ends the list of cities, whose first entry is the answer.
    return text + ".\n";
}

std::string testData() {
    return areaRecord("StateArea", "Westland", westland) +
           areaRecord("StateArea", "Eastland", eastland) +
           areaRecord("WaterArea", "Blue Lake", blueLake) +
           cityRecord("CapitalCity", "Capital of Westland", {"Alpha", "Beta", "Gamma"}) +
           cityRecord("LargestCity", "Largest city of Eastland", {"Delta", "Epsilon"});
}

ModalAnswers::ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
    answering = this;
    // The timer belongs to no window, so its ticks are dispatched by whatever message loop is
    // running, a modal dialog's own loop included. The id that comes back is needed to stop it.
    timer_ = SetTimer(0, 0, 10, &ModalAnswers::tick);
}

ModalAnswers::~ModalAnswers() {
    KillTimer(0, timer_);
    // A later object may have taken over the pointer; then it has to stay as it is.
    if (answering == this) answering = nullptr;
    EXPECT_EQ(next_, answers_.size()) << "answers were left for dialogs that never opened";
}

void ModalAnswers::tick(HWND, UINT, UINT, DWORD) {
    if (answering) answering->check();
}

void ModalAnswers::check() {
    HWND active = GetActiveWindow();
    char className[16] = {};
    if (!active || active == handled_ || !IsWindowVisible(active)) return;
    GetClassName(active, className, sizeof className);
    if (std::strcmp(className, WC_DIALOG) != 0) return;
    // An answer's click is only posted, so the dialog can still be active at the next tick.
    // Remembering its handle keeps one dialog from using up two answers.
    handled_ = active;
    if (next_ >= answers_.size()) {
        char caption[128] = {};
        GetWindowText(active, caption, sizeof caption);
        ADD_FAILURE() << "a dialog opened that the test gave no answer for: \"" << caption << "\"";
        closeWith(active, IDCANCEL);
        return;
    }
    ++answered_;
    // The index moves on before the answer runs, so a dialog that opens during the answer gets the
    // one after it.
    answers_[next_++](active);
}

void ModalAnswers::closeWith(HWND dialog, int buttonId) {
    HWND button = GetDlgItem(dialog, buttonId);
    // Posting lets the answer return first; the dialog then handles the click in its own loop.
    PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(buttonId), MAKELONG(button, BN_CLICKED));
}

std::string ModalAnswers::textOf(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string ModalAnswers::allTexts(HWND dialog) {
    std::string out;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[1024] = {};
        GetWindowText(child, text, sizeof text);
        out += std::string(text) + "\n";
    }
    return out;
}

void QuizTest::SetUp() {
    ShellTest::SetUp();
    // The resource table points into these pictures, so they are static: they are built once and
    // stay in place for every later test.
    static const std::vector<unsigned char> map = bmp(100, 60, testMap);
    static const std::vector<unsigned char> about =
        bmp(500, 330, [](int, int) { return colour::lightGrey; });
    static const std::vector<unsigned char> icon = bmp(32, 32, [](int, int) { return green; });
    static const PictureResource bitmaps[] = {
        {resources::kMapPicture, map.data(), map.size()},
        {resources::kAboutPicture, about.data(), about.size()},
    };
    static const PictureResource icons[] = {{resources::kIcon, icon.data(), icon.size()}};
    static const ResourceTable table{bitmaps, icons, resources::kDialogTemplates};
    startApplication(WinRegisterResources(table));

    // mkdtemp writes the folder's real name over the X's, so the pattern must be an array that can
    // be changed.
    char pattern[] = "/tmp/terlix-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
}

void QuizTest::TearDown() {
    ShellTest::TearDown();
    std::filesystem::remove_all(folder_);
}

std::string QuizTest::writeDataFile(const std::string& text, const std::string& name) {
    std::string host = folder_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the path is handed out. Binary mode keeps the line ends as given.
    std::ofstream(host, std::ios::binary) << text;
    return sys::toDosPath(host);
}

void QuestionSetTest::TearDown() {
    // The question set was built on panes inside the frame, so it has to go before the frame does.
    questions.reset();
    frame.reset();
    QuizTest::TearDown();
}

void QuestionSetTest::build(const std::string& data) { buildFromFile(writeDataFile(data)); }

void QuestionSetTest::buildFromFile(const std::string& dosPath) {
    if (!frame) {
        frame =
            std::make_unique<kit::FrameWindow>(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "Quiz");
        content = &frame->makeChild<kit::Pane>(kit::Layout::fill());
        status = &frame->makeChild<StatusField>(std::int16_t{58}, "", std::int16_t{4},
                                                colour::black, colour::lightGrey);
        frame->show();
        content->show();
    }
    // Clearing first destroys the old question set before the new one is built; assignment alone
    // would have both alive in the same content pane for a while.
    questions.reset();
    questions = std::make_unique<QuestionSet>(*content, feedback, *status, dosPath);
    pump();
}

COLORREF QuestionSetTest::shownAt(int x, int y) {
    pump();
    return pixelOf(questions->mapPane().handle(), x, y);
}

NamedItem& QuestionSetTest::item(const std::string& name) {
    PointerList<NamedItem>& items = questions->items();
    for (std::int16_t i = 0; i < items.count(); ++i) {
        if (items[i]->name() == name) return *items[i];
    }
    ADD_FAILURE() << "no item named " << name;
    // A reference must be returned even after the failure is recorded, so the first item stands
    // in.
    return *items[0];
}

// Items before the named one are taken from the order but not asked, so they are used up for this
// test run. Every include flag stays at 1 afterwards.
NamedItem& QuestionSetTest::ask(const std::string& name) {
    for (QuestionCategory category :
         {QuestionCategory::StateArea, QuestionCategory::WaterArea, QuestionCategory::CapitalCity,
          QuestionCategory::LargestCity}) {
        questions->includeFlag(category) = 1;
    }
    questions->resetAll();
    while (NamedItem* next = questions->takeNextQuestion()) {
        if (next->name() != name) continue;
        next->ask();
        pump();
        return *next;
    }
    ADD_FAILURE() << "the order never came to " << name;
    // The order ran out, so the item returned here has not been asked.
    return item(name);
}

void RealDataTest::SetUp() {
    ShellTest::SetUp();  // the quiz's own pictures, the real map among them
    frame = std::make_unique<kit::FrameWindow>(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "Quiz");
    kit::Window& content = frame->makeChild<kit::Pane>(kit::Layout::fill());
    status = &frame->makeChild<StatusField>(std::int16_t{58}, "", std::int16_t{4}, colour::black,
                                            colour::lightGrey);
    frame->show();
    content.show();
    questions =
        std::make_unique<QuestionSet>(content, feedback, *status, sys::toDosPath(TERLIX_DATA_FILE));
    pump();
}

void RealDataTest::TearDown() {
    questions.reset();
    frame.reset();
    ShellTest::TearDown();
}

NamedItem& RealDataTest::item(const std::string& name) {
    PointerList<NamedItem>& items = questions->items();
    for (std::int16_t i = 0; i < items.count(); ++i) {
        if (items[i]->name() == name) return *items[i];
    }
    ADD_FAILURE() << "no item named " << name;
    return *items[0];
}

std::vector<std::string> RealDataTest::orderOf(QuestionCategory category) {
    for (QuestionCategory each : {QuestionCategory::StateArea, QuestionCategory::WaterArea,
                                  QuestionCategory::CapitalCity, QuestionCategory::LargestCity}) {
        // Exactly one flag ends up at 1; for WaterArea the four become 0, 1, 0, 0, whatever they
        // were before.
        questions->includeFlag(each) = each == category ? 1 : 0;
    }
    questions->resetAll();
    std::vector<std::string> names;
    while (NamedItem* next = questions->takeNextQuestion()) names.push_back(next->name());
    return names;
}

}  // namespace quiztest
