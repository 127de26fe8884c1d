// setup, the installer: the start-up, the main window and the message loop that copies in the
// time the queue leaves free.
#include <cstdio>

#include "Commands.h"
#include "CopyStep.h"
#include "SetupResources.h"
#include "SetupState.h"
#include "WindowClasses.h"
#include "win/windows.h"

namespace {

// One message, or one copy step when there is none and a copy is under way, or a wait. Messages
// do not go through dialog-message processing. False at the quit message, whose code is kept.
bool runOnce(int& exitCode) {
    setup::SetupState& s = setup::state();
    MSG msg;
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            exitCode = msg.wParam;
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    } else if (s.copying) {
        setup::CopyStep(s.mainWindow);
    } else {
        WaitMessage();
    }
    return true;
}

bool loadDiskTemplate(HINSTANCE instance) {
    setup::SetupState& s = setup::state();
    HRSRC found = FindResource(instance, "DISK", RT_DIALOG);
    s.diskTemplate = found ? LoadResource(instance, found) : 0;
    s.diskTemplateLocked =
        s.diskTemplate ? static_cast<const DialogTemplate*>(LockResource(s.diskTemplate)) : nullptr;
    return s.diskTemplateLocked != nullptr;
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE previousInstance, LPSTR, int showCommand) {
    setup::SetupState& s = setup::state();
    s.instance = setup::registerSetupResources();
    s.waitCursor = LoadCursor(0, IDC_WAIT);
    if (!previousInstance) setup::registerWindowClasses(s.instance);
    // Both templates are the program's own: without them it was built wrongly.
    if (!loadDiskTemplate(s.instance)) {
        std::fprintf(stderr, "setup: the dialog template DISK is missing\n");
        return 1;
    }
    s.mainWindow = CreateDialog(s.instance, "PELSETUP", 0, nullptr);
    if (!s.mainWindow) {
        std::fprintf(stderr, "setup: the main window cannot be made\n");
        return 1;
    }
    s.gaugeWindow = GetDlgItem(s.mainWindow, setup::kGaugeId);
    ShowWindow(s.mainWindow, showCommand);

    int exitCode = 0;
    while (runOnce(exitCode)) {
    }
    // Destroying the window releases the disk template, the gauge's brush and the logo.
    if (IsWindow(s.mainWindow)) DestroyWindow(s.mainWindow);
    return exitCode;
}
