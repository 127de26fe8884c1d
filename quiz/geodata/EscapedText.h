// A text with its control characters written as escapes, so that a data-file snippet reads on
// one line in test names and failure messages.
#pragma once

#include <string>
#include <string_view>

inline std::string escapedText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '\x1A': out += "^Z"; break;
            default: out += c;
        }
    }
    return out;
}
