#pragma once

namespace win::sdl {

// A program woken from another thread (the bus reader) is woken through an X event sent to one of
// its windows. When that window is being closed at the same moment, the X server answers the
// event with an error about a window that is gone, and Xlib's default answer to an error is to
// end the program. This makes that one error harmless: the wake-up it carried is not needed, for
// the program is already awake when it closes a window. Every other error goes to the handler
// that was there before. Installed before SDL opens the display, it is also the handler SDL puts
// back when it shuts down, so that an error that surfaces only as SDL closes its connections is
// dropped too. Installing it twice is the same as once.
void ignoreErrorsOfLateWakeUps();

}  // namespace win::sdl
