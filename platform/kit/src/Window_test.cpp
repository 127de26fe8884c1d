#include "kit/Window.h"

#include <memory>
#include <vector>

#include "KitTestSupport.h"
#include "gdi/DeviceContext.h"
#include "kit/FrameWindow.h"
#include "kit/Pane.h"

namespace {

using kit::Layout;
using kit::MouseEvent;

// A pane that records its events and can be told to report them handled.
struct RecordingPane : kit::Pane {
    using kit::Pane::Pane;
    std::vector<MouseEvent> moves;
    std::vector<MouseEvent> presses;
    std::vector<kit::SizeEvent> sizes;
    int sizeResult = 0;
    int mouseMove(const MouseEvent& e) override {
        moves.push_back(e);
        return 0;
    }
    int mouseButtonDown(const MouseEvent& e) override {
        presses.push_back(e);
        return 1;
    }
    int size(const kit::SizeEvent& e) override {
        sizes.push_back(e);
        return sizeResult;
    }
};

RECT rectOf(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

void expectRect(const RECT& got, const RECT& want, const char* what) {
    EXPECT_TRUE(EqualRect(&got, &want))
        << what << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom
        << " expected " << want.left << "," << want.top << "," << want.right << "," << want.bottom;
}

class WindowTest : public kittest::KitTest {
protected:
    std::unique_ptr<kit::FrameWindow> frame;
    void SetUp() override {
        KitTest::SetUp();
        frame = std::make_unique<kit::FrameWindow>(rectOf(0, 0, 640, 480), WS_OVERLAPPEDWINDOW,
                                                   "Frame");
    }
    void TearDown() override {
        frame.reset();
        KitTest::TearDown();
    }
    void resizeFrame(int width, int height) {
        SetWindowPos(frame->handle(), 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
    void mouse(win::InputKind kind, int x, int y) {
        win::InputEvent e;
        e.kind = kind;
        e.window = frame->handle();
        e.x = x;
        e.y = y;
        e.button = win::MouseButton::Left;
        backend->queueEvent(e);
    }
};

TEST_F(WindowTest, LayoutRulesPlaceChildrenAndFollowTheParentsSize) {
    auto& bar = frame->makeChild<RecordingPane>(Layout::dockBottom(32));
    auto& content = frame->makeChild<RecordingPane>(Layout::fill());
    auto& fixed = content.makeChild<RecordingPane>(Layout::fixed(50, 10, 520, 390));
    auto& centred = content.makeChild<RecordingPane>();
    centred.move(0, 0, 220, 255);
    centred.setLayout(Layout::centred());

    expectRect(bar.windowRect(), rectOf(0, 420, 632, 452), "docked bar");
    expectRect(content.windowRect(), rectOf(0, 0, 632, 420), "filling pane");
    expectRect(fixed.windowRect(), rectOf(50, 10, 570, 400), "fixed pane");
    expectRect(centred.windowRect(), rectOf(206, 82, 426, 337), "centred pane");

    resizeFrame(800, 600);  // client 792 x 572
    expectRect(bar.windowRect(), rectOf(0, 540, 792, 572), "docked bar after resize");
    expectRect(content.windowRect(), rectOf(0, 0, 792, 540), "filling pane after resize");
    expectRect(fixed.windowRect(), rectOf(50, 10, 570, 400), "fixed pane after resize");
    expectRect(centred.windowRect(), rectOf(286, 142, 506, 397), "centred pane after resize");
}

// Rules whose numbers do not fit the area, or the 16-bit coordinates, in a 640 x 480 frame
// (client 632 x 452): a strip and a filling pane stay inside the client area.
struct OddRule {
    const char* name;
    Layout rule;
    RECT placed;
    RECT filled;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const OddRule& c, std::ostream* out) { *out << c.name; }

class LayoutOfOddRules : public WindowTest, public ::testing::WithParamInterface<OddRule> {};

TEST_P(LayoutOfOddRules, PlaceWithinTheAreaAndTheCoordinateRange) {
    auto& placed = frame->makeChild<RecordingPane>(GetParam().rule);
    auto& filling = frame->makeChild<RecordingPane>(Layout::fill());
    expectRect(placed.windowRect(), GetParam().placed, "the pane of the rule");
    expectRect(filling.windowRect(), GetParam().filled, "the filling pane");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LayoutOfOddRules,
    ::testing::Values(OddRule{"DockedWithANegativeHeight", Layout::dockBottom(-10),
                              rectOf(0, 452, 632, 452), rectOf(0, 0, 632, 452)},
                      OddRule{"DockedTallerThanTheClientArea", Layout::dockBottom(600),
                              rectOf(0, 0, 632, 452), rectOf(0, 0, 632, 0)},
                      OddRule{"DockedBeyond16Bits", Layout::dockBottom(40000),
                              rectOf(0, 0, 632, 452), rectOf(0, 0, 632, 0)},
                      OddRule{"FixedWiderThan16Bits", Layout::fixed(10, 10, 40000, 20),
                              rectOf(10, 10, 32767, 30), rectOf(0, 0, 632, 452)},
                      OddRule{"FixedEndingBeyond16Bits", Layout::fixed(30000, 10, 5000, 20),
                              rectOf(30000, 10, 32767, 30), rectOf(0, 0, 632, 452)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ASizeHandlerThatHandlesTheChangeKeepsTheDefaultLayoutFromRunning) {
    auto& outer = frame->makeChild<RecordingPane>(Layout::fill());
    auto& inner = outer.makeChild<RecordingPane>(Layout::fill());
    outer.sizeResult = 1;
    resizeFrame(700, 500);
    ASSERT_FALSE(outer.sizes.empty());
    EXPECT_EQ(outer.sizes.back().width, 692);
    EXPECT_EQ(outer.sizes.back().height, 472);
    expectRect(inner.windowRect(), rectOf(0, 0, 632, 452), "inner pane left alone");
    outer.sizeResult = 0;
    resizeFrame(640, 480);
    resizeFrame(700, 500);
    expectRect(inner.windowRect(), rectOf(0, 0, 692, 472), "inner pane placed by default");
}

TEST_F(WindowTest, MouseEventsArriveInClientCoordinatesAndDoubleClicksAsTwoPresses) {
    auto& content = frame->makeChild<RecordingPane>(Layout::fill());
    auto& inner = content.makeChild<RecordingPane>(Layout::fixed(50, 10, 520, 390));
    frame->show();
    content.show();
    inner.show();
    mouse(win::InputKind::MouseMove, 60, 30);
    pump();
    mouse(win::InputKind::ButtonDown, 60, 30);
    mouse(win::InputKind::ButtonUp, 60, 30);
    mouse(win::InputKind::ButtonDown, 60, 30);
    mouse(win::InputKind::ButtonUp, 60, 30);
    pump();
    ASSERT_EQ(inner.moves.size(), 1u);
    EXPECT_EQ(inner.moves[0].x, 10);
    EXPECT_EQ(inner.moves[0].y, 20);
    EXPECT_EQ(inner.moves[0].button, MouseEvent::Button::None);
    ASSERT_EQ(inner.presses.size(), 2u);
    EXPECT_EQ(inner.presses[1].button, MouseEvent::Button::Left);
    EXPECT_EQ(inner.presses[1].x, 10);
    EXPECT_TRUE(content.presses.empty());
}

TEST_F(WindowTest, AFramesCursorCoversItsChildrenAndShowsAtOnce) {
    auto& content = frame->makeChild<RecordingPane>(Layout::fill());
    frame->show();
    content.show();
    frame->setCursor(kit::Window::Cursor::Wait);
    EXPECT_EQ(backend->cursor(), win::CursorShape::Wait);
    mouse(win::InputKind::MouseMove, 100, 100);
    pump();
    EXPECT_EQ(backend->cursor(), win::CursorShape::Wait);
    frame->setCursor(kit::Window::Cursor::Arrow);
    EXPECT_EQ(backend->cursor(), win::CursorShape::Arrow);
}

TEST_F(WindowTest, ClosingOrDeletingTheFrameEndsTheLoopWithCodeZero) {
    frame->makeChild<RecordingPane>(Layout::fill());
    frame->show();
    PostMessage(frame->handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(frame->handle(), 0) << "the window went; the object waits for its owner";
    frame.reset();

    frame = std::make_unique<kit::FrameWindow>(rectOf(0, 0, 640, 480), WS_OVERLAPPEDWINDOW, "F");
    PostQuitMessage(7);
    EXPECT_EQ(app->run(), 7);
    frame.reset();
    EXPECT_EQ(app->run(), 0);
}

TEST_F(WindowTest, ChildrenGoWithTheirParentUnlessSomeoneElseOwnsThem) {
    auto& content = frame->makeChild<RecordingPane>(Layout::fill());
    auto ownedElsewhere = std::make_unique<RecordingPane>(content, Layout::centred());
    HWND contentHandle = content.handle();
    HWND otherHandle = ownedElsewhere->handle();
    ASSERT_EQ(frame->children().size(), 1u);
    ASSERT_EQ(content.children().size(), 1u);
    frame.reset();
    EXPECT_FALSE(IsWindow(contentHandle));
    EXPECT_FALSE(IsWindow(otherHandle));
    EXPECT_EQ(ownedElsewhere->handle(), 0);
    EXPECT_EQ(ownedElsewhere->parent(), nullptr);
    ownedElsewhere.reset();  // ASan: no touch of the deleted parent
}

TEST_F(WindowTest, DeletingAChildUnlinksItAndExposesWhatItCovered) {
    auto& content = frame->makeChild<RecordingPane>(Layout::fill());
    auto list = std::make_unique<RecordingPane>(content, Layout::fixed(10, 10, 50, 50));
    frame->show();
    content.show();
    list->show();
    pump();
    list.reset();
    EXPECT_TRUE(content.children().empty());
    RECT waiting{};
    EXPECT_TRUE(GetUpdateRect(content.handle(), &waiting, FALSE));
    expectRect(waiting, rectOf(10, 10, 60, 60), "what the deleted child covered");
}

TEST_F(WindowTest, WindowTextsAndVisibility) {
    frame->setWindowText("Vandomar");
    EXPECT_EQ(frame->windowText(), "Vandomar");
    auto& pane = frame->makeChild<RecordingPane>(Layout::fill());
    EXPECT_FALSE(pane.isVisible());
    pane.show();
    EXPECT_FALSE(pane.isVisible()) << "the frame itself is still hidden";
    frame->show();
    EXPECT_TRUE(pane.isVisible());
    pane.hide();
    EXPECT_FALSE(pane.isVisible());
}

// A pane that deletes itself from one of its own handlers, with a pen pushed when it paints.
struct SelfDeletingPane : kit::Pane {
    enum class In { Paint, Size, Press, Move };
    SelfDeletingPane(kit::Window& parent, In in, std::unique_ptr<SelfDeletingPane>& holder)
        : kit::Pane(parent, Layout::fixed(10, 10, 50, 50)), in_(in), holder_(holder) {}
    int paint() override {
        surface().pushPen(kit::Pen(RGB(255, 0, 0)));
        return goIf(In::Paint);
    }
    int size(const kit::SizeEvent&) override { return goIf(In::Size); }
    int mouseButtonDown(const MouseEvent&) override { return goIf(In::Press); }
    int mouseMove(const MouseEvent&) override { return goIf(In::Move); }

private:
    int goIf(In in) {
        if (in == in_) holder_.reset();
        return 1;
    }
    In in_;
    std::unique_ptr<SelfDeletingPane>& holder_;
};

int openDeviceContexts() {
    int open = 0;
    for (unsigned h = 1; h < 0xFFFF; ++h) open += gdi::findDc(static_cast<HDC>(h)) ? 1 : 0;
    return open;
}

struct SelfDeletion {
    const char* handler;
    SelfDeletingPane::In in;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const SelfDeletion& c, std::ostream* out) { *out << c.handler; }

class WindowDeletedByItsOwnHandler : public WindowTest,
                                     public ::testing::WithParamInterface<SelfDeletion> {};

TEST_P(WindowDeletedByItsOwnHandler, GoesWithoutTouchingFreedMemoryOrKeepingItsPaint) {
    frame->show();
    pump();
    int contextsBefore = openDeviceContexts();
    std::unique_ptr<SelfDeletingPane> pane;
    pane = std::make_unique<SelfDeletingPane>(*frame, GetParam().in, pane);
    HWND hwnd = pane->handle();
    switch (GetParam().in) {
        case SelfDeletingPane::In::Paint: pane->show(); break;
        case SelfDeletingPane::In::Size: pane->move(10, 10, 60, 60); break;
        case SelfDeletingPane::In::Press:
            pane->show();
            mouse(win::InputKind::ButtonDown, 20, 20);
            break;
        case SelfDeletingPane::In::Move:
            pane->show();
            mouse(win::InputKind::MouseMove, 20, 20);
            break;
    }
    pump();  // ASan: nothing of the deleted pane is touched after its handler
    EXPECT_EQ(pane, nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(openDeviceContexts(), contextsBefore) << "the paint's device context was kept";
    EXPECT_TRUE(frame->children().empty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, WindowDeletedByItsOwnHandler,
                         ::testing::Values(SelfDeletion{"Paint", SelfDeletingPane::In::Paint},
                                           SelfDeletion{"Size", SelfDeletingPane::In::Size},
                                           SelfDeletion{"Press", SelfDeletingPane::In::Press},
                                           SelfDeletion{"Move", SelfDeletingPane::In::Move}),
                         [](const auto& info) { return std::string(info.param.handler); });

}  // namespace
