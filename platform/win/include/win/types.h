// Basic types of the windowing platform: Windows 3.x data widths where programs depend on them.
//
// Handles are 16-bit, as on Windows 3.x; handle values of different kinds share one number
// space per kind but are not type-checked against each other (as without STRICT). WPARAM is
// 16 bits, LPARAM 32 bits. A pointer does not fit an LPARAM on this machine, so messages that
// carry one pass a far-pointer token instead (see FarPtr in win/farptr.h).
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using BOOL = std::int16_t;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

using HANDLE = std::uint16_t;
using HWND = std::uint16_t;
using HDC = std::uint16_t;
using HGDIOBJ = std::uint16_t;
using HPEN = std::uint16_t;
using HBRUSH = std::uint16_t;
using HFONT = std::uint16_t;
using HBITMAP = std::uint16_t;
using HRGN = std::uint16_t;
using HINSTANCE = std::uint16_t;
using HICON = std::uint16_t;
using HCURSOR = std::uint16_t;
using HMENU = std::uint16_t;
using HGLOBAL = std::uint16_t;
using HRSRC = std::uint16_t;
using HFILE = std::int16_t;
using ATOM = std::uint16_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr HFILE HFILE_ERROR = -1;

struct POINT {
    std::int16_t x;
    std::int16_t y;
};

struct SIZE {
    std::int16_t cx;
    std::int16_t cy;
};

struct RECT {
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
};

using LPRECT = RECT*;
using LPPOINT = POINT*;

constexpr WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(DWORD value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD value) { return static_cast<BYTE>(value & 0xFF); }
constexpr BYTE HIBYTE(WORD value) { return static_cast<BYTE>(value >> 8); }
constexpr LPARAM MAKELONG(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Mouse messages carry signed 16-bit client coordinates in the two words of lParam.
constexpr std::int16_t GET_X_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(LOWORD(lp)); }
constexpr std::int16_t GET_Y_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(HIWORD(lp)); }
constexpr POINT MAKEPOINT(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// Resource names: a number below 0x10000 or a string, as MAKEINTRESOURCE made them.
using LPCRESOURCE = const char*;
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
