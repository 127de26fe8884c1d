/*
 * Keeps the device contexts in a handle table and manages what they hold: the drawing target, the
 * selected objects, the stack of saved states and the effective clip. Objects in the current state
 * and in saved states are counted as used, so one deleted while selected lives until its last use
 * ends. The clip is cached; whatever changes the target, the bitmap or the program's clip must
 * mark it stale, and the next clip() call rebuilds it. A DC gets its handle before its first
 * objects, and gives up its objects before it is destroyed.
 */
#include "gdi/DeviceContext.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "core/HandleTable.h"
#include "gdi/GdiInternal.h"
#include "gdi/GdiObject.h"

namespace gdi {

namespace {

core::HandleTable<DeviceContext>& table() {
    static core::HandleTable<DeviceContext> dcs(0x0010);
    return dcs;
}

template <typename T>
const T* inUse(HGDIOBJ handle) {
    GdiObject* object = usedObject(handle);
    return object ? std::get_if<T>(&object->value) : nullptr;
}

}  // namespace

DeviceContext::DeviceContext(HWND hwnd, Surface* target, POINT origin, const Region& visible)
    : kind_(Kind::Window),
      hwnd_(hwnd),
      windowTarget_(target),
      originX_(origin.x),
      originY_(origin.y),
      visible_(visible) {}

DeviceContext::DeviceContext() : kind_(Kind::Memory) {}

// Cannot happen in the constructor, because each use is recorded with the DC's handle. Window DCs
// leave the bitmap slot at 0.
void DeviceContext::attach(HDC handle) {
    handle_ = handle;
    select(&DcState::pen, stockObject(BLACK_PEN));
    select(&DcState::brush, stockObject(WHITE_BRUSH));
    select(&DcState::font, stockObject(SYSTEM_FONT));
    if (kind_ == Kind::Memory) select(&DcState::bitmap, defaultBitmap());
}

void DeviceContext::releaseAll() {
    for (const DcState& s : saved_) releaseState(s);
    saved_.clear();
    releaseState(state);
    // Cleared so that a second call releases nothing twice.
    state.pen = state.brush = state.font = state.bitmap = 0;
}

Surface* DeviceContext::target() const {
    if (kind_ == Kind::Window) return windowTarget_;
    // Looked up on each call, so a memory DC follows whatever bitmap is selected now.
    GdiObject* object = usedObject(state.bitmap);
    Bitmap* bitmap = object ? std::get_if<Bitmap>(&object->value) : nullptr;
    return bitmap ? bitmap->surface.get() : nullptr;
}

const Pen* DeviceContext::pen() const { return inUse<Pen>(state.pen); }
const Brush* DeviceContext::brush() const { return inUse<Brush>(state.brush); }
const Font* DeviceContext::font() const { return inUse<Font>(state.font); }

bool DeviceContext::monochrome() const {
    if (kind_ == Kind::Window) return false;
    GdiObject* object = usedObject(state.bitmap);
    Bitmap* bitmap = object ? std::get_if<Bitmap>(&object->value) : nullptr;
    return bitmap && bitmap->bitsPerPixel == 1;
}

void DeviceContext::select(HGDIOBJ DcState::*slot, HGDIOBJ object) {
    HGDIOBJ old = state.*slot;
    // The new object is retained before the old one is released. In the other order, reselecting a
    // deleted object that has no other use would free it while it goes back into the slot.
    if (object) retainObject(object, handle_);
    state.*slot = object;
    if (old) releaseObject(old);
    // Another bitmap can have another size, and its edges bound the clip.
    if (slot == &DcState::bitmap) clipChanged();
}

void DeviceContext::retainState(const DcState& s) {
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap}) {
        if (h) retainObject(h, handle_);
    }
}

void DeviceContext::releaseState(const DcState& s) {
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap}) {
        if (h) releaseObject(h);
    }
}

// The saved copy counts its own uses, so an object selected out and deleted after the save is
// still there on restore. The result is the depth of the stack, starting at 1.
int DeviceContext::save() {
    retainState(state);
    saved_.push_back(state);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int level) {
    int count = static_cast<int>(saved_.size());
    // With three states saved, -1 becomes 3 and -3 becomes 1, while -4 becomes 0 and is refused.
    if (level < 0) level = count + 1 + level;  // -1: the state saved last
    if (level < 1 || level > count) return false;
    // States saved after `level` are dropped with it.
    while (static_cast<int>(saved_.size()) > level) {
        releaseState(saved_.back());
        saved_.pop_back();
    }
    // Only the current state's uses end here. The saved state brings its own along when it is
    // moved in, so nothing is retained again.
    releaseState(state);
    state = std::move(saved_.back());
    saved_.pop_back();
    clipChanged();
    return true;
}

// Returns a reference to the cached region, whose contents change at the next rebuild. Without a
// surface the clip is empty, so nothing can be drawn.
const Region& DeviceContext::clip() {
    if (clipValid_) return clip_;
    clipValid_ = true;
    Surface* surface = target();
    if (!surface) {
        clip_.clear();
        return clip_;
    }
    clip_ = Region(makeRect(0, 0, surface->width, surface->height));
    if (kind_ == Kind::Window) clip_.intersect(visible_);
    if (state.clip) {
        // Shifted as a copy, because the state must keep its clip in device coordinates for later
        // changes and saves.
        Region own = *state.clip;
        own.offset(originX_, originY_);
        clip_.intersect(own);
    }
    return clip_;
}

void DeviceContext::setClip(std::optional<Region> clip) {
    state.clip = std::move(clip);
    clipChanged();
}

void DeviceContext::retarget(Surface* target, POINT origin, const Region& visible) {
    assert(kind_ == Kind::Window);
    windowTarget_ = target;
    originX_ = origin.x;
    originY_ = origin.y;
    visible_ = visible;
    clipChanged();
}

DeviceContext* findDc(HDC hdc) { return table().lookup(hdc); }

HDC addDc(std::unique_ptr<DeviceContext> dc) {
    DeviceContext* raw = dc.get();
    HDC handle = table().add(std::move(dc));
    // Skipped when the table is full, so a DC without a handle never holds objects.
    if (handle) raw->attach(handle);
    return handle;
}

void destroyDc(HDC hdc) {
    // The handle goes first, then the uses are released explicitly, since the class has no
    // destructor that would do it.
    std::unique_ptr<DeviceContext> dc = table().remove(hdc);
    if (dc) dc->releaseAll();
}

HDC createWindowDc(HWND hwnd, Surface* target, POINT origin, const Region& visible) {
    return addDc(std::make_unique<DeviceContext>(hwnd, target, origin, visible));
}

void retargetWindowDc(HDC hdc, Surface* target, POINT origin, const Region& visible) {
    DeviceContext* dc = findDc(hdc);
    if (dc && dc->isWindow()) dc->retarget(target, origin, visible);
}

void releaseWindowDc(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    if (dc && dc->isWindow()) destroyDc(hdc);
}

HWND windowOfDc(HDC hdc) {
    DeviceContext* dc = findDc(hdc);
    return dc && dc->isWindow() ? dc->hwnd() : 0;
}

// The DCs are detached, not destroyed: their handles stay valid for the program, and their clip
// becomes empty.
void detachSurface(const Surface* target) {
    table().forEach([&](std::uint16_t, DeviceContext& dc) {
        if (dc.isWindow() && dc.target() == target) dc.retarget(nullptr, POINT{0, 0}, Region());
    });
}

}  // namespace gdi
