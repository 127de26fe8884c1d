#include "script/ScriptKeys.h"

#include <cctype>
#include <cstdlib>

#include "win/messages.h"
#include "wm/Backend.h"

namespace win {

namespace {

struct NamedKey {
    const char* name;
    WPARAM vk;
    const char* text;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", VK_RETURN, ""}, {"Escape", VK_ESCAPE, ""},  {"Tab", VK_TAB, ""},
    {"Space", VK_SPACE, " "}, {"Backspace", VK_BACK, ""}, {"Delete", VK_DELETE, ""},
    {"Left", VK_LEFT, ""},    {"Right", VK_RIGHT, ""},    {"Up", VK_UP, ""},
    {"Down", VK_DOWN, ""},    {"Home", VK_HOME, ""},      {"End", VK_END, ""},
    {"PageUp", VK_PRIOR, ""}, {"PageDown", VK_NEXT, ""},  {"Insert", VK_INSERT, ""},
};

bool equalNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

}  // namespace

std::string scriptKeyNames() {
    std::string names;
    for (const NamedKey& k : kNamedKeys) names += std::string(k.name) + ", ";
    return names + "F1 to F12 or one character, with Shift+, Ctrl+ or Alt+ in front";
}

bool parseScriptKey(const std::string& written, ScriptKey& key) {
    key = ScriptKey{};
    std::string name = written;
    for (;;) {
        std::size_t plus = name.find('+');
        if (plus == std::string::npos || plus == 0 || plus + 1 == name.size()) break;
        std::string prefix = name.substr(0, plus);
        if (equalNoCase(prefix, "Shift")) key.modifiers |= kModShift;
        else if (equalNoCase(prefix, "Ctrl")) key.modifiers |= kModCtrl;
        else if (equalNoCase(prefix, "Alt")) key.modifiers |= kModAlt;
        else return false;
        name = name.substr(plus + 1);
    }
    for (const NamedKey& k : kNamedKeys) {
        if (equalNoCase(name, k.name)) {
            key.virtualKey = k.vk;
            key.text = k.text;
            return true;
        }
    }
    if ((name[0] == 'F' || name[0] == 'f') && name.size() >= 2 && name.size() <= 3 &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        if (n < 1 || n > 12 ||
            (name.size() == 3 && !std::isdigit(static_cast<unsigned char>(name[2])))) {
            return false;
        }
        key.virtualKey = static_cast<WPARAM>(VK_F1 + n - 1);
        return true;
    }
    if (name.size() != 1) return false;
    unsigned char c = static_cast<unsigned char>(name[0]);
    if (std::isalpha(c)) {
        key.virtualKey = static_cast<WPARAM>(std::toupper(c));
        bool upper = (key.modifiers & kModShift) != 0 || std::isupper(c);
        key.text = std::string(1, static_cast<char>(upper ? std::toupper(c) : std::tolower(c)));
    } else {
        key.virtualKey = std::isdigit(c) ? c : 0;
        key.text = std::string(1, static_cast<char>(c));
    }
    return true;
}

}  // namespace win
