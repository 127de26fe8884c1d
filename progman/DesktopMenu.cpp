#include "DesktopMenu.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "DesktopText.h"
#include "IconExport.h"
#include "MenuCategories.h"
#include "vandomar/DosPath.h"
#include "vandomar/WholeFiles.h"

namespace progman {

namespace fs = std::filesystem;

namespace {

std::string homeFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/" + fallback;
}

bool writeFile(const std::string& path, const std::string& text,
               std::vector<std::string>& problems) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (!sys::writeWholeFile(path, text)) {
        problems.push_back("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void removeFile(const std::string& path, std::vector<std::string>& problems) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        problems.push_back("cannot remove " + path + ": " + std::strerror(errno));
    }
}

std::string xmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c; break;
        }
    }
    return out;
}

std::string launchDirectory(const ProgramItem& item) {
    return item.directory.empty() ? sys::windowsDirectory() : item.directory;
}

}  // namespace

DesktopPlaces DesktopPlaces::fromEnvironment() {
    std::string data = homeFolder("XDG_DATA_HOME", ".local/share");
    std::string config = homeFolder("XDG_CONFIG_HOME", ".config");
    return DesktopPlaces{data + "/applications", data + "/desktop-directories",
                         config + "/menus/applications-merged", data + "/icons/hicolor"};
}

DesktopMenu::DesktopMenu(DesktopPlaces places, std::string launcher, std::string root)
    : places_(std::move(places)), launcher_(std::move(launcher)), root_(std::move(root)) {}

std::string DesktopMenu::menuId(const ProgramGroup& group) {
    std::string base = group.fileName.substr(0, group.fileName.find('.'));
    std::string id = "vandomar-";
    for (char c : base) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return id;
}

std::string DesktopMenu::entryPath(const ProgramGroup& group, const ProgramItem& item) const {
    return places_.applications + "/" + menuId(group) + "-" + std::to_string(item.id) + ".desktop";
}

std::string DesktopMenu::directoryPath(const ProgramGroup& group) const {
    return places_.directories + "/" + menuId(group) + ".directory";
}

std::string DesktopMenu::menuPath(const ProgramGroup& group) const {
    return places_.menus + "/" + menuId(group) + ".menu";
}

std::string DesktopMenu::iconName(const ProgramGroup& group, const ProgramItem& item) {
    return menuId(group) + "-" + std::to_string(item.id);
}

std::string DesktopMenu::iconPath(const ProgramGroup& group, const ProgramItem& item,
                                  int size) const {
    return iconFile(places_.icons, size, iconName(group, item));
}

std::string DesktopMenu::entryText(const ProgramGroup& group, const ProgramItem& item,
                                   bool hasIcon) const {
    std::vector<std::string> exec = {launcher_,
                                     "--root",
                                     root_,
                                     "--directory",
                                     utf8FromAnsi(launchDirectory(item)),
                                     "--command",
                                     utf8FromAnsi(item.commandLine)};
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Version=1.0\n";
    text += "Name=" + desktopString(utf8FromAnsi(item.title)) + "\n";
    text += "Comment=" + desktopString(utf8FromAnsi(group.name + ": " + item.commandLine)) + "\n";
    text += "Exec=" + execLine(exec) + "\n";
    if (hasIcon) text += "Icon=" + desktopString(iconName(group, item)) + "\n";
    text += "Terminal=false\n";
    text += "Categories=" +
            (group.categories.empty() ? std::string(kDefaultCategories) : group.categories) + "\n";
    return text;
}

std::string DesktopMenu::menuText(const ProgramGroup& group,
                                  const std::vector<unsigned>& entryIds) const {
    std::string id = menuId(group);
    std::string text =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>" +
        xmlText(id) +
        "</Name>\n"
        "    <Directory>" +
        xmlText(id) +
        ".directory</Directory>\n"
        "    <Include>\n";
    for (unsigned entry : entryIds) {
        text += "      <Filename>" + xmlText(id + "-" + std::to_string(entry)) +
                ".desktop</Filename>\n";
    }
    text += "    </Include>\n  </Menu>\n</Menu>\n";
    return text;
}

void DesktopMenu::sync(const ProgramGroup& group, std::vector<std::string>& problems) {
    if (!desktopCanHold(group.name)) {
        problems.push_back("the name of the group in " + group.fileName +
                           " holds a control character, which the desktop's menu cannot show");
        remove(group, problems);
        return;
    }
    std::string directory =
        "[Desktop Entry]\nType=Directory\nName=" + desktopString(utf8FromAnsi(group.name)) +
        "\nIcon=folder\n";
    writeFile(directoryPath(group), directory, problems);
    std::vector<std::string> keep;
    std::vector<unsigned> entryIds;
    for (const ProgramItem& item : group.items) {
        if (!desktopCanHold(item.title) || !desktopCanHold(item.commandLine) ||
            !desktopCanHold(item.directory)) {
            problems.push_back("item " + std::to_string(item.id) + " of " + group.fileName +
                               " holds a control character, which a desktop entry cannot");
            continue;
        }
        bool hasIcon = false;
        if (!item.iconPath.empty()) {
            std::optional<std::string> bmp = sys::toHostPath(item.iconPath);
            std::string error;
            hasIcon = bmp && exportIcon(*bmp, places_.icons, iconName(group, item), error);
            if (!hasIcon)
                problems.push_back(
                    error.empty() ? "the icon " + item.iconPath + " cannot be reached" : error);
        }
        if (!hasIcon) {
            for (int size : kIconSizes) removeFile(iconPath(group, item, size), problems);
        }
        writeFile(entryPath(group, item), entryText(group, item, hasIcon), problems);
        keep.push_back(entryPath(group, item));
        entryIds.push_back(item.id);
    }
    removeStale(group, keep, problems);
    writeFile(menuPath(group), menuText(group, entryIds), problems);
}

void DesktopMenu::removeStale(const ProgramGroup& group, const std::vector<std::string>& keep,
                              std::vector<std::string>& problems) {
    const std::string prefix = menuId(group) + "-";
    auto stale = [&](const fs::path& path, const char* extension) {
        std::string name = path.filename().string();
        if (name.rfind(prefix, 0) != 0 || path.extension() != extension) return false;
        // vandomar-windowsa-12.desktop, but not the entries of a group vandomar-windowsa-b.
        std::string id =
            name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(extension));
        return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    };
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(places_.applications, ec)) {
        if (stale(entry.path(), ".desktop") &&
            std::find(keep.begin(), keep.end(), entry.path().string()) == keep.end()) {
            removeFile(entry.path().string(), problems);
        }
    }
    for (int size : kIconSizes) {
        std::string folder = fs::path(iconFile(places_.icons, size, "x")).parent_path().string();
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (!stale(entry.path(), ".png")) continue;
            std::string desktop =
                places_.applications + "/" + entry.path().stem().string() + ".desktop";
            if (std::find(keep.begin(), keep.end(), desktop) == keep.end())
                removeFile(entry.path().string(), problems);
        }
    }
}

void DesktopMenu::remove(const ProgramGroup& group, std::vector<std::string>& problems) {
    removeStale(group, {}, problems);
    removeFile(menuPath(group), problems);
    removeFile(directoryPath(group), problems);
}

}  // namespace progman
