// The map of the United States (bitmap 1002, 645 x 430), shown unscaled from the top-left
// corner of the content pane, which it always fills; its client coordinates are the picture's
// pixel coordinates. The picture lives in a memory surface that the regions recolour and read;
// every highlight or blink is a change of that surface followed by a repaint of the changed
// rectangle. Mouse movements go to the question set; presses, with either button, to the
// active area question if there is one. The pane never paints a background of its own.
#pragma once

#include <cstdint>
#include <span>

#include "kit/Bitmap.h"
#include "kit/MemorySurface.h"
#include "kit/Pane.h"
#include "shell/MapAnswerTarget.h"
#include "shell/MapHoverTarget.h"

class MapPane : public kit::Pane {
public:
    MapPane(kit::Window& parent, MapHoverTarget& questionSet);
    ~MapPane() override;

    void setActiveQuestion(MapAnswerTarget* question) { activeQuestion_ = question; }
    MapAnswerTarget* activeQuestion() const { return activeQuestion_; }

    COLORREF pixelAt(std::int16_t x, std::int16_t y) const { return mapSurface_.pixelAt(x, y); }
    SIZE pictureSize() const { return mapPicture_.size(); }
    // A solid pen one pixel wide, pushed onto the picture until releaseMapPen.
    void selectMapPen(COLORREF colour);
    // A line on the picture with the pen of selectMapPen, leaving out (x2, y2).
    void drawMapLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    // drawMapLine from ends[2i] to ends[2i + 1] for every i, in one call.
    void drawMapLines(std::span<const POINT> ends);
    void releaseMapPen();

    int size(const kit::SizeEvent& event) override;
    int mouseMove(const kit::MouseEvent& event) override;
    int mouseButtonDown(const kit::MouseEvent& event) override;
    int mouseLeave() override;
    int paint() override;

    // The paint's copy: the `update` rectangle of the picture, grown by two pixels to the right
    // and below, to the same place of `target`.
    void copyPicture(kit::DrawingSurface& target, const RECT& update) const;

private:
    MapAnswerTarget* activeQuestion_;
    kit::MemorySurface mapSurface_;
    kit::Bitmap mapPicture_;
    MapHoverTarget& questionSet_;
};
