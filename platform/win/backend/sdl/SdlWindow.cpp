#include "backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "backend/sdl/Cp1252.h"
#include "backend/sdl/DisplayScale.h"
#include "backend/sdl/ScaledCopy.h"

namespace win::sdl {

namespace {

int width(const RECT& r) { return std::max(0, r.right - r.left); }
int height(const RECT& r) { return std::max(0, r.bottom - r.top); }

// SDL refuses windows of no size; a window that has none still needs a desktop window.
int atLeastOne(int value) { return std::max(1, value); }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const TopLevelInfo& info, DisplayMapping display,
                                             int frameMs, std::string& error) {
    Uint32 flags = 0;
    if (!info.visible) flags |= SDL_WINDOW_HIDDEN;
    if (info.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!info.hasCaption) flags |= SDL_WINDOW_BORDERLESS;
    std::string title = utf8FromCp1252(info.title);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), display.originX + info.client.left * display.scale,
                         display.originY + info.client.top * display.scale,
                         atLeastOne(width(info.client) * display.scale),
                         atLeastOne(height(info.client) * display.scale), flags);
    if (window == nullptr) {
        error = "cannot open the window \"" + title + "\" on the display (" + SDL_GetError() + ")";
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, info, display, frameMs));
}

SdlWindow::SdlWindow(SDL_Window* window, const TopLevelInfo& info, DisplayMapping display,
                     int frameMs)
    : window_(window), info_(info), display_(display), coalescer_(frameMs) {}

SdlWindow::~SdlWindow() {
    recallLoan();
    SDL_DestroyWindow(window_);
}

void SdlWindow::recallLoan() {
    if (!loan_) return;
    loan_->recall();
    loan_.reset();
}

// SDL makes a new surface, letting the old one go, when the window's size changed since it made
// the surface; the framebuffer takes its pixels back before that.
SDL_Surface* SdlWindow::surface() {
    if (loan_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != loan_->width || h != loan_->height) recallLoan();
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr && !reportedNoSurface_) {
        std::fprintf(stderr, "cannot show the window \"%s\": %s\n", SDL_GetWindowTitle(window_),
                     SDL_GetError());
        reportedNoSurface_ = true;
    }
    if (loan_ && (target == nullptr || target->pixels != loan_->pixels)) {
        // SDL made a new surface without a change of size being seen: the old one is gone.
        loan_->lost();
        loan_.reset();
    }
    return target;
}

void SdlWindow::lend(gdi::Surface& framebuffer) {
    if (display_.scale != 1 || framebuffer.width <= 0 || framebuffer.height <= 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != framebuffer.width || h != framebuffer.height) return;
    if (loan_ && loan_->borrower == &framebuffer && loan_->width == w && loan_->height == h) return;
    SDL_Surface* target = surface();
    if (target == nullptr || target->format->format != SDL_PIXELFORMAT_RGB888 || target->w != w ||
        target->h != h || target->pitch != w * 4 || SDL_MUSTLOCK(target)) {
        return;
    }
    if (!loan_) {
        loan_ = std::make_shared<gdi::PixelLoan>();
        loan_->pixels = static_cast<std::uint32_t*>(target->pixels);
        loan_->width = w;
        loan_->height = h;
    }
    framebuffer.borrow(loan_);
}

void SdlWindow::update(const TopLevelInfo& info) {
    if (info.title != info_.title) {
        SDL_SetWindowTitle(window_, utf8FromCp1252(info.title).c_str());
    }
    if (info.resizable != info_.resizable) {
        SDL_SetWindowResizable(window_, info.resizable ? SDL_TRUE : SDL_FALSE);
    }
    if (info.hasCaption != info_.hasCaption) {
        SDL_SetWindowBordered(window_, info.hasCaption ? SDL_TRUE : SDL_FALSE);
    }
    placeOnDisplay(info);
    if (info.visible != info_.visible) {
        if (info.visible) {
            SDL_ShowWindow(window_);
            // What was presented while hidden has never been on the display.
            showAllAgain();
        } else {
            SDL_HideWindow(window_);
        }
    }
    info_ = info;
}

// Moves and sizes the desktop window only where it differs from what the desktop has: the
// window manager echoes every move and resize that the desktop reports, and asking again for
// what is already so would start the desktop moving the window once more.
void SdlWindow::placeOnDisplay(const TopLevelInfo& info) {
    int x = display_.originX + info.client.left * display_.scale;
    int y = display_.originY + info.client.top * display_.scale;
    int w = atLeastOne(width(info.client) * display_.scale);
    int h = atLeastOne(height(info.client) * display_.scale);
    int currentX, currentY, currentW, currentH;
    SDL_GetWindowPosition(window_, &currentX, &currentY);
    SDL_GetWindowSize(window_, &currentW, &currentH);
    if (w != currentW || h != currentH) SDL_SetWindowSize(window_, w, h);
    if (x != currentX || y != currentY) SDL_SetWindowPosition(window_, x, y);
}

void SdlWindow::present(const gdi::Surface& surface, const std::vector<RECT>& rects) {
    SDL_Surface* target = this->surface();
    if (target == nullptr) return;
    hasSurface_ = true;
    if (loan_ && loan_->borrower == &surface) {
        // The pixels are on the surface already, once the fills that wait over them are made.
        surface.settledPixels();
        for (const RECT& r : rects) {
            RECT clipped{std::max<std::int16_t>(r.left, 0), std::max<std::int16_t>(r.top, 0),
                         static_cast<std::int16_t>(std::min<int>(r.right, loan_->width)),
                         static_cast<std::int16_t>(std::min<int>(r.bottom, loan_->height))};
            if (clipped.left < clipped.right && clipped.top < clipped.bottom) {
                coalescer_.add(clipped);
            }
        }
        return;
    }
    // Another picture goes onto the surface: the framebuffer it was lent to keeps its own.
    recallLoan();
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (const RECT& r : rects) {
        if (std::optional<PixelRect> written = copyToSurface(surface, r, target)) {
            coalescer_.add(RECT{static_cast<std::int16_t>(written->x),
                                static_cast<std::int16_t>(written->y),
                                static_cast<std::int16_t>(written->x + written->width),
                                static_cast<std::int16_t>(written->y + written->height)});
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void SdlWindow::setScale(int scale) {
    display_.scale = scale;
    surfaceLost();
    placeOnDisplay(info_);
}

SIZE SdlWindow::clientSize() const {
    return SIZE{static_cast<std::int16_t>(width(info_.client)),
                static_cast<std::int16_t>(height(info_.client))};
}

void SdlWindow::showAllAgain() {
    if (!hasSurface_) return;  // nothing was presented on this surface yet
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    coalescer_.add(RECT{0, 0, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)});
}

int SdlWindow::msUntilDue(std::uint64_t nowMs) const {
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) return -1;
    return coalescer_.msUntilDue(nowMs);
}

void SdlWindow::surfaceLost() {
    recallLoan();
    hasSurface_ = false;
    coalescer_.discard();
}

bool SdlWindow::showIfDue(std::uint64_t nowMs) {
    if (msUntilDue(nowMs) != 0) return false;
    std::vector<SDL_Rect> shown;
    for (const RECT& r : coalescer_.take(nowMs)) {
        shown.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size())) == 0;
}

std::optional<PixelRect> SdlWindow::copyToSurface(const gdi::Surface& surface, const RECT& rect,
                                                  SDL_Surface* target) {
    ConstPixelSpan source{surface.settledPixels(), surface.width, surface.height, surface.width};
    if (target->format->format == SDL_PIXELFORMAT_RGB888) {
        return copyScaled(source, rect, display_.scale,
                          PixelSpan{static_cast<std::uint32_t*>(target->pixels), target->w,
                                    target->h, target->pitch / 4});
    }
    staging_.resize(static_cast<std::size_t>(target->w) * target->h);
    std::optional<PixelRect> written = copyScaled(
        source, rect, display_.scale, PixelSpan{staging_.data(), target->w, target->h, target->w});
    if (!written) return std::nullopt;
    const std::uint32_t* from =
        staging_.data() + static_cast<std::size_t>(written->y) * target->w + written->x;
    auto* to = static_cast<Uint8*>(target->pixels) + written->y * target->pitch +
               written->x * target->format->BytesPerPixel;
    if (SDL_ConvertPixels(written->width, written->height, SDL_PIXELFORMAT_RGB888, from,
                          target->w * 4, target->format->format, to, target->pitch) != 0) {
        return std::nullopt;
    }
    return written;
}

POINT SdlWindow::outerFromContent(int x, int y) const {
    int clientX = unscale(x - display_.originX, display_.scale);
    int clientY = unscale(y - display_.originY, display_.scale);
    return POINT{static_cast<std::int16_t>(clientX - (info_.client.left - info_.outer.left)),
                 static_cast<std::int16_t>(clientY - (info_.client.top - info_.outer.top))};
}

}  // namespace win::sdl
