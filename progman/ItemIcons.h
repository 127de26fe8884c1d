// The pictures the main window draws for its items: each item's BMP, loaded once into a
// bitmap with its transparent pixels in the window's colour, or a picture of a program window
// drawn by Program Manager itself when the item names no icon or its file cannot be read.
#pragma once

#include <map>
#include <string>

#include "win/types.h"

namespace progman {

class ItemIcons {
public:
    ItemIcons() = default;
    ~ItemIcons();
    ItemIcons(const ItemIcons&) = delete;
    ItemIcons& operator=(const ItemIcons&) = delete;

    // Draws the icon of the file `dosPath` (empty: the default one) into `box`.
    void draw(HDC hdc, const RECT& box, const std::string& dosPath);

private:
    HBITMAP load(const std::string& dosPath);
    static void drawDefault(HDC hdc, const RECT& box);

    std::map<std::string, HBITMAP> bitmaps_;  // 0: the file could not be read
};

}  // namespace progman
