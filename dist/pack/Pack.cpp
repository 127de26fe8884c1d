// vandomar-pack: packs a file for a packed installation disk (see PackedFile.h).
//
//   vandomar-pack SOURCE PACKED NAME
//
// NAME is the name the file takes when it is expanded.
#include <cstdio>

#include "PackedFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE PACKED NAME\n", argv[0]);
        return 2;
    }
    pack::Result result = pack::packFile(argv[1], argv[2], argv[3]);
    if (!result.ok) {
        std::fprintf(stderr, "vandomar-pack: %s\n", result.message.c_str());
        return 1;
    }
    return 0;
}
