#include "gdi/PaintedTextLog.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "gdi/GdiInternal.h"

namespace gdi {

namespace {

std::unordered_map<HWND, std::vector<PaintedText>>& log() {
    static std::unordered_map<HWND, std::vector<PaintedText>> texts;
    return texts;
}

bool within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A window's list stays when it empties, ready for what its next paint draws; it goes when
// the window does (forgetAllPaintedTexts).
template <typename Drop>
void dropWhere(HWND hwnd, Drop&& drop) {
    auto found = log().find(hwnd);
    if (found != log().end()) std::erase_if(found->second, drop);
}

}  // namespace

bool hasPaintedTexts(HWND hwnd) {
    auto found = log().find(hwnd);
    return found != log().end() && !found->second.empty();
}

void textsCovered(HWND hwnd, const Region& covered) {
    if (covered.empty()) return;
    dropWhere(hwnd, [&](const PaintedText& t) {
        Region rest(t.rect);
        rest.subtract(covered);
        return rest.empty();
    });
}

void recordPaintedText(HWND hwnd, std::string text, const RECT& full, const RECT& shown) {
    if (shown.left >= shown.right || shown.top >= shown.bottom) return;
    RECT rect = shown;
    std::vector<PaintedText>& texts = log()[hwnd];
    // The same text drawn again where it was: one entry, covering what either drawing showed.
    std::erase_if(texts, [&](const PaintedText& t) {
        if (t.text != text || !within(t.rect, full)) return false;
        rect = RECT{std::min(rect.left, t.rect.left), std::min(rect.top, t.rect.top),
                    std::max(rect.right, t.rect.right), std::max(rect.bottom, t.rect.bottom)};
        return true;
    });
    texts.push_back(PaintedText{std::move(text), rect});
}

const std::vector<PaintedText>& paintedTexts(HWND hwnd) {
    static const std::vector<PaintedText> none;
    auto found = log().find(hwnd);
    return found == log().end() ? none : found->second;
}

void forgetPaintedTexts(HWND hwnd, const RECT& clientRect) {
    dropWhere(hwnd, [&](const PaintedText& t) { return within(t.rect, clientRect); });
}

void forgetAllPaintedTexts(HWND hwnd) { log().erase(hwnd); }

}  // namespace gdi
