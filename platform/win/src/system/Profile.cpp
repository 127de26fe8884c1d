// The profile functions of the public API over ProfileFiles.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "system/IniDocument.h"
#include "system/ProfileFiles.h"
#include "win/kernel.h"

namespace {

constexpr const char* kWinIni = "WIN.INI";

const sys::IniDocument* documentOf(LPCSTR file) {
    std::optional<std::string> host = sys::profileHostPath(file);
    return host ? sys::profileFiles().read(*host) : nullptr;
}

std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

int copyText(std::string_view text, LPSTR buffer, int size) {
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// Names, each ended by a zero, and a zero after the last; a list that does not fit is cut and
// still ends with two zeros. An empty name (a line "[]") would end the list early and is left out.
int copyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    auto room = static_cast<std::size_t>(size);
    std::size_t at = 0;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        if (at + name.size() + 2 > room) {
            if (at + 2 < room) std::memcpy(buffer + at, name.data(), room - 2 - at);
            buffer[room - 2] = '\0';
            buffer[room - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + at, name.c_str(), name.size() + 1);
        at += name.size() + 1;
    }
    buffer[at] = '\0';
    return static_cast<int>(at);
}

// Leading decimal digits with an optional sign, kept to 16 bits as a 16-bit int kept them.
UINT parseProfileInt(std::string_view text) {
    text = sys::trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + static_cast<unsigned>(text.front() - '0');
        text.remove_prefix(1);
    }
    return static_cast<UINT>(negative ? 0u - value : value);
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR file) {
    if (buffer == nullptr || size <= 0) return 0;
    const sys::IniDocument* document = documentOf(file);
    if (section == nullptr) {
        return copyList(document ? document->sectionNames() : std::vector<std::string>{}, buffer,
                        size);
    }
    if (key == nullptr) {
        return copyList(document ? document->keyNames(section) : std::vector<std::string>{}, buffer,
                        size);
    }
    std::optional<std::string> value = document ? document->value(section, key) : std::nullopt;
    if (!value) return copyText(defaultValue != nullptr ? defaultValue : "", buffer, size);
    return copyText(withoutQuotes(*value), buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    const sys::IniDocument* document = section && key ? documentOf(file) : nullptr;
    std::optional<std::string> value = document ? document->value(section, key) : std::nullopt;
    if (!value) return static_cast<UINT>(defaultValue);
    return parseProfileInt(withoutQuotes(*value));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    std::optional<std::string> host = sys::profileHostPath(file);
    if (!host) return FALSE;
    if (section == nullptr) {
        if (key != nullptr || value != nullptr) return FALSE;
        sys::profileFiles().forget(*host);  // the classic "flush the cache" call
        return TRUE;
    }
    if (sys::trimBlanks(section).empty()) return FALSE;
    if (key != nullptr && value != nullptr && !sys::IniDocument::canStore(section, key, value)) {
        return FALSE;
    }
    bool written = sys::profileFiles().write(*host, [&](sys::IniDocument& document) {
        if (key == nullptr) {
            document.removeSection(section);
        } else if (value == nullptr) {
            document.removeKey(section, key);
        } else {
            document.setValue(section, key, value);
        }
    });
    return written ? TRUE : FALSE;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, kWinIni);
}
