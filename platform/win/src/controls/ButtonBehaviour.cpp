#include "controls/ButtonBehaviour.h"

namespace controls {

namespace {

struct Transition {
    ButtonPhase from;
    ButtonEvent event;
    ButtonPhase to;
    bool capture;
    bool release;
    bool click;
};

using P = ButtonPhase;
using E = ButtonEvent;

// The table in ButtonBehaviour.h, row for row.
constexpr Transition kTransitions[] = {
    {P::Idle, E::MouseDown, P::MouseInside, true, false, false},
    {P::MouseInside, E::MouseMoveOutside, P::MouseOutside, false, false, false},
    {P::MouseOutside, E::MouseMoveInside, P::MouseInside, false, false, false},
    {P::MouseInside, E::MouseUpInside, P::Idle, false, true, true},
    {P::MouseInside, E::MouseUpOutside, P::Idle, false, true, false},
    {P::MouseOutside, E::MouseUpInside, P::Idle, false, true, true},
    {P::MouseOutside, E::MouseUpOutside, P::Idle, false, true, false},
    {P::Idle, E::SpaceDown, P::SpaceHeld, false, false, false},
    {P::SpaceHeld, E::SpaceUp, P::Idle, false, false, true},
    {P::MouseInside, E::Cancel, P::Idle, false, true, false},
    {P::MouseOutside, E::Cancel, P::Idle, false, true, false},
    {P::SpaceHeld, E::Cancel, P::Idle, false, false, false},
};

}  // namespace

ButtonActions ButtonBehaviour::handle(ButtonEvent event) {
    for (const Transition& t : kTransitions) {
        if (t.from != phase_ || t.event != event) continue;
        bool wasPressed = looksPressed();
        phase_ = t.to;
        return ButtonActions{t.capture, t.release, t.click, wasPressed != looksPressed()};
    }
    return ButtonActions{};
}

}  // namespace controls
