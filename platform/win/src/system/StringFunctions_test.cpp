/*
 * Checks the formatter and the string helpers through the public API. The wsprintf cases go
 * through the format helper, which also compares the returned length with the text, and the tables
 * pair a pattern and a value with the expected output. The last test works on one buffer step by
 * step, then on accented bytes and comparisons.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "win/kernel.h"

namespace {

// The '#' filling ensures that the terminator found by strlen was written by wsprintf and was not
// there before.
template <typename... Arguments>
std::string format(const char* pattern, Arguments... arguments) {
    char buffer[WSPRINTF_LIMIT + 16];
    std::memset(buffer, '#', sizeof buffer);
    int length = wsprintf(buffer, pattern, arguments...);
    EXPECT_EQ(length, static_cast<int>(std::strlen(buffer))) << pattern;
    return buffer;
}

TEST(Wsprintf, FormatsAsTheOriginalDid) {
    EXPECT_EQ(format("[CreateGroup(%s,%s)]", "Vandomar", "vandomar.grp"),
              "[CreateGroup(Vandomar,vandomar.grp)]");
    EXPECT_EQ(format("[AddItem(%s,%s,%s,0)]", "C:\\VANDOMAR\\TERLIX.EXE", "Vandomar", ""),
              "[AddItem(C:\\VANDOMAR\\TERLIX.EXE,Vandomar,,0)]");
    EXPECT_EQ(format("&Insert disk %d in drive:", 2), "&Insert disk 2 in drive:");
    EXPECT_EQ(format("%ld%%", static_cast<LONG>(100)), "100%");
    EXPECT_EQ(format("file%d", 100), "file100");

    struct Case {
        const char* pattern;
        int value;
        const char* expected;
    };
    // The width includes the sign, so "%05d" of -42 has room for two zeros. Values are cut to 16
    // bits: 40000 - 65536 = -25536, and 0x12345 keeps 0x2345. An unknown letter such as q prints
    // itself.
    const Case numbers[] = {
        {"%d", -5, "-5"},
        {"%i", 42, "42"},
        {"%u", 65535, "65535"},
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%x", 255, "ff"},
        {"%X", 0xBEEF, "BEEF"},
        {"%#x", 255, "0xff"},
        {"%04X", 10, "000A"},
        {"%.3d", 7, "007"},
        {"%c", 'A', "A"},
        {"%3c|", 'A', "  A|"},
        {"%d", 0, "0"},
        {"%u", 0, "0"},
        // %d, %u and %x take a 16-bit int, as the original's int was.
        {"%d", 40000, "-25536"},
        {"%u", -1, "65535"},
        {"%x", 0x12345, "2345"},
        {"%d", -32768, "-32768"},
        {"%q", 1, "q"},
    };
    for (const Case& c : numbers) EXPECT_EQ(format(c.pattern, c.value), c.expected) << c.pattern;

    struct LongCase {
        const char* pattern;
        LONG value;
        const char* expected;
    };
    // With the l modifier the full 32 bits count, so -40000 stays as it is and -1 becomes
    // 4294967295 when unsigned.
    const LongCase longs[] = {
        {"%ld", 2147483647, "2147483647"}, {"%ld", INT32_MIN, "-2147483648"},
        {"%lu", -1, "4294967295"},         {"%lx", 0x12345678, "12345678"},
        {"%08lX", 0xABC, "00000ABC"},      {"%li", -40000, "-40000"},
    };
    for (const LongCase& c : longs) EXPECT_EQ(format(c.pattern, c.value), c.expected) << c.pattern;

    // For a string the precision is a maximum length, so "%.3s" takes three characters.
    EXPECT_EQ(format("%-8s|%8s|%.3s", "left", "right", "truncated"), "left    |   right|tru");
    EXPECT_EQ(format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(format("100%"), "100") << "a lone % at the end is dropped";
}

// Both outputs would pass the limit, one through its text and the other through its padding. The
// result has WSPRINTF_LIMIT - 1 characters because the terminator takes the last place.
TEST(Wsprintf, StopsAtTheBound) {
    std::string huge(3000, 'y');
    std::string result = format("%s and more", huge.c_str());
    EXPECT_EQ(result.size(), static_cast<std::size_t>(WSPRINTF_LIMIT - 1));
    EXPECT_EQ(format("%2000d", 1).size(), static_cast<std::size_t>(WSPRINTF_LIMIT - 1));
}

TEST(StringFunctions, CopyCompareAndConvert) {
    // The steps share this buffer: the copy is made upper case, then extended, and the length of
    // 11 counts the added backslash.
    char buffer[32];
    EXPECT_STREQ(lstrcpy(buffer, "c:\\program"), "c:\\program");
    EXPECT_STREQ(AnsiUpper(buffer), "C:\\PROGRAM");
    EXPECT_STREQ(lstrcat(buffer, "\\"), "C:\\PROGRAM\\");
    EXPECT_EQ(lstrlen(buffer), 11);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_STREQ(lstrcpyn(buffer, "setup.inf", 6), "setup");
    EXPECT_STREQ(lstrcpyn(buffer, "ab", 80), "ab");

    // The distance between the cases varies: E9 and C9 differ by 0x20, FF and 9F by 0x60, 9A and
    // 8A by 0x10. F7 is no letter and stays the same.
    char accents[] = "\xE9t\xE9 \xFF \xF7 \x9A";  // été ÿ ÷ š
    EXPECT_STREQ(AnsiUpper(accents), "\xC9T\xC9 \x9F \xF7 \x8A");
    EXPECT_STREQ(AnsiLower(accents), "\xE9t\xE9 \xFF \xF7 \x9A");

    EXPECT_EQ(lstrcmp("WIN.INI", "WIN.INI"), 0);
    // Byte order decides here: 'w' is 0x77 and 'W' is 0x57.
    EXPECT_EQ(lstrcmp("win.ini", "WIN.INI"), 1);
    EXPECT_EQ(lstrcmp("A:\\", "B:\\"), -1);
    EXPECT_EQ(lstrcmpi("win.ini", "WIN.INI"), 0);
    EXPECT_EQ(lstrcmpi("\xC9t\xE9", "\xE9T\xC9"), 0);
    EXPECT_EQ(lstrcmpi("abc", "ABD"), -1);
    EXPECT_EQ(lstrcmpi("abcd", "ABC"), 1);
}

}  // namespace
