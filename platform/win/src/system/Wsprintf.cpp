// wsprintf and wvsprintf: the formatter of the classic API, bounded as it was.
#include <cstdint>
#include <cstring>
#include <string>

#include "win/kernel.h"

namespace {

// One conversion as parsed from the format. wvsprintf() makes a fresh one for each '%', so these
// defaults stand for whatever the format leaves out.
struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    bool alternate = false;  // '#': 0x before hex
    int width = 0;
    int precision = -1;  // -1: none
    bool isLong = false;
    char type = 0;
};

// Output that silently stops at the limit, as the original did.
class Sink {
public:
    explicit Sink(char* buffer) : buffer_(buffer) {}
    void put(char c) {
        // One place is held back, so the text stops at WSPRINTF_LIMIT - 1 characters and finish()
        // can add its '\0' without a check.
        if (length_ < WSPRINTF_LIMIT - 1) buffer_[length_++] = c;
    }
    void put(const char* text, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) put(text[i]);
    }
    void repeat(char c, int count) {
        for (int i = 0; i < count; ++i) put(c);
    }
    int finish() {
        buffer_[length_] = '\0';
        return length_;
    }

private:
    char* buffer_;
    int length_ = 0;
};

// Starts after the '%' and reads flags, width, precision, size and type in that order: "-8.3lx"
// gives leftAlign, width 8, precision 3, isLong and type 'x'. Returns where the text goes on, but
// stays on a '\0' so that the caller's loop ends there.
const char* parseConversion(const char* p, Conversion* conversion) {
    for (;; ++p) {
        if (*p == '-') {
            conversion->leftAlign = true;
        } else if (*p == '0') {
            conversion->zeroPad = true;
        } else if (*p == '#') {
            conversion->alternate = true;
        } else {
            break;
        }
    }
    // The bound keeps the product from overflowing; the next loop skips further digits, which
    // would otherwise be taken for the type.
    while (*p >= '0' && *p <= '9' && conversion->width < WSPRINTF_LIMIT) {
        conversion->width = conversion->width * 10 + (*p++ - '0');
    }
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
        ++p;
        // A dot without digits means precision 0, which differs from none.
        conversion->precision = 0;
        while (*p >= '0' && *p <= '9' && conversion->precision < WSPRINTF_LIMIT) {
            conversion->precision = conversion->precision * 10 + (*p++ - '0');
        }
        while (*p >= '0' && *p <= '9') ++p;
    }
    if (*p == 'l' || *p == 'L') {
        conversion->isLong = true;
        ++p;
    } else if (*p == 'h') {
        // 'h' sets nothing, since numbers without 'l' are cut to 16 bits anyway.
        ++p;
    }
    conversion->type = *p;
    return *p == '\0' ? p : p + 1;
}

// Pads `body` (with an optional prefix such as "-" or "0x") to the width.
void emitPadded(Sink& out, const Conversion& conversion, const std::string& prefix,
                const std::string& body) {
    int length = static_cast<int>(prefix.size() + body.size());
    int padding = conversion.width > length ? conversion.width - length : 0;
    // Left alignment wins over zero padding, as zeros after a number would change its value.
    if (conversion.leftAlign) {
        out.put(prefix.data(), prefix.size());
        out.put(body.data(), body.size());
        out.repeat(' ', padding);
    } else if (conversion.zeroPad && conversion.precision < 0) {
        // The prefix goes before the zeros: -42 in width 6 becomes -00042, not 000-42.
        out.put(prefix.data(), prefix.size());
        out.repeat('0', padding);
        out.put(body.data(), body.size());
    } else {
        // A precision turns zero padding off: "%06.3d" with 42 gives three spaces and 042.
        out.repeat(' ', padding);
        out.put(prefix.data(), prefix.size());
        out.put(body.data(), body.size());
    }
}

std::string digits(std::uint32_t value, unsigned base, bool upper, int precision) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    while (value != 0) {
        // The lowest digit comes first, so each goes in front: 42 in base 16 gives "a", then "2a".
        text.insert(text.begin(), set[value % base]);
        value /= base;
    }
    // Zero leaves the loop without digits. With no precision it becomes "0", with precision 0 it
    // stays empty, and with precision 3 it is filled to "000".
    if (precision < 0 && text.empty()) text = "0";
    if (precision > 0 && static_cast<int>(text.size()) < precision) {
        text.insert(0, static_cast<std::size_t>(precision) - text.size(), '0');
    }
    return text;
}

// The list is taken by reference, so that the argument used up here is used up for the caller's
// next conversion too.
void emitNumber(Sink& out, const Conversion& conversion, va_list& arguments) {
    bool isSigned = conversion.type == 'd' || conversion.type == 'i';
    std::uint32_t magnitude;
    bool negative = false;
    if (conversion.isLong) {
        // LONG and DWORD are 32-bit ints on this machine.
        std::uint32_t raw = va_arg(arguments, std::uint32_t);
        auto value = static_cast<std::int32_t>(raw);
        negative = isSigned && value < 0;
        // Unsigned negation also works for the lowest value: 0x80000000 gives 2147483648, where
        // negating the signed value would overflow.
        magnitude = negative ? 0u - raw : raw;
    } else {
        // Only the low 16 bits count: 40000 prints as -25536 with %d, and -1 as 65535 with %u.
        int raw = va_arg(arguments, int);
        if (isSigned) {
            auto value = static_cast<std::int16_t>(raw);
            negative = value < 0;
            // Negated as an int, in which the 32768 that comes from -32768 fits.
            magnitude = static_cast<std::uint32_t>(negative ? -static_cast<int>(value) : value);
        } else {
            magnitude = static_cast<std::uint16_t>(raw);
        }
    }
    bool hex = conversion.type == 'x' || conversion.type == 'X';
    std::string prefix = negative ? "-" : "";
    // Hex is never negative here, so no minus sign is replaced; a value of 0 gets no prefix.
    if (hex && conversion.alternate && magnitude != 0)
        prefix = conversion.type == 'X' ? "0X" : "0x";
    emitPadded(out, conversion, prefix,
               digits(magnitude, hex ? 16 : 10, conversion.type == 'X', conversion.precision));
}

void emitString(Sink& out, const Conversion& conversion, const char* text) {
    if (text == nullptr) text = "(null)";
    // With a precision the text need not be terminated: "%.3s" looks at three characters at most.
    std::size_t length = conversion.precision >= 0
                             ? strnlen(text, static_cast<std::size_t>(conversion.precision))
                             : std::strlen(text);
    Conversion noZeros = conversion;
    // Text is padded with spaces even when the format asks for zeros.
    noZeros.zeroPad = false;
    emitPadded(out, noZeros, "", std::string(text, length));
}

}  // namespace

int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) {
    if (buffer == nullptr) return 0;
    Sink out(buffer);
    if (format == nullptr) return out.finish();
    va_list args;
    // Where va_list is an array type, the parameter has become a pointer and cannot bind to the
    // va_list& of emitNumber(); the local copy keeps the full type.
    va_copy(args, arguments);
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            out.put(*p++);
            continue;
        }
        Conversion conversion;
        p = parseConversion(p + 1, &conversion);
        switch (conversion.type) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X': emitNumber(out, conversion, args); break;
            case 'c': {
                char c = static_cast<char>(va_arg(args, int));
                Conversion noZeros = conversion;
                noZeros.zeroPad = false;
                // Passed on by count, so a '\0' character is stored and counted like any other.
                emitPadded(out, noZeros, "", std::string(1, c));
                break;
            }
            case 's': emitString(out, conversion, va_arg(args, const char*)); break;
            // The format ended inside a conversion; `p` is on its '\0', so nothing is put and the
            // loop ends.
            case '\0': break;
            default:  // "%%", and any other character after '%', stands for itself
                // No argument is taken, so the following conversions stay in step with theirs.
                out.put(conversion.type);
                break;
        }
    }
    va_end(args);
    return out.finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = wvsprintf(buffer, format, arguments);
    va_end(arguments);
    return length;
}
