#include "gdi/GdiInternal.h"
#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

// A fresh window system gives out the handles of the one before; nothing the old windows
// painted may show up as painted by the new ones.
TEST_F(WmTest, ResetForgetsWhatTheOldWindowsPainted) {
    HWND old = topLevel();
    HDC hdc = GetDC(old);
    TextOut(hdc, 0, 0, "Left over", 9);
    ReleaseDC(old, hdc);
    ASSERT_EQ(gdi::paintedTexts(old).size(), 1u);
    wm::System::resetForTests();
    registerRecorder("Recorder");
    HWND fresh = topLevel();
    ASSERT_EQ(fresh, old);
    EXPECT_TRUE(gdi::paintedTexts(fresh).empty());
}

}  // namespace
}  // namespace wmtest
