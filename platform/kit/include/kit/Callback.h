// A bound pair (target object, member operation): what a push button calls when it is clicked
// and what a timer calls when it fires. The operation may take the command id of the button
// that was clicked (0 for a timer) or nothing, and may return an int or nothing; its result
// goes back to whoever invoked the callback.
//
// A callback whose target has been destroyed calls nothing and returns 0. Invoking a callback
// is safe even when the operation destroys the object that holds the callback (a timer released
// by its own callback, a list destroyed by a click on one of its buttons): the call runs on a
// copy.
#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "kit/Object.h"

namespace kit {

class Callback {
public:
    Callback() = default;

    template <std::derived_from<Object> T>
    Callback(T& target, int (T::*operation)())
        : target_(target.lifeToken()),
          call_([&target, operation](int) { return (target.*operation)(); }) {}

    template <std::derived_from<Object> T>
    Callback(T& target, void (T::*operation)())
        : target_(target.lifeToken()), call_([&target, operation](int) {
              (target.*operation)();
              return 0;
          }) {}

    template <std::derived_from<Object> T>
    Callback(T& target, int (T::*operation)(int id))
        : target_(target.lifeToken()),
          call_([&target, operation](int id) { return (target.*operation)(id); }) {}

    explicit operator bool() const { return static_cast<bool>(call_); }

    // Calls the operation with `id`; 0 when nothing is bound or the target has gone.
    int operator()(int id = 0) const {
        if (!call_ || target_.expired()) return 0;
        auto call = call_;
        return call(id);
    }

private:
    std::weak_ptr<void> target_;
    std::function<int(int)> call_;
};

}  // namespace kit
