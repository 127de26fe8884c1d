// Global memory blocks behind 16-bit HGLOBAL handles.
//
// A block's bytes stay where they are while it is locked; an unlocked moveable block may move
// when it grows. A handle that was freed names nothing (and is not given out again until the
// table has gone round once). Safe to use from the DDE bus reader as well as the program's
// thread; the bytes of a locked block belong to whoever locked it.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "core/HandleTable.h"
#include "win/types.h"

namespace sys {

class GlobalHeap {
public:
    static constexpr DWORD kMaxBlock = 64u << 20;  // what a 386 could give one block

    HGLOBAL allocate(UINT flags, DWORD bytes);
    HGLOBAL reallocate(HGLOBAL memory, DWORD bytes, UINT flags);
    bool free(HGLOBAL memory);
    void* lock(HGLOBAL memory);
    bool unlock(HGLOBAL memory);  // true while the block is still locked
    DWORD size(HGLOBAL memory) const;
    UINT flags(HGLOBAL memory) const;
    std::size_t blocks() const;

private:
    struct Block {
        std::unique_ptr<BYTE[]> bytes;
        DWORD size = 0;
        DWORD capacity = 0;
        UINT flags = 0;
        unsigned locks = 0;
    };
    static std::unique_ptr<BYTE[]> storage(DWORD bytes, bool zero);

    mutable std::mutex mutex_;
    core::HandleTable<Block> blocks_;
};

GlobalHeap& globalHeap();

}  // namespace sys
