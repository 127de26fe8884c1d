// A program's main window, of class "AppFrameCL": a top-level window made at a screen rectangle
// with a style and a caption, laying out its children by their rules. When it is destroyed, by
// the user closing it or by its owner deleting it, the event loop is asked to end with code 0.
#pragma once

#include <string>

#include "kit/Window.h"

namespace kit {

class FrameWindow : public Window {
public:
    FrameWindow(RECT screenRect, DWORD style, const std::string& caption);
    ~FrameWindow() override;

    // Gives the frame's window class the program's icon resource `iconId`.
    void setIcon(int iconId);

protected:
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace kit
