// The window manager's calls that reach other programs' windows.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bus/Bus.h"
#include "bus/BusFolder.h"
#include "bus/BusHooks.h"
#include "bus/DdeCrossing.h"
#include "bus/RemoteWindows.h"
#include "bus/StartingPrograms.h"
#include "wm/System.h"

namespace bus {

namespace {

bool readyAnnounced = false;

// Tells the program that started this one (when it is a program of the platform) how far
// this one has come.
void tellParent(FrameKind kind) {
    Bus* bus = Bus::running();
    pid_t parent = ::getppid();
    if (!bus || parent <= 1 || ::access(socketPath(bus->folder(), parent).c_str(), F_OK) != 0)
        return;
    Frame frame;
    frame.kind = kind;
    bus->post(parent, frame);
}

WindowRef refOf(const wm::Window& window) {
    return WindowRef{window.remote->program, window.remote->handle};
}

// Sends a request about `window` and returns its reply; a window that no longer exists there
// loses its record here.
std::optional<Frame> ask(const wm::Window& window, Frame frame, bool* handedOver = nullptr) {
    Bus* bus = Bus::running();
    if (!bus) return std::nullopt;
    HWND local = window.handle;
    RequestOutcome outcome =
        bus->request(static_cast<pid_t>(window.remote->program), std::move(frame));
    if (handedOver) *handedOver = outcome.handedOver;
    if (outcome.reply && outcome.reply->status == ReplyStatus::NoSuchWindow) {
        remoteWindows().forget(local);
        return std::nullopt;
    }
    return outcome.reply;
}

}  // namespace

void startForProgram() {
    win::Backend* backend = &wm::System::get().backend();
    std::string error;
    if (!Bus::start([backend] { backend->wake(); }, error)) {
        std::fprintf(stderr, "other programs cannot be reached: %s\n", error.c_str());
        return;
    }
    tellParent(FrameKind::Starting);
}

LRESULT sendToRemote(const wm::Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Bus::running() || carriesPointer(message)) return 0;
    DdeCrossing& crossing = ddeCrossing();
    std::optional<DdeCrossing::Outgoing> out =
        crossing.encode(message, wParam, lParam, refOf(window));
    if (!out) return 0;
    Frame frame;
    frame.kind = FrameKind::Send;
    frame.target = window.remote->handle;
    frame.body = out->body;
    bool handedOver = false;
    std::optional<Frame> reply = ask(window, std::move(frame), &handedOver);
    crossing.finish(*out, handedOver);
    return reply ? reply->value : 0;
}

BOOL postToRemote(const wm::Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    Bus* bus = Bus::running();
    if (!bus || carriesPointer(message)) return FALSE;
    DdeCrossing& crossing = ddeCrossing();
    std::optional<DdeCrossing::Outgoing> out =
        crossing.encode(message, wParam, lParam, refOf(window));
    if (!out) return FALSE;
    Frame frame;
    frame.kind = FrameKind::Post;
    frame.target = window.remote->handle;
    frame.body = out->body;
    bool sent = bus->post(static_cast<pid_t>(window.remote->program), frame) == PostOutcome::Sent;
    crossing.finish(*out, sent);
    return sent ? TRUE : FALSE;
}

BOOL showRemote(const wm::Window& window, int showCommand) {
    Frame frame;
    frame.kind = FrameKind::Show;
    frame.target = window.remote->handle;
    frame.value = showCommand;
    std::optional<Frame> reply = ask(window, std::move(frame));
    return reply && reply->value ? TRUE : FALSE;
}

BOOL enableRemote(const wm::Window& window, BOOL enable) {
    Frame frame;
    frame.kind = FrameKind::Enable;
    frame.target = window.remote->handle;
    frame.value = enable ? 1 : 0;
    std::optional<Frame> reply = ask(window, std::move(frame));
    return reply && reply->value ? TRUE : FALSE;
}

void broadcastSend(UINT message, WPARAM wParam, LPARAM lParam) {
    Bus* bus = Bus::running();
    if (!bus || carriesPointer(message)) return;
    startingPrograms().awaitChildren(*bus);
    DdeCrossing& crossing = ddeCrossing();
    for (pid_t program : bus->programs()) {
        if (bus->unresponsive(program)) continue;
        std::optional<DdeCrossing::Outgoing> out = crossing.encode(
            message, wParam, lParam, WindowRef{static_cast<std::uint32_t>(program), 0});
        if (!out) return;
        out->keepEverything();
        Frame frame;
        frame.kind = FrameKind::Broadcast;
        frame.body = out->body;
        RequestOutcome outcome = bus->request(program, std::move(frame));
        crossing.finish(*out, outcome.handedOver);
    }
}

void broadcastPost(UINT message, WPARAM wParam, LPARAM lParam) {
    Bus* bus = Bus::running();
    if (!bus || carriesPointer(message)) return;
    DdeCrossing& crossing = ddeCrossing();
    for (pid_t program : bus->programs()) {
        std::optional<DdeCrossing::Outgoing> out = crossing.encode(
            message, wParam, lParam, WindowRef{static_cast<std::uint32_t>(program), 0});
        if (!out) return;
        out->keepEverything();
        Frame frame;
        frame.kind = FrameKind::Broadcast;
        frame.body = out->body;
        crossing.finish(*out, bus->post(program, frame) == PostOutcome::Sent);
    }
}

HWND findRemoteWindow(LPCSTR className, LPCSTR windowName) {
    Bus* bus = Bus::running();
    if (!bus) return 0;
    for (pid_t program : bus->programs()) {
        if (bus->unresponsive(program)) continue;
        Frame frame;
        frame.kind = FrameKind::Find;
        if (className) frame.className = std::string(className);
        if (windowName) frame.title = std::string(windowName);
        RequestOutcome outcome = bus->request(program, std::move(frame));
        if (outcome.reply && outcome.reply->value != 0) {
            auto handle = static_cast<HWND>(outcome.reply->value);
            return remoteWindows().localFor(WindowRef{static_cast<std::uint32_t>(program), handle});
        }
    }
    return 0;
}

void deliverIncoming() {
    Bus* bus = Bus::running();
    // While the queue is long, what other programs post waits in the bus: a program that posts
    // without pause is then held up by its own writes, and the user's input, which queues
    // behind it, still comes through.
    if (!bus || wm::System::get().posted.size() >= kQueuedArrivalsLimit) return;
    bus->deliverIncoming();
}

void queueEmpty() {
    Bus* bus = Bus::running();
    if (!bus) return;
    if (!readyAnnounced) {
        readyAnnounced = true;
        tellParent(FrameKind::Ready);
    }
    if (bus->conversing()) bus->waitForArrival(std::chrono::milliseconds(kQuietWaitMs));
}

}  // namespace bus
