// Input that comes from something other than the user at a display: a script.
//
// A backend that can take such input drives an InputSource from its own waiting: `step` when
// the program waits for input, `idle` each time the program finds its queue empty. The source
// hands its input back through the backend's InputTarget, as if the user had given it. The
// headless backend drives one today; any backend may, since neither side knows the other's
// insides.
#pragma once

#include <cstdint>

namespace win {

struct InputEvent;

// What a source acts on: the backend that drives it.
class InputTarget {
public:
    // Queues input for the program, to be returned by the backend's next pollEvent.
    virtual void queueEvent(const InputEvent& event) = 0;
    // Lets `ms` of time pass, as a script's `wait` does (the headless clock moves on).
    virtual void advanceClock(std::uint64_t ms) = 0;

protected:
    ~InputTarget() = default;
};

class InputSource {
public:
    virtual ~InputSource() = default;

    // The program waits for input; `timeoutMs` is the time to its next timer (-1: none). The
    // source queues input, lets time pass, or both; it returns without doing either only once
    // it is finished or when `timeoutMs` is 0.
    virtual void step(int timeoutMs) = 0;
    // The program found its queue empty; the backend has moved its clock on 1 ms.
    virtual void idle() = 0;
    // True once the source has nothing more to give: the program is then asked to end.
    virtual bool finished() const = 0;
};

}  // namespace win
