// A fresh window system on the headless backend, and an application object, for each kit
// test; loops that stop themselves with a watchdog; pictures made up on the spot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/Application.h"
#include "win/windows.h"
#include "wm/WmTestSupport.h"

namespace kittest {

// A 24-bit BMP file of width x height whose pixel (x, y) is colour(x, y).
std::vector<unsigned char> makeBmp(int width, int height,
                                   const std::function<COLORREF(int, int)>& colour);

class KitTest : public wmtest::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers `table` (which must outlive the test) and makes the application's instance name it.
    void useResources(const ResourceTable& table);
    // A click on the middle of `control`, and a key pressed and released, as the user gives them.
    void clickOn(HWND control);
    void key(WPARAM virtualKey);
    // The colour of a pixel of a top-level window's client area, as the display shows it.
    COLORREF screenPixel(HWND topLevel, int x, int y) const;

    std::unique_ptr<kit::Application> app;
};

}  // namespace kittest
