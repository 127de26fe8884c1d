// The installer's file work without its window: each file named on the command line copied
// into a folder through the same platform calls the installer makes for it (open, the date
// kept, the existence check, create, 2048-byte reads and writes, the date given, close). What
// this takes is the part of an installation that no painting can take away.
//
//   bench-file-copy DESTINATION SOURCE...     (DOS paths, e.g. C:\DEST A:\F1.DAT)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win/windows.h"

namespace {

std::vector<std::string> words(const char* line) {
    std::vector<std::string> out;
    for (const char* p = line; *p != '\0';) {
        while (*p == ' ') ++p;
        const char* start = p;
        while (*p != '\0' && *p != ' ') ++p;
        if (p > start) out.emplace_back(start, p);
    }
    return out;
}

bool copyOne(const std::string& source, const std::string& destination) {
    HFILE in = _lopen(source.c_str(), OF_READ);
    if (in == HFILE_ERROR) return false;
    WORD date = 0, time = 0;
    dos::getftime(in, &date, &time);
    dos::FileStatus status;
    if (dos::stat(destination.c_str(), &status) == 0) {
        _lclose(in);
        return false;  // a fresh destination is asked for
    }
    HFILE out = _lcreat(destination.c_str(), 0);
    if (out == HFILE_ERROR) {
        _lclose(in);
        return false;
    }
    char block[2048];
    bool ok = true;
    for (;;) {
        UINT got = _lread(in, block, sizeof block);
        if (got == static_cast<UINT>(HFILE_ERROR)) ok = false;
        if (got == 0 || !ok) break;
        ok = _lwrite(out, block, got) == got;
        if (!ok) break;
    }
    _lclose(in);
    dos::setftime(out, date, time);
    return _lclose(out) != HFILE_ERROR && ok;
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    std::vector<std::string> args = words(commandLine ? commandLine : "");
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench-file-copy DESTINATION SOURCE...\n");
        return 2;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& source = args[i];
        std::size_t name = source.find_last_of("\\:");
        std::string destination = args[0] + "\\" + source.substr(name + 1);
        if (!copyOne(source, destination)) {
            std::fprintf(stderr, "bench-file-copy: cannot copy %s to %s\n", source.c_str(),
                         destination.c_str());
            return 1;
        }
    }
    return 0;
}
