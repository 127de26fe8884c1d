#include "shell/ButtonBar.h"

#include "kit/Layout.h"
#include "shell/Bevel.h"
#include "shell/Colours.h"
#include "shell/StatusField.h"

ButtonBar::ButtonBar(kit::Window& parent, std::int16_t height)
    : kit::Pane(parent, kit::Layout::dockBottom(height)), nextLeft_(4) {}

std::int16_t ButtonBar::cellSpan(std::int16_t barWidth, std::int16_t percent) {
    if (barWidth <= 8) return 0;  // a window dragged narrower than the margins
    auto product = static_cast<std::uint32_t>(static_cast<std::uint16_t>(barWidth - 8)) *
                   static_cast<std::uint16_t>(percent);
    return static_cast<std::int16_t>(product / 100);
}

SIZE ButtonBar::cellSize(std::int16_t barWidth, std::int16_t barHeight, std::int16_t percent) {
    return SIZE{static_cast<std::int16_t>(cellSpan(barWidth, percent) - 2),
                static_cast<std::int16_t>(barHeight - 6)};
}

StatusField& ButtonBar::addCell(StatusField& cell) {
    cell.show();
    layoutCells();
    return cell;
}

void ButtonBar::layoutCells() {
    nextLeft_ = 4;
    RECT bar = windowRect();
    auto width = static_cast<std::int16_t>(bar.right - bar.left);
    auto height = static_cast<std::int16_t>(bar.bottom - bar.top);
    for (kit::Window* child : children()) {
        auto* cell = dynamic_cast<StatusField*>(child);
        if (!cell) continue;
        SIZE size = cellSize(width, height, cell->widthPercent());
        cell->move(nextLeft_, 3, size.cx, size.cy);
        nextLeft_ =
            static_cast<std::int16_t>(nextLeft_ + cellSpan(width, cell->widthPercent()) + 2);
    }
}

int ButtonBar::paint() {
    layoutCells();
    paintBevelled(surface(), surface().clientRect(), colour::lightGrey, Bevel::Raised);
    return 1;
}
