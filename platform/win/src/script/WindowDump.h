// What scripted runs see of the screen: the window tree with its texts, and screenshots.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win {

// Every top-level window and its children, one a line, indented two blanks a level:
//   CLASS id=ID text="TEXT" rect=L,T,R,B visible=0|1 enabled=0|1 checked=0|1 focused=0|1
//   painted=["TEXT", ...]
std::string dumpWindows();

// The texts that visible windows show: their window texts (without '&') and the painted
// texts that can still be seen.
std::vector<std::string> visibleTexts();

// The visible, enabled window whose text without '&' is `text`, searched below `top`.
HWND findControlByText(HWND top, const std::string& text);

// PNG of a top-level window's client area, or of the whole virtual screen.
bool shootWindow(HWND top, const std::string& path, std::string& error);
bool shootScreen(const std::string& path, std::string& error);

std::string quoted(const std::string& text);

}  // namespace win
