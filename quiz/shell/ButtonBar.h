// The raised light-grey strip at the bottom of the main window that holds the status field and
// the command buttons' cells, left to right in creation order. It places its cells by shares of
// its own width, and does so again every time it paints, so the cells follow the window's width.
//
// A cell of p percent in a bar W pixels wide and H high spans q = (W - 8) * p / 100 pixels
// (the product taken unsigned; it is above 32767 at ordinary widths), is q - 2 wide and H - 6
// high, and stands 3 pixels from the top; the first starts at x = 4 and each next one q + 2
// further on. The bar has no border: its window and client rectangles are the same size.
#pragma once

#include <cstdint>

#include "kit/Pane.h"

class StatusField;

class ButtonBar : public kit::Pane {
public:
    // Docked at the bottom of `parent`, `height` pixels high and as wide as its client area.
    ButtonBar(kit::Window& parent, std::int16_t height);

    // Shows the cell and places every cell; returns the cell.
    StatusField& addCell(StatusField& cell);
    void layoutCells();

    int paint() override;

    static std::int16_t cellSpan(std::int16_t barWidth, std::int16_t percent);
    // The size of a cell of `percent` in a bar of the given size.
    static SIZE cellSize(std::int16_t barWidth, std::int16_t barHeight, std::int16_t percent);

    std::int16_t nextLeft() const { return nextLeft_; }

private:
    std::int16_t nextLeft_;
};
