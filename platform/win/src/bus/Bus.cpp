#include "bus/Bus.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "bus/BusFolder.h"
#include "bus/Delivery.h"

namespace bus {

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<Bus>& instance() {
    static std::unique_ptr<Bus> bus;
    return bus;
}

// A socket refused although its process id is in use belongs to a program that is still
// binding it (a moment) or to an unrelated process that got the number of an ended program.
constexpr int kStaleSocketSeconds = 10;

bool processExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// How long the reader leaves the listening socket alone when it cannot accept (see readLoop).
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

}  // namespace

bool Bus::start(std::function<void()> wake, std::string& error) {
    if (instance()) return true;
    std::unique_ptr<Bus> bus(new Bus());
    if (!bus->open(std::move(wake), error)) return false;
    instance() = std::move(bus);
    return true;
}

void Bus::stop() {
    instance().reset();
    forgetAllPrograms();
}

Bus* Bus::running() { return instance().get(); }

bool Bus::open(std::function<void()> wake, std::string& error) {
    std::optional<std::string> folder = openBusFolder(error);
    if (!folder) return false;
    self_ = ::getpid();
    folder_ = *folder;
    socketPath_ = socketPath(folder_, self_);
    listenFd_ = listenAt(socketPath_, error);
    if (listenFd_ < 0) return false;
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        error = "cannot make the bus reader's wake-up";
        ::close(listenFd_);
        ::unlink(socketPath_.c_str());
        return false;
    }
    wake_ = std::move(wake);
    reader_ = std::thread([this] { readLoop(); });
    return true;
}

Bus::~Bus() {
    {
        std::lock_guard<std::mutex> lock(lock_);
        stopping_ = true;
    }
    wakeReader();
    if (reader_.joinable()) reader_.join();
    ::unlink(socketPath_.c_str());
    ::close(listenFd_);
    ::close(wakeFd_);
}

void Bus::wakeReader() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

// ---- the reader thread ----------------------------------------------------------------------

void Bus::readLoop() {
    // While the system has no descriptor for a waiting connection, the listening socket stays
    // readable; it is left out of the poll for a while (the connection waits in the backlog)
    // rather than polled again at once, which would spin.
    Clock::time_point acceptAgain{};
    for (;;) {
        std::vector<std::shared_ptr<Connection>> watched;
        {
            std::lock_guard<std::mutex> lock(lock_);
            if (stopping_) return;
            // A full inbox is not read into: what more comes waits in the sockets, and a
            // program that keeps writing is held up by its own write time limit.
            readingHeld_ = inbox_.size() >= kInboxLimit;
            if (!readingHeld_) {
                for (auto& [program, list] : connections_)
                    watched.insert(watched.end(), list.begin(), list.end());
            }
        }
        int timeoutMs = -1;
        const auto now = Clock::now();
        if (now < acceptAgain) {
            timeoutMs = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(acceptAgain - now).count());
        }
        // poll passes over a negative descriptor, so the indices below stay as they are.
        std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}, {timeoutMs < 0 ? listenFd_ : -1, POLLIN, 0}};
        for (auto& c : watched) fds.push_back({c->fd(), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), timeoutMs) < 0) {
            if (errno == EINTR) continue;
            std::perror("bus reader");
            return;
        }
        if (fds[0].revents) {
            std::uint64_t count;
            [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
        }
        if (fds[1].revents && !acceptAll()) acceptAgain = Clock::now() + kAcceptPause;
        std::vector<Arrival> arrivals;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (fds[i + 2].revents == 0) continue;
            if (!readFrom(watched[i], arrivals)) drop(watched[i], arrivals);
        }
        handOver(arrivals);
    }
}

bool Bus::acceptAll() {
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM;
        uid_t uid = 0;
        pid_t pid = 0;
        if (!peerCredentials(fd, uid, pid) || uid != ::geteuid() || pid <= 0) {
            std::fprintf(stderr, "bus: refused a connection from user %ld (process %ld)\n",
                         static_cast<long>(uid), static_cast<long>(pid));
            ::close(fd);
            continue;
        }
        std::lock_guard<std::mutex> lock(lock_);
        connections_[pid].push_back(std::make_shared<Connection>(fd, pid));
    }
}

// One receive a turn: what is left waits for the next, so that a program that writes without
// pause holds up neither the other connections nor the hand-over.
bool Bus::readFrom(const std::shared_ptr<Connection>& connection, std::vector<Arrival>& out) {
    std::uint8_t buffer[16384];
    ssize_t n;
    do {
        n = ::recv(connection->fd(), buffer, sizeof buffer, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    FrameDecoder& decoder = connection->decoder();
    decoder.feed(buffer, static_cast<std::size_t>(n));
    Frame frame;
    FrameDecoder::Result result;
    while ((result = decoder.next(frame)) == FrameDecoder::Result::Frame) {
        out.push_back(Arrival{connection->peer(), std::move(frame)});
    }
    if (result == FrameDecoder::Result::Malformed) {
        std::fprintf(stderr, "bus: closed the connection of program %ld: %s\n",
                     static_cast<long>(connection->peer()), decoder.error().c_str());
        return false;
    }
    return true;
}

void Bus::drop(const std::shared_ptr<Connection>& connection, std::vector<Arrival>& out) {
    connection->shut();
    std::lock_guard<std::mutex> lock(lock_);
    auto it = connections_.find(connection->peer());
    if (it == connections_.end()) return;
    std::erase(it->second, connection);
    if (it->second.empty()) {
        connections_.erase(it);
        out.push_back(Arrival{connection->peer(), std::nullopt});
    }
}

void Bus::handOver(std::vector<Arrival>& arrivals) {
    if (arrivals.empty()) return;
    {
        std::lock_guard<std::mutex> lock(lock_);
        for (Arrival& a : arrivals) inbox_.push_back(std::move(a));
        inboxFilled_.store(true, std::memory_order_release);
    }
    arrived_.notify_all();
    if (wake_) wake_();
}

// ---- the program's thread -------------------------------------------------------------------

std::shared_ptr<Connection> Bus::connection(pid_t program, PostOutcome& outcome) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        auto it = connections_.find(program);
        if (it != connections_.end()) {
            for (auto& c : it->second) {
                if (!c->isShut()) return c;
            }
        }
    }
    std::shared_ptr<Connection> fresh;
    switch (connectTo(socketPath(folder_, program), program, fresh)) {
        case ConnectOutcome::Connected: break;
        case ConnectOutcome::Gone:
            forgetSocket(program);
            outcome = PostOutcome::Gone;
            return nullptr;
        case ConnectOutcome::Unreachable:
            outcome = processExists(program) ? PostOutcome::Unreachable : PostOutcome::Gone;
            if (outcome == PostOutcome::Gone) forgetSocket(program);
            return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(lock_);
        connections_[program].push_back(fresh);
    }
    wakeReader();
    return fresh;
}

void Bus::forgetSocket(pid_t program) {
    std::string path = socketPath(folder_, program);
    struct stat status {};
    bool stale =
        !processExists(program) || (::lstat(path.c_str(), &status) == 0 &&
                                    std::time(nullptr) - status.st_mtime > kStaleSocketSeconds);
    if (stale) ::unlink(path.c_str());
    programLost(program);
}

void Bus::programLost(pid_t program) {
    for (auto& [request, awaited] : awaited_) {
        if (awaited.program == program) awaited.lost = true;
    }
    unresponsive_.erase(program);
    programGone(program);
}

PostOutcome Bus::post(pid_t program, const Frame& frame) {
    std::optional<std::vector<std::uint8_t>> bytes = encodeFrame(frame);
    if (!bytes) return PostOutcome::TooLarge;
    PostOutcome outcome = PostOutcome::Sent;
    std::shared_ptr<Connection> c = connection(program, outcome);
    if (!c) return outcome;
    lastTraffic_ = Clock::now();
    lingering_ = true;
    if (c->write(*bytes)) return PostOutcome::Sent;
    // A failed write shuts the connection, and the reader reports the program's loss when it
    // next looks; a program that no longer exists is forgotten now, so that its windows are gone
    // as soon as a message to them has failed.
    if (!processExists(program)) {
        forgetSocket(program);
        return PostOutcome::Gone;
    }
    return PostOutcome::Unreachable;
}

RequestOutcome Bus::request(pid_t program, Frame frame) {
    frame.request = nextRequest_++;
    if (nextRequest_ == 0) nextRequest_ = 1;
    const std::uint32_t id = frame.request;
    RequestOutcome outcome;
    if (post(program, frame) != PostOutcome::Sent) return outcome;
    outcome.handedOver = true;
    awaited_[id] = Awaited{program, false, std::nullopt};
    const auto deadline = Clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    for (;;) {
        deliverIncoming();
        Awaited& awaited = awaited_[id];
        if (awaited.reply || awaited.lost) {
            outcome.reply = std::move(awaited.reply);
            break;
        }
        auto now = Clock::now();
        if (now >= deadline) {
            unresponsive_.insert(program);
            break;
        }
        std::unique_lock<std::mutex> lock(lock_);
        arrived_.wait_until(lock, deadline, [this] { return !inbox_.empty(); });
    }
    awaited_.erase(id);
    return outcome;
}

void Bus::reply(pid_t program, std::uint32_t request, std::int32_t value, ReplyStatus status) {
    Frame frame;
    frame.kind = FrameKind::Reply;
    frame.request = request;
    frame.value = value;
    frame.status = status;
    post(program, frame);
}

std::vector<pid_t> Bus::programs() const { return listedPrograms(folder_, self_); }

void Bus::deliverIncoming() {
    // What arrives after this look wakes the loop, which looks again on its next turn.
    if (!inboxFilled_.load(std::memory_order_acquire)) return;
    for (;;) {
        Arrival arrival;
        bool resumeReading = false;
        {
            std::lock_guard<std::mutex> lock(lock_);
            if (inbox_.empty()) {
                inboxFilled_.store(false, std::memory_order_relaxed);
                return;
            }
            arrival = std::move(inbox_.front());
            inbox_.pop_front();
            if (readingHeld_ && inbox_.size() < kInboxLimit / 2) {
                readingHeld_ = false;
                resumeReading = true;
            }
        }
        if (resumeReading) wakeReader();
        lastTraffic_ = Clock::now();
        lingering_ = true;
        if (!arrival.frame) {
            programLost(arrival.program);
            continue;
        }
        unresponsive_.erase(arrival.program);
        const Frame& frame = *arrival.frame;
        if (frame.kind == FrameKind::Reply) {
            // A reply that comes after its request was given up is dropped.
            auto it = awaited_.find(frame.request);
            if (it != awaited_.end() && it->second.program == arrival.program)
                it->second.reply = frame;
            continue;
        }
        handleArrival(*this, arrival.program, frame);
    }
}

void Bus::waitForArrival(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(lock_);
    arrived_.wait_for(lock, limit, [this] { return !inbox_.empty(); });
}

bool Bus::conversing() const {
    if (!awaited_.empty()) return true;
    // A program that never spoke, or went quiet, is not asked the time on every idle turn.
    if (!lingering_) return false;
    if (Clock::now() - lastTraffic_ < std::chrono::milliseconds(kConversationLingerMs)) return true;
    lingering_ = false;
    return false;
}

bool Bus::connectedTo(pid_t program) {
    std::lock_guard<std::mutex> lock(lock_);
    return connections_.count(program) != 0;
}

}  // namespace bus
