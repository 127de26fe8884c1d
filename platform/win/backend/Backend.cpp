#include "backend/Backend.h"

#include <cstdlib>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#if __has_include("backend/sdl/SdlBackend.h")
#include "backend/sdl/SdlBackend.h"
#define WIN_HAVE_SDL_BACKEND 1
#endif

namespace win {

std::unique_ptr<Backend> openBackend(std::string& error) {
    const char* chosen = std::getenv("WIN_BACKEND");
    std::string name = chosen && *chosen ? chosen : "sdl";
    if (name == "headless") {
        const char* script = std::getenv("WIN_SCRIPT");
        return std::make_unique<HeadlessBackend>(script ? script : "");
    }
    if (name == "sdl") {
#ifdef WIN_HAVE_SDL_BACKEND
        return createSdlBackend(error);
#else
        error = "this build has no display backend; set WIN_BACKEND=headless to run without one";
        return nullptr;
#endif
    }
    error = "unknown WIN_BACKEND \"" + name + "\": use sdl (a real display) or headless";
    return nullptr;
}

}  // namespace win
