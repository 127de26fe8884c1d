// A list to pick one entry from, drawn by itself: a child window of class "HelpPickList" for
// the Search and History boxes (the platform has no list box). Each row shows its text and,
// where there is room, a quieter note at the right.
//
// The selected row is highlighted; Up, Down, Page Up, Page Down, Home and End move it, a click
// selects, a double click picks. The rows scroll with a ScrollBar of their own and the wheel,
// and the selected row is kept in view. The parent hears WM_COMMAND with the list's id and
// kSelectionChanged or kPicked in the high word of lParam. With no rows the list shows its
// empty text instead.
#pragma once

#include <string>
#include <vector>

#include "win/user.h"

namespace help {

struct PickItem {
    std::string text;
    std::string note;
};

class PickList {
public:
    static constexpr const char* kClassName = "HelpPickList";
    static constexpr WORD kSelectionChanged = 1;
    static constexpr WORD kPicked = 2;

    static bool registerClass(HINSTANCE instance);
    static PickList* of(HWND hwnd);

    explicit PickList(HWND hwnd) : hwnd_(hwnd) {}
    ~PickList();
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // New rows, the first selected.
    void setItems(std::vector<PickItem> items);
    void setEmptyText(std::string text);
    int selected() const { return selected_; }
    void select(int row);
    const std::vector<PickItem>& items() const { return items_; }

private:
    void onCreate();
    void onPaint();
    void onKey(WPARAM key);
    void onScroll(WORD code, int position);
    void onClick(POINT at, bool twice);
    void scrollTo(int top);
    void keepInView(int row);
    void updateBar();
    void notify(WORD code);
    int rowHeight() const { return rowHeight_; }
    int visibleRows() const;
    RECT rowRect(int row) const;

    HWND hwnd_;
    HWND bar_ = 0;
    HFONT font_ = 0;
    int rowHeight_ = 18;
    std::vector<PickItem> items_;
    std::string emptyText_;
    int selected_ = -1;
    int top_ = 0;  // the first row in view
};

}  // namespace help
