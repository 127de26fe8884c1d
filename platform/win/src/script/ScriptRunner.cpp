#include "script/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "script/ScriptCommands.h"
#include "script/WindowDump.h"
#include "wm/Internal.h"

namespace win {

namespace {

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

std::string commandList() {
    std::string names;
    for (const ScriptCommand& c : scriptCommands()) {
        names += std::string(names.empty() ? "" : ", ") + c.name;
    }
    return names;
}

}  // namespace

ScriptRunner::ScriptRunner(InputTarget& target, const std::string& path)
    : target_(target), path_(path) {}

bool ScriptRunner::nextLine(std::string& line) {
    if (!in_.is_open()) {
        in_.open(path_);
        if (!in_) {
            std::fprintf(stderr, "cannot read the script %s\n", path_.c_str());
            std::exit(3);
        }
    }
    if (!std::getline(in_, line)) return false;
    ++lineNumber_;
    return true;
}

void ScriptRunner::fail(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%d: %s\n", path_.c_str(), lineNumber_, message.c_str());
    std::exit(3);
}

void ScriptRunner::step(int timeoutMs) {
    producedInput_ = false;
    while (!finished_) {
        if (waitRemaining_ > 0) {
            if (timeoutMs == 0) return;  // a timer is due: let it fire first
            std::uint64_t advance =
                timeoutMs < 0 ? waitRemaining_ : std::min<std::uint64_t>(waitRemaining_, timeoutMs);
            target_.advanceClock(advance);
            waitRemaining_ -= advance;
            return;
        }
        std::string line;
        if (!nextLine(line)) {
            finished_ = true;
            return;
        }
        std::string error;
        if (!execute(line, error)) fail(error);
        if (producedInput_) return;
    }
}

void ScriptRunner::idle() {
    if (waitRemaining_ > 0) {
        --waitRemaining_;  // the backend has moved the clock on already
        return;
    }
    step(0);
}

HWND scriptWindow() {
    wm::System& sys = wm::System::get();
    wm::Window* w = wm::live(sys.active);
    if (w && w->visible) return sys.active;
    for (HWND top : sys.topLevels()) {
        wm::Window* t = wm::live(top);
        if (t && t->visible && !t->destroying) return top;
    }
    return 0;
}

bool ScriptRunner::execute(const std::string& rawLine, std::string& error) {
    std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') return true;
    std::size_t space = line.find_first_of(" \t");
    std::string name = line.substr(0, space);
    const ScriptCommand* command = findScriptCommand(name);
    if (!command) {
        error =
            "unknown command " + win::quoted(name) + " (the commands are " + commandList() + ")";
        return false;
    }
    HWND window = scriptWindow();
    if (command->needsWindow && !window) {
        error = "no window is open";
        return false;
    }
    std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
    ScriptCall call{.command = *command,
                    .target = target_,
                    .window = window,
                    .rest = rest,
                    .words = words(rest),
                    .error = {}};
    bool ok = command->run(call);
    if (!ok) error = call.error;
    if (call.waitMs > 0) waitRemaining_ = call.waitMs;
    finished_ = finished_ || call.finished;
    producedInput_ = producedInput_ || call.producedInput;
    return ok;
}

}  // namespace win
