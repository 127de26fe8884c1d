// The stream the data file is read through, with the text-mode rules the file format is
// written for: every carriage return is dropped wherever it stands, so CR LF and LF files read
// alike, and a Ctrl-Z ends the data even if bytes follow it. The whole file is taken at open;
// the data file is small and read once.
//
// Two states, which the readers rely on:
//   atEnd   a read has met the end of the data;
//   failed  a read found nothing to take (the end of the data, or a text that is not a number),
//           or the file could not be opened. A failed stream refuses every read until
//           clearFailure(), so a caller that ignores a failure cannot loop on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DataStream {
public:
    // A stream with no data: its first read meets the end.
    DataStream() = default;
    static DataStream fromMemory(std::string_view bytes);

    // Reads the named file, relative to the current directory for a bare name, and starts at its
    // first character. On failure the stream is failed and at its end, and errorText() says why.
    bool open(const std::string& path);
    const std::string& errorText() const { return errorText_; }

    // Takes the characters up to the next line feed, which is consumed and not returned, but at
    // most limit - 1 of them; the rest of a longer line is left for the next read. A line feed
    // right after limit - 1 characters is consumed with them: that line fitted exactly.
    // At the end of the data the characters taken so far are returned and the stream is at its
    // end; with none taken it is also failed.
    std::string readLine(int limit);

    // Takes the next character, white space included. At the end of the data: failed and at end.
    bool readCharacter(char& character);

    // Skips white space (blank, tab, line feed, vertical tab, form feed), then reads an integer
    // with an optional sign: "0x" or "0X" and hexadecimal digits, "0" and octal digits, or
    // decimal digits. A 0 followed by anything else is zero and leaves that character, "0x"
    // included when no hexadecimal digit follows it. The result is the low 16 bits of the
    // number, however long. When no number stands there the stream is failed, the value is
    // left unchanged and nothing but the white space is consumed.
    bool readInteger(std::int16_t& value);

    bool atEnd() const { return atEnd_; }
    bool failed() const { return failed_; }
    void clearFailure() { failed_ = false; }

private:
    void load(std::string_view bytes);
    int peek(std::size_t ahead = 0) const;  // the character that far ahead, or -1 past the end
    bool refuseAtEnd();

    std::string text_;
    std::size_t position_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    std::string errorText_;
};
