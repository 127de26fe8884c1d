#include "gdi/Surface.h"

#include <algorithm>
#include <utility>

namespace gdi {

namespace {

// Past this many separate rectangles the dirty list folds into its bounding box: the display
// copies a little more, but the list never grows with the number of drawing calls.
constexpr std::size_t kMaxDirtyRects = 8;

// Settling a small area cuts the fills around it into pieces; past this many the fills are
// made, so that keeping them never costs more than it saves.
constexpr std::size_t kMaxWaitingFills = 24;

// Inks kept for waiting drawing past this many are sorted out: those no longer waiting go.
constexpr std::size_t kMaxKeptInks = 64;

// Fills that have waited through this many showings are made; the look happens as often.
constexpr std::uint32_t kStaleAfter = 16;

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool touches(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RECT boundingBox(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

void PixelLoan::recall() {
    if (borrower) borrower->returnLoan();
}

void PixelLoan::lost() {
    if (borrower) borrower->loseLoan();
}

Surface::Surface(int w, int h, std::uint32_t fill) {
    resize(w, h, fill);
    store();
}

Surface::Surface(const Surface& other) { *this = other; }

Surface& Surface::operator=(const Surface& other) {
    if (this == &other) return *this;
    returnLoan();
    other.settleAll();
    width = other.width;
    height = other.height;
    dirty = other.dirty;
    pixels_.assign(other.base(), other.base() + other.area());
    waiting_.clear();
    inks_.clear();
    indices_.clear();
    palette_.clear();
    unstored_ = false;
    shownCount_ = other.shownCount_;
    return *this;
}

Surface::Surface(Surface&& other) noexcept { *this = std::move(other); }

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this == &other) return *this;
    if (loan_) loan_->borrower = nullptr;
    width = other.width;
    height = other.height;
    dirty = std::move(other.dirty);
    pixels_ = std::move(other.pixels_);
    waiting_ = std::move(other.waiting_);
    inks_ = std::move(other.inks_);
    indices_ = std::move(other.indices_);
    palette_ = std::move(other.palette_);
    loan_ = std::move(other.loan_);
    lent_ = std::exchange(other.lent_, nullptr);
    if (loan_) loan_->borrower = this;
    unstored_ = std::exchange(other.unstored_, false);
    unstoredFill_ = other.unstoredFill_;
    shownCount_ = other.shownCount_;
    other.width = other.height = 0;
    return *this;
}

Surface::~Surface() {
    if (loan_) loan_->borrower = nullptr;
}

void Surface::borrow(const std::shared_ptr<PixelLoan>& loan) {
    if (!loan || loan == loan_ || loan->width != width || loan->height != height) return;
    returnLoan();
    if (loan->borrower) loan->borrower->returnLoan();
    if (indexed()) expandIndices();
    if (unstored_) {
        std::fill_n(loan->pixels, area(), unstoredFill_);
        unstored_ = false;
    } else {
        std::copy_n(pixels_.data(), area(), loan->pixels);
    }
    pixels_.clear();
    pixels_.shrink_to_fit();
    loan_ = loan;
    lent_ = loan->pixels;
    loan->borrower = this;
}

void Surface::returnLoan() {
    if (!loan_) return;
    pixels_.assign(lent_, lent_ + area());
    loan_->borrower = nullptr;
    loan_.reset();
    lent_ = nullptr;
}

void Surface::loseLoan() {
    if (!loan_) return;
    loan_->borrower = nullptr;
    loan_.reset();
    lent_ = nullptr;
    waiting_.clear();
    inks_.clear();
    pixels_.clear();
    unstored_ = true;
    unstoredFill_ = 0x00FFFFFF;
    markDirty(RECT{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)});
}

void Surface::store() const {
    if (!unstored_) return;
    pixels_.assign(area(), unstoredFill_);
    unstored_ = false;
}

void Surface::resize(int w, int h, std::uint32_t fill) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    bool keepsNothing = (width == 0 || height == 0) && !loan_;
    bool allFill = unstored_ && waiting_.empty() && fill == unstoredFill_;
    if (keepsNothing || allFill) {
        // The pixels wait to be stored until they are needed: a window's framebuffer may be
        // lent the display's buffer before then.
        waiting_.clear();
        inks_.clear();
        indices_.clear();
        palette_.clear();
        pixels_.clear();
        pixels_.shrink_to_fit();
        unstored_ = w > 0 && h > 0;
        unstoredFill_ = fill;
    } else {
        settleAll();
        std::vector<std::uint32_t> next(static_cast<std::size_t>(w) * h, fill);
        int keepW = std::min(w, width);
        int keepH = std::min(h, height);
        for (int y = 0; y < keepH; ++y) {
            std::copy_n(row(y), keepW, next.data() + static_cast<std::size_t>(y) * w);
        }
        if (loan_) {
            loan_->borrower = nullptr;
            loan_.reset();
            lent_ = nullptr;
        }
        pixels_ = std::move(next);
    }
    width = w;
    height = h;
    dirty.clear();
    if (w > 0 && h > 0) {
        markDirty(RECT{0, 0, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)});
    }
}

void Surface::holdIndexed(int w, int h, std::vector<std::uint8_t> indices,
                          std::vector<std::uint32_t> palette) {
    settleAll();
    returnLoan();
    unstored_ = false;
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels_.clear();
    pixels_.shrink_to_fit();
    indices_ = std::move(indices);
    palette_ = std::move(palette);
    dirty.clear();
}

void Surface::expandIndices() const {
    pixels_.resize(indices_.size());
    for (std::size_t i = 0; i < indices_.size(); ++i) pixels_[i] = palette_[indices_[i]];
    indices_.clear();
    indices_.shrink_to_fit();
    palette_.clear();
}

void Surface::readRow(int y, int x0, int x1, std::uint32_t* out) const {
    if (!indexed()) {
        settle(RECT{static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y),
                    static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y + 1)});
        const std::uint32_t* from = storedRow(y);
        std::copy(from + x0, from + x1, out + x0);
        return;
    }
    const std::uint8_t* from = indices_.data() + static_cast<std::size_t>(y) * width;
    for (int x = x0; x < x1; ++x) out[x] = palette_[from[x]];
}

std::uint32_t Surface::pixelAt(int x, int y) const {
    if (indexed()) return palette_[indices_[static_cast<std::size_t>(y) * width + x]];
    settle(RECT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1)});
    return storedRow(y)[x];
}

void Surface::fillLater(const RECT& rect, std::uint32_t pixel) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    if (indexed()) expandIndices();
    // Dropping what the fill covers only saves work later (made in order, it would be painted
    // over): a line one pixel wide (a pen's band) rarely covers anything, and is not worth the
    // look through the list.
    if (rect.right - rect.left > 1 && rect.bottom - rect.top > 1) {
        std::erase_if(waiting_, [&](const Fill& f) { return inside(f.rect, rect); });
    }
    if (waiting_.size() >= kMaxWaitingFills) settleAll();
    waiting_.push_back(Fill{rect, pixel, nullptr, 0, 0, shownCount_});
}

void Surface::drawInkLater(const RECT& rect, const std::shared_ptr<const Ink>& ink, int x, int y,
                           std::uint32_t pixel) {
    if (rect.left >= rect.right || rect.top >= rect.bottom || !ink || ink->runs.empty()) return;
    if (indexed()) expandIndices();
    if (waiting_.size() >= kMaxWaitingFills) settleAll();
    // Text reuses a few glyphs: the ones kept last are looked at first.
    bool kept = false;
    for (auto k = inks_.rbegin(); k != inks_.rend() && !kept; ++k) kept = k->get() == ink.get();
    if (!kept) {
        if (inks_.size() >= kMaxKeptInks) forgetInks();
        inks_.push_back(ink);
    }
    waiting_.push_back(Fill{rect, pixel, ink.get(), static_cast<std::int16_t>(x),
                            static_cast<std::int16_t>(y), shownCount_});
}

// The list is in the order drawn, so the oldest are at its front: making them first, in
// order, is what making everything would do to them, and what was drawn later still waits to
// go over them.
void Surface::shown() {
    ++shownCount_;
    if (shownCount_ % kStaleAfter != 0 || waiting_.empty()) return;
    store();
    std::size_t stale = 0;
    while (stale < waiting_.size() && shownCount_ - waiting_[stale].since >= kStaleAfter) {
        const Fill& f = waiting_[stale];
        make(f, f.rect.left, f.rect.top, f.rect.right, f.rect.bottom);
        ++stale;
    }
    if (stale == 0) return;
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(stale));
    if (waiting_.empty()) inks_.clear();
}

void Surface::make(const Fill& f, int left, int top, int right, int bottom) const {
    if (f.ink == nullptr) {
        for (int y = top; y < bottom; ++y) {
            std::uint32_t* line = base() + static_cast<std::size_t>(y) * width;
            std::fill(line + left, line + right, f.pixel);
        }
        return;
    }
    for (const InkRun& run : f.ink->runs) {
        int y = f.y + run.row;
        if (y < top) continue;
        if (y >= bottom) break;
        int a = std::max(left, f.x + run.left), b = std::min(right, f.x + run.right);
        if (a >= b) continue;
        std::uint32_t* line = base() + static_cast<std::size_t>(y) * width;
        std::fill(line + a, line + b, f.pixel);
    }
}

void Surface::forgetInks() const {
    std::erase_if(inks_, [&](const std::shared_ptr<const Ink>& k) {
        for (const Fill& f : waiting_) {
            if (f.ink == k.get()) return false;
        }
        return true;
    });
}

void Surface::settle(const RECT& area) const {
    store();
    if (indexed()) expandIndices();
    if (waiting_.empty()) return;
    bool any = false;
    for (const Fill& f : waiting_) {
        if (f.rect.left < area.right && area.left < f.rect.right && f.rect.top < area.bottom &&
            area.top < f.rect.bottom) {
            any = true;
            break;
        }
    }
    if (!any) return;
    // Each fill makes its part within the area, in order, and keeps the rest as up to four
    // pieces around it: the bands above and below, and left and right between them.
    scratch_.clear();
    for (const Fill& f : waiting_) {
        const RECT& r = f.rect;
        int l = std::max(r.left, area.left), t = std::max(r.top, area.top);
        int rr = std::min(r.right, area.right), b = std::min(r.bottom, area.bottom);
        if (l >= rr || t >= b) {
            scratch_.push_back(f);
            continue;
        }
        make(f, l, t, rr, b);
        auto keep = [&](int kl, int kt, int kr, int kb) {
            if (kl < kr && kt < kb) {
                scratch_.push_back(
                    Fill{RECT{static_cast<std::int16_t>(kl), static_cast<std::int16_t>(kt),
                              static_cast<std::int16_t>(kr), static_cast<std::int16_t>(kb)},
                         f.pixel, f.ink, f.x, f.y, f.since});
            }
        };
        keep(r.left, r.top, r.right, t);
        keep(r.left, b, r.right, r.bottom);
        keep(r.left, t, l, b);
        keep(rr, t, r.right, b);
    }
    waiting_.swap(scratch_);
    if (waiting_.size() > kMaxWaitingFills) settleAll();
    if (waiting_.empty()) inks_.clear();
}

void Surface::settleAll() const {
    store();
    if (indexed()) expandIndices();
    for (const Fill& f : waiting_) make(f, f.rect.left, f.rect.top, f.rect.right, f.rect.bottom);
    waiting_.clear();
    inks_.clear();
}

void Surface::markDirty(const RECT& rect) {
    RECT r{std::max<std::int16_t>(rect.left, 0), std::max<std::int16_t>(rect.top, 0),
           static_cast<std::int16_t>(std::min<int>(rect.right, width)),
           static_cast<std::int16_t>(std::min<int>(rect.bottom, height))};
    if (r.left >= r.right || r.top >= r.bottom) return;
    // Most changes of a paint fall within what it changed already.
    for (const RECT& d : dirty) {
        if (inside(r, d)) return;
    }
    // Fold into every rectangle it touches until none is left touching, so the list stays
    // free of overlaps.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            if (touches(dirty[i], r)) {
                r = boundingBox(dirty[i], r);
                dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    dirty.push_back(r);
    if (dirty.size() > kMaxDirtyRects) {
        RECT all = dirty.front();
        for (const RECT& d : dirty) all = boundingBox(all, d);
        dirty.assign(1, all);
    }
}

std::vector<RECT> Surface::takeDirty() {
    std::vector<RECT> taken;
    taken.swap(dirty);
    return taken;
}

}  // namespace gdi
