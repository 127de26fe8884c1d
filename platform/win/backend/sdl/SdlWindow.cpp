#include "backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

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
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), display.originX + info.client.left * display.scale,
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

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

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
    if (surface.width != copyWidth_ || surface.height != copyHeight_) {
        copyWidth_ = surface.width;
        copyHeight_ = surface.height;
        copy_ = surface.pixels;
        coalescer_.add(wholeCopy());
        return;
    }
    for (const RECT& r : rects) {
        int left = std::max<int>(r.left, 0);
        int top = std::max<int>(r.top, 0);
        int right = std::min<int>(r.right, copyWidth_);
        int bottom = std::min<int>(r.bottom, copyHeight_);
        if (left >= right || top >= bottom) continue;
        for (int y = top; y < bottom; ++y) {
            std::memcpy(copy_.data() + static_cast<std::size_t>(y) * copyWidth_ + left,
                        surface.row(y) + left, sizeof(std::uint32_t) * (right - left));
        }
        coalescer_.add(RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                            static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)});
    }
}

RECT SdlWindow::wholeCopy() const {
    return RECT{0, 0, static_cast<std::int16_t>(copyWidth_), static_cast<std::int16_t>(copyHeight_)};
}

void SdlWindow::showAllAgain() { coalescer_.add(wholeCopy()); }

int SdlWindow::msUntilDue(std::uint64_t nowMs) const {
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) return -1;
    return coalescer_.msUntilDue(nowMs);
}

bool SdlWindow::showIfDue(std::uint64_t nowMs) {
    if (msUntilDue(nowMs) != 0) return false;
    std::vector<RECT> rects = coalescer_.take(nowMs);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        if (!reportedNoSurface_) {
            std::fprintf(stderr, "cannot show the window \"%s\": %s\n",
                         SDL_GetWindowTitle(window_), SDL_GetError());
            reportedNoSurface_ = true;
        }
        return false;
    }
    std::vector<SDL_Rect> shown;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (const RECT& r : rects) {
        SDL_Rect area;
        if (copyToSurface(surface, r, area)) shown.push_back(area);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (shown.empty()) return false;
    return SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size())) == 0;
}

bool SdlWindow::copyToSurface(SDL_Surface* surface, const RECT& rect, SDL_Rect& shown) {
    ConstPixelSpan source{copy_.data(), copyWidth_, copyHeight_, copyWidth_};
    std::optional<PixelRect> written;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        written = copyScaled(source, rect, display_.scale,
                             PixelSpan{static_cast<std::uint32_t*>(surface->pixels), surface->w,
                                       surface->h, surface->pitch / 4});
        if (!written) return false;
    } else {
        staging_.resize(static_cast<std::size_t>(surface->w) * surface->h);
        written = copyScaled(source, rect, display_.scale,
                             PixelSpan{staging_.data(), surface->w, surface->h, surface->w});
        if (!written) return false;
        const std::uint32_t* from =
            staging_.data() + static_cast<std::size_t>(written->y) * surface->w + written->x;
        auto* to = static_cast<Uint8*>(surface->pixels) + written->y * surface->pitch +
                   written->x * surface->format->BytesPerPixel;
        if (SDL_ConvertPixels(written->width, written->height, SDL_PIXELFORMAT_RGB888, from,
                              surface->w * 4, surface->format->format, to, surface->pitch) != 0) {
            return false;
        }
    }
    shown = SDL_Rect{written->x, written->y, written->width, written->height};
    return true;
}

POINT SdlWindow::outerFromContent(int x, int y) const {
    int clientX = unscale(x - display_.originX, display_.scale);
    int clientY = unscale(y - display_.originY, display_.scale);
    return POINT{static_cast<std::int16_t>(clientX - (info_.client.left - info_.outer.left)),
                 static_cast<std::int16_t>(clientY - (info_.client.top - info_.outer.top))};
}

}  // namespace win::sdl
