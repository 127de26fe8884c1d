// What the page asks of the program (Vandomar.writeSetting and the like in vandomar-page.js).
// Requests are served on the program's own thread, while it waits for input, so that what
// they call may wait in turn (writing a setting waits for the browser's storage).
#pragma once

namespace web {

// Serves every request the page has made since the last call; false when there was none.
bool servePageRequests();

}  // namespace web
