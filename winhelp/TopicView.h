// The topic on show: a child window of class "HelpTopic" with the topic's title in a band
// that stays put (as much of it as fits in half the window), and below it the text, wrapped
// to the window's width, that scrolls.
//
//   input                          does
//   scroll bar, wheel              scrolls (a wheel notch is kWheelLines lines)
//   Up, Down                       a line
//   Page Up, Page Down             a page less a line
//   Home, End                      the start, the end
//   Tab, Shift+Tab                 the next or previous jump (from the first one in view),
//                                  scrolled into view
//   Enter                          follows the selected jump
//   Backspace                      asks for Back
//   a click on a jump              follows it; the pointer is a hand over jumps
//
// Jumps are green and underlined, emphasis italic, strong text bold. A change of the
// selected jump repaints that jump's boxes only; scrolling repaints the text, not the band.
// The scroll bar shows only while the text is longer than the window.
#pragma once

#include <cstdint>
#include <functional>

#include "HelpFile.h"
#include "TopicLayout.h"
#include "ViewerFonts.h"
#include "win/user.h"

namespace help {

class TopicView {
public:
    static constexpr const char* kClassName = "HelpTopic";
    static constexpr int kWheelLines = 3;
    static constexpr int kScrollBarId = 1;

    static bool registerClass(HINSTANCE instance);
    static TopicView* of(HWND hwnd);

    explicit TopicView(HWND hwnd) : hwnd_(hwnd) {}
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // Shows `topic` from its start (null: nothing). The fonts must outlive the view.
    void show(const Topic* topic, ViewerFonts& fonts);

    std::function<void(std::uint32_t context)> jumpChosen;
    std::function<void()> backAsked;

    // What the view shows, for tests and the keyboard.
    int scrollPosition() const { return scroll_; }
    int maxScroll() const;
    int selectedJump() const { return selected_; }
    const TopicLayout& layout() const { return body_; }
    RECT textArea() const;

private:
    void relayout();
    void onPaint();
    void paintRuns(HDC hdc, const TopicLayout& layout, int dx, int dy, const RECT& within);
    void onKey(WPARAM key);
    void onScroll(WORD code, int position);
    void onClick(POINT at, bool down);
    bool onSetCursor();
    void scrollTo(int position);
    void select(int jump);
    void selectNext(bool previous);
    void invalidateJump(int jump);
    int jumpAt(POINT at) const;
    int lineStep() const;
    int pageStep() const;
    RECT textRectOf(const Box& box) const;
    // How much of the title the band shows: its first line, and as many more as fit in half
    // of the view, so that a title too long for the window leaves room for the text.
    int titleShown(int viewHeight) const;

    HWND hwnd_;
    HWND bar_ = 0;
    ViewerFonts* fonts_ = nullptr;
    const Topic* topic_ = nullptr;
    TopicLayout title_;
    TopicLayout body_;
    int titleBand_ = 0;
    bool barShown_ = false;
    int scroll_ = 0;
    int selected_ = -1;
    int pressed_ = -1;
};

}  // namespace help
