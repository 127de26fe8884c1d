// 16-bit handles for objects of one kind.
//
// A handle is checked where it enters: lookup() of a handle that was never given out, or whose
// object is gone, returns null instead of touching freed memory. Freed handle values are not
// reused until the table has gone round once, so a stale handle stays stale for a long time.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace core {

template <typename T>
class HandleTable {
public:
    // `first` is the smallest handle value given out (0 is never a handle).
    explicit HandleTable(std::uint16_t first = 1) : first_(first), next_(first) {}

    std::uint16_t add(std::unique_ptr<T> object) {
        for (std::size_t tries = 0; tries < kSlots; ++tries) {
            std::uint16_t handle = next_;
            next_ = static_cast<std::uint16_t>(next_ == kLast ? first_ : next_ + 1);
            if (handle >= slots_.size()) {
                // The table grows as handles are first given out, so a small program pays
                // for the handles it uses, not for all 65 536.
                std::size_t grown = std::max<std::size_t>(slots_.size() * 2, 64);
                slots_.resize(
                    std::min<std::size_t>(std::max<std::size_t>(grown, handle + 1u), kSlots));
            }
            if (!slots_[handle]) {
                slots_[handle] = std::move(object);
                ++count_;
                return handle;
            }
        }
        return 0;  // every handle is in use
    }

    T* lookup(std::uint16_t handle) const {
        if (handle >= slots_.size()) return nullptr;
        return slots_[handle].get();
    }

    std::unique_ptr<T> remove(std::uint16_t handle) {
        if (handle >= slots_.size() || !slots_[handle]) return nullptr;
        --count_;
        return std::move(slots_[handle]);
    }

    std::size_t size() const { return count_; }

    template <typename F>
    void forEach(F&& visit) const {
        for (std::size_t h = 0; h < slots_.size(); ++h) {
            if (slots_[h]) visit(static_cast<std::uint16_t>(h), *slots_[h]);
        }
    }

private:
    static constexpr std::size_t kSlots = 0x10000;
    static constexpr std::uint16_t kLast = 0xFFFE;  // 0xFFFF is HWND_BROADCAST
    std::uint16_t first_;
    std::uint16_t next_;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace core
