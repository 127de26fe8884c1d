// The rectangles of a region, the first few kept in place.
//
// Almost every region the window manager and drawing make is one to four rectangles (a window's
// area, a paint's clip, a text's box), and they are made and dropped on every paint. Keeping
// those in the object itself spares an allocation each; longer lists go to the heap as a
// vector's would. Only what Region needs of a vector is here.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "win/types.h"

namespace gdi {

class RectList {
public:
    static constexpr std::size_t kInPlace = 4;

    RectList() = default;
    RectList(const RectList& other) { assign(other.begin(), other.end()); }
    RectList(RectList&& other) noexcept { take(other); }
    RectList& operator=(const RectList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    RectList& operator=(RectList&& other) noexcept {
        if (this != &other) {
            if (other.onHeap()) {
                release();
                take(other);
            } else {
                assign(other.begin(), other.end());  // keeps a buffer of ours for next time
                other.size_ = 0;
            }
        }
        return *this;
    }
    ~RectList() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    RECT* data() { return data_; }
    const RECT* data() const { return data_; }
    RECT* begin() { return data_; }
    RECT* end() { return data_ + size_; }
    const RECT* begin() const { return data_; }
    const RECT* end() const { return data_ + size_; }
    RECT& operator[](std::size_t i) { return data_[i]; }
    const RECT& operator[](std::size_t i) const { return data_[i]; }
    RECT& front() { return data_[0]; }
    const RECT& front() const { return data_[0]; }
    RECT& back() { return data_[size_ - 1]; }
    const RECT& back() const { return data_[size_ - 1]; }
    operator std::span<const RECT>() const { return {data_, size_}; }

    void clear() { size_ = 0; }
    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }
    void push_back(const RECT& r) {
        if (size_ == capacity_) grow(capacity_ * 2);
        data_[size_++] = r;
    }
    // Drops the rectangles from `n` on.
    void truncate(std::size_t n) {
        assert(n <= size_);
        size_ = static_cast<std::uint32_t>(n);
    }
    void assign(const RECT* first, const RECT* last) {
        std::size_t n = static_cast<std::size_t>(last - first);
        size_ = 0;
        reserve(n);
        if (n != 0) std::memcpy(data_, first, n * sizeof(RECT));
        size_ = static_cast<std::uint32_t>(n);
    }
    void swap(RectList& other) noexcept {
        RectList held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

private:
    bool onHeap() const { return data_ != inPlace_; }
    void grow(std::size_t n) {
        RECT* bigger = new RECT[n];
        if (size_ != 0) std::memcpy(bigger, data_, size_ * sizeof(RECT));
        release();
        data_ = bigger;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    void release() {
        if (onHeap()) delete[] data_;
        data_ = inPlace_;
        capacity_ = kInPlace;
    }
    // Takes other's rectangles, leaving it empty and in place.
    void take(RectList& other) {
        if (other.onHeap()) {
            data_ = other.data_;
            capacity_ = other.capacity_;
        } else {
            std::memcpy(inPlace_, other.inPlace_, other.size_ * sizeof(RECT));
        }
        size_ = other.size_;
        other.data_ = other.inPlace_;
        other.capacity_ = kInPlace;
        other.size_ = 0;
    }

    RECT* data_ = inPlace_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlace;
    RECT inPlace_[kInPlace];
};

}  // namespace gdi
