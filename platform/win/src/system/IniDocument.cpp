#include "system/IniDocument.h"

#include <cassert>

#include "system/AnsiCase.h"

namespace sys {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument document;
    bool newlineKnown = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view body = end == std::string_view::npos ? text : text.substr(0, end);
        std::string terminator;
        if (end != std::string_view::npos) {
            terminator = "\n";
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                terminator = "\r\n";
            }
            if (!newlineKnown) {
                document.newline_ = terminator;
                newlineKnown = true;
            }
        }
        document.lines_.push_back(classify(std::string(body), std::move(terminator)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return document;
}

IniDocument::Line IniDocument::classify(std::string text, std::string terminator) {
    Line line;
    line.text = std::move(text);
    line.terminator = std::move(terminator);
    std::string_view body = trimBlanks(line.text);
    if (body.empty() || body.front() == ';') return line;
    if (body.front() == '[') {
        body.remove_prefix(1);
        line.kind = LineKind::Section;
        line.name = std::string(trimBlanks(body.substr(0, body.find(']'))));
        return line;
    }
    std::size_t equals = line.text.find('=');
    if (equals == std::string::npos) return line;
    std::string_view key = trimBlanks(std::string_view(line.text).substr(0, equals));
    if (key.empty()) return line;
    line.kind = LineKind::Key;
    line.name = std::string(key);
    line.valueStart = equals + 1;
    while (line.valueStart < line.text.size() && isBlank(line.text[line.valueStart])) {
        ++line.valueStart;
    }
    return line;
}

std::string IniDocument::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.terminator;
    }
    return out;
}

std::size_t IniDocument::findSection(std::string_view section, std::size_t from) const {
    section = trimBlanks(section);
    for (std::size_t i = from; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section &&
            ansiEqualsIgnoringCase(lines_[i].name, section)) {
            return i;
        }
    }
    return npos;
}

std::size_t IniDocument::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != LineKind::Section) ++i;
    return i;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    std::size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    key = trimBlanks(key);
    for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Key && ansiEqualsIgnoringCase(line.name, key)) {
            return std::string(trimBlanks(std::string_view(line.text).substr(line.valueStart)));
        }
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section && findSection(lines_[i].name) == i) {
            names.push_back(lines_[i].name);
        }
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    std::size_t header = findSection(section);
    if (header == npos) return names;
    for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
        if (lines_[i].kind != LineKind::Key) continue;
        bool seen = false;
        for (const std::string& name : names) {
            seen = seen || ansiEqualsIgnoringCase(name, lines_[i].name);
        }
        if (!seen) names.push_back(lines_[i].name);
    }
    return names;
}

bool IniDocument::canStore(std::string_view section, std::string_view key, std::string_view value) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (section.empty() || key.empty()) return false;
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (section.find(']') != std::string_view::npos) return false;
    if (key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') {
        return false;
    }
    return true;
}

void IniDocument::insertLine(std::size_t at, Line line) {
    if (at > 0 && lines_[at - 1].terminator.empty()) lines_[at - 1].terminator = newline_;
    line.terminator = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    assert(canStore(section, key, value));
    section = trimBlanks(section);
    key = trimBlanks(key);
    std::size_t header = findSection(section);
    if (header == npos) {
        if (!lines_.empty() && !trimBlanks(lines_.back().text).empty()) {
            insertLine(lines_.size(), classify("", ""));
        }
        insertLine(lines_.size(), classify("[" + std::string(section) + "]", ""));
        insertLine(lines_.size(), classify(std::string(key) + "=" + std::string(value), ""));
        return;
    }
    std::size_t lastKey = header;
    for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
        Line& line = lines_[i];
        if (line.kind != LineKind::Key) continue;
        if (ansiEqualsIgnoringCase(line.name, key)) {
            line.text = line.text.substr(0, line.valueStart) + std::string(value);
            return;
        }
        lastKey = i;
    }
    insertLine(lastKey + 1, classify(std::string(key) + "=" + std::string(value), ""));
}

void IniDocument::removeKey(std::string_view section, std::string_view key) {
    std::size_t header = findSection(section);
    if (header == npos) return;
    key = trimBlanks(key);
    std::size_t end = sectionEnd(header);
    for (std::size_t i = end; i-- > header + 1;) {
        if (lines_[i].kind == LineKind::Key && ansiEqualsIgnoringCase(lines_[i].name, key)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void IniDocument::removeSection(std::string_view section) {
    for (std::size_t header = findSection(section); header != npos;
         header = findSection(section, header)) {
        std::size_t end = sectionEnd(header);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

}  // namespace sys
