// Adds the folder it was started in and its arguments, one a line, to the file named by
// RECORD_TO, and a blank line after them: the program a desktop menu entry starts in the launcher
// tests. A record goes in one write at the file's end, so that programs started close together
// never mix their lines.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* path = std::getenv("RECORD_TO");
    if (!path) return 2;
    char cwd[4096];
    std::string record = std::string(::getcwd(cwd, sizeof cwd) ? cwd : "?") + "\n";
    for (int i = 1; i < argc; ++i) record += std::string(argv[i]) + "\n";
    record += "\n";
    int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return 2;
    bool whole = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    return ::close(fd) == 0 && whole ? 0 : 2;
}
