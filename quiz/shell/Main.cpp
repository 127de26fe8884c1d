// The quiz's entry routine: the main window, the event loop until a quit request, and the
// quit request's code as the program's exit code.
#include <memory>

#include "TerlixResources.h"
#include "kit/Application.h"
#include "questions/TestController.h"
#include "shell/MainWindow.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    kit::Application application(resources::registerTerlixResources());
    auto window = std::make_unique<MainWindow>(makeTestController);
    int code = application.run();
    window.reset();
    return code;
}
