// The demonstration's windows: a frame holding a bevelled status pane, whose timer counts the
// seconds, and a box that changes colour and counts each click on it.
//
// Layout, in the frame's client area (632 x 452 for the 640 x 480 frame):
//   status pane  (16, 16)-(616, 112)   raised light-grey bevel, title, seconds, a blinking lamp
//   click box    (16, 128)-(312, 288)  "Clicks: N" on a colour that changes with every click
// The end-to-end tests look at these places; keep them in step.
#pragma once

#include "win/windows.h"

namespace demo {

constexpr char kFrameClass[] = "DemoFrame";
constexpr char kStatusPaneClass[] = "DemoStatusPane";
constexpr char kClickBoxClass[] = "DemoClickBox";

constexpr RECT kStatusPaneRect = {16, 16, 616, 112};
constexpr RECT kClickBoxRect = {16, 128, 312, 288};

// Within the status pane.
constexpr RECT kLampRect = {544, 28, 576, 60};
constexpr UINT kSecondTimer = 1;

// The click box's colours, one after another with each click.
constexpr COLORREF kClickColours[] = {RGB(0, 0, 128), RGB(128, 0, 0), RGB(0, 128, 0)};

BOOL registerClasses(HINSTANCE instance);

LRESULT frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT statusPaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT clickBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A raised bevel around `rect`: white above and to the left, dark grey below and to the right.
void drawRaisedBevel(HDC hdc, const RECT& rect, int thickness);

}  // namespace demo
