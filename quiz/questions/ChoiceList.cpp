#include "questions/ChoiceList.h"

#include <algorithm>
#include <cstdint>

#include "shell/Colours.h"

ChoiceList::ChoiceList(kit::Window& parent, const kit::Layout& placement, SIZE size,
                       kit::Callback onChoose)
    : kit::Pane(parent),
      entryWidth_(static_cast<std::int16_t>(size.cx - 4 * margin_)),
      onChoose_(std::move(onChoose)) {
    move(0, 0, size.cx, size.cy);
    setLayout(placement);
}

kit::PushButton& ChoiceList::addEntry(const std::string& text, int id) {
    // Window coordinates are 16-bit: entries so far down that their place would not fit all
    // lie at the last place that does, out of sight below the list like every entry after
    // the sixth, instead of wrapping round into it.
    const int lastTop = INT16_MAX - 2 * rowHeight_;
    int top = std::min(margin_ + rowHeight_ / 2 + entries_.count() * rowHeight_, lastTop);
    entries_.append(text);
    auto& button = makeChild<kit::PushButton>(
        text, id, kit::Layout::fixed(2 * margin_, top, entryWidth_, rowHeight_ - 10), onChoose_);
    button.show();
    return button;
}

int ChoiceList::paint() {
    kit::WindowSurface& s = surface();
    RECT client = s.clientRect();
    int l = client.left;
    int t = client.top;
    int r = client.right;
    int b = client.bottom;
    int m = margin_;

    s.pushPen(kit::Pen(colour::black));
    s.pushBrush(kit::Brush::stock(LTGRAY_BRUSH));
    s.rectangle(client);
    s.popBrush();
    s.popPen();

    s.pushPen(kit::Pen(colour::white));
    for (int i = 1; i <= m - 2; ++i) {
        int d = i + 1;
        s.line(l + d, t + i, r - d, t + i);
        s.line(l + i, t + i, l + i, b - i);
    }
    s.popPen();

    s.pushPen(kit::Pen(colour::grey));
    for (int i = 1; i <= m - 2; ++i) {
        int d = i + 1;
        s.line(l + d, b - d, r - d, b - d);
        s.line(r - d, t + i, r - d, b - i);
    }
    s.popPen();

    s.pushPen(kit::Pen(colour::white));
    s.line(l, t, l + m, t + m);
    s.popPen();
    s.pushPen(kit::Pen(colour::black));
    s.line(r, b, r - m, b - m);
    s.popPen();
    return 1;
}

std::vector<kit::PushButton*> ChoiceList::entryButtons() const {
    std::vector<kit::PushButton*> buttons;
    for (kit::Window* child : children()) {
        if (auto* button = dynamic_cast<kit::PushButton*>(child)) buttons.push_back(button);
    }
    return buttons;
}

void ChoiceList::focusEntry(std::size_t place) {
    std::vector<kit::PushButton*> buttons = entryButtons();
    if (place < buttons.size()) SetFocus(buttons[place]->handle());
}

bool ChoiceList::keyDown(WPARAM key) {
    std::vector<kit::PushButton*> buttons = entryButtons();
    std::size_t count = buttons.size();
    std::size_t focused = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (buttons[i]->handle() == GetFocus()) focused = i;
    }
    bool shift = GetKeyState(VK_SHIFT) < 0;
    std::size_t place = count;
    if (key >= '1' && key <= '5') place = key - '1';
    if (place < count) {
        buttons[place]->click();
        return true;
    }
    switch (key) {
        case VK_DOWN:
        case VK_UP:
        case VK_TAB: {
            if (count == 0) return true;
            bool back = key == VK_UP || (key == VK_TAB && shift);
            std::size_t from = focused == count ? (back ? 0 : count - 1) : focused;
            focusEntry(back ? (from + count - 1) % count : (from + 1) % count);
            return true;
        }
        case VK_RETURN:
            if (focused < count) buttons[focused]->click();
            return true;
        default: return false;
    }
}
