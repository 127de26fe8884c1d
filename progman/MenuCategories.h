// The categories of a group's desktop entries: where a desktop that sorts its application menu
// by category puts them (the entries also have the group's own submenu). A list is names each
// followed by ';', as the Desktop Entry format writes it, each registered by the freedesktop
// Desktop Menu standard or an extension starting with "X-".
#pragma once

#include <optional>
#include <string>

namespace progman {

// What a group that names none gets: programs of any kind, found among the utilities.
inline constexpr const char* kDefaultCategories = "Utility;";

// `given` ("Education;Geography", a ';' after the last name or not) as a list ending in ';';
// nullopt with `error` naming the problem for an empty name, an unregistered one, or Audio or
// Video without AudioVideo, which the standard requires of them.
std::optional<std::string> menuCategories(const std::string& given, std::string& error);

}  // namespace progman
