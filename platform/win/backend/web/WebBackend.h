// The backend for a browser: each top-level window is a canvas on the page (with a plain
// caption to drag it by), the user's input comes from the page's events, and the program's
// waits hand the thread back to the browser. The JavaScript half is vandomar-web.js; this
// folder is the only code of the platform that knows the page.
#pragma once

#include <memory>
#include <string>

#include "backend/Backend.h"

namespace win::web {

std::unique_ptr<Backend> createWebBackend(std::string& error);

}  // namespace win::web
