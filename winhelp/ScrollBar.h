// A vertical scroll bar that draws itself: a child window of class "HelpScrollBar" that tells
// its parent what the user does with WM_VSCROLL, as the classic scroll bar control did:
// wParam is the ScrollCode, the low word of lParam the position for kThumbTrack and
// kThumbPosition, the high word the bar itself. The low word holds positions up to 0xFFFF
// only; trackPosition() gives the position in full. An arrow or the track held down repeats
// (after kFirstRepeatMs, then every kRepeatMs), the track only until the thumb reaches the
// pointer. The parent answers by moving its content and telling the bar (setPosition).
#pragma once

#include "ScrollBarModel.h"
#include "win/user.h"

namespace help {

enum ScrollCode : WORD {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7,
    kEndScroll = 8,
};

class ScrollBar {
public:
    static constexpr const char* kClassName = "HelpScrollBar";
    static constexpr int kWidth = 16;
    static constexpr UINT kFirstRepeatMs = 350;
    static constexpr UINT kRepeatMs = 50;

    static bool registerClass(HINSTANCE instance);
    static ScrollBar* of(HWND hwnd);

    explicit ScrollBar(HWND hwnd) : hwnd_(hwnd) {}
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // Both repaint what of the bar changed.
    void setRange(int content, int page);
    void setPosition(int position);
    const ScrollBarModel& model() const { return model_; }
    // The position of the kThumbTrack or kThumbPosition being told, however large.
    int trackPosition() const { return trackPosition_; }

private:
    using Part = ScrollBarModel::Part;

    void onPaint();
    void paintArrow(HDC hdc, const RECT& box, bool up, bool pressed);
    void onPress(int y);
    void onDrag(int y);
    void onRelease();
    void onRepeat();
    void act(Part part);
    void tell(WORD code, int position = 0);
    void invalidateIfMoved(int oldTop, int oldBottom, bool oldActive);
    RECT partRect(Part part) const;

    HWND hwnd_;
    ScrollBarModel model_;
    Part pressed_ = Part::None;
    int pointerY_ = 0;
    int grabOffset_ = 0;
    bool repeating_ = false;
    int trackPosition_ = 0;
};

}  // namespace help
