// The open files behind HFILE handles.
//
// Handles are small positive numbers, as DOS handles were (a caller may keep -1 for "none"),
// and are given out in turn, so a closed handle does not name the next file opened at once.
#pragma once

#include <vector>

#include "win/types.h"

namespace sys {

class FileTable {
public:
    HFILE add(int descriptor);         // HFILE_ERROR when every handle is in use
    int descriptor(HFILE file) const;  // -1 for a handle that is not open
    int remove(HFILE file);            // the descriptor, or -1

private:
    static constexpr HFILE kFirst = 5;  // 0 to 4 were the standard devices
    static constexpr HFILE kLast = 0x7FFF;
    std::vector<int> descriptors_;  // by handle - kFirst; -1 is free
    HFILE next_ = kFirst;
};

// The one table of the process, and the host descriptor of an open HFILE (-1 when none).
FileTable& openFiles();
int hostDescriptor(HFILE file);

}  // namespace sys
