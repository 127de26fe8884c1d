#include "ItemIcons.h"

#include <optional>
#include <vector>

#include "IconFile.h"
#include "vandomar/BmpDecoder.h"
#include "vandomar/DosPath.h"
#include "win/windows.h"

namespace progman {

namespace {

constexpr std::uint32_t kTransparent = 0xFF00FF;
constexpr std::uint32_t kBackground = 0xFFFFFF;  // the group frames' white, as 0x00RRGGBB

}  // namespace

ItemIcons::~ItemIcons() {
    for (auto& [path, bitmap] : bitmaps_) {
        if (bitmap) DeleteObject(bitmap);
    }
}

HBITMAP ItemIcons::load(const std::string& dosPath) {
    auto found = bitmaps_.find(dosPath);
    if (found != bitmaps_.end()) return found->second;
    HBITMAP bitmap = 0;
    if (std::optional<std::string> host = sys::toHostPath(dosPath)) {
        std::string error;
        std::optional<std::vector<unsigned char>> bytes = readIconFile(*host, error);
        gdi::DecodedBitmap picture;
        if (bytes && gdi::decodeBmp(*bytes, picture, error)) {
            for (std::uint32_t& pixel : picture.pixels) {
                if ((pixel & 0xFFFFFF) == kTransparent) pixel = kBackground;
            }
            bitmap = CreateBitmap(picture.width, picture.height, 1, 32, picture.pixels.data());
        }
    }
    bitmaps_[dosPath] = bitmap;
    return bitmap;
}

void ItemIcons::draw(HDC hdc, const RECT& box, const std::string& dosPath) {
    HBITMAP bitmap = dosPath.empty() ? 0 : load(dosPath);
    if (!bitmap) {
        drawDefault(hdc, box);
        return;
    }
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, memory, 0, 0,
               info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// A small program window: a frame, a blue caption with a grey system box, a white client area.
void ItemIcons::drawDefault(HDC hdc, const RECT& box) {
    HBRUSH navy = CreateSolidBrush(RGB(0, 0, 128));
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(hdc, box.left + 2, box.top + 4, box.right - 2, box.bottom - 4);
    RECT caption{static_cast<std::int16_t>(box.left + 3), static_cast<std::int16_t>(box.top + 5),
                 static_cast<std::int16_t>(box.right - 3), static_cast<std::int16_t>(box.top + 11)};
    FillRect(hdc, &caption, navy);
    RECT system{caption.left, caption.top, static_cast<std::int16_t>(caption.left + 6),
                caption.bottom};
    FillRect(hdc, &system, grey);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(navy);
    DeleteObject(grey);
}

}  // namespace progman
