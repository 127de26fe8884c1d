// The resource tables programs register, and the handles FindResource and LoadResource give.
//
// The tables themselves are the program's (static data); the registry keeps views of them.
// Instance handles name tables; resource handles name one entry of one table, and the same
// entry always has the same handle.
#pragma once

#include <string>

#include "win/resource.h"

namespace gdi {

enum class ResourceKind { Bitmap, Icon, Dialog };

struct ResourceEntry {
    HINSTANCE instance = 0;
    ResourceKind kind = ResourceKind::Bitmap;
    const PictureResource* picture = nullptr;  // bitmaps and icons
    const DialogTemplate* dialog = nullptr;
};

HINSTANCE registerResources(const ResourceTable& table);
// The table an instance handle names; null for one that names none.
const ResourceTable* resourceTable(HINSTANCE instance);
// Finds a picture by name in a table's bitmaps or icons; null when there is none.
const PictureResource* findPicture(HINSTANCE instance, ResourceKind kind, LPCSTR name);
// A resource name as a person reads it: "#12" for a number, the text otherwise.
std::string describeResourceName(LPCSTR name);
// Reports on stderr, once a line, that a program asked for something it does not have.
void reportResourceProblem(const std::string& message);

}  // namespace gdi
