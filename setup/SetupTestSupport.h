// A fresh installer for each test: its own platform root, a fresh window system on the headless
// backend, the installer's resources and classes, and a cleared SetupState.
#pragma once

#include <string>

#include "SetupResources.h"
#include "SetupState.h"
#include "WindowClasses.h"
#include "dialogs/DialogTestSupport.h"
#include "system/TestRoot.h"

namespace setup {

class SetupTest : public dlgtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        state() = SetupState{};
        state().instance = registerSetupResources();
        registerWindowClasses(state().instance);
    }
    void TearDown() override {
        state() = SetupState{};
        DialogTest::TearDown();
    }

    // A script at C:\<folder>\SETUP.INF made the installer's script.
    void useScript(const std::string& folder, const std::string& content) {
        sys::TestRoot::write(root.driveC(folder + "/SETUP.INF"), content);
        lstrcpy(state().scriptPath, ("C:\\" + folder + "\\SETUP.INF").c_str());
    }

    sys::TestRoot root;
};

}  // namespace setup
