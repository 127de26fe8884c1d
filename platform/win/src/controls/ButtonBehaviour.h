// How a button answers the mouse and the space bar, apart from how it looks.
//
//   phase          event              next           capture  release  click
//   Idle           MouseDown          MouseInside    yes
//   MouseInside    MouseMoveOutside   MouseOutside
//   MouseOutside   MouseMoveInside    MouseInside
//   MouseInside    MouseUpInside      Idle                    yes      yes
//   MouseInside    MouseUpOutside     Idle                    yes
//   MouseOutside   MouseUpInside      Idle                    yes      yes
//   MouseOutside   MouseUpOutside     Idle                    yes
//   Idle           SpaceDown          SpaceHeld
//   SpaceHeld      SpaceUp            Idle                             yes
//   MouseInside    Cancel             Idle                    yes
//   MouseOutside   Cancel             Idle                    yes
//   SpaceHeld      Cancel             Idle
//
// Any other pair changes nothing (a second press while one is held, a release without a
// press). Cancel is the focus going elsewhere or the button being disabled. The button looks
// pressed in MouseInside and SpaceHeld only.
#pragma once

namespace controls {

enum class ButtonPhase { Idle, MouseInside, MouseOutside, SpaceHeld };

enum class ButtonEvent {
    MouseDown,
    MouseMoveInside,
    MouseMoveOutside,
    MouseUpInside,
    MouseUpOutside,
    SpaceDown,
    SpaceUp,
    Cancel,
};

struct ButtonActions {
    bool capture = false;
    bool release = false;
    bool click = false;
    bool redraw = false;  // the pressed look changed
};

class ButtonBehaviour {
public:
    ButtonActions handle(ButtonEvent event);
    ButtonPhase phase() const { return phase_; }
    bool looksPressed() const {
        return phase_ == ButtonPhase::MouseInside || phase_ == ButtonPhase::SpaceHeld;
    }

private:
    ButtonPhase phase_ = ButtonPhase::Idle;
};

}  // namespace controls
