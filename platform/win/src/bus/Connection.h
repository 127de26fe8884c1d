// One Unix-domain stream socket to another program of this user.
//
// The program's thread writes whole frames; the bus reader is the only one that reads. A
// connection is shut (both ways) when a write cannot finish in time or the reader finds the
// stream broken; the reader then reports the peer's loss once. The socket is closed when the
// last holder lets go, so its number is never reused while someone may still write to it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bus/Frame.h"

namespace bus {

constexpr int kWriteTimeoutMs = 5000;

class Connection {
public:
    Connection(int fd, pid_t peer) : fd_(fd), peer_(peer) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd() const { return fd_; }
    pid_t peer() const { return peer_; }

    // Writes all of `bytes`, waiting at most kWriteTimeoutMs for room; on failure the
    // connection is shut and false returned.
    bool write(const std::vector<std::uint8_t>& bytes);
    void shut();
    bool isShut() const { return shut_; }

    FrameDecoder& decoder() { return decoder_; }  // the reader's

private:
    int fd_;
    pid_t peer_;
    std::mutex writeLock_;
    std::atomic<bool> shut_{false};
    FrameDecoder decoder_;
};

// The user id and process id of the program at the other end; false when the system will not
// tell.
bool peerCredentials(int fd, uid_t& uid, pid_t& pid);

// A non-blocking listening socket at `path` (an old socket of that name is replaced), readable
// only by this user. -1 with `error` set on failure.
int listenAt(const std::string& path, std::string& error);

enum class ConnectOutcome {
    Connected,
    Gone,         // nothing listens there: a program that has ended
    Unreachable,  // it exists but does not take the connection now (or it is not ours)
};

// Connects to the program `expected` listening at `path` and checks that it runs as this
// user under that process id.
ConnectOutcome connectTo(const std::string& path, pid_t expected, std::shared_ptr<Connection>& out);

}  // namespace bus
