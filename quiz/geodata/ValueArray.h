// A growable array that holds its elements by value: the runs of a region, the candidate texts
// of a city question, the entries of a choice list. PointerList is the same array over pointers.
//
// The block grows by 100 slots whenever it is full and never shrinks; every slot holds a
// constructed element, and growth moves the elements over in index order. Elements are never
// removed. Indices are the caller's to keep below count(), which is asserted. The one limit
// that outside data can reach, 32767 elements, makes append refuse instead of overflowing.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

template <typename T>
class ValueArray {
public:
    using Element = T;
    static constexpr std::int16_t growthStep = 100;
    static constexpr std::int16_t largestCapacity = std::numeric_limits<std::int16_t>::max();

    explicit ValueArray(std::int16_t capacity)
        : capacity_(capacity), count_(0), block_(allocate(capacity)) {}
    virtual ~ValueArray() = default;

    // A moved-from array is empty with no slots; appending to it grows it again.
    ValueArray(ValueArray&& other) noexcept
        : capacity_(std::exchange(other.capacity_, 0)),
          count_(std::exchange(other.count_, 0)),
          block_(std::move(other.block_)) {}
    ValueArray& operator=(ValueArray&& other) noexcept {
        capacity_ = std::exchange(other.capacity_, 0);
        count_ = std::exchange(other.count_, 0);
        block_ = std::move(other.block_);
        return *this;
    }
    ValueArray(const ValueArray&) = delete;
    ValueArray& operator=(const ValueArray&) = delete;

    // Stores the element at index count(), growing first when the block is full. Returns false,
    // storing nothing, only when the array already holds largestCapacity elements.
    bool append(T element) {
        if (count_ >= capacity_ && !grow()) return false;
        block_[count_] = std::move(element);
        ++count_;
        return true;
    }

    T& operator[](std::int16_t index) {
        assert(index >= 0 && index < count_ && "index outside the elements in use");
        return block_[index];
    }
    const T& operator[](std::int16_t index) const {
        assert(index >= 0 && index < count_ && "index outside the elements in use");
        return block_[index];
    }

    std::int16_t count() const { return count_; }
    std::int16_t capacity() const { return capacity_; }

private:
    static std::unique_ptr<T[]> allocate(std::int16_t capacity) {
        assert(capacity >= 0 && "an array cannot have fewer than no slots");
        return std::make_unique<T[]>(static_cast<std::size_t>(capacity));
    }

    bool grow() {
        if (capacity_ == largestCapacity) return false;
        auto larger =
            static_cast<std::int16_t>(std::min<int>(capacity_ + growthStep, largestCapacity));
        std::unique_ptr<T[]> block = allocate(larger);
        for (std::int16_t i = 0; i < count_; ++i) block[i] = std::move(block_[i]);
        block_ = std::move(block);
        capacity_ = larger;
        return true;
    }

    std::int16_t capacity_;
    std::int16_t count_;
    std::unique_ptr<T[]> block_;
};
