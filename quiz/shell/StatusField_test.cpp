#include "shell/StatusField.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "gdi/DeviceCaps.h"
#include "gdi/GdiInternal.h"
#include "shell/Colours.h"
#include "shell/MainWindow.h"
#include "shell/ShellTestSupport.h"

namespace {

class StatusFieldTest : public shelltest::ShellTest {
protected:
    std::unique_ptr<MainWindow> window;
    void SetUp() override {
        ShellTest::SetUp();
        window = std::make_unique<MainWindow>();
        pump();
    }
    void TearDown() override {
        window.reset();
        unsetenv("WIN_DPI");
        gdi::rereadDensityForTests();
        ShellTest::TearDown();
    }
    StatusField& field() { return window->statusField(); }
    COLORREF at(int x, int y) { return pixelOf(field().handle(), x, y); }
    // The rows and columns where the field shows its text colour.
    RECT inkBox(COLORREF ink) {
        RECT box{9999, 9999, -1, -1};
        RECT client = field().surface().clientRect();
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (at(x, y) != ink) continue;
                box.left = std::min<std::int16_t>(box.left, x);
                box.top = std::min<std::int16_t>(box.top, y);
                box.right = std::max<std::int16_t>(box.right, x);
                box.bottom = std::max<std::int16_t>(box.bottom, y);
            }
        }
        return box;
    }
};

TEST_F(StatusFieldTest, StartsEmptyAsASunkenLightGreyPanel) {
    EXPECT_EQ(field().text(), "");
    EXPECT_EQ(field().textColour(), colour::black);
    EXPECT_EQ(field().backColour(), colour::lightGrey);
    EXPECT_EQ(field().widthPercent(), 58);
    struct Pixel {
        int x, y;
        COLORREF colour;
        const char* what;
    } pixels[] = {
        {0, 13, colour::grey, "left edge dark"},
        {100, 0, colour::grey, "top edge dark"},
        {100, 25, colour::white, "bottom edge light"},
        {358, 13, colour::white, "right edge light"},
        {0, 25, colour::white, "bottom-left corner"},
        {358, 0, colour::white, "top-right corner"},
        {1, 13, colour::lightGrey, "face"},
        {200, 13, colour::lightGrey, "no text"},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(at(p.x, p.y), p.colour) << p.what;
    EXPECT_TRUE(gdi::paintedTexts(field().handle()).empty());
}

TEST_F(StatusFieldTest, TheMainWindowsFontIsA16PointBlackHelv) {
    const kit::Font& font = field().font();
    EXPECT_EQ(font.description().face, "Helv");
    EXPECT_EQ(font.description().tenthsOfPoint, 160);
    EXPECT_EQ(font.description().weight, FW_BLACK);
    EXPECT_EQ(font.pixelHeight(), 21);
    window.reset();
    setenv("WIN_DPI", "120", 1);
    gdi::rereadDensityForTests();
    window = std::make_unique<MainWindow>();
    EXPECT_EQ(window->statusField().font().pixelHeight(), 26);
}

TEST_F(StatusFieldTest, TextInTheTextColourOnTheFaceAtTwoTwo) {
    field().setText("Ohio");
    pump();
    RECT ink = inkBox(colour::black);
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.left, 4);
    EXPECT_GE(ink.top, 2);
    EXPECT_LE(ink.bottom, 22);
    EXPECT_GE(ink.bottom - ink.top, 12) << "16-point capitals";
    ASSERT_EQ(gdi::paintedTexts(field().handle()).size(), 1u);
    EXPECT_EQ(gdi::paintedTexts(field().handle())[0].text, "Ohio");
    field().setText("");
    pump();
    EXPECT_TRUE(gdi::paintedTexts(field().handle()).empty());
    EXPECT_EQ(inkBox(colour::black).right, -1) << "an empty text paints only the panel";
}

TEST_F(StatusFieldTest, ALongTextIsCutAtTheInnerRectangle) {
    field().setText(std::string(80, 'W'));
    pump();
    RECT ink = inkBox(colour::black);
    EXPECT_LE(ink.right, 356) << "nothing of the text within 2 pixels of the right edge";
    EXPECT_GE(ink.right, 350) << "the text runs up to the inner rectangle's edge";
    EXPECT_LE(ink.bottom, 23);
    EXPECT_EQ(at(357, 13), colour::lightGrey);
    EXPECT_EQ(at(358, 13), colour::white);
}

TEST_F(StatusFieldTest, SetTextAndColoursRepaintsInTheNewColours) {
    field().setTextAndColours("Lake Erie", colour::white, colour::grey);
    EXPECT_EQ(field().textColour(), colour::white);
    pump();
    EXPECT_EQ(at(200, 13), colour::grey);
    EXPECT_NE(inkBox(colour::white).right, -1);
}

TEST_F(StatusFieldTest, SetFontAndColoursKeepsTextAndColoursAndRepaints) {
    field().setTextAndColours("Columbus", colour::black, colour::lightGrey);
    pump();
    RECT large = inkBox(colour::black);
    auto small =
        std::make_unique<kit::Font>(kit::FontDescription{.face = "Helv", .tenthsOfPoint = 80});
    const kit::Font* given = small.get();
    field().setFontAndColours(std::move(small), field().textColour(), field().backColour());
    EXPECT_EQ(&field().font(), given);
    EXPECT_EQ(field().text(), "Columbus");
    EXPECT_EQ(field().textColour(), colour::black);
    EXPECT_EQ(field().backColour(), colour::lightGrey);
    RECT waiting{};
    EXPECT_TRUE(GetUpdateRect(field().handle(), &waiting, FALSE));
    EXPECT_EQ(waiting.right, 359);
    pump();
    RECT smaller = inkBox(colour::black);
    EXPECT_LT(smaller.bottom - smaller.top, large.bottom - large.top);
    EXPECT_LT(smaller.right, large.right);
}

}  // namespace
