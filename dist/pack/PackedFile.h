// Vandomar's packed files: one file compressed with zlib behind a small header that names the
// file it expands to.
//
//   offset  size  field
//   0       8     "VDMPACK1"
//   8       1     length N of the name (1 to 255)
//   9       N     the expanded file's name: a plain name, no directory
//   9+N     1     flags: bit 0 the file is a program (made executable when expanded)
//   10+N    8     modification time, seconds since 1970, little-endian, signed
//   18+N    8     size of the expanded file, little-endian
//   26+N    4     CRC-32 of the expanded file, little-endian
//   30+N    ...   the zlib stream
//
// Expanding checks everything before the file takes its name: a damaged packed file never
// leaves a wrong file behind, and a name cannot lead out of the folder it is expanded in.
#pragma once

#include <cstdint>
#include <string>

namespace pack {

struct Result {
    bool ok = false;
    std::string message;  // what went wrong, naming the file
};

// Packs the host file `source` into `packed`, to expand as `name`.
Result packFile(const std::string& source, const std::string& packed, const std::string& name);

// Whether the host file `path` starts like a packed file.
bool isPackedFile(const std::string& path);

// Expands the packed host file `packed` into `folder` under the name it carries, replacing a
// file of that name, then removes `packed`. `expandedName` receives the name.
Result expandFile(const std::string& packed, const std::string& folder, std::string& expandedName);

// Whether `name` may be expanded into a folder: not empty, no '/', no NUL, not "." or "..".
bool isPlainName(const std::string& name);

}  // namespace pack
