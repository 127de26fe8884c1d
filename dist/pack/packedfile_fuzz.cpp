// Any bytes given to the unpack program as a packed file: it expands them or refuses them,
// never crashes, and never leaves anything but the one file the header names in its folder.
#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PackedFile.h"

namespace {

int empty(const std::string& path);

// The fuzzer's folder, removed when the fuzzer ends. A plain array, so that it is still there
// when the handler runs, after the strings of the program are gone.
char madeFolder[] = "/tmp/vandomar-packed-fuzz-XXXXXX";

const std::string& folder() {
    static const std::string path = [] {
        std::string made = ::mkdtemp(madeFolder);
        std::atexit([] {
            empty(madeFolder);
            ::rmdir(madeFolder);
        });
        return made;
    }();
    return path;
}

// Removes what is in the fuzzer's folder; the number of entries it held.
int empty(const std::string& path) {
    int entries = 0;
    DIR* dir = ::opendir(path.c_str());
    while (dirent* entry = dir ? ::readdir(dir) : nullptr) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        ::unlink((path + "/" + name).c_str());
        ++entries;
    }
    if (dir) ::closedir(dir);
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string packed = folder() + "/input._";
    std::FILE* out = std::fopen(packed.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    std::string name;
    pack::Result result = pack::expandFile(packed, folder(), name);
    int left = empty(folder());
    // Expanded: the packed file gave way to the one it names. Refused: the packed file stays.
    if (left != 1) __builtin_trap();
    if (result.ok && !pack::isPlainName(name)) __builtin_trap();
    return 0;
}
