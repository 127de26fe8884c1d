#include "shell/MapPane.h"

#include <vector>

#include "TerlixResources.h"
#include "geodata/Region.h"
#include "kit/Application.h"

MapPane::MapPane(kit::Window& parent, MapHoverTarget& questionSet)
    : kit::Pane(parent, kit::Layout::fill()),
      activeQuestion_(nullptr),
      mapPicture_(kit::Application::current().instance(), resources::kMapPicture),
      questionSet_(questionSet) {
    mapSurface_.select(mapPicture_);
}

MapPane::~MapPane() { mapSurface_.deselect(); }

void MapPane::selectMapPen(COLORREF colour) { mapSurface_.pushPen(kit::Pen(colour)); }

void MapPane::drawMapLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    mapSurface_.line(x1, y1, x2, y2);
}

void MapPane::drawMapLines(std::span<const POINT> ends) { mapSurface_.lines(ends); }

void MapPane::releaseMapPen() { mapSurface_.popPen(); }

int MapPane::size(const kit::SizeEvent&) { return 0; }

int MapPane::mouseMove(const kit::MouseEvent& event) {
    questionSet_.hover(event);
    return 0;
}

int MapPane::mouseLeave() {
    questionSet_.mouseLeft();
    return 0;
}

// The left and the right button answer; the middle one is pressed for nothing.
int MapPane::mouseButtonDown(const kit::MouseEvent& event) {
    bool answers = event.button == kit::MouseEvent::Button::Left ||
                   event.button == kit::MouseEvent::Button::Right;
    if (answers && activeQuestion_) activeQuestion_->answerAt(event.x, event.y);
    return 1;
}

int MapPane::paint() {
    copyPicture(surface(), surface().updateRect());
    return 1;
}

void MapPane::copyPicture(kit::DrawingSurface& target, const RECT& update) const {
    SIZE size{static_cast<std::int16_t>(update.right - update.left + 2),
              static_cast<std::int16_t>(update.bottom - update.top + 2)};
    mapSurface_.copyTo(target, POINT{update.left, update.top}, size,
                       POINT{update.left, update.top});
}

// The parts of Region that read and draw on the map picture.

Region::Region(ValueArray<Run> runs, MapPane& pane) : Region(std::move(runs)) {
    pane_ = &pane;
    POINT sample = samplePoint();
    colour_ = colourFromSample(pane.pixelAt(sample.x, sample.y));
    lineEnds_.resize(static_cast<std::size_t>(runs_.count()) * 2);
    for (std::int16_t i = 0; i < runs_.count(); ++i) {
        const Run& run = runs_[i];
        lineEnds_[2 * i] = POINT{run.x1, run.y1};
        lineEnds_[2 * i + 1] = POINT{static_cast<std::int16_t>(run.x2 + 1), run.y2};
    }
}

// A highlight recolours two areas a mouse move: their lines go to the picture in one call.
void Region::fill(COLORREF colour) {
    pane_->selectMapPen(colour);
    pane_->drawMapLines(lineEnds_);
    pane_->releaseMapPen();
    RECT box{static_cast<std::int16_t>(minX_ - 1), static_cast<std::int16_t>(minY_ - 1),
             static_cast<std::int16_t>(maxX_ + 2), static_cast<std::int16_t>(maxY_ + 2)};
    pane_->surface().invalidate(box, false);
}
