// Ownership of one drawing object (pen, brush, font or bitmap): the object is deleted when its
// owner goes, unless it is one of the system's stock objects, which belong to nobody. Move-only;
// a moved-from owner holds nothing.
#pragma once

#include <utility>

#include "win/windows.h"

namespace kit {

class GdiObject {
public:
    GdiObject(GdiObject&& other) noexcept
        : handle_(std::exchange(other.handle_, 0)), stock_(other.stock_) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, 0);
            stock_ = other.stock_;
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    HGDIOBJ handle() const { return handle_; }
    bool valid() const { return handle_ != 0; }

protected:
    enum class Ownership { Owned, Stock };

    GdiObject(HGDIOBJ handle, Ownership ownership)
        : handle_(handle), stock_(ownership == Ownership::Stock) {}
    ~GdiObject() { release(); }

private:
    void release() {
        if (handle_ && !stock_) DeleteObject(handle_);
        handle_ = 0;
    }

    HGDIOBJ handle_ = 0;
    bool stock_ = false;
};

}  // namespace kit
