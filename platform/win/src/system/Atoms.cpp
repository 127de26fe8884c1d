// The global atom functions of the public API.
#include <algorithm>
#include <cstring>

#include "system/AtomTable.h"
#include "win/kernel.h"

namespace {

// A name pointer below 0x10000 is MAKEINTATOM's number.
std::string nameOf(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        auto value = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        return value == 0 ? std::string() : "#" + std::to_string(value);
    }
    return name;
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR name) { return sys::globalAtoms().add(nameOf(name)); }

ATOM GlobalDeleteAtom(ATOM atom) { return sys::globalAtoms().remove(atom) ? 0 : atom; }

ATOM GlobalFindAtom(LPCSTR name) { return sys::globalAtoms().find(nameOf(name)); }

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    std::optional<std::string> name = sys::globalAtoms().name(atom);
    if (!name) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t length = std::min(name->size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name->data(), length);
    buffer[length] = '\0';
    return static_cast<UINT>(length);
}
