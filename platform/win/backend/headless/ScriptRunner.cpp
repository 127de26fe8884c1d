#include "backend/headless/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/ScriptKeys.h"
#include "backend/headless/WindowDump.h"
#include "wm/Internal.h"

namespace win {

namespace {

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool parseInt(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || v < -32768 || v > 32767) return false;
    value = static_cast<int>(v);
    return true;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace

ScriptRunner::ScriptRunner(HeadlessBackend& backend, const std::string& path)
    : backend_(backend), path_(path) {}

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
            std::uint64_t advance = timeoutMs < 0
                                        ? waitRemaining_
                                        : std::min<std::uint64_t>(waitRemaining_, timeoutMs);
            backend_.advanceClock(advance);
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

HWND ScriptRunner::activeWindow(std::string& error) {
    wm::System& sys = wm::System::get();
    HWND active = sys.active;
    wm::Window* w = wm::live(active);
    if (!w || !w->visible) {
        active = 0;
        for (HWND top : sys.topLevels()) {
            wm::Window* t = wm::live(top);
            if (t && t->visible && !t->destroying) {
                active = top;
                break;
            }
        }
    }
    if (!active) error = "no window is open";
    return active;
}

bool ScriptRunner::execute(const std::string& rawLine, std::string& error) {
    std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') return true;
    std::size_t space = line.find_first_of(" \t");
    std::string command = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
    return runCommand(command, rest, error);
}

bool ScriptRunner::runCommand(const std::string& command, const std::string& rest,
                              std::string& error) {
    std::vector<std::string> args = words(rest);
    auto input = [&](InputEvent e) {
        backend_.queueEvent(e);
        producedInput_ = true;
    };

    if (command == "wait") {
        int ms = 0;
        if (args.size() != 1 || !parseInt(args[0], ms) || ms < 0) {
            error = "wait needs a number of milliseconds: wait MS";
            return false;
        }
        waitRemaining_ = static_cast<std::uint64_t>(ms);
        return true;
    }
    if (command == "echo") {
        std::printf("%s\n", rest.c_str());
        std::fflush(stdout);
        return true;
    }
    if (command == "quit") {
        if (!args.empty()) {
            error = "quit takes no arguments";
            return false;
        }
        finished_ = true;
        return true;
    }
    if (command == "dump") {
        if (args.size() > 1) {
            error = "dump takes at most a file name: dump [FILE]";
            return false;
        }
        std::string text = dumpWindows();
        if (args.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
            return true;
        }
        return writeText(args[0], text, error);
    }
    if (command == "expect" || command == "expect-not") {
        if (rest.empty()) {
            error = command + " needs a text: " + command + " TEXT";
            return false;
        }
        std::vector<std::string> texts = visibleTexts();
        bool seen = std::find(texts.begin(), texts.end(), rest) != texts.end();
        if (seen != (command == "expect")) {
            error = command == "expect" ? "expected to see " + quoted(rest) + ", but it is not shown"
                                        : "expected not to see " + quoted(rest) + ", but it is shown";
            return false;
        }
        std::printf("%s %s: ok\n", command.c_str(), quoted(rest).c_str());
        std::fflush(stdout);
        return true;
    }

    HWND active = activeWindow(error);
    if (command == "shot") {
        if (args.size() == 2 && args[0] == "screen") return shootScreen(args[1], error);
        if (args.size() != 1) {
            error = "shot needs a file name: shot FILE, or shot screen FILE";
            return false;
        }
        return active && shootWindow(active, args[0], error);
    }
    if (!active) return false;

    if (command == "move" || command == "click") {
        int x = 0, y = 0;
        if (args.size() < 2 || !parseInt(args[0], x) || !parseInt(args[1], y)) {
            error = command + " needs a point: " + command +
                    (command == "click" ? " X Y [right] [double]" : " X Y");
            return false;
        }
        MouseButton button = MouseButton::Left;
        int presses = 1;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (command == "click" && args[i] == "right") button = MouseButton::Right;
            else if (command == "click" && args[i] == "double") presses = 2;
            else {
                error = "unknown word " + quoted(args[i]) + " after " + command;
                return false;
            }
        }
        InputEvent e;
        e.window = active;
        e.x = x;
        e.y = y;
        e.kind = InputKind::MouseMove;
        input(e);
        if (command == "move") return true;
        e.button = button;
        for (int i = 0; i < presses; ++i) {
            e.clicks = i + 1;
            e.kind = InputKind::ButtonDown;
            input(e);
            e.kind = InputKind::ButtonUp;
            input(e);
        }
        return true;
    }
    if (command == "press") {
        if (rest.empty()) {
            error = "press needs the text of a control: press TEXT";
            return false;
        }
        HWND control = findControlByText(active, rest);
        if (!control) {
            error = "no visible, enabled control shows " + quoted(rest);
            return false;
        }
        RECT r;
        GetWindowRect(control, &r);
        POINT centre{static_cast<std::int16_t>((r.left + r.right) / 2),
                     static_cast<std::int16_t>((r.top + r.bottom) / 2)};
        ScreenToClient(active, &centre);
        return runCommand("click", std::to_string(centre.x) + " " + std::to_string(centre.y),
                          error);
    }
    if (command == "key") {
        ScriptKey key;
        if (args.size() != 1 || !parseScriptKey(args[0], key)) {
            error = "unknown key " + quoted(rest) +
                    " (Enter, Escape, Tab, Space, Backspace, Delete, Left, Right, Up, Down, Home, "
                    "End, F1 to F12 or one character, with Shift+, Ctrl+ or Alt+ in front)";
            return false;
        }
        InputEvent e;
        e.window = active;
        e.virtualKey = key.virtualKey;
        e.modifiers = key.modifiers;
        e.kind = InputKind::KeyDown;
        input(e);
        if (!key.text.empty()) {
            InputEvent t = e;
            t.kind = InputKind::Text;
            t.text = key.text;
            input(t);
        }
        e.kind = InputKind::KeyUp;
        input(e);
        return true;
    }
    if (command == "type") {
        InputEvent e;
        e.window = active;
        e.kind = InputKind::Text;
        e.text = rest;
        input(e);
        return true;
    }
    if (command == "close") {
        InputEvent e;
        e.window = active;
        e.kind = InputKind::Close;
        input(e);
        return true;
    }
    error = "unknown command " + quoted(command);
    return false;
}

}  // namespace win
