// Desktop entries read back the way a desktop reads them, for the fuzz targets that check what
// Program Manager writes: the group's keys, string values unescaped, and an Exec value split into
// its arguments. Written from the format's rules, not from the writer, so that a fault of the
// writer is not repeated here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fuzzentry {

struct Entry {
    std::string group;                        // the first line's group, without brackets
    std::map<std::string, std::string> keys;  // raw values
    std::string problem;                      // empty when the file is well formed
};

inline Entry read(const std::string& text) {
    Entry entry;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            entry.problem = "the last line has no end";
            return entry;
        }
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (first) {
            first = false;
            if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
                entry.problem = "no group header first";
                return entry;
            }
            entry.group = line.substr(1, line.size() - 2);
            continue;
        }
        if (!line.empty() && line[0] == '[') {
            entry.problem = "a second group: " + line;
            return entry;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) {
            entry.problem = "a line that is no key: " + line;
            return entry;
        }
        std::string key = line.substr(0, equals);
        if (!entry.keys.emplace(key, line.substr(equals + 1)).second) {
            entry.problem = "the key " + key + " twice";
            return entry;
        }
    }
    if (first) entry.problem = "an empty file";
    return entry;
}

// A string value's text; nullopt for an escape the format does not have.
inline std::optional<std::string> unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// The arguments of an Exec value (already unescaped as a string); nullopt when it is not a
// valid command line or holds a field code.
inline std::optional<std::vector<std::string>> splitExec(const std::string& line) {
    auto reservedOutside = [](char c) {
        return std::string_view("\t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
    };
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string argument;
        if (line[i] == '"') {
            ++i;
            for (;;) {
                if (i == line.size()) return std::nullopt;  // no closing quote
                char c = line[i++];
                if (c == '"') break;
                if (c == '\\') {
                    if (i == line.size()) return std::nullopt;
                    char next = line[i++];
                    if (next != '"' && next != '`' && next != '$' && next != '\\')
                        return std::nullopt;
                    argument += next;
                } else if (c == '%') {
                    if (i == line.size() || line[i] != '%') return std::nullopt;
                    ++i;
                    argument += '%';
                } else {
                    argument += c;
                }
            }
            if (i < line.size() && line[i] != ' ') return std::nullopt;  // "a"b is not one argument
        } else {
            while (i < line.size() && line[i] != ' ') {
                char c = line[i++];
                if (reservedOutside(c)) return std::nullopt;
                if (c == '%') {
                    if (i == line.size() || line[i] != '%') return std::nullopt;
                    ++i;
                }
                argument += c;
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace fuzzentry
