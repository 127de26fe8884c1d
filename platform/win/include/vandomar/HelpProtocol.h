// How WinHelp and the help viewer talk: the viewer's command line, and the DDE conversation
// with a viewer that already shows a file.
//
// A viewer is started as
//
//     winhelp [-k KEYWORD] FILE [CONTEXT]
//
// and serves DDE application "WINHELP" with its help file's name (helpFileName) as the topic.
// A client sends one EXECUTE of one command:
//
//     [Context(100)]       show the topic of context 100
//     [Contents()]         show the contents topic
//     [Keyword(lakes)]     show the topic of a keyword: everything between "(" and the last ")"
//     [Quit()]             close the viewer
//
// The viewer comes to the front for each of the first three. It acknowledges with DDE_FACK
// what it carried out and without it a command it cannot read. REQUEST of the item "topic" in
// CF_TEXT answers "CONTEXT<tab>TITLE" of the topic on show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace helpengine {

constexpr const char* kService = "WINHELP";
constexpr const char* kTopicItem = "topic";
constexpr WORD kTextFormat = 1;  // CF_TEXT

enum class HelpAction { Context, Contents, Keyword, Quit };

struct HelpRequest {
    HelpAction action = HelpAction::Contents;
    std::uint32_t context = 0;  // Context
    std::string keyword;        // Keyword

    bool operator==(const HelpRequest&) const = default;
};

std::string commandText(const HelpRequest& request);
// nullopt for anything but one of the four commands above.
std::optional<HelpRequest> parseCommand(std::string_view text);

// The words after the program's name on a viewer's command line; Quit has none.
std::vector<std::string> viewerArguments(const std::string& file, const HelpRequest& request);

// The name by which WinHelp and the viewer know a help file: the full DOS path of the file
// itself (symbolic links resolved) seen through the drive that holds it most closely, so
// that two spellings of one file are one name. nullopt when `dosPath` names no file.
std::optional<std::string> helpFileName(std::string_view dosPath);

// The DATA block's text for the item "topic".
std::string topicItemText(std::uint32_t context, const std::string& title);

}  // namespace helpengine
