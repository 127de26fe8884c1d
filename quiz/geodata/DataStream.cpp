#include "geodata/DataStream.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr char carriageReturn = '\r';
constexpr char endOfText = '\x1A';  // Ctrl-Z

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of c as a digit of the base, or -1.
int digitValue(int c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

DataStream DataStream::fromMemory(std::string_view bytes) {
    DataStream stream;
    stream.load(bytes);
    return stream;
}

bool DataStream::open(const std::string& path) {
    *this = DataStream();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    std::string bytes;
    if (file) {
        char chunk[8192];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    }
    if (!file || std::ferror(file.get())) {
        errorText_ = std::strerror(errno);
        atEnd_ = true;
        failed_ = true;
        return false;
    }
    load(bytes);
    return true;
}

void DataStream::load(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(endOfText));
    text_.reserve(bytes.size());
    for (char c : bytes) {
        if (c != carriageReturn) text_.push_back(c);
    }
}

int DataStream::peek(std::size_t ahead) const {
    std::size_t at = position_ + ahead;
    return at < text_.size() ? static_cast<unsigned char>(text_[at]) : -1;
}

bool DataStream::refuseAtEnd() {
    atEnd_ = true;
    failed_ = true;
    return false;
}

std::string DataStream::readLine(int limit) {
    assert(limit >= 2 && "a line read must be able to take a character");
    std::string line;
    if (failed_) return line;
    auto longest = static_cast<std::size_t>(limit - 1);
    while (line.size() < longest && peek() != -1 && peek() != '\n') {
        line.push_back(text_[position_++]);
    }
    if (peek() == '\n') {
        ++position_;
    } else if (peek() == -1) {
        atEnd_ = true;
        failed_ = line.empty();
    }
    return line;
}

bool DataStream::readCharacter(char& character) {
    if (failed_) return false;
    if (peek() == -1) return refuseAtEnd();
    character = text_[position_++];
    return true;
}

bool DataStream::readInteger(std::int16_t& value) {
    if (failed_) return false;
    while (isSpace(peek())) ++position_;
    if (peek() == -1) return refuseAtEnd();

    std::size_t sign = peek() == '+' || peek() == '-' ? 1 : 0;
    bool negative = peek() == '-';
    int base = 10;
    std::size_t digits = position_ + sign;  // where the digits of the number start
    if (peek(sign) == '0') {
        bool hexadecimal = peek(sign + 1) == 'x' || peek(sign + 1) == 'X';
        if (hexadecimal && digitValue(peek(sign + 2), 16) >= 0) {
            base = 16;
            digits += 2;
        } else {
            base = 8;  // a lone 0 reads as the octal number zero
        }
    } else if (digitValue(peek(sign), 10) < 0) {
        failed_ = true;
        return false;
    }

    position_ = digits;
    std::uint16_t magnitude = 0;
    for (int digit; (digit = digitValue(peek(), base)) >= 0; ++position_) {
        magnitude = static_cast<std::uint16_t>(magnitude * base + digit);
    }
    if (peek() == -1) atEnd_ = true;
    if (negative) magnitude = static_cast<std::uint16_t>(0u - magnitude);
    value = static_cast<std::int16_t>(magnitude);
    return true;
}
