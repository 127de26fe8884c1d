#include "kit/MemorySurface.h"

namespace kit {

MemorySurface::MemorySurface() : memory_(CreateCompatibleDC(0)) { attach(memory_); }

MemorySurface::~MemorySurface() {
    detach();
    deselect();
    if (memory_) DeleteDC(memory_);
}

void MemorySurface::select(const Bitmap& bitmap) {
    HGDIOBJ before = SelectObject(memory_, bitmap.handle());
    if (!selected_) original_ = before;
    selected_ = true;
}

void MemorySurface::deselect() {
    if (!selected_) return;
    SelectObject(memory_, original_);
    selected_ = false;
}

}  // namespace kit
