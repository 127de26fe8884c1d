#include "geodata/DosFile.h"

#include <cerrno>
#include <cstring>

#include "win/kernel.h"

namespace {

constexpr UINT chunkSize = 32768;
constexpr UINT readFailed = static_cast<UINT>(HFILE_ERROR);

}  // namespace

bool readDosFile(const std::string& path, std::string& bytes, std::string& reason) {
    bytes.clear();
    errno = 0;
    HFILE file = _lopen(path.c_str(), OF_READ | OF_SHARE_DENY_NONE);
    if (file == HFILE_ERROR) {
        reason = std::strerror(errno != 0 ? errno : ENOENT);
        return false;
    }
    char chunk[chunkSize];
    for (;;) {
        UINT got = _lread(file, chunk, chunkSize);
        if (got == readFailed) {
            reason = std::strerror(errno != 0 ? errno : EIO);
            bytes.clear();
            _lclose(file);
            return false;
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    _lclose(file);
    return true;
}
