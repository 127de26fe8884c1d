// WinHelp's side of the DDE conversation with a viewer that already shows a help file (see
// HelpProtocol.h): a hidden window of its own broadcasts an INITIATE for the file, sends the
// first viewer that answers one EXECUTE, waits for its acknowledgement and ends the
// conversation. Viewers that answer after the first are told goodbye at once.
#pragma once

#include <string>

#include "vandomar/HelpProtocol.h"

namespace helpengine {

enum class ViewerAnswer {
    NoViewer,  // no viewer shows the file
    Done,      // a viewer carried the request out
    Refused,   // a viewer answered without carrying it out, or not in time
};

// How long an EXECUTE waits for its acknowledgement, and the conversation for its end.
constexpr unsigned kAckWaitMs = 5000;
constexpr unsigned kTerminateWaitMs = 1000;

ViewerAnswer askRunningViewer(const std::string& file, const HelpRequest& request);

}  // namespace helpengine
