// Which window becomes active when the active one goes: its owner, unless that is disabled
// (a modal dialog holds it); then the enabled window above, the dialog.
#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

class ActivationOnDestroyTest : public WmTest {};

TEST_F(ActivationOnDestroyTest, TheOwnerTakesItBackUnlessItIsDisabled) {
    for (bool ownerDisabled : {false, true}) {
        SCOPED_TRACE(ownerDisabled ? "owner disabled" : "owner enabled");
        HWND main = topLevel();
        HWND dialog = CreateWindow("Recorder", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50,
                                   200, 100, main, 0, 1, nullptr);
        ASSERT_NE(dialog, 0);
        if (ownerDisabled) EnableWindow(main, FALSE);
        // A box owned by the main window, as a message box from its procedure is.
        HWND box = CreateWindow("Recorder", "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 80, 80, 100,
                                60, main, 0, 1, nullptr);
        ASSERT_NE(box, 0);
        SetActiveWindow(box);
        ASSERT_EQ(GetActiveWindow(), box);
        DestroyWindow(box);
        EXPECT_EQ(GetActiveWindow(), ownerDisabled ? dialog : main);
        DestroyWindow(main);
    }
}

}  // namespace
}  // namespace wmtest
