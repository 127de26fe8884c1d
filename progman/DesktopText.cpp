#include "DesktopText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace progman {

namespace {

// Windows-1252's 0x80-0x9F; 0 marks the five bytes it leaves undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t unicodeOf(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) {
        char32_t u = kHighControls[c - 0x80];
        return u ? u : c;
    }
    return c;
}

std::optional<unsigned char> ansiOf(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        char32_t mapped = kHighControls[i] ? kHighControls[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == u) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

bool reserved(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '"':
        case '\'':
        case '\\':
        case '>':
        case '<':
        case '~':
        case '|':
        case '&':
        case ';':
        case '$':
        case '*':
        case '?':
        case '#':
        case '(':
        case ')':
        case '`': return true;
        default: return false;
    }
}

}  // namespace

std::string utf8FromAnsi(std::string_view ansi) {
    std::string out;
    for (char c : ansi) appendUtf8(out, unicodeOf(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> ansiFromUtf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        char32_t u = 0;
        std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 0;
        if (length == 0 || i + length > utf8.size()) return std::nullopt;
        u = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            u = (u << 6) | (next & 0x3F);
        }
        if ((length == 2 && u < 0x80) || (length == 3 && u < 0x800))
            return std::nullopt;  // overlong
        std::optional<unsigned char> c = ansiOf(u);
        if (!c) return std::nullopt;
        out += static_cast<char>(*c);
        i += length;
    }
    return out;
}

bool desktopCanHold(std::string_view ansi) {
    return std::none_of(ansi.begin(), ansi.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
               c == 0x7F;
    });
}

std::string desktopString(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case ' ': out += i == 0 ? "\\s" : " "; break;
            default: out += c; break;
        }
    }
    return out;
}

std::string execArgument(std::string_view utf8) {
    bool quote = utf8.empty();
    for (char c : utf8) quote = quote || reserved(c);
    std::string out;
    if (quote) out += '"';
    for (char c : utf8) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

std::string execLine(const std::vector<std::string>& utf8Arguments) {
    std::string line;
    for (const std::string& argument : utf8Arguments) {
        if (!line.empty()) line += ' ';
        line += execArgument(argument);
    }
    return desktopString(line);
}

}  // namespace progman
