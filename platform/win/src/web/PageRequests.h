// What the page asks of the program (Vandomar.writeSetting and the like in vandomar-page.js),
// served on the program's own thread while it waits for input, so that what a request calls
// may wait in turn (writing a setting waits for the browser's storage). Script lines, the
// other kind of request, go to the web backend, which drives a script runner with them.
#pragma once

#include <string>

namespace web {

// The kinds of request, as the page numbers them.
enum class PageRequest { WriteSetting = 1, ReadSetting = 2, Script = 3 };

struct PageAnswer {
    bool ok = false;
    std::string text;  // the answer, or what went wrong
};

// Serves one request that is not a script.
PageAnswer servePageRequest(PageRequest kind, const std::string& text);

}  // namespace web
