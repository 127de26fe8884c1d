#include "controls/Button.h"

#include <set>

#include "dialogs/DialogTestSupport.h"
#include "gdi/GdiInternal.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace dlgtest {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFF, kBlackPixel = 0x000000, kFacePixel = 0xC0C0C0,
                        kGreyPixel = 0x808080;

class ButtonTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        top = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    }
    HWND button(const char* text, DWORD style, int id = 7, int w = 80, int h = 24) {
        HWND b = CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | style, 20, 20, w, h, top,
                              static_cast<HMENU>(id), 1, nullptr);
        EXPECT_NE(b, 0);
        pump();
        return b;
    }
    int clicks(int id = 7) const {
        int n = 0;
        for (const Command& c : commandsTo(top)) n += c.id == id && c.code == BN_CLICKED;
        return n;
    }
    HWND top = 0;
};

TEST_F(ButtonTest, APushButtonClicksOnlyWhenReleasedOverIt) {
    HWND b = button("Go", BS_PUSHBUTTON);
    mouse(win::InputKind::MouseMove, b, 10, 10);
    mouse(win::InputKind::ButtonDown, b, 10, 10);
    pump();
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    mouse(win::InputKind::MouseMove, b, 200, 100);  // dragged off: it looks up again
    pump();
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    mouse(win::InputKind::ButtonUp, b, 200, 100);
    pump();
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(clicks(), 0);

    click(b, 40, 12);
    pump();
    ASSERT_EQ(clicks(), 1);
    Command c = commandsTo(top).back();
    EXPECT_EQ(c.control, b);
    EXPECT_EQ(c.code, BN_CLICKED);
}

TEST_F(ButtonTest, SpacePressesAndReleasesTheFocusedButton) {
    HWND b = button("Go", BS_PUSHBUTTON);
    SetFocus(b);
    win::InputEvent down;
    down.window = top;
    down.kind = win::InputKind::KeyDown;
    down.virtualKey = VK_SPACE;
    backend->queueEvent(down);
    pump();
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(clicks(), 0);
    down.kind = win::InputKind::KeyUp;
    backend->queueEvent(down);
    pump();
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ButtonTest, ADisabledButtonIsGreyAndTakesNoInput) {
    HWND b = button("Go", BS_PUSHBUTTON);
    auto labelColours = [&] {
        std::set<std::uint32_t> seen;
        for (int y = 4; y < 20; ++y) {
            for (int x = 4; x < 76; ++x) seen.insert(pixel(b, x, y));
        }
        return seen;
    };
    EXPECT_TRUE(labelColours().count(kBlackPixel));
    EnableWindow(b, FALSE);
    pump();
    std::set<std::uint32_t> disabled = labelColours();
    EXPECT_FALSE(disabled.count(kBlackPixel));
    EXPECT_TRUE(disabled.count(kGreyPixel));
    click(b, 40, 12);
    key(VK_SPACE);
    pump();
    EXPECT_EQ(clicks(), 0);
    EXPECT_NE(GetFocus(), b);
}

// The push button's frame: corners left out, a black border, two-pixel bevels; a second black
// border for the default; a flat face while pressed.
TEST_F(ButtonTest, PushButtonsHaveTheClassicFrame) {
    struct Expect {
        int x, y;
        std::uint32_t colour;
    };
    HWND plain = button("", BS_PUSHBUTTON, 7, 60, 24);
    for (const Expect& e : std::initializer_list<Expect>{{0, 0, kWhitePixel},
                                                         {59, 23, kWhitePixel},
                                                         {1, 0, kBlackPixel},
                                                         {0, 1, kBlackPixel},
                                                         {59, 12, kBlackPixel},
                                                         {30, 23, kBlackPixel},
                                                         {1, 1, kWhitePixel},
                                                         {2, 2, kWhitePixel},
                                                         {3, 3, kFacePixel},
                                                         {58, 12, kGreyPixel},
                                                         {57, 12, kGreyPixel},
                                                         {30, 22, kGreyPixel},
                                                         {30, 21, kGreyPixel},
                                                         {30, 12, kFacePixel}}) {
        EXPECT_EQ(pixel(plain, e.x, e.y), e.colour) << e.x << "," << e.y;
    }
    SendMessage(plain, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    pump();
    EXPECT_EQ(pixel(plain, 1, 1), kBlackPixel);
    EXPECT_EQ(pixel(plain, 58, 22), kBlackPixel);
    EXPECT_EQ(pixel(plain, 2, 2), kWhitePixel);
    EXPECT_EQ(pixel(plain, 0, 0), kWhitePixel);
    SendMessage(plain, BM_SETSTATE, TRUE, 0);
    pump();
    EXPECT_EQ(pixel(plain, 2, 2), kGreyPixel);
    EXPECT_EQ(pixel(plain, 3, 3), kFacePixel);
    EXPECT_EQ(pixel(plain, 57, 21), kFacePixel);
}

TEST_F(ButtonTest, TheFocusIsADottedRectangleRoundTheLabel) {
    HWND b = button("Label", BS_PUSHBUTTON, 7, 100, 30);
    HWND other = button("Other", BS_PUSHBUTTON, 8, 100, 30);
    SetWindowPos(other, 0, 20, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetFocus(other);
    pump();
    std::vector<std::uint32_t> before;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) before.push_back(pixel(b, x, y));
    }
    SetFocus(b);
    pump();
    int left = 100, right = -1, topEdge = 30, bottom = -1;
    std::vector<std::pair<int, int>> changed;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (pixel(b, x, y) == before[y * 100 + x]) continue;
            changed.emplace_back(x, y);
            left = std::min(left, x), right = std::max(right, x);
            topEdge = std::min(topEdge, y), bottom = std::max(bottom, y);
        }
    }
    ASSERT_FALSE(changed.empty());
    for (auto [x, y] : changed) {
        EXPECT_TRUE(x == left || x == right || y == topEdge || y == bottom) << x << "," << y;
    }
    EXPECT_GT(left, 3);  // inside the bevels, round the label
    EXPECT_LT(right, 96);
}

TEST_F(ButtonTest, AutomaticCheckBoxesToggleOnClickAndSpace) {
    HWND box = button("&Check", BS_AUTOCHECKBOX, 7, 120, 20);
    int top13 = (20 - 13) / 2;
    EXPECT_EQ(pixel(box, 0, top13), kBlackPixel);
    EXPECT_EQ(pixel(box, 6, top13 + 6), kWhitePixel);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    click(box, 60, 10);
    pump();
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(pixel(box, 6, top13 + 6), kBlackPixel);  // the middle of the X
    EXPECT_EQ(pixel(box, 1, top13 + 1), kBlackPixel);
    EXPECT_EQ(pixel(box, 11, top13 + 1), kBlackPixel);
    key(VK_SPACE);
    pump();
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks(), 2);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks(), 2);  // the program's change is no click
}

TEST_F(ButtonTest, CheckStatesFollowTheKindOfButton) {
    struct Case {
        DWORD style;
        WORD afterClick;  // from unchecked
        WORD setTo2;      // what BM_SETCHECK 2 leaves
    } cases[] = {
        {BS_CHECKBOX, BST_UNCHECKED, BST_CHECKED},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
        {BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        HWND b = button("x", c.style);
        controls::clickButton(b);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.afterClick) << c.style;
        SendMessage(b, BM_SETCHECK, 2, 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.setTo2) << c.style;
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, AnAutomaticRadioButtonClearsTheOthersOfItsGroup) {
    HWND a = button("A", BS_AUTORADIOBUTTON | WS_GROUP, 1);
    HWND b = button("B", BS_AUTORADIOBUTTON, 2);
    HWND c = button("C", BS_AUTORADIOBUTTON, 3);
    HWND d = button("D", BS_AUTORADIOBUTTON | WS_GROUP, 4);
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(d, BM_SETCHECK, 1, 0);
    controls::clickButton(c);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), 1);  // another group
}

TEST_F(ButtonTest, AGroupBoxTitleBreaksItsFrame) {
    HWND g = button("Title", BS_GROUPBOX, -1, 200, 100);
    TEXTMETRIC tm = gdi::systemFontMetrics();
    int line = tm.tmHeight / 2, indent = tm.tmAveCharWidth;
    EXPECT_EQ(pixel(g, 2, line), kBlackPixel);
    EXPECT_EQ(pixel(g, indent - 1, line), kWhitePixel);
    EXPECT_EQ(pixel(g, 199, 50), kBlackPixel);
    EXPECT_EQ(pixel(g, 100, 99), kBlackPixel);
    const auto& painted = gdi::paintedTexts(g);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].text, "Title");
    EXPECT_LE(painted[0].rect.top, line);  // across the line
    EXPECT_GT(painted[0].rect.bottom, line);
    click(g, 100, 50);
    pump();
    EXPECT_EQ(clicks(-1), 0);
    EXPECT_NE(GetFocus(), g);
}

}  // namespace
}  // namespace dlgtest
