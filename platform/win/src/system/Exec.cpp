/*
 * Starts host programs from a command line and remembers them until their exit codes have been
 * collected. Starting splits the line, finds the program, builds a fresh environment and spawns
 * without waiting; the process then enters a list under a value derived from its process id. Each
 * start and each status query first collects the programs that have ended, so no signal handler or
 * thread is needed. On the other side, a started program reads its show state back from the
 * environment.
 */
#include "system/Exec.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "system/ProgramSearch.h"
#include "vandomar/CommandLine.h"
#include "vandomar/DosPath.h"
#include "vandomar/PlatformRoot.h"
#include "win/kernel.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace sys {

namespace {

// The programs this one started, oldest first. An ended one stays, with its exit code, until
// kEndedKept later ones have ended too, so that its starter can ask how it ended.
struct Started {
    pid_t process = 0;
    UINT instance = 0;
    std::optional<int> exitCode;
};
constexpr std::size_t kEndedKept = 32;

std::vector<Started>& startedProcesses() {
    static std::vector<Started> processes;
    return processes;
}

// Exit code 3 gives 3; death by a signal gives 128 plus its number, so SIGTERM (15) gives 143.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 255;
}

void reapFinished() {
    auto& processes = startedProcesses();
    std::size_t ended = 0;
    for (Started& started : processes) {
        int status = 0;
        // Asks for each process by its id, so children started by other code are left for that
        // code to collect. The exit code is tested first because a collected id may since belong
        // to another process. WNOHANG makes waitpid return 0 for a program still running.
        if (!started.exitCode && ::waitpid(started.process, &status, WNOHANG) == started.process) {
            started.exitCode = exitCodeOf(status);
        }
        if (started.exitCode) ++ended;
    }
    // Drops ended programs from the front, oldest start first, until 32 are left; running ones are
    // stepped over, as their exit status is still to be collected.
    for (auto it = processes.begin(); ended > kEndedKept && it != processes.end();) {
        if (it->exitCode) {
            it = processes.erase(it);
            --ended;
        } else {
            ++it;
        }
    }
}

}  // namespace

int programStatus(UINT instance, int& exitCode) {
    reapFinished();
    auto& processes = startedProcesses();
    // Searches from the newest, because different process ids can fold to the same instance value
    // and the latest holder is the one meant. `exitCode` is written only when the result is 0.
    for (auto it = processes.rbegin(); it != processes.rend(); ++it) {
        if (it->instance != instance) continue;
        if (!it->exitCode) return 1;
        exitCode = *it->exitCode;
        return 0;
    }
    return -1;
}

namespace {

// The '=' must follow the name directly, so "WIN_ROOT" does not match "WIN_ROOTS=x".
bool startsWith(const char* entry, std::string_view name) {
    return std::strncmp(entry, name.data(), name.size()) == 0 && entry[name.size()] == '=';
}

std::vector<std::string> childEnvironment(UINT showCommand, const std::string& directory) {
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        // The old entries go before new ones are appended; with two entries of one name the child
        // could read the stale one.
        if (startsWith(*entry, "WIN_SCRIPT") || startsWith(*entry, "WIN_SHOWCMD") ||
            startsWith(*entry, "PWD") || startsWith(*entry, "WIN_ROOT")) {
            continue;
        }
        variables.emplace_back(*entry);
    }
    // The same root, even when WIN_ROOT was relative to a directory the child does not start in.
    variables.push_back("WIN_ROOT=" + platformRoot());
    variables.push_back("WIN_SHOWCMD=" + std::to_string(showCommand));
    variables.push_back("PWD=" + directory);
    return variables;
}

// The pointers lead into `texts`, which must stay alive and unchanged until the spawn is over. The
// closing null ends the list, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

ExecError spawnError(int error) {
    switch (error) {
        case ENOMEM:
        case EAGAIN:
        case E2BIG: return ExecError::OutOfMemory;
        default: return ExecError::NotAProgram;  // ENOEXEC, EACCES, a missing interpreter, ...
    }
}

StartedProgram failed(ExecError error) { return {static_cast<UINT>(error), 0}; }

}  // namespace

StartedProgram startProgram(std::string_view commandLine, UINT showCommand) {
    // Runs before anything can fail, so even an empty command line collects ended programs.
    reapFinished();
    std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) return failed(ExecError::FileNotFound);
    std::variant<std::string, ExecError> program = findProgram(words.front());
    if (auto* error = std::get_if<ExecError>(&program)) return failed(*error);
    std::string directory = currentHostDirectory();

    // The host path becomes the program's argument 0. This must come before pointers(), since
    // assigning may move the string's characters.
    words.front() = std::get<std::string>(program);
    std::vector<char*> arguments = pointers(words);
    std::vector<std::string> variables = childEnvironment(showCommand, directory);
    std::vector<char*> environment = pointers(variables);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The change of directory happens in the child; this process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    sigset_t signals;
    sigemptyset(&signals);
    // Blocked and ignored signals would otherwise pass on to the new program. It starts with none
    // blocked and all at their default action; both settings take effect through the flags below.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t process = 0;
    int error = ::posix_spawn(&process, words.front().c_str(), &actions, &attributes,
                              arguments.data(), environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        if (error == ENOENT || error == ENOTDIR) {
            // The program was there a moment ago; the directory to start in may not be.
            struct stat status;
            if (::stat(directory.c_str(), &status) != 0) return failed(ExecError::PathNotFound);
        }
        return failed(spawnError(error));
    }
    // Folds the process id into 32 to 65535, which fits 16 bits and stays clear of the error codes
    // below 32: id 1000 gives 1032, and id 65504 gives 32 again.
    UINT instance = static_cast<UINT>(32 + process % (0x10000 - 32));
    startedProcesses().push_back({process, instance, std::nullopt});
    return {instance, process};
}

std::optional<int> inheritedShowCommand() {
    const char* text = std::getenv("WIN_SHOWCMD");
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The whole text must be a number from 0 to 10: "3x" stops at the x and is refused, and a
    // number too large for long is clamped by strtol and fails the range test.
    if (*end != '\0' || value < 0 || value > 10) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace sys

UINT WinExec(LPCSTR commandLine, UINT showCommand) {
    // A null command line is treated as an empty one and gives the file-not-found result.
    return sys::startProgram(commandLine != nullptr ? commandLine : "", showCommand).result;
}

int dos::programstatus(UINT instance, int* exitCode) {
    int code = 0;
    int status = sys::programStatus(instance, code);
    // The caller's variable is left alone while the program runs or when the instance is unknown.
    if (status == 0 && exitCode != nullptr) *exitCode = code;
    return status;
}
