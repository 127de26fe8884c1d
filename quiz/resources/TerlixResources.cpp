#include "TerlixResources.h"

#include "TerlixDialogs.h"

extern "C" const unsigned char terlixIcon[];
extern "C" const unsigned char terlixIcon_end[];
extern "C" const unsigned char terlixMapPicture[];
extern "C" const unsigned char terlixMapPicture_end[];
extern "C" const unsigned char terlixAboutPicture[];
extern "C" const unsigned char terlixAboutPicture_end[];

namespace resources {

namespace {

std::size_t sizeOf(const unsigned char* begin, const unsigned char* end) {
    return static_cast<std::size_t>(end - begin);
}

}  // namespace

HINSTANCE registerTerlixResources() {
    static const PictureResource bitmaps[] = {
        {kMapPicture, terlixMapPicture, sizeOf(terlixMapPicture, terlixMapPicture_end)},
        {kAboutPicture, terlixAboutPicture, sizeOf(terlixAboutPicture, terlixAboutPicture_end)},
    };
    static const PictureResource icons[] = {
        {kIcon, terlixIcon, sizeOf(terlixIcon, terlixIcon_end)},
    };
    static const ResourceTable table{bitmaps, icons, kDialogTemplates};
    return WinRegisterResources(table);
}

}  // namespace resources
