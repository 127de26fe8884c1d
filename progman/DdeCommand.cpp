#include "DdeCommand.h"

#include <cctype>

namespace progman {

namespace {

class Parser {
public:
    Parser(std::string_view text, std::string& error) : text_(text), error_(error) {}

    std::optional<std::vector<DdeCommand>> commands() {
        std::vector<DdeCommand> out;
        skipBlanks();
        if (atEnd()) return fail("no command");
        while (!atEnd()) {
            DdeCommand command;
            if (!take('[') || !name(command.name))
                return fail("a command must start with '[' and a name");
            skipBlanks();
            if (peek() == '(') {
                ++pos_;
                if (!arguments(command.arguments)) return std::nullopt;
            }
            skipBlanks();
            if (!take(']')) return fail("a command must end with ']'");
            out.push_back(std::move(command));
            skipBlanks();
        }
        return out;
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void skipBlanks() {
        while (!atEnd() && blank(text_[pos_])) ++pos_;
    }
    bool take(char c) {
        skipBlanks();
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    bool name(std::string& out) {
        skipBlanks();
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_'))
            out += text_[pos_++];
        return !out.empty();
    }

    // After '(': arguments up to and including ')'.
    bool arguments(std::vector<std::string>& out) {
        skipBlanks();
        if (peek() == ')') {
            ++pos_;
            return true;
        }
        for (;;) {
            std::string argument;
            if (!oneArgument(argument)) return false;
            if (out.size() == kMaxArguments) return failed("more than 16 arguments");
            out.push_back(std::move(argument));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == ')') {
                ++pos_;
                return true;
            }
            return failed("arguments must be separated by ',' and end with ')'");
        }
    }

    bool oneArgument(std::string& out) {
        skipBlanks();
        if (peek() == '"') {
            std::size_t close = text_.find('"', pos_ + 1);
            if (close == std::string_view::npos) return failed("a quoted argument is not closed");
            out.assign(text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            return true;
        }
        while (!atEnd() && peek() != ',' && peek() != ')') {
            char c = peek();
            if (c == '(' || c == '[' || c == ']')
                return failed("an argument holding '(', '[' or ']' must be quoted");
            out += c;
            ++pos_;
        }
        while (!out.empty() && blank(out.back())) out.pop_back();
        return true;
    }

    bool failed(const std::string& why) {
        fail(why);
        return false;
    }
    std::nullopt_t fail(const std::string& why) {
        if (error_.empty()) error_ = why + " (at character " + std::to_string(pos_ + 1) + ")";
        return std::nullopt;
    }

    std::string_view text_;
    std::string& error_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<DdeCommand>> parseDdeCommands(std::string_view text, std::string& error) {
    error.clear();
    return Parser(text, error).commands();
}

}  // namespace progman
