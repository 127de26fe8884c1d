// The page's functions that the platform itself calls in a browser (vandomar-web.js), beside
// those of the web backend (backend/web/WebPage.h).
#pragma once

extern "C" {

// Opens `program`'s page with `query` (the command line after the program's name): 1 when
// the page has one, 0 when the program has no page.
int vandomar_web_open_page(const char* program, const char* query);
}
