// Texts as the freedesktop Desktop Entry format wants them.
//
// Program Manager's texts are Windows-1252; desktop entries are UTF-8, so they are converted
// (the five bytes that Windows-1252 leaves undefined become the control characters of the same
// number, so that the launcher can give back exactly the bytes it was given). A value of type
// string escapes backslashes and control characters. The Exec key quotes each argument that
// holds a reserved character, escaping '"', '`', '$' and '\' inside the quotes, and doubles '%'
// so that nothing is taken for a field code; the whole line is then escaped as a string, which
// is why a backslash of a DOS path becomes four in the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

std::string utf8FromAnsi(std::string_view ansi);
// nullopt when `utf8` is not UTF-8 or holds a character Windows-1252 does not have.
std::optional<std::string> ansiFromUtf8(std::string_view utf8);

// Whether a Windows-1252 text can be written as a string value: the control characters other
// than tab, line feed and carriage return have no escape there.
bool desktopCanHold(std::string_view ansi);
std::string desktopString(std::string_view utf8);
std::string execArgument(std::string_view utf8);
std::string execLine(const std::vector<std::string>& utf8Arguments);

}  // namespace progman
