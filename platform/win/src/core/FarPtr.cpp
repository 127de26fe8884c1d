#include "win/farptr.h"

#include <cassert>
#include <vector>

namespace {

// Slot i is named by the token MAKELONG(i + 1, generation); the generation changes each time the
// slot is reused, so an old token does not name a newer pointer.
struct Slot {
    const void* pointer = nullptr;
    WORD generation = 0;
};

std::vector<Slot>& slots() {
    static std::vector<Slot> table;
    return table;
}

std::vector<WORD>& freeSlots() {
    static std::vector<WORD> list;
    return list;
}

}  // namespace

FarPtr::FarPtr(const void* pointer) {
    if (pointer == nullptr) {
        token_ = 0;
        return;
    }
    auto& table = slots();
    WORD index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        assert(table.size() < 0xFFFF && "far pointer table exhausted: a FarPtr is leaking");
        index = static_cast<WORD>(table.size());
        table.push_back({});
    }
    Slot& slot = table[index];
    slot.pointer = pointer;
    slot.generation = static_cast<WORD>(slot.generation + 1);
    if (slot.generation == 0) slot.generation = 1;
    token_ = MAKELONG(static_cast<WORD>(index + 1), slot.generation);
}

FarPtr::~FarPtr() {
    if (token_ == 0) return;
    WORD index = static_cast<WORD>(LOWORD(token_) - 1);
    slots()[index].pointer = nullptr;
    freeSlots().push_back(index);
}

void* FarPtr::resolve(LPARAM token) {
    WORD low = LOWORD(token);
    if (low == 0) return nullptr;
    auto& table = slots();
    if (low > table.size()) return nullptr;
    const Slot& slot = table[low - 1];
    if (slot.generation != HIWORD(token)) return nullptr;
    return const_cast<void*>(slot.pointer);
}
