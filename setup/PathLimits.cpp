#include "PathLimits.h"

#include <cstring>

namespace setup {

bool copyIfFits(char* buffer, int size, const std::string& text) {
    if (size <= 0 || text.size() >= static_cast<std::size_t>(size)) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

void reportTooLong(HWND owner, const std::string& path, UINT flags) {
    MessageBox(owner, "Path is too long!", path.c_str(), flags);
}

std::string withBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\') return path;
    return path + "\\";
}

}  // namespace setup
