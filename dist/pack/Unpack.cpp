// unpack: expands every Vandomar packed file in the current folder into the file it names and
// removes the packed file. The installer starts it in the destination directory after copying a
// packed disk.
//
//   unpack
//
// A packed file that cannot be expanded is kept as it is and named on standard error; the exit
// code is then 1.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PackedFile.h"

namespace {

std::vector<std::string> packedFilesHere() {
    std::vector<std::string> names;
    DIR* folder = ::opendir(".");
    if (folder == nullptr) return names;
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        struct stat status;
        if (name == "." || name == ".." || ::lstat(name.c_str(), &status) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        if (pack::isPackedFile(name)) names.push_back(name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s   (expands the packed files of the current folder)\n",
                     argv[0]);
        return 2;
    }
    int failures = 0;
    for (const std::string& packed : packedFilesHere()) {
        std::string expanded;
        pack::Result result = pack::expandFile(packed, ".", expanded);
        if (result.ok) {
            std::printf("unpack: %s -> %s\n", packed.c_str(), expanded.c_str());
        } else {
            std::fprintf(stderr, "unpack: %s\n", result.message.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
