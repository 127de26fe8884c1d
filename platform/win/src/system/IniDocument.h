// An ini file held as its lines, read with the classic rules and edited in place.
//
// Sections and keys match without regard to case, the first of duplicates wins, lines before the
// first section and lines that are neither a section nor a key are kept but never seen. text()
// gives back the parsed bytes exactly; an edit touches only the lines it must (a changed value
// keeps the key's spelling, a new key goes after the section's last key, a new section at the
// end), and new lines use the file's own line ending (CR LF for an empty file).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    std::string text() const;

    // The value without its surrounding blanks, nullopt when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Names as first spelt, in file order, without duplicates.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // What setValue can write so that value() reads it back: a section without ']', a key
    // without '=' that does not start with '[' or ';', neither of them blank, and no line breaks.
    static bool canStore(std::string_view section, std::string_view key, std::string_view value);
    // Needs canStore(section, key, value).
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);  // every copy in the section
    void removeSection(std::string_view section);                    // every section of the name

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::string text;        // without its line ending
        std::string terminator;  // "\r\n", "\n", or empty for a last line without one
        LineKind kind = LineKind::Other;
        std::string name;            // section or key, trimmed
        std::size_t valueStart = 0;  // for a key: where its value starts in text
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Line classify(std::string text, std::string terminator);
    std::size_t findSection(std::string_view section, std::size_t from = 0) const;
    std::size_t sectionEnd(std::size_t header) const;
    void insertLine(std::size_t at, Line line);

    std::vector<Line> lines_;
    std::string newline_ = "\r\n";
};

std::string_view trimBlanks(std::string_view text);

}  // namespace sys
