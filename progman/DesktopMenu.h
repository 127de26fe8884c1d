// Program Manager's groups as submenus of the desktop's application menu, as the freedesktop
// Desktop Entry and Desktop Menu standards describe them.
//
// A group whose file is WINDOWSA.GRP is the submenu "vandomar-windowsa":
//   $XDG_DATA_HOME/desktop-directories/vandomar-windowsa.directory   its name
//   $XDG_CONFIG_HOME/menus/applications-merged/vandomar-windowsa.menu the items it holds
//   $XDG_DATA_HOME/applications/vandomar-windowsa-ID.desktop           one per item
//   $XDG_DATA_HOME/icons/hicolor/SIZExSIZE/apps/vandomar-windowsa-ID.png  an item's icon
// (XDG_DATA_HOME defaults to ~/.local/share, XDG_CONFIG_HOME to ~/.config). The icon is in the
// user's part of the default icon theme at each size desktops ask for, and the entry names it
// by name. The entries carry the group's menu categories, or the default ones. An entry runs the
// platform's launcher, which starts the item's DOS command line in its directory as WinExec
// would; the command line is one argument of the launcher, never text for a shell. Every file
// is written whole, as the profile functions write ini files (see system/WholeFiles.h).
#pragma once

#include <string>
#include <vector>

#include "ProgramGroups.h"

namespace progman {

struct DesktopPlaces {
    std::string applications, directories, menus, icons;
    static DesktopPlaces fromEnvironment();
};

class DesktopMenu {
public:
    // `launcher`: the launcher program's host path; `root`: the platform root it is to use.
    DesktopMenu(DesktopPlaces places, std::string launcher, std::string root);

    // Writes the group's submenu and an entry for each item, and removes the entries of items
    // it no longer has. What could not be written is added to `problems`; an icon that cannot
    // be converted leaves its entry without one. A group file written by hand may hold control
    // characters, which a desktop entry cannot: such an item gets no entry, and such a group
    // no submenu.
    void sync(const ProgramGroup& group, std::vector<std::string>& problems);
    // Removes the group's submenu and all of its entries.
    void remove(const ProgramGroup& group, std::vector<std::string>& problems);

    static std::string menuId(const ProgramGroup& group);
    std::string entryPath(const ProgramGroup& group, const ProgramItem& item) const;
    std::string directoryPath(const ProgramGroup& group) const;
    std::string menuPath(const ProgramGroup& group) const;
    static std::string iconName(const ProgramGroup& group, const ProgramItem& item);
    std::string iconPath(const ProgramGroup& group, const ProgramItem& item, int size) const;

private:
    std::string entryText(const ProgramGroup& group, const ProgramItem& item, bool hasIcon) const;
    std::string menuText(const ProgramGroup& group, const std::vector<unsigned>& entryIds) const;
    void removeStale(const ProgramGroup& group, const std::vector<std::string>& keep,
                     std::vector<std::string>& problems);

    DesktopPlaces places_;
    std::string launcher_;
    std::string root_;
};

}  // namespace progman
