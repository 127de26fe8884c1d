// Everything a program of ours sees of the platform.
#pragma once

#include "win/dde.h"
#include "win/dialogs.h"
#include "win/farptr.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/messages.h"
#include "win/resource.h"
#include "win/types.h"
#include "win/user.h"

// A program's entry routine, called by the platform once the display is open.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
