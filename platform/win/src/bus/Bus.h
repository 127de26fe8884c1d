// This program's end of the bus: its listening socket, its connections to other programs of
// the same user, and the reader thread.
//
// The reader is the only other thread of a program. It accepts connections (refusing and
// closing any whose peer runs as another user), reads frames, and hands each whole frame to
// the program's thread through the inbox, waking it; it takes turns between connections, and
// reads nothing while the inbox is full. Everything else happens on the program's thread:
// connecting on demand, writing, waiting for replies, and handing arrivals to the window
// system (Delivery). A malformed frame closes the connection it came on, nothing more; when
// the last connection to a program closes, that program counts as gone.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bus/Connection.h"
#include "bus/Frame.h"

namespace bus {

// How long a program waits for another's answer (a sent message, a search, a show), in real
// time whatever the backend's clock.
constexpr int kReplyTimeoutMs = 5000;
// How long after the last frame in or out the program counts as in a conversation (see
// Bus::conversing).
constexpr int kConversationLingerMs = 5000;
// How many frames may wait for the program's thread before the reader stops reading more.
constexpr std::size_t kInboxLimit = 256;

struct Arrival {
    pid_t program = 0;
    std::optional<Frame> frame;  // none: the program's last connection has closed
};

enum class PostOutcome { Sent, Gone, Unreachable, TooLarge };

struct RequestOutcome {
    bool handedOver = false;     // the request went out
    std::optional<Frame> reply;  // none: no answer in time, or the program went
};

class Bus {
public:
    // Starts the bus for this program; `wake` is called from the reader when something has
    // arrived. False with `error` set when the folder or the socket cannot be had.
    static bool start(std::function<void()> wake, std::string& error);
    static void stop();
    static Bus* running();

    ~Bus();

    pid_t self() const { return self_; }
    const std::string& folder() const { return folder_; }

    PostOutcome post(pid_t program, const Frame& frame);
    // Sends `frame` with a fresh request number and waits for the reply, handing what arrives
    // meanwhile to the window system.
    RequestOutcome request(pid_t program, Frame frame);
    void reply(pid_t program, std::uint32_t request, std::int32_t value,
               ReplyStatus status = ReplyStatus::Done);

    // The other programs with a socket in the folder, in ascending order of process id.
    std::vector<pid_t> programs() const;
    // A program that did not answer in time is passed over by broadcasts and searches until it
    // says something again.
    bool unresponsive(pid_t program) const { return unresponsive_.count(program) != 0; }

    // Hands every waiting arrival to the window system, one at a time (a handler may wait for
    // a reply and so come back here).
    void deliverIncoming();
    // Waits at most `limit` of real time for something to arrive.
    void waitForArrival(std::chrono::milliseconds limit);
    // True while a reply is awaited or a frame went in or out less than
    // kConversationLingerMs ago.
    bool conversing() const;

    // For tests: whether a connection to `program` is open.
    bool connectedTo(pid_t program);

private:
    Bus() = default;
    bool open(std::function<void()> wake, std::string& error);
    void readLoop();
    // False when a connection waits that the system has no descriptor for.
    bool acceptAll();
    bool readFrom(const std::shared_ptr<Connection>& connection, std::vector<Arrival>& out);
    void drop(const std::shared_ptr<Connection>& connection, std::vector<Arrival>& out);
    void handOver(std::vector<Arrival>& arrivals);
    void wakeReader();
    std::shared_ptr<Connection> connection(pid_t program, PostOutcome& outcome);
    void forgetSocket(pid_t program);
    void programLost(pid_t program);

    pid_t self_ = 0;
    std::string folder_;
    std::string socketPath_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::function<void()> wake_;
    std::thread reader_;
    bool stopping_ = false;  // under lock_

    std::mutex lock_;  // connections_, inbox_, readingHeld_, stopping_
    std::condition_variable arrived_;
    std::map<pid_t, std::vector<std::shared_ptr<Connection>>> connections_;
    std::deque<Arrival> inbox_;
    bool readingHeld_ = false;  // the reader waits for the inbox to empty to half its limit
    // Whether inbox_ may hold something: set after a hand-over, cleared by the program's thread
    // when it finds the inbox empty, both under lock_. Read without the lock by the message
    // loop, which looks on every turn and mostly finds nothing.
    std::atomic<bool> inboxFilled_{false};

    // The program's thread only.
    struct Awaited {
        pid_t program = 0;
        bool lost = false;
        std::optional<Frame> reply;
    };
    std::uint32_t nextRequest_ = 1;
    std::map<std::uint32_t, Awaited> awaited_;
    std::set<pid_t> unresponsive_;
    std::chrono::steady_clock::time_point lastTraffic_{};
    mutable bool lingering_ = false;  // lastTraffic_ may be recent
};

}  // namespace bus
