// A fresh window system on the headless backend and an application object for each shell
// test, input as the display would send it, and pixels as the display would show them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "kit/Application.h"
#include "win/windows.h"
#include "wm/WmTestSupport.h"

namespace shelltest {

class ShellTest : public wmtest::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application on `instance`: the quiz's own resources unless a test brings its own.
    void startApplication(HINSTANCE instance);

    // The application's keyboard interface gets its keys first, as in the program's loop.
    bool preTranslate(MSG& msg) override { return kit::Application::translateKey(msg); }

    // Input to `topLevel`, at its client coordinates.
    void moveMouse(HWND topLevel, int x, int y);
    void click(HWND topLevel, int x, int y, win::MouseButton button = win::MouseButton::Left);
    // A key pressed and released while `topLevel` is active (modifiers: win::kModShift ...).
    void key(HWND topLevel, WPARAM virtualKey, unsigned modifiers = 0);
    // A click on the middle of `control`, wherever it is.
    void clickOn(HWND control);

    COLORREF screenPixel(HWND topLevel, int x, int y) const;
    // A pixel of `window`'s client area, as the display shows it.
    COLORREF pixelOf(HWND window, int x, int y) const;

    std::unique_ptr<kit::Application> app;

private:
    // `e` queued as `down` then as `up`, and the queue pumped.
    void queuePair(win::InputEvent e, win::InputKind down, win::InputKind up);
};

}  // namespace shelltest
