#include "backend/sdl/SdlInput.h"

#include "backend/sdl/Cp1252.h"
#include "backend/sdl/DisplayScale.h"
#include "backend/sdl/KeyMap.h"

namespace win::sdl {

namespace {

constexpr int kWheelNotch = 120;

MouseButton buttonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return MouseButton::None;
    }
}

void setPosition(InputEvent& out, int x, int y, int scale) {
    out.x = unscale(x, scale);
    out.y = unscale(y, scale);
}

bool fromButton(const SDL_MouseButtonEvent& button, int scale, InputEvent& out) {
    out.button = buttonFromSdl(button.button);
    if (out.button == MouseButton::None) return false;
    out.kind = button.type == SDL_MOUSEBUTTONDOWN ? InputKind::ButtonDown : InputKind::ButtonUp;
    setPosition(out, button.x, button.y, scale);
    // SDL counts on (3 for a third quick press); the classic sequence is down, double click,
    // down, double click.
    out.clicks = button.clicks % 2 == 0 ? 2 : 1;
    return true;
}

bool fromWheel(const SDL_MouseWheelEvent& wheel, int scale, InputEvent& out) {
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (notches == 0) return false;
    out.kind = InputKind::Wheel;
    out.wheelDelta = notches * kWheelNotch;
    setPosition(out, wheel.mouseX, wheel.mouseY, scale);
    return true;
}

bool fromKey(const SDL_KeyboardEvent& key, InputEvent& out) {
    out.virtualKey = virtualKeyFromKeycode(key.keysym.sym);
    if (out.virtualKey == 0) return false;
    out.kind = key.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
    out.modifiers = modifiersFromKeymod(key.keysym.mod);
    return true;
}

}  // namespace

bool inputFromEvent(const SDL_Event& event, int scale, Uint16 keymod, InputEvent& out) {
    out = InputEvent{};
    switch (event.type) {
        case SDL_MOUSEMOTION:
            out.kind = InputKind::MouseMove;
            out.modifiers = modifiersFromKeymod(keymod);
            setPosition(out, event.motion.x, event.motion.y, scale);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.modifiers = modifiersFromKeymod(keymod);
            return fromButton(event.button, scale, out);
        case SDL_MOUSEWHEEL:
            out.modifiers = modifiersFromKeymod(keymod);
            return fromWheel(event.wheel, scale, out);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return fromKey(event.key, out);
        case SDL_TEXTINPUT:
            out.kind = InputKind::Text;
            out.text = cp1252FromUtf8(event.text.text);
            return !out.text.empty();
        default: return false;
    }
}

Uint32 windowIdOfEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_MOUSEWHEEL: return event.wheel.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_TEXTINPUT: return event.text.windowID;
        default: return 0;
    }
}

}  // namespace win::sdl
