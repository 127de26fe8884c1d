// Program Manager's side of DDE: application and topic "PROGMAN".
//
// An INITIATE naming PROGMAN (or leaving the application or the topic open) is acknowledged
// at once with a sent ACK carrying the two names, and its sender becomes a partner. An
// EXECUTE from a partner is carried out and acknowledged with DDE_FACK, or without it when a
// command could not be parsed or carried out, and always with the block it came in. Requests,
// pokes and advises are refused. A TERMINATE from a partner is answered and ends the
// conversation; closing Program Manager ends every conversation it has.
#pragma once

#include <functional>
#include <set>

#include "ProgramManager.h"
#include "win/types.h"

namespace progman {

class DdeServer {
public:
    explicit DdeServer(ProgramManager& manager) : manager_(manager) {}

    // Handles a DDE message to Program Manager's window `self`; false when it is none.
    bool handle(HWND self, UINT message, WPARAM wParam, LPARAM lParam);
    void terminateAll(HWND self);

    std::function<void()> exitRequested;

private:
    void initiate(HWND self, HWND client, LPARAM lParam);
    void execute(HWND self, HWND client, HGLOBAL commands);

    ProgramManager& manager_;
    std::set<HWND> partners_;
};

}  // namespace progman
