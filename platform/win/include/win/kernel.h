// System services: files, DOS paths and drives, profiles, program start, atoms, global memory
// and the string helpers, with their classic names, values and limits.
//
// Paths are DOS paths ("C:\WINDOWS\WIN.INI", "..\DATA", "A:SETUP.INF"); names are looked up
// without regard to case and created as written. C: is the platform root's drive_c folder, Z: the
// host's "/", further drives are mapped in the root's platform.ini. Texts are single-byte
// (Windows-1252). Everything here is for the program's one thread, except atoms and global
// memory, which the DDE bus reader may use as well.
#pragma once

#include <cstdarg>

#include "win/types.h"

// ---------------------------------------------------------------------------------------------
// Files
//
// An HFILE is a small positive number (a stale one gives HFILE_ERROR, never another file).
// Share modes are accepted and not enforced. A file whose host permissions have no write bit is
// read-only, as the DOS read-only attribute was, whoever the user is.

constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int OF_SHARE_COMPAT = 0x0000;
constexpr int OF_SHARE_EXCLUSIVE = 0x0010;
constexpr int OF_SHARE_DENY_WRITE = 0x0020;
constexpr int OF_SHARE_DENY_READ = 0x0030;
constexpr int OF_SHARE_DENY_NONE = 0x0040;

// Opens an existing file (not a directory). OF_WRITE does not create.
HFILE _lopen(LPCSTR path, int mode);
// Creates a file, or empties an existing one, open for reading and writing. Attribute 0 is a
// normal file, 1 a read-only one (this handle still writes); 2 (hidden) and 3 (system) have no
// meaning on the host and make a normal file.
HFILE _lcreat(LPCSTR path, int attribute);
// Returns the number of bytes read (0 at the end of the file), or HFILE_ERROR as a UINT.
UINT _lread(HFILE file, void* buffer, UINT count);
// Returns the number of bytes stored: fewer than `count` when the disk is full (0 when nothing
// fitted), HFILE_ERROR as a UINT for a bad handle. A count of 0 cuts the file (or extends it) at
// the current position, as DOS did.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Origin 0 is the start, 1 the current position, 2 the end (SEEK_SET, SEEK_CUR, SEEK_END).
// Returns the new position, or HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);
// Returns 0, or HFILE_ERROR for a bad handle. A file that a handle open for reading and writing
// leaves holding a program (an ELF image or a "#!" script) becomes one the host may run, as any
// program file ran on DOS, so that a program copied with these functions starts with WinExec.
HFILE _lclose(HFILE file);

// ---------------------------------------------------------------------------------------------
// The DOS run-time functions the programs use, in their own namespace so as not to meet the
// host's. They return 0 on success and -1 with errno set otherwise, unless said otherwise.
// Drive numbers are 1 for A: to 26 for Z:.

namespace dos {

int getdrive();                        // the current drive, 1 = A:
int chdrive(int drive);                // makes `drive` current
int chdir(LPCSTR path);                // sets the named drive's current directory (not the drive)
LPSTR getcwd(LPSTR buffer, int size);  // "C:\PROGRAM"; nullptr (ERANGE) when it does not fit
int mkdir(LPCSTR path);                // one level: the parent must exist
int rmdir(LPCSTR path);                // an empty directory
int unlink(LPCSTR path);               // a file that is not read-only

struct FileStatus {
    LONG size = 0;  // bytes; a file of 2 GB or more reads as 0x7FFFFFFF
    bool isDirectory = false;
    WORD date = 0;  // last write, DOS date and time (see getftime)
    WORD time = 0;
};
int stat(LPCSTR path, FileStatus* status);  // 0 when the path exists

// 1 when both paths name one existing file or directory, however each reaches it (another drive
// mapped to the same folder, "." and "..", a link), 0 when they name two, -1 with errno set
// when either has no status. Copying a file onto itself would empty it.
int samefile(LPCSTR first, LPCSTR second);

// DOS date: bits 15-9 year - 1980, 8-5 month, 4-0 day. DOS time: bits 15-11 hours, 10-5
// minutes, 4-0 seconds / 2. Local time; dates outside 1980-2107 read as the nearest end.
int getftime(HFILE file, WORD* date, WORD* time);
int setftime(HFILE file, WORD date, WORD time);  // -1 (EINVAL) for a date or time that is none

// Free space of a drive (0 = the current drive). Space above 2 GB reads as 2 GB less one
// cluster, as programs of this age were told, so that clusters x sectors x bytes per sector
// fits their 32-bit arithmetic.
struct diskfree_t {
    WORD total_clusters;
    WORD avail_clusters;
    WORD sectors_per_cluster;
    WORD bytes_per_sector;
};
int getdiskfree(int drive, diskfree_t* info);

}  // namespace dos

// "C:\WINDOWS" and "C:\WINDOWS\SYSTEM", both created on first use. Return the length copied, or,
// when the buffer is too small, the size it would need (terminator included) with nothing copied.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);

// ---------------------------------------------------------------------------------------------
// Strings. Case conversion and lstrcmpi follow Windows-1252; lstrcmp and lstrcmpi compare by
// character value (not by a language's sort order) and return -1, 0 or 1.

LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);
UINT AnsiUpperBuff(LPSTR text, UINT length);
UINT AnsiLowerBuff(LPSTR text, UINT length);
int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size);  // at most size - 1 characters
LPSTR lstrcat(LPSTR destination, LPCSTR source);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);

// Formats into `buffer`, which must hold WSPRINTF_LIMIT bytes or the whole result: the output is
// cut at WSPRINTF_LIMIT - 1 characters, as it was on Windows. Returns the characters stored.
// Conversions: %c %d %i %u %x %X %s and %ld %li %lu %lx %lX, with the flags '-' (left align),
// '0' (pad with zeros) and '#' (0x before hex), a width and a precision; %% is a percent sign.
// %d, %i, %u and %x take an int and use its low 16 bits, as a 16-bit int was; the 'l' forms
// take a LONG or DWORD (32 bits). %s takes an LPCSTR.
constexpr int WSPRINTF_LIMIT = 1024;
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments);

// ---------------------------------------------------------------------------------------------
// Profiles
//
// Sections and keys match without regard to case; the first of duplicate sections or keys is the
// one seen. Values lose their surrounding blanks and one pair of matching quotes. A value is cut
// to size - 1 characters; the result is the number of characters copied. With a null section
// the buffer receives every section name, with a null key every key of the section, each ended
// by a zero and the list by another (a list that does not fit is cut and returns size - 2).
// A private file named without a directory is in the Windows directory; the others use WIN.INI
// there.
//
// A write replaces the file atomically and keeps every other line as it was; a missing section
// is added at the end. A null value removes the key, a null key the whole section. Writes return
// FALSE, and leave the file as it was, for a read-only file, a place that cannot be written, or
// a section, key or value that cannot be stored (a line break, '=' in a key, ']' in a section).
// Reading many keys of an unchanged file reads it once.

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR file);
// Leading decimal digits with an optional sign, 0 when there are none, the default when the key
// is missing; the result is the 16-bit value (cast it to a signed one to read -1).
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// ---------------------------------------------------------------------------------------------
// Program start
//
// No shell ever runs: blanks separate the command line's words and double quotes group them
// (a quote inside a word does too: a"b c" is one word, ab c). The program is the path given,
// else it is looked for in the current directory, the Windows directory, the system directory,
// the folder of the platform's own programs, then the host's PATH; "NAME" also matches
// "NAME.EXE" and "NAME.EXE" the host program "NAME". It starts in the caller's current directory
// with the show state in its environment (WIN_SHOWCMD), inheriting a headless backend but never
// the running script (WIN_SCRIPT), and is not waited for. Returns a value above 31 on success,
// otherwise the classic code: 2 file not found, 3 path not found, 8 not enough memory, 11 not a
// program (a file without execute permission, or one the host cannot run).
UINT WinExec(LPCSTR commandLine, UINT showCommand);

namespace dos {
// How a program that WinExec started is doing, by the value WinExec returned for it: 1 while it
// runs, 0 once it has ended (its exit code in *exitCode, 128 + the signal's number when a signal
// ended it), -1 when it names no program this one started (or one that ended long before the
// last 32 that did).
int programstatus(UINT instance, int* exitCode);
}  // namespace dos

// ---------------------------------------------------------------------------------------------
// Global atoms: string atoms from 0xC000 up, reference counted, names without regard to case,
// at most 255 characters; "#123" (or MAKEINTATOM(123)) is the integer atom 123, below 0xC000,
// which is never counted.

constexpr int MAX_ATOM_NAME = 255;
inline LPCSTR MAKEINTATOM(WORD value) { return MAKEINTRESOURCE(value); }
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);  // 0 when done, the atom itself when it names nothing
ATOM GlobalFindAtom(LPCSTR name);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// ---------------------------------------------------------------------------------------------
// Global memory with 16-bit handles. A stale handle gives 0 or a null pointer. A moveable block
// moves only while it is not locked; the pointer from GlobalLock stays valid until the block is
// unlocked and reallocated, or freed. A block of 0 bytes has no memory: GlobalLock returns null.

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_NOT_BANKED = 0x1000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_NOTIFY = 0x4000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;  // GlobalFlags
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Resizes a block (keeping its handle), or with GMEM_MODIFY changes its GMEM_MOVEABLE and
// GMEM_DDESHARE flags. A locked or fixed block grows only when GMEM_MOVEABLE is passed. Returns
// the handle, or 0 with the block unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL memory, DWORD bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL memory);  // 0 when done, the handle itself when it names nothing
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);  // non-zero while the block is still locked
DWORD GlobalSize(HGLOBAL memory);   // the size asked for
UINT GlobalFlags(HGLOBAL memory);   // lock count and GMEM_DDESHARE
