// WinHelp: finds the help file, then asks a running viewer of it or starts one.
#include <optional>
#include <string>

#include "help/HelpConversation.h"
#include "help/HelpFileSearch.h"
#include "system/ProgramSearch.h"
#include "vandomar/DosPath.h"
#include "vandomar/HelpProtocol.h"
#include "win/farptr.h"
#include "win/help.h"
#include "win/kernel.h"
#include "win/user.h"

namespace helpengine {

namespace {

constexpr const char* kViewer = "winhelp";

std::optional<HelpRequest> requestOf(UINT command, DWORD data) {
    switch (command) {
        case HELP_CONTEXT: return HelpRequest{HelpAction::Context, data, {}};
        case HELP_CONTENTS: return HelpRequest{HelpAction::Contents, 0, {}};
        case HELP_QUIT: return HelpRequest{HelpAction::Quit, 0, {}};
        case HELP_KEY: {
            const char* keyword = FromFarPtr<const char>(static_cast<LPARAM>(data));
            if (!keyword || !*keyword) return std::nullopt;
            return HelpRequest{HelpAction::Keyword, 0, keyword};
        }
        default: return std::nullopt;
    }
}

// The viewer in the folders of the platform's own programs, so that a program of the same
// name in the current directory is never taken for it; else wherever WinExec finds it.
std::string viewerProgram() {
    for (const std::string& folder : sys::toolDirectories()) {
        std::variant<std::string, sys::ExecError> found =
            sys::findProgram(sys::toDosPath(folder + "/" + kViewer));
        if (const std::string* host = std::get_if<std::string>(&found))
            return sys::toDosPath(*host);
    }
    return kViewer;
}

std::string quoted(const std::string& word) { return "\"" + word + "\""; }

BOOL startViewer(const std::string& file, const HelpRequest& request) {
    std::string line = quoted(viewerProgram());
    for (const std::string& word : viewerArguments(file, request)) line += " " + quoted(word);
    return WinExec(line.c_str(), SW_SHOWNORMAL) > 31 ? TRUE : FALSE;
}

}  // namespace

}  // namespace helpengine

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    using namespace helpengine;
    if (!helpFile || !*helpFile) return FALSE;
    std::optional<HelpRequest> request = requestOf(command, data);
    if (!request) return FALSE;
    std::optional<std::string> file = findHelpFile(helpFile, runningProgramFolder());
    if (file) {
        switch (askRunningViewer(*file, *request)) {
            case ViewerAnswer::Done: return TRUE;
            case ViewerAnswer::Refused: return FALSE;
            case ViewerAnswer::NoViewer: break;
        }
    }
    if (request->action == HelpAction::Quit) return FALSE;
    return startViewer(file.value_or(helpFile), *request);
}
