#include "bus/Delivery.h"

#include <vector>

#include "bus/Bus.h"
#include "bus/DdeCrossing.h"
#include "bus/RemoteWindows.h"
#include "bus/StartingPrograms.h"
#include "wm/Internal.h"

namespace bus {

namespace {

// A top-level window of this program that another may reach: one being destroyed still gets
// what is sent or posted to it (a DDE client waits for the TERMINATE that answers its own in
// WM_DESTROY), but broadcasts pass it over.
bool reachable(HWND hwnd) {
    wm::Window* w = wm::live(hwnd);
    return w && !w->remote && w->isTopLevel();
}

LRESULT sendHere(HWND target, const MessageBody& body) {
    DdeCrossing& crossing = ddeCrossing();
    DdeCrossing::Incoming in = crossing.decode(body, target);
    LRESULT result;
    {
        std::optional<WindowRef> from;
        if (body.message == WM_DDE_INITIATE) from = body.window;
        DdeCrossing::InitiateScope scope(crossing, from);
        result = SendMessage(target, body.message, in.wParam, in.lParam);
    }
    crossing.returnLoans(in);
    return result;
}

void postHere(HWND target, const MessageBody& body) {
    DdeCrossing::Incoming in = ddeCrossing().decode(body, target);
    wm::System::get().posted.push_back(MSG{target, body.message, in.wParam, in.lParam, 0, {}});
}

void broadcastHere(Bus& bus, pid_t from, const Frame& frame) {
    std::vector<HWND> tops = wm::System::get().topLevels();
    for (HWND top : tops) {
        if (!reachable(top) || wm::live(top)->destroying) continue;
        if (frame.request) sendHere(top, frame.body);
        else postHere(top, frame.body);
    }
    if (frame.request) bus.reply(from, frame.request, 0);
}

// A token names a pointer here for as long as the call that made it lasts, a dialog's
// parameter for all of its modal loop, which takes other programs' messages too.
bool refused(const Frame& frame) {
    bool message = frame.kind == FrameKind::Post || frame.kind == FrameKind::Send ||
                   frame.kind == FrameKind::Broadcast;
    return message && carriesPointer(frame.body.message);
}

}  // namespace

void handleArrival(Bus& bus, pid_t from, const Frame& frame) {
    if (refused(frame)) {
        if (frame.request) bus.reply(from, frame.request, 0);
        return;
    }
    switch (frame.kind) {
        case FrameKind::Post:
            if (reachable(frame.target)) postHere(frame.target, frame.body);
            break;
        case FrameKind::Send:
            if (!reachable(frame.target)) {
                bus.reply(from, frame.request, 0, ReplyStatus::NoSuchWindow);
                break;
            }
            bus.reply(from, frame.request, sendHere(frame.target, frame.body));
            break;
        case FrameKind::Broadcast: broadcastHere(bus, from, frame); break;
        case FrameKind::Find: {
            HWND found = wm::findLocalWindow(frame.className ? frame.className->c_str() : nullptr,
                                             frame.title ? frame.title->c_str() : nullptr);
            bus.reply(from, frame.request, found);
            break;
        }
        case FrameKind::Show:
        case FrameKind::Enable: {
            if (!reachable(frame.target)) {
                bus.reply(from, frame.request, 0, ReplyStatus::NoSuchWindow);
                break;
            }
            BOOL result = frame.kind == FrameKind::Show
                              ? ShowWindow(frame.target, frame.value)
                              : EnableWindow(frame.target, frame.value ? TRUE : FALSE);
            bus.reply(from, frame.request, result);
            break;
        }
        case FrameKind::Starting: startingPrograms().starting(from); break;
        case FrameKind::Ready: startingPrograms().ready(from); break;
        case FrameKind::Reply: break;  // the bus matches replies itself
    }
}

void programGone(pid_t program) {
    remoteWindows().forgetProgram(program);
    ddeCrossing().forgetProgram(program);
    startingPrograms().gone(program);
}

void forgetAllPrograms() {
    remoteWindows().forgetAll();
    ddeCrossing().forgetAll();
}

}  // namespace bus
