// The backend for a real display, through SDL: each top-level window is a desktop window that
// shows its framebuffer, enlarged by the display scale, and the user's input comes back from it.
// This folder is the only code of the platform that knows SDL.
#pragma once

#include <memory>
#include <string>

#include "wm/Backend.h"

// Opens the display. On failure (no display, a bad WIN_SCALE) returns null and fills `error`
// with a message for the user.
std::unique_ptr<win::Backend> createSdlBackend(std::string& error);
