// The registry, ResourceName::matches and the FindResource family of calls.
#include "resources/ResourceRegistry.h"

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

namespace gdi {

namespace {

// Instance and resource-memory handles are numbered from here, well apart from each other.
// The first table a program registers is its own module: instance 1, which WinMain receives.
constexpr HINSTANCE kFirstInstance = 1;
constexpr HRSRC kFirstResource = 0x0001;
constexpr HGLOBAL kFirstResourceMemory = 0xC000;

struct Registry {
    std::vector<ResourceTable> tables;
    std::vector<ResourceEntry> entries;  // HRSRC - kFirstResource
    std::map<std::tuple<HINSTANCE, int, const void*>, HRSRC> handles;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::span<const PictureResource> picturesOf(const ResourceTable& table, ResourceKind kind) {
    return kind == ResourceKind::Icon ? table.icons : table.bitmaps;
}

HRSRC handleFor(const ResourceEntry& entry) {
    Registry& r = registry();
    const void* item = entry.picture ? static_cast<const void*>(entry.picture) : entry.dialog;
    auto key = std::make_tuple(entry.instance, static_cast<int>(entry.kind), item);
    auto found = r.handles.find(key);
    if (found != r.handles.end()) return found->second;
    if (r.entries.size() >= 0x7FFF) return 0;
    r.entries.push_back(entry);
    HRSRC handle = static_cast<HRSRC>(kFirstResource + r.entries.size() - 1);
    r.handles.emplace(key, handle);
    return handle;
}

const ResourceEntry* entryOf(HRSRC handle) {
    Registry& r = registry();
    if (handle < kFirstResource || handle - kFirstResource >= static_cast<int>(r.entries.size())) {
        return nullptr;
    }
    return &r.entries[handle - kFirstResource];
}

}  // namespace

HINSTANCE registerResources(const ResourceTable& table) {
    Registry& r = registry();
    r.tables.push_back(table);
    return static_cast<HINSTANCE>(kFirstInstance + r.tables.size() - 1);
}

const ResourceTable* resourceTable(HINSTANCE instance) {
    Registry& r = registry();
    if (instance < kFirstInstance ||
        instance - kFirstInstance >= static_cast<int>(r.tables.size())) {
        return nullptr;
    }
    return &r.tables[instance - kFirstInstance];
}

const PictureResource* findPicture(HINSTANCE instance, ResourceKind kind, LPCSTR name) {
    const ResourceTable* table = resourceTable(instance);
    if (!table || !name) return nullptr;
    for (const PictureResource& p : picturesOf(*table, kind)) {
        if (p.name.matches(name)) return &p;
    }
    return nullptr;
}

std::string describeResourceName(LPCSTR name) {
    if (!name) return "(null)";
    if (IS_INTRESOURCE(name)) {
        return "#" + std::to_string(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
    }
    return std::string("\"") + name + "\"";
}

void reportResourceProblem(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
}

}  // namespace gdi

using namespace gdi;

bool ResourceName::matches(LPCSTR wanted) const {
    if (!wanted) return false;
    if (IS_INTRESOURCE(wanted)) {
        return !text && number == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(wanted));
    }
    // "#123" names resource number 123, as it did for FindResource.
    if (wanted[0] == '#' && wanted[1] != '\0') {
        char* end = nullptr;
        unsigned long n = std::strtoul(wanted + 1, &end, 10);
        if (*end == '\0' && n <= 0xFFFF) return !text && number == n;
    }
    return text && strcasecmp(text, wanted) == 0;
}

HINSTANCE WinRegisterResources(const ResourceTable& table) { return registerResources(table); }

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const ResourceTable* table = resourceTable(instance);
    if (!table || !name || !type || !IS_INTRESOURCE(type)) return 0;
    ResourceEntry entry;
    entry.instance = instance;
    if (type == RT_DIALOG) {
        entry.kind = ResourceKind::Dialog;
        for (const DialogTemplate& d : table->dialogs) {
            if (d.name.matches(name)) {
                entry.dialog = &d;
                return handleFor(entry);
            }
        }
        return 0;
    }
    if (type != RT_BITMAP && type != RT_ICON) return 0;
    entry.kind = type == RT_ICON ? ResourceKind::Icon : ResourceKind::Bitmap;
    entry.picture = findPicture(instance, entry.kind, name);
    return entry.picture ? handleFor(entry) : 0;
}

// Resources are the program's own static data: loading finds it, nothing is copied.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
    const ResourceEntry* entry = entryOf(resource);
    if (!entry || (instance != 0 && instance != entry->instance)) return 0;
    return static_cast<HGLOBAL>(kFirstResourceMemory + (resource - kFirstResource));
}

const void* LockResource(HGLOBAL memory) {
    if (memory < kFirstResourceMemory) return nullptr;
    const ResourceEntry* entry =
        entryOf(static_cast<HRSRC>(memory - kFirstResourceMemory + kFirstResource));
    if (!entry) return nullptr;
    if (entry->dialog) return entry->dialog;
    return entry->picture->data;
}

// As before: zero when the resource was freed, non-zero for a handle that names none.
BOOL FreeResource(HGLOBAL memory) {
    if (memory < kFirstResourceMemory) return TRUE;
    return entryOf(static_cast<HRSRC>(memory - kFirstResourceMemory + kFirstResource)) ? FALSE
                                                                                       : TRUE;
}
