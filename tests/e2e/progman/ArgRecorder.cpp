// Writes the folder it was started in and its arguments, one a line, to the file named by
// RECORD_TO: the program a desktop menu entry starts in the launcher tests.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* path = std::getenv("RECORD_TO");
    if (!path) return 2;
    std::FILE* out = std::fopen(path, "w");
    if (!out) return 2;
    char cwd[4096];
    std::fprintf(out, "%s\n", ::getcwd(cwd, sizeof cwd) ? cwd : "?");
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    return std::fclose(out) == 0 ? 0 : 2;
}
