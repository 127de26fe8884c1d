// The demonstration program's entry: registers its classes, opens the frame, runs the loop.
#include "Demo.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand) {
    if (!previousInstance && !demo::registerClasses(instance)) return 1;
    HWND frame = CreateWindow(demo::kFrameClass, "Platform demonstration", WS_OVERLAPPEDWINDOW, 0,
                              0, 640, 480, 0, 0, instance, nullptr);
    if (!frame) return 1;
    ShowWindow(frame, showCommand);
    UpdateWindow(frame);

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
