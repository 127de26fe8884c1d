// The viewer's side of DDE (see the platform's help/HelpProtocol.h): application "WINHELP",
// topic the name of the file the viewer shows.
//
// An INITIATE naming both (or leaving either open) is acknowledged at once and its sender
// becomes a partner. An EXECUTE from a partner is read as one command and carried out; it is
// acknowledged with DDE_FACK when carried out and without when it could not be read, always
// with the block it came in. A REQUEST of the item "topic" as text is answered with DATA;
// other requests, pokes and advises are refused. A TERMINATE from a partner is answered; the
// viewer ends every conversation when it closes.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "vandomar/HelpProtocol.h"
#include "win/types.h"

namespace help {

class ViewerDdeServer {
public:
    explicit ViewerDdeServer(std::string fileName) : fileName_(std::move(fileName)) {}

    // Handles a DDE message to the viewer's window `self`; false when it is none.
    bool handle(HWND self, UINT message, WPARAM wParam, LPARAM lParam);
    void terminateAll(HWND self);

    // Takes a request (Quit included) to carry out; false when it cannot be. It must not wait
    // for the user: the client waits for the acknowledgement.
    std::function<bool(const helpengine::HelpRequest&)> carryOut;
    // The text of the item "topic".
    std::function<std::string()> topicText;

private:
    bool names(ATOM atom, const char* wanted) const;
    void initiate(HWND self, HWND client, LPARAM lParam);
    void execute(HWND self, HWND client, HGLOBAL commands);
    void request(HWND self, HWND client, WORD format, ATOM item);

    std::string fileName_;
    std::set<HWND> partners_;
};

}  // namespace help
