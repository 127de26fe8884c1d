// Program Manager's main window, class "PROGMAN", titled "Program Manager": every group as a
// frame with its items' icons and titles, the current group's caption highlighted. A click
// selects an item, a double click or Enter starts it in its directory; the cursor keys move
// between the items of a group, Tab to the next group; the wheel, Page Up and Page Down scroll.
// DDE messages go to the DdeServer.
#pragma once

#include <string>

#include "DdeServer.h"
#include "GroupLayout.h"
#include "ItemIcons.h"
#include "ProgramManager.h"
#include "win/windows.h"

namespace progman {

class MainWindow {
public:
    static constexpr const char* kClassName = "PROGMAN";
    static constexpr const char* kTitle = "Program Manager";

    MainWindow(HINSTANCE instance, ProgramManager& manager);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    static bool registerClass(HINSTANCE instance);
    // Creates the window (hidden); false when it cannot be made.
    bool create();
    HWND handle() const { return hwnd_; }

private:
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    void onPaint();
    void paintGroup(HDC hdc, int group);
    void onClick(POINT point, bool twice);
    void onKey(WPARAM key);
    void scrollBy(int pixels);
    void select(ItemRef item);
    void keepVisible(ItemRef item);
    void start(ItemRef item);
    void relayout();

    HINSTANCE instance_;
    ProgramManager& manager_;
    DdeServer server_;
    GroupLayout layout_;
    ItemIcons icons_;
    HWND hwnd_ = 0;
    HFONT font_ = 0;
    HFONT boldFont_ = 0;
    ItemRef selected_;
    int scroll_ = 0;
};

}  // namespace progman
