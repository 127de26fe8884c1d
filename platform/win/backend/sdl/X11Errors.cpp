#include "backend/sdl/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace win::sdl {

namespace {

XErrorHandler earlier = nullptr;

int onError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return earlier != nullptr ? earlier(display, error) : 0;
}

}  // namespace

void ignoreErrorsOfLateWakeUps() {
    XErrorHandler previous = XSetErrorHandler(onError);
    if (previous != onError) earlier = previous;
}

}  // namespace win::sdl
