#include "SetupScript.h"

#include <vector>

#include "win/windows.h"

namespace setup {

namespace {

std::string numbered(const char* stem, int n) {
    char key[32];
    wsprintf(key, "%s%d", stem, n);
    return key;
}

}  // namespace

std::string SetupScript::text(const char* section, const char* key, const char* fallback,
                              int longest) const {
    if (path_.empty()) return fallback;
    std::vector<char> buffer(static_cast<std::size_t>(longest) + 1);
    GetPrivateProfileString(section, key, fallback, buffer.data(), longest + 1, path_.c_str());
    return buffer.data();
}

// One character more than the longest value tells a value that is too long from one that fits.
PathValue SetupScript::pathText(const char* section, const char* key, const char* fallback,
                                int longest) const {
    std::string value = text(section, key, fallback, longest + 1);
    PathValue result;
    result.tooLong = value.size() > static_cast<std::size_t>(longest);
    result.text = std::move(value);
    return result;
}

std::int16_t SetupScript::number(const char* section, const char* key, int fallback) const {
    if (path_.empty()) return static_cast<std::int16_t>(fallback);
    return static_cast<std::int16_t>(GetPrivateProfileInt(section, key, fallback, path_.c_str()));
}

std::string SetupScript::name() const { return text("Title", "name", "Setup", 78); }
std::string SetupScript::docCommand() const { return text("Title", "doccmd", "", 78); }
bool SetupScript::docMaximized() const { return number("Title", "docmax", 0) != 0; }
std::int16_t SetupScript::diskCount() const { return number("Title", "nDisks", 1); }
std::int16_t SetupScript::diskNumber() const { return number("Title", "Disk", -1); }

std::string SetupScript::destination() const {
    return text("destination", "destination", "c:\\program", 83);
}
std::int16_t SetupScript::requiredKilobytes() const { return number("destination", "size", 0); }

PathValue SetupScript::unpackName() const { return pathText("unpack", "unpack", "", 84); }
std::string SetupScript::unpackCommand() const { return text("unpack", "cmd", "", 78); }

PathValue SetupScript::fileEntry(FileSection section, int n) const {
    const char* name = section == FileSection::Packed ? "packed" : "unpacked";
    return pathText(name, numbered("file", n).c_str(), "", 84);
}

std::string SetupScript::preRun() const { return text("postinstall", "prerun", "", 78); }
bool SetupScript::preRunMaximized() const { return number("postinstall", "premax", 0) != 0; }
std::string SetupScript::finalCommand() const { return text("postinstall", "run", "", 79); }
bool SetupScript::finalCommandMaximized() const { return number("postinstall", "postmax", 0) != 0; }

std::string SetupScript::group() const {
    return text("progman", "group", "Windows Applications", kProgmanText);
}
std::string SetupScript::groupFile() const {
    return text("progman", "groupfile", "windowsa.grp", kProgmanText);
}
std::string SetupScript::groupCategories() const {
    return text("progman", "categories", "", kProgmanText);
}
std::string SetupScript::itemCommand(int n, int room) const {
    if (room <= 0) return "";
    return text("progman", numbered("exec", n).c_str(), "", room);
}
std::string SetupScript::itemTitle(int n) const {
    return text("progman", numbered("description", n).c_str(), "Program", kProgmanText);
}
PathValue SetupScript::itemIcon(int n) const {
    return pathText("progman", numbered("icon", n).c_str(), "", kProgmanText);
}

std::string SetupScript::iniSection(int n) const {
    return text("ini", numbered("app", n).c_str(), "", 39);
}
std::string SetupScript::iniKey(int n) const {
    return text("ini", numbered("var", n).c_str(), "", 39);
}
std::string SetupScript::iniValue(int n) const {
    return text("ini", numbered("set", n).c_str(), "", 255);
}
PathValue SetupScript::iniFile(int n) const {
    return pathText("ini", numbered("file", n).c_str(), "WIN.INI", 119);
}

}  // namespace setup
