#include "script/ScriptCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "script/ScriptKeys.h"
#include "script/WindowDump.h"
#include "win/user.h"
#include "wm/Backend.h"
#include "wm/InputSource.h"

namespace win {

void ScriptCall::input(const InputEvent& event) {
    target.queueEvent(event);
    producedInput = true;
}

bool ScriptCall::badUsage(const std::string& problem) {
    return fail(std::string(command.name) + " " + problem + ": " + command.usage);
}

bool ScriptCall::fail(const std::string& message) {
    error = message;
    return false;
}

namespace {

bool parseInt(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || v < -32768 || v > 32767) return false;
    value = static_cast<int>(v);
    return true;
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

void printLine(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

InputEvent eventFor(HWND window, InputKind kind) {
    InputEvent e;
    e.window = window;
    e.kind = kind;
    return e;
}

void clickAt(ScriptCall& call, int x, int y, MouseButton button, int presses) {
    InputEvent e = eventFor(call.window, InputKind::MouseMove);
    e.x = x;
    e.y = y;
    call.input(e);
    e.button = button;
    for (int i = 0; i < presses; ++i) {
        e.clicks = i + 1;
        e.kind = InputKind::ButtonDown;
        call.input(e);
        e.kind = InputKind::ButtonUp;
        call.input(e);
    }
}

bool readPoint(ScriptCall& call, int& x, int& y) {
    const std::vector<std::string>& w = call.words;
    return w.size() >= 2 && parseInt(w[0], x) && parseInt(w[1], y);
}

bool runWait(ScriptCall& call) {
    int ms = 0;
    if (call.words.size() != 1 || !parseInt(call.words[0], ms) || ms < 0) {
        return call.badUsage("needs a number of milliseconds");
    }
    call.waitMs = static_cast<std::uint64_t>(ms);
    return true;
}

bool runMove(ScriptCall& call) {
    int x = 0, y = 0;
    if (!readPoint(call, x, y)) return call.badUsage("needs a point");
    if (call.words.size() > 2) return call.badUsage("takes only a point");
    InputEvent e = eventFor(call.window, InputKind::MouseMove);
    e.x = x;
    e.y = y;
    call.input(e);
    return true;
}

bool runClick(ScriptCall& call) {
    int x = 0, y = 0;
    if (!readPoint(call, x, y)) return call.badUsage("needs a point");
    MouseButton button = MouseButton::Left;
    int presses = 1;
    for (std::size_t i = 2; i < call.words.size(); ++i) {
        if (call.words[i] == "right") button = MouseButton::Right;
        else if (call.words[i] == "double") presses = 2;
        else return call.badUsage("does not know the word " + quoted(call.words[i]));
    }
    clickAt(call, x, y, button, presses);
    return true;
}

bool runPress(ScriptCall& call) {
    if (call.rest.empty()) return call.badUsage("needs the text of a control");
    HWND control = findControlByText(call.window, call.rest);
    if (!control) return call.fail("no visible, enabled control shows " + quoted(call.rest));
    RECT r;
    GetWindowRect(control, &r);
    POINT centre{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    ScreenToClient(call.window, &centre);
    clickAt(call, centre.x, centre.y, MouseButton::Left, 1);
    return true;
}

bool runKey(ScriptCall& call) {
    ScriptKey key;
    if (call.words.size() != 1 || !parseScriptKey(call.words[0], key)) {
        return call.fail("unknown key " + quoted(call.rest) + " (" + scriptKeyNames() + ")");
    }
    InputEvent e = eventFor(call.window, InputKind::KeyDown);
    e.virtualKey = key.virtualKey;
    e.modifiers = key.modifiers;
    call.input(e);
    if (!key.text.empty()) {
        InputEvent t = e;
        t.kind = InputKind::Text;
        t.text = key.text;
        call.input(t);
    }
    e.kind = InputKind::KeyUp;
    call.input(e);
    return true;
}

bool runType(ScriptCall& call) {
    InputEvent e = eventFor(call.window, InputKind::Text);
    e.text = call.rest;
    call.input(e);
    return true;
}

bool runClose(ScriptCall& call) {
    call.input(eventFor(call.window, InputKind::Close));
    return true;
}

bool runShot(ScriptCall& call) {
    const std::vector<std::string>& w = call.words;
    if (w.size() == 2 && w[0] == "screen") return shootScreen(w[1], call.error);
    if (w.size() != 1) return call.badUsage("needs a file name");
    if (!call.window) return call.fail("no window is open");
    return shootWindow(call.window, w[0], call.error);
}

bool runDump(ScriptCall& call) {
    if (call.words.size() > 1) return call.badUsage("takes at most a file name");
    std::string text = dumpWindows();
    if (call.words.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    return writeText(call.words[0], text, call.error);
}

bool runExpect(ScriptCall& call, bool wanted) {
    if (call.rest.empty()) return call.badUsage("needs a text");
    std::vector<std::string> texts = visibleTexts();
    bool seen = std::find(texts.begin(), texts.end(), call.rest) != texts.end();
    if (seen != wanted) {
        return call.fail(wanted ? "expected to see " + quoted(call.rest) + ", but it is not shown"
                                : "expected not to see " + quoted(call.rest) + ", but it is shown");
    }
    printLine(std::string(call.command.name) + " " + quoted(call.rest) + ": ok");
    return true;
}

bool runExpectShown(ScriptCall& call) { return runExpect(call, true); }
bool runExpectNotShown(ScriptCall& call) { return runExpect(call, false); }

bool runEcho(ScriptCall& call) {
    printLine(call.rest);
    return true;
}

bool runHelp(ScriptCall& call) {
    if (!call.words.empty()) return call.badUsage("takes no arguments");
    std::string text = scriptHelp();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
}

bool runQuit(ScriptCall& call) {
    if (!call.words.empty()) return call.badUsage("takes no arguments");
    call.finished = true;
    return true;
}

constexpr ScriptCommand kCommands[] = {
    {"wait", "wait MS", "lets MS milliseconds of virtual time pass", false, runWait},
    {"move", "move X Y", "moves the mouse", true, runMove},
    {"click", "click X Y [right] [double]", "moves there and clicks", true, runClick},
    {"press", "press TEXT", "clicks the visible, enabled control whose text is TEXT", true,
     runPress},
    {"key", "key NAME", "presses and releases a key, such as Enter or Shift+Tab", true, runKey},
    {"type", "type TEXT", "types the rest of the line", true, runType},
    {"close", "close", "the active window's close box", true, runClose},
    {"shot", "shot FILE, or shot screen FILE",
     "PNG of the active window's client area, or of the whole screen", false, runShot},
    {"dump", "dump [FILE]", "the window tree, to standard output without FILE", false, runDump},
    {"expect", "expect TEXT", "fails unless a visible window shows TEXT", false, runExpectShown},
    {"expect-not", "expect-not TEXT", "fails if a visible window shows TEXT", false,
     runExpectNotShown},
    {"echo", "echo TEXT", "prints TEXT on a line of its own", false, runEcho},
    {"help", "help", "prints this list", false, runHelp},
    {"quit", "quit", "ends the script", false, runQuit},
};

}  // namespace

std::span<const ScriptCommand> scriptCommands() { return kCommands; }

const ScriptCommand* findScriptCommand(const std::string& name) {
    for (const ScriptCommand& c : kCommands) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

std::string scriptHelp() {
    std::string text;
    for (const ScriptCommand& c : kCommands) {
        std::string usage = c.usage;
        usage.resize(std::max<std::size_t>(usage.size() + 2, 32), ' ');
        text += usage + c.does + "\n";
    }
    return text;
}

}  // namespace win
