// The viewer's main window, class "HelpViewer", titled after the help file: a bar with
// Contents, Search, Back and History, a note when the file could not all be read, and the
// TopicView. It serves DDE for its file (ViewerDdeServer) and keeps the way the reader went
// (HelpNavigator).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HelpFile.h"
#include "HelpNavigator.h"
#include "SearchIndex.h"
#include "TopicView.h"
#include "ViewerDdeServer.h"
#include "ViewerFonts.h"
#include "vandomar/HelpProtocol.h"
#include "win/user.h"

namespace help {

class ViewerWindow {
public:
    static constexpr const char* kClassName = "HelpViewer";
    enum Command : int { kContents = 101, kSearch = 102, kBack = 103, kHistory = 104 };
    static constexpr int kTopicId = 110;
    static constexpr int kBarHeight = 34;
    static constexpr int kNoteHeight = 22;
    static constexpr UINT kRunPending = WM_USER + 1;

    // Registers the viewer's window classes.
    static bool registerClasses(HINSTANCE instance);

    // `fileName` is the file's name on the bus (helpFileName), `problems` what the reader could
    // not take from it.
    ViewerWindow(HINSTANCE instance, HelpFile file, std::string fileName, std::size_t problems);
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    // Creates the window (hidden); false when it cannot be made.
    bool create();
    HWND handle() const { return hwnd_; }

    // What a command line or a client asks for. An unknown context is told to the user in a
    // message box and the contents topic is shown instead; a keyword that is no entry's opens
    // Search with the keyword typed in, and leaves the contents on show when it is cancelled
    // before any topic was. False for nothing to show.
    bool carryOut(const helpengine::HelpRequest& request);
    void showContext(std::uint32_t context);
    void goBack();
    void openSearch(const std::string& typed = "");
    void openHistory();

    const HelpNavigator& navigator() const { return navigator_; }
    TopicView* topicView() const;
    const HelpFile& file() const { return file_; }

private:
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void onCreate();
    void onCommand(int id);
    void onPaint();
    void layout();
    void showTopic(const Topic& topic);
    void comeForward();
    void runPending();
    std::string caption() const;
    std::string noteText() const;

    HINSTANCE instance_;
    HelpFile file_;
    std::string fileName_;
    std::size_t problems_;
    SearchIndex index_;
    HelpNavigator navigator_;
    ViewerDdeServer server_;
    std::unique_ptr<ViewerFonts> fonts_;
    HWND hwnd_ = 0;
    HWND view_ = 0;
    std::vector<HWND> buttons_;
    HFONT barFont_ = 0;
    // Requests from clients, carried out once the conversation has been answered, since
    // carrying one out may wait for the user.
    std::vector<helpengine::HelpRequest> pending_;
};

}  // namespace help
