// The viewer's windows on a headless window system of their own, driven by input as a user
// gives it, and WinHelp asking the viewer in this very program.
#include "ViewerWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "PickDialogs.h"
#include "PickList.h"
#include "ScrollBar.h"
#include "gdi/GdiInternal.h"
#include "system/TestRoot.h"
#include "vandomar/DosPath.h"
#include "vandomar/HelpProtocol.h"
#include "win/help.h"
#include "win/windows.h"
#include "wm/WmTestSupport.h"

namespace help {
namespace {

// A file with a contents topic that leads to a long one, a short one and a missing one.
std::string sampleText() {
    // The tests lean on these details: the contents topic has two jumps, to 200 and then 300;
    // "lakes" is a keyword of both other topics; and the long topic has a single jump, at its very
    // end.
    std::string text =
        "VANDOMAR HELP 1\ntitle: Sample Help\ncontents: 100\n\n"
        "@topic 100\ntitle: Welcome\nkeywords: start\n\n"
        "Read [the long topic](200) or [the short one](300).\n\n"
        "@topic 200\ntitle: A long topic\nkeywords: scrolling; lakes\n\n";
    for (int i = 1; i <= 40; ++i) {
        text += "Paragraph " + std::to_string(i) +
                " has enough words in it to fill a line or two of the window.\n\n";
    }
    text +=
        "The end, with a [way back](100).\n\n"
        "@topic 300\ntitle: Short\nkeywords: blinking; lakes\n\nShort and *sweet*.\n";
    return text;
}

// Opens a viewer on a help text given in memory and feeds it input through the headless backend.
// Queued input does nothing until a message loop runs, either pump() or the loop of a dialog, so
// tests can queue the keys for a dialog before the call that opens it.
class ViewerTest : public wmtest::HeadlessTest {
protected:
    sys::TestRoot root;
    std::unique_ptr<ViewerWindow> viewer;

    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(ViewerWindow::registerClasses(1));
    }
    void TearDown() override {
        // The viewer destroys its window and fonts, so it goes before the base class takes down
        // the window system.
        viewer.reset();
        HeadlessTest::TearDown();
    }

    void open(const std::string& text, const std::string& name = "C:\\SAMPLE.HLP") {
        std::vector<Problem> problems;
        HelpFile file = parseHelpFile(text, problems);
        // The problems the parser reports become the count in the note. The count is read from the
        // vector, so parsing has to come first.
        viewer = std::make_unique<ViewerWindow>(1, std::move(file), name, problems.size());
        ASSERT_TRUE(viewer->create());
        // create() leaves the window hidden, and a hidden window would paint nothing to check.
        ShowWindow(viewer->handle(), SW_SHOWNORMAL);
        UpdateWindow(viewer->handle());
        pump();
    }

    // The viewer's keys go to its dialog handling first, as in the viewer's own loop.
    bool preTranslate(MSG& msg) override {
        // Once the viewer has closed its handle is 0, and messages still in the queue must get
        // past this without it.
        return viewer && viewer->handle() && IsDialogMessage(viewer->handle(), &msg);
    }

    TopicView& view() { return *viewer->topicView(); }
    HWND viewHandle() { return GetDlgItem(viewer->handle(), ViewerWindow::kTopicId); }
    // Gives 0 when no topic is on show; none of the texts used here has a topic 0.
    std::uint32_t current() { return viewer->navigator().current().value_or(0); }

    // Input as the user gives it, at a point of `window` or to the focus.
    void mouse(HWND window, POINT at, win::InputKind kind, int clicks = 1) {
        // An event names the top-level window and carries coordinates relative to it, so a point
        // in a child goes to screen coordinates first and then to the top window's.
        ClientToScreen(window, &at);
        HWND top = viewer->handle();
        ScreenToClient(top, &at);
        win::InputEvent e;
        e.kind = kind;
        e.window = top;
        e.x = at.x;
        e.y = at.y;
        e.button = win::MouseButton::Left;
        e.clicks = clicks;
        backend->queueEvent(e);
    }
    void click(HWND window, POINT at) {
        mouse(window, at, win::InputKind::ButtonDown);
        mouse(window, at, win::InputKind::ButtonUp);
    }
    void key(WPARAM virtualKey, unsigned modifiers = 0) {
        win::InputEvent e;
        e.window = viewer->handle();
        e.virtualKey = virtualKey;
        e.modifiers = modifiers;
        e.kind = win::InputKind::KeyDown;
        // The backend takes the event by its fields at this moment, so the same object is changed
        // and queued again for the release.
        backend->queueEvent(e);
        e.kind = win::InputKind::KeyUp;
        backend->queueEvent(e);
    }
    void type(const std::string& text) {
        win::InputEvent e;
        e.window = viewer->handle();
        e.kind = win::InputKind::Text;
        e.text = text;
        backend->queueEvent(e);
    }

    // The middle of a jump's first box, in the view's client coordinates.
    POINT jumpPoint(int jump) {
        // Layout boxes are relative to the text, so the margins (18 across, 10 down) and the
        // scroll position are worked in. With the area's top at 30 and no scrolling, a box from 40
        // to 100 across and 20 to 40 down gives 18 + 70 = 88 and 30 + 10 + 30 = 70.
        RECT area = view().textArea();
        const Box& box = view().layout().jumps.at(static_cast<std::size_t>(jump)).boxes.front();
        int firstTop = area.top + 10 - view().scrollPosition();  // the text's top margin
        return POINT{static_cast<std::int16_t>(18 + (box.left + box.right) / 2),
                     static_cast<std::int16_t>(firstTop + (box.top + box.bottom) / 2)};
    }

    std::vector<std::string> painted(HWND hwnd) {
        std::vector<std::string> texts;
        for (const gdi::PaintedText& t : gdi::paintedTexts(hwnd)) texts.push_back(t.text);
        return texts;
    }
    bool shows(HWND hwnd, const std::string& text) {
        std::vector<std::string> texts = painted(hwnd);
        // Compares whole painted pieces, so a text that is split by a change of style or a line
        // break is not found as one.
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(ViewerTest, ShowsTheTopicAskedForUnderTheFilesTitle) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Context, 300, {}});
    pump();
    char caption[64];
    GetWindowText(viewer->handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Sample Help");
    EXPECT_EQ(current(), 300u);
    // The title is painted first, and the body comes in three pieces because the emphasized word
    // has a font of its own.
    EXPECT_EQ(painted(viewHandle()),
              (std::vector<std::string>{"Short", "Short and ", "sweet", "."}));
    // One topic has been shown, so there is nowhere to go back to.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer->handle(), ViewerWindow::kBack)));
    HWND bar = GetDlgItem(viewHandle(), TopicView::kScrollBarId);
    EXPECT_FALSE(IsWindowVisible(bar)) << "a text that fits has no scroll bar";
    RECT client;
    GetClientRect(viewHandle(), &client);
    EXPECT_EQ(view().textArea().right, client.right);
    // The long topic does not fit, so the same scroll bar window, hidden until now, must appear
    // and narrow the text.
    viewer->showContext(200);
    pump();
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_EQ(view().textArea().right, client.right - ScrollBar::kWidth)
        << "the text makes room for it";
}

TEST_F(ViewerTest, ATitleTooLongForTheWindowLeavesRoomForTheText) {
    std::string title;
    // Ten thousand characters of title, far more than the window can hold.
    for (int i = 0; i < 2000; ++i) title += "word ";
    open("VANDOMAR HELP 1\n@topic 1\ntitle: " + title + "\n\nThe text.\n");
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    RECT client;
    GetClientRect(viewHandle(), &client);
    RECT area = view().textArea();
    // However long the title, the text keeps at least half the height of the view.
    EXPECT_GE(area.bottom - area.top, client.bottom / 2);
    EXPECT_TRUE(shows(viewHandle(), "The text."));
    std::vector<std::string> texts = painted(viewHandle());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("word");
    })) << "as much of the title as fits";
}

TEST_F(ViewerTest, ClickingAJumpFollowsItAndBackReturns) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    ASSERT_EQ(view().layout().jumps.size(), 2u);
    // Jump 1 is the second link of the contents topic, the one to 300.
    click(viewHandle(), jumpPoint(1));
    pump();
    EXPECT_EQ(current(), 300u);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(viewer->handle(), ViewerWindow::kBack)));
    // The button is clicked with the mouse, which takes the focus from the text; the last check of
    // this test is that the command gave it back.
    click(GetDlgItem(viewer->handle(), ViewerWindow::kBack), POINT{10, 10});
    pump();
    EXPECT_EQ(current(), 100u);
    EXPECT_TRUE(shows(viewHandle(), "Welcome"));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer->handle(), ViewerWindow::kBack)));
    EXPECT_EQ(GetFocus(), viewHandle()) << "the keyboard goes back to the text";
}

TEST_F(ViewerTest, APressThatLeavesTheJumpFollowsNothing) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    mouse(viewHandle(), jumpPoint(0), win::InputKind::ButtonDown);
    // The release is at x = 5, left of the 18-pixel text margin, so it cannot fall on a jump.
    mouse(viewHandle(), POINT{5, 300}, win::InputKind::ButtonUp);
    pump();
    EXPECT_EQ(current(), 100u);
}

TEST_F(ViewerTest, ThePointerIsAHandOverAJump) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    mouse(viewHandle(), jumpPoint(0), win::InputKind::MouseMove);
    pump();
    EXPECT_EQ(backend->cursor(), win::CursorShape::Hand);
    // The same empty spot in the margin as in the test before; the pointer must change back once
    // it leaves the jump.
    mouse(viewHandle(), POINT{5, 300}, win::InputKind::MouseMove);
    pump();
    EXPECT_EQ(backend->cursor(), win::CursorShape::Arrow);
}

TEST_F(ViewerTest, KeysScrollTheTextAndTabSelectsJumpsThatEnterFollows) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Context, 200, {}});
    pump();
    TopicView& v = view();
    ASSERT_GT(v.maxScroll(), 0);
    RECT area = v.textArea();
    int line = v.layout().runs.at(0).lineBottom - v.layout().runs.at(0).lineTop;
    // A page is the height of the text area less one line, so a line seen before stays in view
    // after paging.
    int page = area.bottom - area.top - line;
    struct Step {
        WPARAM key;
        int position;  // -1: the end
    } steps[] = {{VK_DOWN, line},  {VK_DOWN, 2 * line}, {VK_UP, line}, {VK_NEXT, line + page},
                 {VK_PRIOR, line}, {VK_PRIOR, 0},       {VK_END, -1},  {VK_HOME, 0}};
    // Page Down from one line goes to line + page and Page Up comes back to one line. The second
    // Page Up would go above the top and stops at 0.
    for (const Step& s : steps) {
        key(s.key);
        pump();
        EXPECT_EQ(v.scrollPosition(), s.position < 0 ? v.maxScroll() : s.position) << s.key;
    }
    // From the top, Tab goes to the first jump in view; this topic's only one is at the end.
    key(VK_TAB);
    pump();
    EXPECT_EQ(v.selectedJump(), 0);
    EXPECT_EQ(v.scrollPosition(), v.maxScroll()) << "the selected jump is scrolled into view";
    // Following the jump shows the contents topic with no jump selected, which is where the
    // Shift+Tab steps begin.
    key(VK_RETURN);
    pump();
    EXPECT_EQ(current(), 100u);
    // With two jumps, going backwards from no selection gives 1, then 0, then wraps round to 1.
    key(VK_TAB, win::kModShift);
    pump();
    EXPECT_EQ(view().selectedJump(), 1) << "Shift+Tab from nothing selected: the last jump in view";
    key(VK_TAB, win::kModShift);
    pump();
    EXPECT_EQ(view().selectedJump(), 0);
    key(VK_TAB, win::kModShift);
    pump();
    EXPECT_EQ(view().selectedJump(), 1) << "round again";
    key(VK_BACK);
    pump();
    EXPECT_EQ(current(), 200u) << "Backspace goes back";
}

TEST_F(ViewerTest, TheWheelAndTheScrollBarScroll) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Context, 200, {}});
    pump();
    TopicView& v = view();
    // A wheel delta of -120 is one notch towards the user and scrolls down. The 240 that follows
    // is two notches up, more than was scrolled, so the position must stop at 0.
    PostMessage(viewHandle(), WM_MOUSEWHEEL, static_cast<WPARAM>(-120), 0);
    pump();
    int notch = v.scrollPosition();
    EXPECT_GT(notch, 0);
    PostMessage(viewHandle(), WM_MOUSEWHEEL, 240, 0);
    pump();
    EXPECT_EQ(v.scrollPosition(), 0);

    HWND barHandle = GetDlgItem(viewHandle(), TopicView::kScrollBarId);
    ScrollBar* bar = ScrollBar::of(barHandle);
    ASSERT_NE(bar, nullptr);
    RECT barRect;
    GetClientRect(barHandle, &barRect);
    click(barHandle, POINT{8, static_cast<std::int16_t>(barRect.bottom - 4)});  // the down arrow
    pump();
    int lineDown = v.scrollPosition();
    EXPECT_GT(lineDown, 0);
    // A click on the arrow moves by less than a notch of the wheel.
    EXPECT_LT(lineDown, notch);
    click(barHandle,
          POINT{8, static_cast<std::int16_t>(barRect.bottom - 30)});  // the track below the thumb
    pump();
    // A click on the track goes by a page, so it must move much further than the arrow did.
    EXPECT_GT(v.scrollPosition(), lineDown + 100);
    EXPECT_EQ(bar->model().position(), v.scrollPosition()) << "the bar follows the text";

    // Dragging the thumb to the bottom of the track scrolls to the end.
    int thumb = (bar->model().thumbTop() + bar->model().thumbBottom()) / 2;
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(thumb)}, win::InputKind::ButtonDown);
    // The pointer goes 50 pixels past the end of the bar, so the drag must hold the thumb at the
    // end of its track and keep following outside the bar.
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(barRect.bottom + 50)},
          win::InputKind::MouseMove);
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(barRect.bottom + 50)},
          win::InputKind::ButtonUp);
    pump();
    EXPECT_EQ(v.scrollPosition(), v.maxScroll());
}

TEST_F(ViewerTest, TheThumbReachesTheEndOfATopicTallerThanASixteenBitPosition) {
    std::string text = "VANDOMAR HELP 1\n@topic 1\ntitle: Tall\n\n";
    // Four thousand short paragraphs make the text taller than 65535 pixels, which the ASSERT
    // below confirms before the test relies on it.
    for (int i = 1; i <= 4000; ++i) text += "Paragraph " + std::to_string(i) + ".\n\n";
    open(text);
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    TopicView& v = view();
    // A position cut to 16 bits would wrap: 70000 would come out as 70000 - 65536 = 4464, far from
    // the end.
    ASSERT_GT(v.maxScroll(), 0xFFFF);
    HWND barHandle = GetDlgItem(viewHandle(), TopicView::kScrollBarId);
    ScrollBar* bar = ScrollBar::of(barHandle);
    ASSERT_NE(bar, nullptr);
    RECT barRect;
    GetClientRect(barHandle, &barRect);
    int thumb = (bar->model().thumbTop() + bar->model().thumbBottom()) / 2;
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(thumb)}, win::InputKind::ButtonDown);
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(barRect.bottom + 50)},
          win::InputKind::MouseMove);
    pump();
    // Checked while the button is down and again after the release, so neither the drag nor
    // letting go may lose the upper bits of the position.
    EXPECT_EQ(v.scrollPosition(), v.maxScroll()) << "while dragging";
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(barRect.bottom + 50)},
          win::InputKind::ButtonUp);
    pump();
    EXPECT_EQ(v.scrollPosition(), v.maxScroll()) << "once let go";
    EXPECT_EQ(bar->model().position(), v.maxScroll());
}

TEST_F(ViewerTest, HoldingAnArrowRepeats) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Context, 200, {}});
    pump();
    HWND barHandle = GetDlgItem(viewHandle(), TopicView::kScrollBarId);
    RECT barRect;
    GetClientRect(barHandle, &barRect);
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(barRect.bottom - 4)},
          win::InputKind::ButtonDown);
    pump();
    // The press itself scrolls at once, before a repeat is due; this distance is the unit for the
    // check below.
    int once = view().scrollPosition();
    // Waits out the first delay and five repeats, with 10 milliseconds to spare. The check asks
    // for five steps in all, counting the one from the press.
    runFor(ScrollBar::kFirstRepeatMs + 5 * ScrollBar::kRepeatMs + 10);
    EXPECT_GE(view().scrollPosition(), 5 * once);
    mouse(barHandle, POINT{8, static_cast<std::int16_t>(barRect.bottom - 4)},
          win::InputKind::ButtonUp);
    pump();
    int released = view().scrollPosition();
    // Half a second without the button; a timer left running would move the text.
    runFor(500);
    EXPECT_EQ(view().scrollPosition(), released) << "no repeat after the release";
}

TEST_F(ViewerTest, AnUnknownContextIsToldAndTheContentsAreShown) {
    open(sampleText());
    int beeps = backend->beeps();
    // Queued before the call, because carryOut does not return until the message box has been
    // answered by its own message loop.
    key(VK_RETURN);  // for the message box
    viewer->carryOut({helpengine::HelpAction::Context, 555, {}});
    pump();
    // The message box beeps once, which shows that it came up even though it is gone by now.
    EXPECT_EQ(backend->beeps(), beeps + 1) << "the message box came up";
    EXPECT_EQ(current(), 100u);
}

TEST_F(ViewerTest, SearchNarrowsAsTheUserTypesAndShowsTheChoice) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    // Typed and confirmed before Search opens; its own loop reads the queue and the text goes to
    // the box.
    type("blink");
    key(VK_RETURN);
    viewer->openSearch();
    pump();
    EXPECT_EQ(current(), 300u);

    // Cancelling gives no context, so openSearch returns without touching the topic on show.
    key(VK_ESCAPE);
    viewer->openSearch();
    EXPECT_EQ(current(), 300u) << "Cancel shows nothing new";

    // Two entries for "lakes": Tab to the list, Down to the second, Enter.
    type("lak");
    key(VK_TAB);
    key(VK_DOWN);
    key(VK_RETURN);
    viewer->openSearch();
    EXPECT_EQ(current(), 300u) << "lakes/Short comes after lakes/A long topic";
    type("lak");
    // Without Tab and Down, Enter takes the first entry for "lak", the one for topic 200.
    key(VK_RETURN);
    viewer->openSearch();
    EXPECT_EQ(current(), 200u);
}

TEST_F(ViewerTest, SearchWithNothingMatchingShowsNothing) {
    open(sampleText());
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    type("zebra");
    key(VK_RETURN);  // Show is disabled: Enter does nothing
    // Closes the box that Enter could not; without it openSearch would go on waiting for input.
    key(VK_ESCAPE);
    viewer->openSearch();
    EXPECT_EQ(current(), 100u);
}

TEST_F(ViewerTest, AKeywordGoesToItsTopicOrOpensSearch) {
    open(sampleText());
    // The keyword in the file is "scrolling", so this also shows that case does not matter. No key
    // is queued, as an exact keyword opens no dialog.
    viewer->carryOut({helpengine::HelpAction::Keyword, 0, "SCROLLING"});
    EXPECT_EQ(current(), 200u);
    key(VK_RETURN);  // the Search box opens with "shor" typed: Short is the one entry
    // "shor" is no whole keyword, so Search opens, and there it finds the topic by its title,
    // Short.
    viewer->carryOut({helpengine::HelpAction::Keyword, 0, "shor"});
    EXPECT_EQ(current(), 300u);
}

TEST_F(ViewerTest, AFirstKeywordThatFindsNothingLeavesTheContentsOnShow) {
    open(sampleText());
    key(VK_ESCAPE);  // Search opens with "zebra" typed, and is cancelled
    // No topic has been shown yet, so the cancelled Search falls back to the contents and the
    // result is true.
    EXPECT_TRUE(viewer->carryOut({helpengine::HelpAction::Keyword, 0, "zebra"}));
    pump();
    EXPECT_EQ(current(), 100u);
    EXPECT_TRUE(shows(viewHandle(), "Welcome"));
}

TEST_F(ViewerTest, HistoryListsTheTopicsSeenAndGoesToTheOneChosen) {
    open(sampleText());
    // Calls showContext directly, without a pump: the navigator records each visit at once.
    for (std::uint32_t c : {100u, 200u, 300u}) viewer->showContext(c);
    key(VK_RETURN);
    viewer->openHistory();
    EXPECT_EQ(current(), 200u) << "the row before the topic on show is selected first";
    // Newest first, with a topic seen again moved to the front and not listed twice: 300, 200, 100
    // becomes 200, 300, 100.
    EXPECT_EQ(viewer->navigator().history(), (std::vector<std::uint32_t>{200, 300, 100}));
}

TEST_F(ViewerTest, AFileWithProblemsSaysSoAboveTheText) {
    // The two problems are a jump to context 9, which no topic has, and a topic whose context is
    // not a number. Topic 1 itself can still be shown.
    open("VANDOMAR HELP 1\n@topic 1\ntitle: One\n\nGo [nowhere](9).\n@topic x\n");
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    EXPECT_TRUE(
        shows(viewer->handle(),
              "Parts of this help file could not be read (2 problems); the rest is shown."));
    EXPECT_TRUE(shows(viewHandle(), "One"));
}

TEST_F(ViewerTest, WinHelpBringsTheViewerOfItsFileToTheTopicAndQuitClosesIt) {
    // A viewer started instead of this one would leave a mark.
    std::string tools = root.path() + "/tools", mark = root.path() + "/started";
    // A small script in the place of the viewer program; running it creates the mark file.
    sys::TestRoot::write(tools + "/winhelp", "#!/bin/sh\ntouch " + mark + "\n");
    ::chmod((tools + "/winhelp").c_str(), 0755);
    const char* oldTools = std::getenv("WIN_TOOL_DIR");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string savedTools = oldTools ? oldTools : "";
    ::setenv("WIN_TOOL_DIR", tools.c_str(), 1);
    sys::TestRoot::write(root.driveC("BOOKS/SAMPLE.HLP"), sampleText());
    ASSERT_EQ(dos::chdir("C:\\BOOKS"), 0);
    // Drives count from 1, so 3 is C:. With the directory set as well, the bare name "sample.hlp"
    // below means C:\BOOKS\SAMPLE.HLP.
    ASSERT_EQ(dos::chdrive(3), 0);
    // The viewer must go by the name helpFileName makes from the full path, since the server
    // answers only an INITIATE whose topic matches it.
    open(sampleText(), helpengine::helpFileName("C:\\BOOKS\\SAMPLE.HLP").value());
    viewer->carryOut({helpengine::HelpAction::Contents, 0, {}});
    pump();
    EXPECT_TRUE(WinHelp(0, "sample.hlp", HELP_CONTEXT, 300));
    // WinHelp returns once the request is acknowledged, but the viewer has merely queued it; the
    // pump lets kRunPending show the topic.
    pump();
    EXPECT_EQ(current(), 300u);
    EXPECT_EQ(GetActiveWindow(), viewer->handle());
    EXPECT_TRUE(
        WinHelp(0, "SAMPLE.HLP", HELP_KEY, static_cast<DWORD>(FarPtr("scrolling").token())));
    pump();
    EXPECT_EQ(current(), 200u);
    // Kept now, because handle() gives 0 once the window is destroyed.
    HWND hwnd = viewer->handle();
    EXPECT_TRUE(WinHelp(0, "sample.hlp", HELP_QUIT, 0));
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(sys::TestRoot::exists(mark)) << "no other viewer was started";
    // Puts the environment back for the tests that follow in this process. A variable that was not
    // set before is removed, as setting it to an empty text would not be the same.
    if (oldTools) ::setenv("WIN_TOOL_DIR", savedTools.c_str(), 1);
    else ::unsetenv("WIN_TOOL_DIR");
}

}  // namespace
}  // namespace help
