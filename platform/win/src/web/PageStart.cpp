// Starting programs in a browser: a program of the platform is a page beside this one, opened
// with the rest of the command line as its query ("winhelp.html?TERLIX.HLP 100"). Anything
// else cannot be started here, and no page started is followed.
#include <string>
#include <vector>

#include "system/Exec.h"
#include "system/ProgramSearch.h"
#include "vandomar/CommandLine.h"
#include "web/PageCalls.h"
#include "win/kernel.h"

namespace sys {

namespace {

// The program's name as its page is called: the last part of its path, less ".EXE", in
// lower case.
std::string pageName(std::string program) {
    std::size_t slash = program.find_last_of("\\/:");
    if (slash != std::string::npos) program.erase(0, slash + 1);
    for (char& c : program) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const std::string exe = ".exe";
    if (program.size() > exe.size() &&
        program.compare(program.size() - exe.size(), exe.size(), exe) == 0) {
        program.erase(program.size() - exe.size());
    }
    return program;
}

}  // namespace

StartedProgram startProgram(std::string_view commandLine, UINT) {
    std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) return {static_cast<UINT>(ExecError::FileNotFound), 0};
    std::string program = pageName(words.front());
    words.erase(words.begin());
    if (vandomar_web_open_page(program.c_str(), joinCommandLine(words).c_str()) == 0) {
        return {static_cast<UINT>(ExecError::FileNotFound), 0};
    }
    return {33, 0};
}

// A page, once opened, is the browser's: whether it is still open is not known here.
int programStatus(UINT, int&) { return -1; }

std::optional<int> inheritedShowCommand() { return std::nullopt; }

}  // namespace sys

UINT WinExec(LPCSTR commandLine, UINT showCommand) {
    return sys::startProgram(commandLine != nullptr ? commandLine : "", showCommand).result;
}

int dos::programstatus(UINT instance, int* exitCode) {
    int code = 0;
    return sys::programStatus(instance, code);
}
