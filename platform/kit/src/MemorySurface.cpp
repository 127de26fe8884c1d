#include "kit/MemorySurface.h"

namespace kit {

MemorySurface::MemorySurface() : memory_(CreateCompatibleDC(0)) { attach(memory_); }

MemorySurface::~MemorySurface() {
    detach();
    deselect();
    if (memory_) DeleteDC(memory_);
}

bool MemorySurface::select(const Bitmap& bitmap) {
    HGDIOBJ before = SelectObject(memory_, bitmap.handle());
    // Refused (an empty Bitmap, or one that another surface holds): nothing was put in, and
    // there is nothing to put back for it.
    if (!before) return false;
    if (!selected_) original_ = before;
    selected_ = true;
    return true;
}

void MemorySurface::deselect() {
    if (!selected_) return;
    SelectObject(memory_, original_);
    selected_ = false;
}

}  // namespace kit
