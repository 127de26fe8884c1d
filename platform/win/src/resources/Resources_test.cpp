#include <gtest/gtest.h>

#include "gdi/GdiTestSupport.h"
#include "resources/BmpTestFiles.h"
#include "win/resource.h"
#include "win/user.h"

namespace gdi::test {
namespace {

struct NameCase {
    ResourceName name;
    LPCSTR wanted;
    bool matches;
};

TEST(ResourceNames, NumbersAndNamesWithoutRegardToCase) {
    const NameCase cases[] = {
        {ResourceName(12), MAKEINTRESOURCE(12), true},
        {ResourceName(12), MAKEINTRESOURCE(13), false},
        {ResourceName(12), "#12", true},
        {ResourceName(12), "#12x", false},
        {ResourceName(12), "12", false},
        {ResourceName("MapPicture"), "MAPPICTURE", true},
        {ResourceName("MapPicture"), "mappicture", true},
        {ResourceName("MapPicture"), "Map", false},
        {ResourceName("MapPicture"), MAKEINTRESOURCE(12), false},
        {ResourceName("MapPicture"), nullptr, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.name.matches(c.wanted), c.matches)
            << (c.name.text ? c.name.text : "#") << " / "
            << (IS_INTRESOURCE(c.wanted) ? "number" : c.wanted);
    }
}

const std::vector<std::uint32_t> kPalette = {0xFF0000, 0x0000FF, 0xFF00FF, 0xFFFFFF};

// The program's resources: a 4-bit picture, an icon with a magenta surround, a broken file
// and a dialog.
class Resources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto columns = [](int x, int) { return x % 2u; };
        pictureFile = BmpFile{4, 3, 2, false, false, kPalette, columns}.bytes();
        iconFile = BmpFile{
            24, 4, 4, false, false, {}, [](int x, int y) {
                return x > 0 && x < 3 && y > 0 && y < 3 ? 0x00FF00u : 0xFF00FFu;
            }}.bytes();
        broken = pictureFile;
        broken[0] = 'X';
        static const PictureResource bitmaps[] = {
            {ResourceName(7), pictureFile.data(), pictureFile.size()},
            {ResourceName("Broken"), broken.data(), broken.size()}};
        static const PictureResource icons[] = {
            {ResourceName("AppIcon"), iconFile.data(), iconFile.size()}};
        static const DialogItemTemplate items[] = {{"BUTTON", "OK", 1, 10, 10, 40, 14, 0}};
        static const DialogTemplate dialogs[] = {
            {ResourceName("About"), 0, 0, 0, 100, 50, "About", nullptr, 0, nullptr, items}};
        instance = WinRegisterResources(ResourceTable{bitmaps, icons, dialogs});
        dialog = &dialogs[0];
        other = WinRegisterResources(ResourceTable{{}, {}, {}});
    }

    static inline std::vector<unsigned char> pictureFile, iconFile, broken;
    static inline HINSTANCE instance = 0, other = 0;
    static inline const DialogTemplate* dialog = nullptr;
};

TEST_F(Resources, LoadBitmapDecodesThePicture) {
    EXPECT_NE(instance, other);
    HBITMAP bitmap = LoadBitmap(instance, MAKEINTRESOURCE(7));
    ASSERT_NE(bitmap, 0);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 4) << "the file's depth";
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(picture(dc, 3, 2), rows({"rbr", "rbr"}));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_NE(LoadBitmap(instance, "#7"), 0);
}

TEST_F(Resources, MissingOrBrokenResourcesAreReportedAndGiveZero) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(8)), 0);
    EXPECT_EQ(LoadBitmap(other, MAKEINTRESOURCE(7)), 0);
    EXPECT_EQ(LoadBitmap(instance, "broken"), 0);
    EXPECT_EQ(LoadBitmap(0x7777, "Anything"), 0);
    EXPECT_EQ(LoadIcon(instance, "NoSuchIcon"), 0);
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(4)), 0);
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("#8"), std::string::npos) << messages;
    EXPECT_NE(messages.find("\"broken\" cannot be read: not a BMP"), std::string::npos) << messages;
    EXPECT_NE(messages.find("\"NoSuchIcon\""), std::string::npos) << messages;
}

TEST_F(Resources, FindLoadAndLockResources) {
    HRSRC found = FindResource(instance, "about", RT_DIALOG);
    ASSERT_NE(found, 0);
    EXPECT_EQ(FindResource(instance, "About", RT_DIALOG), found) << "one handle per resource";
    HGLOBAL loaded = LoadResource(instance, found);
    ASSERT_NE(loaded, 0);
    EXPECT_EQ(LockResource(loaded), dialog);
    EXPECT_EQ(static_cast<const DialogTemplate*>(LockResource(loaded))->items[0].text,
              std::string("OK"));
    EXPECT_FALSE(FreeResource(loaded));

    HRSRC bitmap = FindResource(instance, MAKEINTRESOURCE(7), RT_BITMAP);
    ASSERT_NE(bitmap, 0);
    EXPECT_EQ(LockResource(LoadResource(instance, bitmap)), pictureFile.data());
    EXPECT_NE(FindResource(instance, "AppIcon", RT_ICON), 0);

    EXPECT_EQ(FindResource(instance, "About", RT_BITMAP), 0);
    EXPECT_EQ(FindResource(other, "About", RT_DIALOG), 0);
    EXPECT_EQ(LoadResource(other, found), 0) << "another program's resource";
    EXPECT_EQ(LockResource(0x1234), nullptr);
    EXPECT_TRUE(FreeResource(0x1234));
}

TEST_F(Resources, ProgramIconsAreSharedAndDrawnWithTheirTransparency) {
    HICON icon = LoadIcon(instance, "appicon");
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(instance, "APPICON"), icon);
    Canvas canvas(6, 6);
    PatBlt(canvas.dc(), 0, 0, 6, 6, BLACKNESS);
    EXPECT_TRUE(DrawIcon(canvas.dc(), 1, 1, icon));
    EXPECT_EQ(canvas.picture(), rows({"######", "######", "##gg##", "##gg##", "######", "######"}));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(iconSurface(icon)->width, 4) << "a shared icon stays";
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, 0));
}

TEST(SystemIcons, AreDistinctThirtyTwoPixelPictures) {
    LPCSTR ids[] = {IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK, IDI_APPLICATION};
    std::vector<const Surface*> pictures;
    for (LPCSTR id : ids) {
        HICON icon = LoadIcon(0, id);
        ASSERT_NE(icon, 0);
        EXPECT_EQ(LoadIcon(0, id), icon);
        const Surface* s = iconSurface(icon);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 32);
        EXPECT_EQ(s->height, 32);
        EXPECT_EQ(s->row(0)[0], kTransparentPixel) << "the corners show through";
        EXPECT_NE(s->row(16)[16], kTransparentPixel);
        for (const Surface* earlier : pictures) EXPECT_NE(earlier->pixels(), s->pixels());
        pictures.push_back(s);
    }
    // The stop sign is red, the warning yellow; the question and information marks are blue.
    auto has = [](const Surface* s, std::uint32_t colour) {
        return std::find(s->pixels().begin(), s->pixels().end(), colour) != s->pixels().end();
    };
    EXPECT_TRUE(has(pictures[0], 0xFF0000));
    EXPECT_TRUE(has(pictures[1], 0xFFFF00));
    EXPECT_TRUE(has(pictures[2], 0x0000FF));
    EXPECT_TRUE(has(pictures[3], 0x0000FF));
}

}  // namespace
}  // namespace gdi::test
