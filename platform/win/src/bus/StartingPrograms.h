// Programs this program started that have not yet reached their message loop.
//
// A program started with WinExec runs on its own at once, so a broadcast right after the start
// (the DDE client's second INITIATE) could come before the new program has a window. A program
// of the platform says "starting" to the program that started it as soon as its bus is up and
// "ready" when its queue first runs empty; a sent broadcast first waits, for at most
// kStartWaitMs, until every child started less than kStartWaitMs ago is ready, has ended, or
// has not said "starting" within kAnnounceWaitMs (then it is no program of the platform).
#pragma once

#include <sys/types.h>

#include <map>

namespace bus {

class Bus;

constexpr int kStartWaitMs = 5000;
constexpr int kAnnounceWaitMs = 1000;

class StartingPrograms {
public:
    void starting(pid_t program) { states_[program] = State::Starting; }
    void ready(pid_t program) { states_[program] = State::Ready; }
    void gone(pid_t program) { states_.erase(program); }

    void awaitChildren(Bus& bus);

private:
    enum class State { Starting, Ready };
    bool mustWaitFor(pid_t child, double ageMs) const;

    std::map<pid_t, State> states_;
};

StartingPrograms& startingPrograms();

}  // namespace bus
