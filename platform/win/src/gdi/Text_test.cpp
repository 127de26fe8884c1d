#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "gdi/DeviceCaps.h"
#include "gdi/FontEngine.h"
#include "gdi/GdiTestSupport.h"

namespace gdi::test {
namespace {

// Each test process renders its fonts afresh, as a first start does: glyphs kept by an earlier
// run would be drawn without opening the faces that some of these tests count.
class FreshFontCaches : public testing::Environment {
public:
    void SetUp() override {
        char name[] = "/tmp/text-test-cache-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
        ::setenv("XDG_CACHE_HOME", name, 1);
    }
    void TearDown() override {
        FontEngine::install(nullptr);  // and with it what its cache would write at exit
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

testing::Environment* const freshFontCaches =
    testing::AddGlobalTestEnvironment(new FreshFontCaches);

HFONT helv(int height, int weight = FW_NORMAL) {
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
}

int extentX(HDC dc, const char* text) {
    return LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
}

// The bounding box of the pixels that are not white.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};

Ink inkOf(HDC dc, int width, int height) {
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
                ++ink.count;
            }
    return ink;
}

class FontHeights : public ::testing::TestWithParam<int> {};

TEST_P(FontHeights, PositiveHeightIsTheCellNegativeTheCharacters) {
    Canvas c(4, 4);
    int h = GetParam();
    {
        Selected font(c.dc(), helv(h));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
        EXPECT_EQ(tm.tmHeight, h);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(HIWORD(GetTextExtent(c.dc(), "Ag", 2)), h);
    }
    {
        Selected font(c.dc(), helv(-h));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h);
        EXPECT_GT(tm.tmHeight, h);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FontHeights, ::testing::Values(8, 13, 16, 21, 32));

TEST(Fonts, TheSystemFontHasTheClassicCell) {
    TEXTMETRIC tm = systemFontMetrics();
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    Canvas c(2, 2);  // a new DC has it selected
    TEXTMETRIC selected{};
    GetTextMetrics(c.dc(), &selected);
    EXPECT_EQ(selected.tmHeight, 16);
    char face[LF_FACESIZE];
    EXPECT_EQ(GetTextFace(c.dc(), sizeof face, face), 6);
    EXPECT_STREQ(face, "System");
}

TEST(Fonts, TheSystemFontScalesWithTheDensity) {
    const char* saved = std::getenv("WIN_DPI");
    std::string keep = saved ? saved : "";
    setenv("WIN_DPI", "192", 1);
    gdi::rereadDensityForTests();
    TEXTMETRIC tm = systemFontMetrics();
    if (saved) {
        setenv("WIN_DPI", keep.c_str(), 1);
        gdi::rereadDensityForTests();
    } else {
        unsetenv("WIN_DPI");
        gdi::rereadDensityForTests();
    }
    EXPECT_EQ(tm.tmHeight, 32);
    EXPECT_NEAR(tm.tmAveCharWidth, 14, 1);
}

TEST(Fonts, ExtentGrowsWithTheTextAndTheWeight) {
    Canvas c(2, 2);
    Selected font(c.dc(), helv(-13));
    EXPECT_EQ(extentX(c.dc(), ""), 0);
    int one = extentX(c.dc(), "W"), two = extentX(c.dc(), "WW");
    int word = extentX(c.dc(), "Wisconsin");
    EXPECT_GT(one, 0);
    EXPECT_EQ(two, 2 * one);
    EXPECT_GT(word, two);
    EXPECT_GT(extentX(c.dc(), "iiii"), extentX(c.dc(), "iii"));
    HFONT bold = helv(-13, FW_BOLD);
    HGDIOBJ regular = SelectObject(c.dc(), bold);
    EXPECT_GT(extentX(c.dc(), "Wisconsin"), word);
    SelectObject(c.dc(), regular);
    DeleteObject(bold);
}

TEST(Fonts, ClassicNamesFindTheirFaces) {
    FontRequest request;
    for (const char* face : {"Helv", "MS Sans Serif", "System", "helv"}) {
        request.face = face;
        FontInstance* font = FontEngine::get().realize(request);
        ASSERT_NE(font, nullptr) << face;
        EXPECT_EQ(font->family(), "Liberation Sans") << face;
    }
}

// The font files this process holds, each mapping and each open descriptor (FreeType reads a
// face's file while the face lives).
int heldFontFiles() {
    auto isFont = [](const std::string& path) {
        return path.ends_with(".ttf") || path.ends_with(".otf");
    };
    int count = 0;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (isFont(line)) ++count;
    }
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(fd.path(), error);
        if (!error && isFont(target.string())) ++count;
    }
    return count;
}

// Sizes of one face share its file; each keeps its own size however the others are used.
TEST(Fonts, SizesOfOneFaceShareItsFileAndKeepTheirOwnSize) {
    auto request = [](int height) {
        FontRequest r;
        r.face = "Helv";
        r.bold = true;
        r.height = height;
        return r;
    };
    int capitalAlone = 0;
    {
        FontEngine engine;
        FontInstance* small = engine.realize(request(-16));
        ASSERT_NE(small, nullptr);
        capitalAlone = small->glyph('H').height;
    }
    ASSERT_GT(capitalAlone, 0);

    FontEngine engine;
    int before = heldFontFiles();
    FontInstance* small = engine.realize(request(-16));
    FontInstance* large = engine.realize(request(-32));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heldFontFiles(), before + 1) << "the face is opened once for both sizes";
    EXPECT_EQ(small->glyph('H').height, capitalAlone) << "rendered after the large size was set";
    EXPECT_GE(large->glyph('H').height, 2 * capitalAlone - 1);
    EXPECT_EQ(small->metrics().height, engine.realize(request(-16))->metrics().height);
}

// The alias file on its own, as fontconfig reads it.
TEST(Fonts, TheAliasFileMapsTheClassicNames) {
    std::string file = __FILE__;
    file = file.substr(0, file.rfind("src/gdi/")) + "fonts/vandomar-fonts.conf";
    FcConfig* config = FcInitLoadConfigAndFonts();
    auto path = reinterpret_cast<const FcChar8*>(file.c_str());
    ASSERT_TRUE(FcConfigParseAndLoad(config, path, FcTrue));
    for (const char* face : {"Helv", "MS Sans Serif", "System"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        ASSERT_NE(match, nullptr);
        FcChar8* family = nullptr;
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        EXPECT_STREQ(reinterpret_cast<const char*>(family), "Liberation Sans") << face;
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
}

TEST(TextOut, OpaqueFillsTheCellTransparentLeavesIt) {
    Canvas c(80, 20);
    Selected font(c.dc(), helv(16));
    SetTextColor(c.dc(), RGB(0, 0, 255));
    SetBkColor(c.dc(), RGB(255, 255, 0));
    ASSERT_TRUE(TextOut(c.dc(), 2, 1, "Hi", 2));
    int w = extentX(c.dc(), "Hi");
    int blue = 0, yellow = 0, outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            COLORREF p = GetPixel(c.dc(), x, y);
            bool inCell = x >= 2 && x < 2 + w && y >= 1 && y < 17;
            if (!inCell && p != RGB(255, 255, 255)) ++outside;
            if (inCell && p == RGB(0, 0, 255)) ++blue;
            if (inCell && p == RGB(255, 255, 0)) ++yellow;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(blue, 10);
    EXPECT_EQ(blue + yellow, w * 16) << "every pixel of the cell is ink or background";

    Canvas t(80, 20);
    SelectObject(t.dc(), GetStockObject(SYSTEM_FONT));
    SetBkMode(t.dc(), TRANSPARENT);
    TextOut(t.dc(), 2, 1, "Hi", 2);
    Ink ink = inkOf(t.dc(), 80, 20);
    EXPECT_GT(ink.count, 10);
    EXPECT_LT(ink.count, extentX(t.dc(), "Hi") * 16) << "the background stays";
}

TEST(TextOut, MonochromeGlyphsUseOnlyTheTextColour) {
    Canvas c(60, 20);
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextColor(c.dc(), RGB(255, 0, 0));
    TextOut(c.dc(), 0, 0, "Sample", 6);
    for (char s : c.picture()) EXPECT_TRUE(s == '.' || s == 'r' || s == '\n') << s;
}

TEST(TextOut, BytesAreWindows1252) {
    Canvas c(30, 20);
    SetBkMode(c.dc(), TRANSPARENT);
    auto drawn = [&](const char* text) {
        RECT all{0, 0, 30, 20};
        FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOut(c.dc(), 0, 0, text, 1);
        return c.picture();
    };
    EXPECT_NE(drawn("\x80"), drawn("\x81")) << "0x80 is the euro sign, not a missing glyph";
    EXPECT_NE(drawn("e"), drawn("\xE9"));
    EXPECT_NE(drawn("\x93"), drawn("\""));  // curly quotes
}

TEST(TextOut, FontUnderlineAndStrikeOutAddInk) {
    Canvas plain(60, 20), lined(60, 20);
    SetBkMode(plain.dc(), TRANSPARENT);
    SetBkMode(lined.dc(), TRANSPARENT);
    Selected a(plain.dc(), helv(16));
    Selected b(lined.dc(), CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 1, 1, 0, 0, 0, 0, 0, "Helv"));
    TextOut(plain.dc(), 0, 0, "ace", 3);
    TextOut(lined.dc(), 0, 0, "ace", 3);
    int w = extentX(lined.dc(), "ace");
    TEXTMETRIC tm{};
    GetTextMetrics(lined.dc(), &tm);
    EXPECT_TRUE(tm.tmUnderlined);
    int underlineRow = -1;
    for (int y = tm.tmAscent; y < tm.tmHeight && underlineRow < 0; ++y) {
        bool full = true;
        for (int x = 0; x < w; ++x) full = full && GetPixel(lined.dc(), x, y) == RGB(0, 0, 0);
        if (full) underlineRow = y;
    }
    EXPECT_GT(underlineRow, tm.tmAscent - 1) << "a full row below the baseline";
    EXPECT_GT(inkOf(lined.dc(), 60, 20).count, inkOf(plain.dc(), 60, 20).count + w);
}

class DrawTextTest : public ::testing::Test {
protected:
    // What TextOut draws at (x, y), to compare DrawText with.
    std::string textOutPicture(const char* text, int x, int y) {
        Canvas c(kW, kH);
        SetBkMode(c.dc(), TRANSPARENT);
        TextOut(c.dc(), x, y, text, static_cast<int>(std::strlen(text)));
        return c.picture();
    }
    std::string drawTextPicture(const char* text, RECT r, UINT format, int* height = nullptr) {
        Canvas c(kW, kH);
        SetBkMode(c.dc(), TRANSPARENT);
        int h = DrawText(c.dc(), text, -1, &r, format);
        if (height) *height = h;
        return c.picture();
    }
    int width(const char* text) {
        Canvas c(1, 1);
        return extentX(c.dc(), text);
    }
    static constexpr int kW = 120, kH = 40;
    static constexpr int kCell = 16;
};

TEST_F(DrawTextTest, AlignsASingleLine) {
    RECT r{10, 2, 110, 38};
    int w = width("Capital");
    EXPECT_EQ(drawTextPicture("Capital", r, DT_SINGLELINE | DT_LEFT),
              textOutPicture("Capital", 10, 2));
    EXPECT_EQ(drawTextPicture("Capital", r, DT_SINGLELINE | DT_RIGHT),
              textOutPicture("Capital", 110 - w, 2));
    EXPECT_EQ(drawTextPicture("Capital", r, DT_SINGLELINE | DT_CENTER),
              textOutPicture("Capital", 10 + (100 - w) / 2, 2));
    int height = 0;
    EXPECT_EQ(drawTextPicture("Capital", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER, &height),
              textOutPicture("Capital", 10 + (100 - w) / 2, 2 + (36 - kCell) / 2));
    EXPECT_EQ(height, (36 - kCell) / 2 + kCell);
    EXPECT_EQ(drawTextPicture("Capital", r, DT_SINGLELINE | DT_BOTTOM),
              textOutPicture("Capital", 10, 38 - kCell));
}

TEST_F(DrawTextTest, BreaksLinesAndWords) {
    // Wide enough for either word, not for both.
    RECT narrow{0, 0, static_cast<std::int16_t>(width("Dakota") + 2), 40};
    ASSERT_LT(width("Dakota") + 2, width("North Dakota"));
    int height = 0;
    std::string wrapped = drawTextPicture("North Dakota", narrow, DT_WORDBREAK, &height);
    EXPECT_EQ(height, 2 * kCell);
    Canvas both(kW, kH);
    SetBkMode(both.dc(), TRANSPARENT);
    TextOut(both.dc(), 0, 0, "North", 5);
    TextOut(both.dc(), 0, kCell, "Dakota", 6);
    EXPECT_EQ(wrapped, both.picture());
    RECT wide{0, 0, kW, kH};
    EXPECT_EQ(drawTextPicture("North\r\nDakota", wide, DT_LEFT), both.picture());
    EXPECT_EQ(drawTextPicture("North\nDakota", wide, DT_LEFT), both.picture());
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
    Canvas c(kW, kH);
    RECT r{5, 5, 100, 6};
    EXPECT_EQ(DrawText(c.dc(), "Boise", -1, &r, DT_SINGLELINE | DT_CALCRECT), kCell);
    EXPECT_EQ(r.right, 5 + width("Boise"));
    EXPECT_EQ(r.bottom, 5 + kCell);
    EXPECT_EQ(inkOf(c.dc(), kW, kH).count, 0);
    RECT lines{0, 0, static_cast<std::int16_t>(width("Salt Lake") + 3), 0};
    EXPECT_EQ(DrawText(c.dc(), "Salt Lake City", -1, &lines, DT_WORDBREAK | DT_CALCRECT),
              2 * kCell);
    EXPECT_EQ(lines.bottom, 2 * kCell);
    EXPECT_EQ(lines.right, width("Salt Lake")) << "the widest line";
    RECT word{0, 0, 5, 0};
    DrawText(c.dc(), "Sacramento", -1, &word, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(word.right, width("Sacramento")) << "a word wider than the box widens it";
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessTold) {
    RECT r{0, 0, 20, 20};
    Canvas clipped(kW, kH), free(kW, kH);
    DrawText(clipped.dc(), "Massachusetts", -1, &r, DT_SINGLELINE);
    DrawText(free.dc(), "Massachusetts", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_LE(inkOf(clipped.dc(), kW, kH).right, 20);
    EXPECT_GT(inkOf(free.dc(), kW, kH).right, 20);
}

TEST_F(DrawTextTest, AmpersandUnderlinesTheNextLetter) {
    RECT r{0, 0, kW, kH};
    std::string marked = drawTextPicture("&File", r, DT_SINGLELINE);
    std::string plain = textOutPicture("File", 0, 0);
    ASSERT_EQ(marked.size(), plain.size());
    int f = width("F");
    int changed = 0, row = -1;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] == plain[i]) continue;
        ++changed;
        int x = static_cast<int>(i % (kW + 1)), y = static_cast<int>(i / (kW + 1));
        EXPECT_LT(x, f) << "only under the F";
        if (row < 0) row = y;
        EXPECT_EQ(y, row) << "one row";
    }
    EXPECT_EQ(changed, f);
    EXPECT_EQ(drawTextPicture("A&&B", r, DT_SINGLELINE), textOutPicture("A&B", 0, 0));
    EXPECT_EQ(drawTextPicture("&File", r, DT_SINGLELINE | DT_NOPREFIX),
              textOutPicture("&File", 0, 0));
}

// With no usable font the text calls say so once and draw nothing.
TEST(MissingFont, IsReportedOnceAndDrawsNothing) {
    auto previous = FontEngine::install(std::make_unique<FontEngine>("<fontconfig></fontconfig>"));
    Canvas c(40, 20);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(TextOut(c.dc(), 0, 0, "Texas", 5));
    EXPECT_FALSE(TextOut(c.dc(), 0, 0, "Utah", 4));
    RECT r{0, 0, 40, 20};
    EXPECT_EQ(DrawText(c.dc(), "Ohio", -1, &r, DT_SINGLELINE), 0);
    EXPECT_EQ(GetTextExtent(c.dc(), "Iowa", 4), 0u);
    TEXTMETRIC tm{};
    EXPECT_FALSE(GetTextMetrics(c.dc(), &tm));
    std::string messages = ::testing::internal::GetCapturedStderr();
    FontEngine::install(std::move(previous));
    EXPECT_NE(messages.find("\"System\""), std::string::npos) << messages;
    EXPECT_NE(messages.find("fonts-liberation"), std::string::npos) << messages;
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one line: " << messages;
    EXPECT_EQ(inkOf(c.dc(), 40, 20).count, 0);
    EXPECT_EQ(systemFontMetrics().tmHeight, 16);
}

}  // namespace
}  // namespace gdi::test
