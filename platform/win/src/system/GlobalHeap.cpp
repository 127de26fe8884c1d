#include "system/GlobalHeap.h"

#include <cstring>
#include <new>

#include "win/kernel.h"

namespace sys {

namespace {

constexpr UINT kKeptFlags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_DISCARDABLE;

}  // namespace

std::unique_ptr<BYTE[]> GlobalHeap::storage(DWORD bytes, bool zero) {
    if (bytes == 0) return nullptr;
    BYTE* memory = new (std::nothrow) BYTE[bytes];
    if (memory != nullptr && zero) std::memset(memory, 0, bytes);
    return std::unique_ptr<BYTE[]>(memory);
}

HGLOBAL GlobalHeap::allocate(UINT flags, DWORD bytes) {
    if (bytes > kMaxBlock) return 0;
    auto block = std::make_unique<Block>();
    block->bytes = storage(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (bytes > 0 && !block->bytes) return 0;
    block->size = block->capacity = bytes;
    block->flags = flags & kKeptFlags;
    std::lock_guard lock(mutex_);
    return blocks_.add(std::move(block));
}

HGLOBAL GlobalHeap::reallocate(HGLOBAL memory, DWORD bytes, UINT flags) {
    std::lock_guard lock(mutex_);
    Block* block = blocks_.lookup(memory);
    if (block == nullptr) return 0;
    if ((flags & GMEM_MODIFY) != 0) {
        block->flags = (block->flags & ~(GMEM_MOVEABLE | GMEM_DDESHARE)) |
                       (flags & (GMEM_MOVEABLE | GMEM_DDESHARE));
        return memory;
    }
    if (bytes > kMaxBlock) return 0;
    if (bytes > block->capacity) {
        bool mayMove = !block->bytes || (flags & GMEM_MOVEABLE) != 0 ||
                       ((block->flags & GMEM_MOVEABLE) != 0 && block->locks == 0);
        if (!mayMove) return 0;
        std::unique_ptr<BYTE[]> grown = storage(bytes, false);
        if (!grown) return 0;
        if (block->size > 0) std::memcpy(grown.get(), block->bytes.get(), block->size);
        block->bytes = std::move(grown);
        block->capacity = bytes;
    }
    if (bytes > block->size && (flags & GMEM_ZEROINIT) != 0) {
        std::memset(block->bytes.get() + block->size, 0, bytes - block->size);
    }
    block->size = bytes;
    return memory;
}

bool GlobalHeap::free(HGLOBAL memory) {
    std::lock_guard lock(mutex_);
    return blocks_.remove(memory) != nullptr;
}

void* GlobalHeap::lock(HGLOBAL memory) {
    std::lock_guard lock(mutex_);
    Block* block = blocks_.lookup(memory);
    if (block == nullptr || block->size == 0) return nullptr;
    if (block->locks < GMEM_LOCKCOUNT) ++block->locks;
    return block->bytes.get();
}

bool GlobalHeap::unlock(HGLOBAL memory) {
    std::lock_guard lock(mutex_);
    Block* block = blocks_.lookup(memory);
    if (block == nullptr || block->locks == 0) return false;
    return --block->locks > 0;
}

DWORD GlobalHeap::size(HGLOBAL memory) const {
    std::lock_guard lock(mutex_);
    const Block* block = blocks_.lookup(memory);
    return block == nullptr ? 0 : block->size;
}

UINT GlobalHeap::flags(HGLOBAL memory) const {
    std::lock_guard lock(mutex_);
    const Block* block = blocks_.lookup(memory);
    if (block == nullptr) return 0;
    return static_cast<UINT>((block->flags & GMEM_DDESHARE) | block->locks);
}

std::size_t GlobalHeap::blocks() const {
    std::lock_guard lock(mutex_);
    return blocks_.size();
}

GlobalHeap& globalHeap() {
    static GlobalHeap heap;
    return heap;
}

}  // namespace sys
