// The main window ("PelSetup", made from the template "PELSETUP"): the logo, the gauge and
// Cancel, and the chain of commands it posts to itself that carries the installation from the
// start dialog through every disk to the closing sequence.
#pragma once

#include "win/windows.h"

namespace setup {

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace setup
