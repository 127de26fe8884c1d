// Program resources: bitmaps, icons and dialog templates declared in typed tables.
//
// A program lists its resources in one ResourceTable and hands it to the platform before it
// creates any window (WinRegisterResources). Pictures are BMP files embedded at build time
// (win_embed in cmake/Embed.cmake links each file's bytes in under a symbol of its own);
// dialog templates are written directly as tables in dialog units. Names are numbers or
// strings, strings matched without regard to case, as FindResource did.
#pragma once

#include <cstddef>
#include <span>

#include "win/types.h"

// A resource's name: a number (MAKEINTRESOURCE) or a string.
struct ResourceName {
    WORD number = 0;             // used when text is null
    const char* text = nullptr;  // matched without regard to case

    constexpr ResourceName(int id) : number(static_cast<WORD>(id)) {}  // NOLINT
    constexpr ResourceName(const char* name) : text(name) {}           // NOLINT
    bool matches(LPCSTR wanted) const;  // wanted as LoadBitmap and friends receive it
};

// A BMP file's bytes. For icons, pixels of the colour (255, 0, 255) are transparent.
struct PictureResource {
    ResourceName name;
    const unsigned char* data;
    std::size_t size;
};

// Dialog templates. Classes are given by name ("BUTTON", "EDIT", "STATIC", or a registered
// class); coordinates are dialog units. Controls are in template order, which is the tab order.
struct DialogItemTemplate {
    const char* className;
    const char* text;  // for a static icon: the icon's resource name
    int id;
    std::int16_t x, y, cx, cy;
    DWORD style;
};

struct DialogTemplate {
    ResourceName name;
    DWORD style;
    std::int16_t x, y, cx, cy;
    const char* caption;
    const char* className = nullptr;  // a registered class that serves the dialog window itself
    WORD pointSize = 0;               // with faceName: the dialog's font (DS_SETFONT)
    const char* faceName = nullptr;
    std::span<const DialogItemTemplate> items = {};
};

struct ResourceTable {
    std::span<const PictureResource> bitmaps;
    std::span<const PictureResource> icons;
    std::span<const DialogTemplate> dialogs;
};

// The resource types of FindResource.
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_DIALOG MAKEINTRESOURCE(5)

// Installs the program's resources; the returned instance handle names them.
HINSTANCE WinRegisterResources(const ResourceTable& table);

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
// For a dialog resource, points to its DialogTemplate.
const void* LockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
