#include "vandomar/HelpProtocol.h"

#include <sys/stat.h>

#include <charconv>

#include "system/HostPath.h"
#include "vandomar/DosPath.h"

namespace helpengine {

namespace {

struct CommandName {
    HelpAction action;
    std::string_view name;
};

constexpr CommandName kCommands[] = {
    {HelpAction::Context, "Context"},
    {HelpAction::Contents, "Contents"},
    {HelpAction::Keyword, "Keyword"},
    {HelpAction::Quit, "Quit"},
};

std::optional<std::uint32_t> parseContext(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string commandText(const HelpRequest& request) {
    std::string argument;
    if (request.action == HelpAction::Context) argument = std::to_string(request.context);
    if (request.action == HelpAction::Keyword) argument = request.keyword;
    for (const CommandName& command : kCommands) {
        if (command.action == request.action)
            return "[" + std::string(command.name) + "(" + argument + ")]";
    }
    return {};
}

std::optional<HelpRequest> parseCommand(std::string_view text) {
    std::size_t open = text.find('(');
    if (text.size() < 4 || text.front() != '[' || text.substr(text.size() - 2) != ")]" ||
        open == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view name = text.substr(1, open - 1);
    std::string_view argument = text.substr(open + 1, text.size() - open - 3);
    for (const CommandName& command : kCommands) {
        if (command.name != name) continue;
        HelpRequest request{command.action, 0, {}};
        switch (command.action) {
            case HelpAction::Context: {
                std::optional<std::uint32_t> context = parseContext(argument);
                if (!context) return std::nullopt;
                request.context = *context;
                return request;
            }
            case HelpAction::Keyword:
                if (argument.empty()) return std::nullopt;
                request.keyword = std::string(argument);
                return request;
            case HelpAction::Contents:
            case HelpAction::Quit: return argument.empty() ? std::optional(request) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<std::string> viewerArguments(const std::string& file, const HelpRequest& request) {
    switch (request.action) {
        case HelpAction::Context: return {file, std::to_string(request.context)};
        case HelpAction::Keyword: return {"-k", request.keyword, file};
        case HelpAction::Contents: return {file};
        case HelpAction::Quit: return {};
    }
    return {};
}

std::optional<std::string> helpFileName(std::string_view dosPath) {
    std::optional<std::string> host = sys::toHostPath(dosPath);
    if (!host) return std::nullopt;
    std::optional<std::string> real = sys::realHostPath(*host);
    struct stat status;
    if (!real || ::stat(real->c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return sys::toDosPath(*real);
}

std::string topicItemText(std::uint32_t context, const std::string& title) {
    return std::to_string(context) + "\t" + title;
}

}  // namespace helpengine
