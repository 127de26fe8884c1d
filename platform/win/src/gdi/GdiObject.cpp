#include "gdi/GdiObject.h"

#include <array>
#include <cassert>
#include <cstring>

#include "core/HandleTable.h"
#include "gdi/DeviceCaps.h"
#include "win/user.h"

namespace gdi {

namespace {

// GDI handles start above the COLOR_x + 1 values that stand for system-colour brushes.
constexpr std::uint16_t kFirstObjectHandle = 0x0040;
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

core::HandleTable<GdiObject>& table() {
    static core::HandleTable<GdiObject> objects(kFirstObjectHandle);
    return objects;
}

LOGFONT logFont(int height, int weight, BYTE pitchAndFamily, const char* face) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<std::int16_t>(height);
    lf.lfWeight = static_cast<std::int16_t>(weight);
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

GdiObject makeStock(int index) {
    auto brush = [](COLORREF c) { return Brush{false, c}; };
    auto pen = [](int style, COLORREF c) { return Pen{style, 1, c}; };
    // The fixed and variable fonts scale with the screen's density, as the system font does.
    auto px = [](int at96) { return -scaleForDpi(at96); };
    GdiObject o;
    switch (index) {
        case WHITE_BRUSH: o.value = brush(RGB(255, 255, 255)); break;
        case LTGRAY_BRUSH: o.value = brush(RGB(192, 192, 192)); break;
        case GRAY_BRUSH: o.value = brush(RGB(128, 128, 128)); break;
        case DKGRAY_BRUSH: o.value = brush(RGB(64, 64, 64)); break;
        case BLACK_BRUSH: o.value = brush(RGB(0, 0, 0)); break;
        case NULL_BRUSH: o.value = Brush{true, 0}; break;
        case WHITE_PEN: o.value = pen(PS_SOLID, RGB(255, 255, 255)); break;
        case BLACK_PEN: o.value = pen(PS_SOLID, RGB(0, 0, 0)); break;
        case NULL_PEN: o.value = pen(PS_NULL, 0); break;
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
            o.value = Font{logFont(px(13), FW_NORMAL, FIXED_PITCH | 0x30, "Courier"), false};
            break;
        case SYSTEM_FIXED_FONT:
            o.value =
                Font{logFont(scaleForDpi(16), FW_NORMAL, FIXED_PITCH | 0x30, "Courier"), false};
            break;
        case ANSI_VAR_FONT:
            o.value = Font{logFont(px(13), FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv"), false};
            break;
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            o.value =
                Font{logFont(scaleForDpi(16), FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"), true};
            break;
        default: return o;  // a gap in the numbering: no object
    }
    o.stock = true;
    return o;
}

template <typename T>
T* findAs(HGDIOBJ handle) {
    GdiObject* object = findObject(handle);
    return object ? std::get_if<T>(&object->value) : nullptr;
}

}  // namespace

GdiObject* findObject(HGDIOBJ handle) {
    GdiObject* object = table().lookup(handle);
    return object && !object->deletePending ? object : nullptr;
}

Pen* findPen(HGDIOBJ handle) { return findAs<Pen>(handle); }
Brush* findBrush(HGDIOBJ handle) { return findAs<Brush>(handle); }
Font* findFont(HGDIOBJ handle) { return findAs<Font>(handle); }
Bitmap* findBitmap(HGDIOBJ handle) { return findAs<Bitmap>(handle); }

Region* findRegion(HGDIOBJ handle) {
    RegionObject* r = findAs<RegionObject>(handle);
    return r ? &r->region : nullptr;
}

HGDIOBJ addObject(GdiObject object) {
    return table().add(std::make_unique<GdiObject>(std::move(object)));
}

GdiObject* usedObject(HGDIOBJ handle) { return table().lookup(handle); }

void retainObject(HGDIOBJ handle, HDC hdc) {
    GdiObject* object = table().lookup(handle);
    assert(object && "a DC selects only live objects");
    if (!object) return;
    if (auto* bitmap = std::get_if<Bitmap>(&object->value); bitmap && !object->stock) {
        assert(object->uses == 0 || bitmap->selectedInto == hdc);
        bitmap->selectedInto = hdc;
    }
    ++object->uses;
}

void releaseObject(HGDIOBJ handle) {
    GdiObject* object = table().lookup(handle);
    assert(object && object->uses > 0 && "released more often than retained");
    if (!object || object->uses == 0) return;
    if (--object->uses > 0) return;
    if (auto* bitmap = std::get_if<Bitmap>(&object->value)) bitmap->selectedInto = 0;
    if (object->deletePending) table().remove(handle);
}

bool deleteObject(HGDIOBJ handle) {
    GdiObject* object = findObject(handle);
    if (!object || object->stock) return false;
    if (object->uses > 0) {
        object->deletePending = true;
        return true;
    }
    table().remove(handle);
    return true;
}

HGDIOBJ stockObject(int index) {
    static std::array<HGDIOBJ, kStockCount> handles{};
    if (index < 0 || index >= kStockCount) return 0;
    if (handles[index] == 0) {
        GdiObject object = makeStock(index);
        if (!object.stock) return 0;
        handles[index] = addObject(std::move(object));
    }
    return handles[index];
}

HBITMAP defaultBitmap() {
    static HBITMAP handle = [] {
        GdiObject object;
        object.value = Bitmap{std::make_unique<Surface>(1, 1, 0x000000), 1, 0};
        object.stock = true;
        return addObject(std::move(object));
    }();
    return handle;
}

bool brushColour(HBRUSH brush, COLORREF& colour) {
    if (brush >= 1 && brush <= COLOR_COUNT) {
        colour = GetSysColor(brush - 1) & 0x00FFFFFF;
        return true;
    }
    const Brush* b = findBrush(brush);
    if (!b || b->hollow) return false;
    colour = b->colour;
    return true;
}

}  // namespace gdi
