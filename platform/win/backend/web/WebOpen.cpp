// In a browser the page is the display.
#include <cstdlib>
#include <string>

#include "backend/Backend.h"
#include "backend/web/WebBackend.h"

namespace win {

std::unique_ptr<Backend> openBackend(std::string& error) {
    const char* chosen = std::getenv("WIN_BACKEND");
    std::string name = chosen && *chosen ? chosen : "web";
    if (name == "web") return web::createWebBackend(error);
    error = "unknown WIN_BACKEND \"" + name + "\": a browser has only the page (web)";
    return nullptr;
}

}  // namespace win
