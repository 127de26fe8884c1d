// winhelp [-k KEYWORD] FILE [CONTEXT]: the help viewer. It shows FILE at the topic of CONTEXT,
// at the topic of KEYWORD, or at its contents topic, and serves DDE for it so that WinHelp
// can bring it to the front at another topic.
#include <cctype>
#include <cstdio>
#include <string>
#include <variant>

#include "HelpSource.h"
#include "ViewerArguments.h"
#include "ViewerWindow.h"
#include "vandomar/CommandLine.h"
#include "win/windows.h"

namespace {

constexpr const char* kCaption = "Help";
constexpr WPARAM kF4 = VK_F1 + 3;

int refuse(const std::string& message, int exitCode) {
    std::fprintf(stderr, "winhelp: %s\n", message.c_str());
    MessageBox(0, message.c_str(), kCaption, MB_OK | MB_ICONSTOP);
    return exitCode;
}

helpengine::HelpRequest firstRequest(const help::ViewerArguments& arguments) {
    using helpengine::HelpAction;
    if (arguments.keyword) return {HelpAction::Keyword, 0, *arguments.keyword};
    if (arguments.context) return {HelpAction::Context, *arguments.context, {}};
    return {HelpAction::Contents, 0, {}};
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    auto parsed = help::parseViewerArguments(sys::splitCommandLine(commandLine));
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        std::string message = *error;
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        return refuse(message + ".\nUsage: " + help::kViewerUsage, 2);
    }
    const auto& arguments = std::get<help::ViewerArguments>(parsed);
    auto loaded = help::loadHelp(arguments.file);
    if (const std::string* error = std::get_if<std::string>(&loaded)) return refuse(*error, 1);
    auto& help = std::get<help::LoadedHelp>(loaded);
    // A damaged file may have a problem on every line: the first ones say what is wrong.
    constexpr std::size_t kProblemsListed = 100;
    for (std::size_t i = 0; i < help.problems.size() && i < kProblemsListed; ++i) {
        const help::Problem& p = help.problems[i];
        std::fprintf(stderr, "winhelp: %s:%d: %s\n", help.name.c_str(), p.line, p.message.c_str());
    }
    if (help.problems.size() > kProblemsListed) {
        std::fprintf(stderr, "winhelp: %s: %zu more problems\n", help.name.c_str(),
                     help.problems.size() - kProblemsListed);
    }

    if (!help::ViewerWindow::registerClasses(instance))
        return refuse("The viewer's windows cannot be made.", 1);
    help::ViewerWindow viewer(instance, std::move(help.file), help.name, help.problems.size());
    if (!viewer.create()) return refuse("The viewer's window cannot be made.", 1);
    ShowWindow(viewer.handle(), showCommand);
    UpdateWindow(viewer.handle());
    viewer.carryOut(firstRequest(arguments));

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // Alt+F4 closes the viewer whichever of its windows has the focus; the platform's
        // DefWindowProc takes it only for the top-level window itself.
        if (msg.message == WM_SYSKEYDOWN && msg.wParam == kF4 &&
            IsChild(viewer.handle(), msg.hwnd)) {
            PostMessage(viewer.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            continue;
        }
        if (viewer.handle() && IsDialogMessage(viewer.handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
