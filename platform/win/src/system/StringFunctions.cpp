// The string helpers of the public API.
#include <cstring>

#include "system/AnsiCase.h"
#include "win/kernel.h"

namespace {

// strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 for callers that
// compare with exact values.
int sign(int difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

}  // namespace

LPSTR AnsiUpper(LPSTR text) {
    if (text == nullptr) return nullptr;
    for (char* c = text; *c != '\0'; ++c) *c = sys::ansiUpper(*c);
    return text;
}

LPSTR AnsiLower(LPSTR text) {
    if (text == nullptr) return nullptr;
    for (char* c = text; *c != '\0'; ++c) *c = sys::ansiLower(*c);
    return text;
}

// Converts exactly length bytes and does not stop at a zero byte, so the buffer must hold that
// many.
UINT AnsiUpperBuff(LPSTR text, UINT length) {
    if (text == nullptr) return 0;
    for (UINT i = 0; i < length; ++i) text[i] = sys::ansiUpper(text[i]);
    return length;
}

UINT AnsiLowerBuff(LPSTR text, UINT length) {
    if (text == nullptr) return 0;
    for (UINT i = 0; i < length; ++i) text[i] = sys::ansiLower(text[i]);
    return length;
}

int lstrlen(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

// memmove allows the two texts to overlap. The destination needs room for the source and its
// terminator, since no size is checked.
LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
    if (destination == nullptr || source == nullptr) return nullptr;
    std::memmove(destination, source, std::strlen(source) + 1);
    return destination;
}

// size counts the terminator: 6 on "setup.inf" copies five characters and gives "setup". A size of
// zero or less leaves the destination untouched.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size) {
    if (destination == nullptr || source == nullptr) return nullptr;
    if (size <= 0) return destination;
    // Reads no further than size - 1 bytes, so a longer source need not be terminated within them.
    std::size_t length = strnlen(source, static_cast<std::size_t>(size - 1));
    std::memmove(destination, source, length);
    destination[length] = '\0';
    return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
    if (destination == nullptr || source == nullptr) return nullptr;
    std::memmove(destination + std::strlen(destination), source, std::strlen(source) + 1);
    return destination;
}

int lstrcmp(LPCSTR a, LPCSTR b) {
    return sign(std::strcmp(a == nullptr ? "" : a, b == nullptr ? "" : b));
}

// Bytes are compared as unsigned, so accented letters sort after the ASCII ones. A text that ends
// first is the smaller: "abcd" against "ABC" compares 'd' with 0 and gives 1.
int lstrcmpi(LPCSTR a, LPCSTR b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a == nullptr ? "" : a);
    const auto* y = reinterpret_cast<const unsigned char*>(b == nullptr ? "" : b);
    for (;; ++x, ++y) {
        int cx = static_cast<unsigned char>(sys::ansiLower(static_cast<char>(*x)));
        int cy = static_cast<unsigned char>(sys::ansiLower(static_cast<char>(*y)));
        if (cx != cy || cx == 0) return sign(cx - cy);
    }
}
