#include "DataFile.h"

#include <utility>

namespace datacheck {

namespace {

// The file as text-mode reading delivers it: carriage returns dropped, the
// data ending at the first Ctrl-Z.
std::string textMode(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\x1a') break;
        if (c != '\r') text += c;
    }
    return text;
}

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }

class Stream {
public:
    explicit Stream(std::string text) : text_(std::move(text)) {}

    bool atEnd() const { return atEnd_; }
    bool failed() const { return failed_; }
    void clearFailure() { failed_ = false; }
    int line() const { return line_; }

    // At most limit characters up to a line feed, which is consumed and not
    // stored; what is beyond the limit stays for the next read.
    std::string readLine(std::size_t limit) {
        std::string out;
        if (pos_ >= text_.size()) {
            atEnd_ = failed_ = true;
            return out;
        }
        while (true) {
            if (pos_ >= text_.size()) {
                atEnd_ = true;
                break;
            }
            if (text_[pos_] == '\n') {
                ++pos_;
                ++line_;
                break;
            }
            if (out.size() == limit) break;
            out += text_[pos_++];
        }
        return out;
    }

    int readChar() {
        if (pos_ >= text_.size()) {
            atEnd_ = failed_ = true;
            return -1;
        }
        const char c = text_[pos_++];
        if (c == '\n') ++line_;
        return static_cast<unsigned char>(c);
    }

    // A signed 16-bit integer: white space skipped, then an optional sign and
    // digits in the base their start chooses (0x hexadecimal, 0 and an octal
    // digit octal, otherwise decimal). Keeps the low 16 bits. At the end when
    // the end of the data comes before the number or right after its digits.
    bool readInt16(std::int16_t& target) {
        while (pos_ < text_.size() && isSpace(static_cast<unsigned char>(text_[pos_]))) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        std::size_t p = pos_;
        bool negative = false;
        if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
        auto digit = [&](std::size_t at, int base) -> int {
            if (at >= text_.size()) return -1;
            const char c = text_[at];
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            return v >= 0 && v < base ? v : -1;
        };
        if (digit(p, 10) < 0) {
            if (pos_ >= text_.size()) atEnd_ = true;
            failed_ = true;
            return false;
        }
        int base = 10;
        if (text_[p] == '0') {
            const char next = p + 1 < text_.size() ? text_[p + 1] : '\0';
            if ((next == 'x' || next == 'X') && digit(p + 2, 16) >= 0) {
                base = 16;
                p += 2;
            } else if (digit(p + 1, 8) >= 0) {
                base = 8;
                p += 1;
            } else {
                pos_ = p + 1;  // the number zero; the next character stays
                if (pos_ >= text_.size()) atEnd_ = true;
                target = 0;
                return true;
            }
        }
        std::uint32_t value = 0;
        for (int d; (d = digit(p, base)) >= 0; ++p) value = value * base + d;
        if (negative) value = 0u - value;
        pos_ = p;
        if (pos_ >= text_.size()) atEnd_ = true;
        target = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
        return true;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool atEnd_ = false;
    bool failed_ = false;
};

// False when the end of the data cuts the record short: the quiz drops it.
bool readArea(Stream& in, AreaRecord& area, std::vector<Note>& notes) {
    area.name = in.readLine(kTextLineLimit);
    const int runLine = in.line();
    if (in.failed()) {
        notes.push_back({area.line, area.kind + " record cut short: no name line"});
        return false;
    }
    int c = in.readChar();
    if (c != '{') {
        if (c >= 0)
            notes.push_back({runLine, area.name + ": the run line does not start with \"{\""});
        else notes.push_back({runLine, area.name + ": no run line"});
        return c >= 0;
    }
    while (true) {
        Run run;
        if (!in.readInt16(run.x1) || !in.readInt16(run.y1) || !in.readInt16(run.x2) ||
            !in.readInt16(run.y2)) {
            if (in.atEnd()) {
                notes.push_back(
                    {runLine, area.name + ": the run line is cut short by the end of the data"});
                return false;
            }
            // The record ends here; the rest of the line is read as a keyword line.
            in.clearFailure();
            notes.push_back(
                {runLine, area.name + ": a group of the run line does not hold four numbers"});
            return true;
        }
        const int closing = in.readChar();
        if (closing < 0) {
            notes.push_back(
                {runLine, area.name + ": the run line is cut short by the end of the data"});
            return false;
        }
        area.runs.push_back(run);
        if (closing != '}') {
            notes.push_back({runLine, area.name + ": group " + std::to_string(area.runs.size()) +
                                          " is closed by \"" +
                                          std::string(1, static_cast<char>(closing)) +
                                          "\", not \"}\""});
        }
        if (in.atEnd()) return true;
        c = in.readChar();
        if (c != '{') {
            if (c != '\n' && c >= 0) {
                notes.push_back({runLine, area.name + ": the run line goes on after group " +
                                              std::to_string(area.runs.size()) + " with \"" +
                                              std::string(1, static_cast<char>(c)) + "\""});
            }
            return true;
        }
    }
}

void readCity(Stream& in, CityRecord& city, std::vector<Note>& notes) {
    city.name = in.readLine(kTextLineLimit);
    std::string answer = in.readLine(kTextLineLimit);
    if (in.failed()) {
        notes.push_back({city.line, city.kind + " record cut short before its answer"});
        return;
    }
    city.candidates.push_back(std::move(answer));
    while (true) {
        std::string line = in.readLine(kTextLineLimit);
        if (in.failed()) {
            notes.push_back({city.line, city.name + ": the candidate list has no \".\" line"});
            return;
        }
        if (line == ".") return;
        city.candidates.push_back(std::move(line));
        if (in.atEnd()) {
            notes.push_back({city.line, city.name + ": the candidate list has no \".\" line"});
            return;
        }
    }
}

}  // namespace

DataFile parseDataFile(const std::string& bytes) {
    DataFile file;
    Stream in(textMode(bytes));
    while (!in.atEnd()) {
        const int line = in.line();
        std::string keyword = in.readLine(kKeywordLineLimit);
        if (in.failed() && keyword.empty()) break;
        if (keyword == "StateArea" || keyword == "WaterArea") {
            AreaRecord area;
            area.kind = keyword;
            area.line = line;
            if (readArea(in, area, file.notes)) file.areas.push_back(std::move(area));
        } else if (keyword == "CapitalCity" || keyword == "LargestCity") {
            CityRecord city;
            city.kind = keyword;
            city.line = line;
            readCity(in, city, file.notes);
            file.cities.push_back(std::move(city));
        } else if (!keyword.empty()) {
            file.notes.push_back({line, "skipped line \"" + keyword + "\""});
        }
    }
    return file;
}

}  // namespace datacheck
