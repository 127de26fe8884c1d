#include "SetupResources.h"

#include "SetupDialogs.h"

extern "C" const unsigned char setupLogo[];
extern "C" const unsigned char setupLogo_end[];
extern "C" const unsigned char setupIcon[];
extern "C" const unsigned char setupIcon_end[];

namespace setup {

namespace {

std::size_t sizeOf(const unsigned char* begin, const unsigned char* end) {
    return static_cast<std::size_t>(end - begin);
}

}  // namespace

HINSTANCE registerSetupResources() {
    static const PictureResource bitmaps[] = {
        {"LOGO", setupLogo, sizeOf(setupLogo, setupLogo_end)},
    };
    static const PictureResource icons[] = {
        {"PELSETUP", setupIcon, sizeOf(setupIcon, setupIcon_end)},
    };
    static const ResourceTable table{bitmaps, icons, kDialogTemplates};
    return WinRegisterResources(table);
}

}  // namespace setup
