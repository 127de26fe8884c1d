// openBackend in a browser: the page is the display, driven by WIN_SCRIPT's script when the
// page names one (?script=FILE).
#include <cstdlib>
#include <string>

#include "backend/web/WebBackend.h"
#include "script/ScriptRunner.h"
#include "wm/Backend.h"

namespace win {

std::unique_ptr<Backend> openBackend(std::string& error) {
    const char* chosen = std::getenv("WIN_BACKEND");
    std::string name = chosen && *chosen ? chosen : "web";
    if (name != "web") {
        error = "unknown WIN_BACKEND \"" + name + "\": a browser has only the page (web)";
        return nullptr;
    }
    std::unique_ptr<web::WebBackend> page = web::WebBackend::create(error);
    if (!page) return nullptr;
    const char* script = std::getenv("WIN_SCRIPT");
    if (script && *script) page->drive(std::make_unique<ScriptRunner>(*page, script));
    return page;
}

}  // namespace win
