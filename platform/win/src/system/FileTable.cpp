#include "system/FileTable.h"

namespace sys {

HFILE FileTable::add(int descriptor) {
    constexpr int count = kLast - kFirst + 1;
    for (int tries = 0; tries < count; ++tries) {
        HFILE handle = next_;
        next_ = static_cast<HFILE>(next_ == kLast ? kFirst : next_ + 1);
        auto index = static_cast<std::size_t>(handle - kFirst);
        if (index >= descriptors_.size()) descriptors_.resize(index + 1, -1);
        if (descriptors_[index] < 0) {
            descriptors_[index] = descriptor;
            return handle;
        }
    }
    return HFILE_ERROR;
}

int FileTable::descriptor(HFILE file) const {
    if (file < kFirst) return -1;
    auto index = static_cast<std::size_t>(file - kFirst);
    return index < descriptors_.size() ? descriptors_[index] : -1;
}

int FileTable::remove(HFILE file) {
    int descriptor = this->descriptor(file);
    if (descriptor >= 0) descriptors_[static_cast<std::size_t>(file - kFirst)] = -1;
    return descriptor;
}

FileTable& openFiles() {
    static FileTable table;
    return table;
}

int hostDescriptor(HFILE file) { return openFiles().descriptor(file); }

}  // namespace sys
