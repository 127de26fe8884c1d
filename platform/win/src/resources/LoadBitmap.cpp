// LoadBitmap: a bitmap resource decoded into a new GDI bitmap.
#include <memory>

#include "gdi/GdiObject.h"
#include "resources/ResourceRegistry.h"
#include "vandomar/BmpDecoder.h"

using namespace gdi;

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    const PictureResource* picture = findPicture(instance, ResourceKind::Bitmap, name);
    if (!picture) {
        reportResourceProblem("there is no bitmap " + describeResourceName(name) +
                              " among the program's resources");
        return 0;
    }
    DecodedBitmap decoded;
    std::string error;
    if (!decodeBmp(std::span<const unsigned char>(picture->data, picture->size), decoded, error,
                   BmpForm::Indexed)) {
        reportResourceProblem("the bitmap " + describeResourceName(name) +
                              " cannot be read: " + error);
        return 0;
    }
    // A picture with a palette keeps it until something draws on it: most are only copied.
    auto surface = std::make_unique<Surface>();
    if (!decoded.indices.empty()) {
        surface->holdIndexed(decoded.width, decoded.height, std::move(decoded.indices),
                             std::move(decoded.palette));
    } else {
        surface->width = decoded.width;
        surface->height = decoded.height;
        surface->pixels() = std::move(decoded.pixels);
    }
    GdiObject object;
    object.value = Bitmap{std::move(surface), decoded.bitsPerPixel, 0};
    return addObject(std::move(object));
}
