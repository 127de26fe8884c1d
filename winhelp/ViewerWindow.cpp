/*
 * Ties the help file, its navigator, the DDE server and the topic view to one top-level window.
 * Clicks, jumps and client requests mostly end in showContext or showTopic, which records the
 * visit, hands the topic to the view and updates the Back button. Client requests take a detour:
 * they are queued, and a posted message carries them out after the client has its answer. The
 * fonts must exist before a topic is shown or the note is painted, so create() makes them first.
 */
#include "ViewerWindow.h"

#include <algorithm>

#include "Painting.h"
#include "PickDialogs.h"
#include "PickList.h"
#include "vandomar/WindowObject.h"
#include "win/dialogs.h"
#include "win/gdi.h"
#include "win/kernel.h"

namespace help {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 600;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 4;
constexpr int kBarPadding = 5;

struct BarButton {
    int id;
    const char* label;
};

constexpr BarButton kButtons[] = {
    {ViewerWindow::kContents, "&Contents"},
    {ViewerWindow::kSearch, "&Search"},
    {ViewerWindow::kBack, "&Back"},
    {ViewerWindow::kHistory, "His&tory"},
};

}  // namespace

bool ViewerWindow::registerClasses(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0 && TopicView::registerClass(instance) &&
           PickList::registerClass(instance);
}

ViewerWindow::ViewerWindow(HINSTANCE instance, HelpFile file, std::string fileName,
                           std::size_t problems)
    : instance_(instance),
      file_(std::move(file)),
      fileName_(std::move(fileName)),
      problems_(problems),
      index_(file_),
      server_(fileName_) {
    server_.carryOut = [this](const helpengine::HelpRequest& request) {
        // Queues the request and returns, so the client's acknowledgement does not wait for a
        // dialog. True means that the request was queued and the wake-up message posted, not that
        // a topic was shown.
        pending_.push_back(request);
        return PostMessage(hwnd_, kRunPending, 0, 0) != FALSE;
    };
    server_.topicText = [this] {
        // Before a topic has been shown there is no current context, and the answer is an empty
        // text.
        const Topic* topic = navigator_.current() ? file_.find(*navigator_.current()) : nullptr;
        return topic ? helpengine::topicItemText(topic->context, topic->title) : std::string();
    };
}

ViewerWindow::~ViewerWindow() {
    // Destroying the window sends WM_DESTROY back through dispatch, so it happens here while the
    // members are still alive. After a close hwnd_ is already 0 and this is skipped.
    if (hwnd_) DestroyWindow(hwnd_);
    if (barFont_) DeleteObject(barFont_);
}

bool ViewerWindow::create() {
    fonts_ = std::make_unique<ViewerFonts>();
    // Leaves 24 pixels to the right of the window: on a screen 1024 wide x is 1024 - 560 - 24 =
    // 440. A screen too narrow for that gives 0.
    int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - kWidth - 24);
    hwnd_ = CreateWindow(kClassName, caption().c_str(), WS_OVERLAPPEDWINDOW, x, 40, kWidth, kHeight,
                         0, 0, instance_, nullptr);
    if (!hwnd_) return false;
    // Messages sent during CreateWindow find no object and get the default handling, so the
    // children are made by calling onCreate after the binding and not from WM_CREATE.
    win::bindWindowObject(hwnd_, this);
    onCreate();
    return view_ != 0;
}

LRESULT ViewerWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerWindow* self = win::windowObject<ViewerWindow>(hwnd);
    if (!self) return DefWindowProc(hwnd, message, wParam, lParam);
    return self->dispatch(message, wParam, lParam);
}

LRESULT ViewerWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (server_.handle(hwnd_, message, wParam, lParam)) return 0;
    switch (message) {
        case WM_SIZE: layout(); return 0;
        case WM_PAINT: onPaint(); return 0;
        // Claims the background is erased, which avoids a flash; onPaint fills the strip above the
        // view itself.
        case WM_ERASEBKGND: return 1;
        case WM_SETFOCUS:
            if (view_) SetFocus(view_);
            return 0;
        case WM_COMMAND: onCommand(wParam); return 0;
        case kRunPending: runPending(); return 0;
        case WM_CLOSE:
            // The TERMINATEs name this window as their sender, so they are posted while it still
            // exists.
            server_.terminateAll(hwnd_);
            DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            // The zeroed handles tell runPending, layout and the destructor that the window is
            // gone, however it was destroyed.
            hwnd_ = 0;
            view_ = 0;
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

void ViewerWindow::onCreate() {
    HDC hdc = GetDC(hwnd_);
    // Nine points, counted in tenths: 96 * 90 / 720 = 12 pixels at 96 dots per inch.
    int pixels = GetDeviceCaps(hdc, LOGPIXELSY) * 90 / 720;
    ReleaseDC(hwnd_, hdc);
    barFont_ = CreateFont(-pixels, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    for (const BarButton& b : kButtons) {
        HWND button = CreateWindow(
            "BUTTON", b.label, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
            kButtonWidth, kButtonHeight, hwnd_, static_cast<HMENU>(b.id), instance_, nullptr);
        SendMessage(button, WM_SETFONT, barFont_, FALSE);
        buttons_.push_back(button);
    }
    view_ = CreateWindow(TopicView::kClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0,
                         hwnd_, static_cast<HMENU>(kTopicId), instance_, nullptr);
    if (TopicView* view = topicView()) {
        // Both callbacks capture this, and the view is a child of this window, destroyed along
        // with it.
        view->jumpChosen = [this](std::uint32_t context) { showContext(context); };
        view->backAsked = [this] { goBack(); };
    }
    EnableWindow(GetDlgItem(hwnd_, kBack), FALSE);
    layout();
}

TopicView* ViewerWindow::topicView() const { return TopicView::of(view_); }

void ViewerWindow::layout() {
    // A WM_SIZE may come before the view exists; onCreate calls layout again once it does.
    if (!hwnd_ || !view_) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    int x = kBarPadding + 1;
    for (HWND button : buttons_) {
        MoveWindow(button, x, kBarPadding, kButtonWidth, kButtonHeight, TRUE);
        x += kButtonWidth + kButtonGap;
    }
    // The view starts at 34, or at 34 + 22 = 56 when the note is on show. onPaint places the note
    // by the same constants, so the two must change together.
    int top = kBarHeight + (problems_ > 0 ? kNoteHeight : 0);
    MoveWindow(view_, 0, top, client.right, std::max(0, client.bottom - top), TRUE);
    RECT strip = rectOf(0, 0, client.right, top);  // all the main window paints itself
    InvalidateRect(hwnd_, &strip, FALSE);
}

std::string ViewerWindow::caption() const {
    return file_.title.empty() ? std::string("Help") : file_.title;
}

std::string ViewerWindow::noteText() const {
    std::string count = problems_ == 1 ? "1 problem" : std::to_string(problems_) + " problems";
    return "Parts of this help file could not be read (" + count + "); the rest is shown.";
}

void ViewerWindow::onPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    fill(hdc, rectOf(0, 0, client.right, kBarHeight - 1), kFace);
    fill(hdc, rectOf(0, kBarHeight - 1, client.right, kBarHeight), kShadow);
    if (problems_ > 0) {
        RECT note = rectOf(0, kBarHeight, client.right, kBarHeight + kNoteHeight);
        fill(hdc, note, kNoteBand);
        // RECT holds 16-bit coordinates, hence the cast after the int addition.
        note.left = static_cast<std::int16_t>(note.left + 10);
        HGDIOBJ old = SelectObject(hdc, fonts_->font(TextStyle::Body));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, kText);
        std::string text = noteText();
        DrawText(hdc, text.c_str(), -1, &note, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hdc, old);
    }
    EndPaint(hwnd_, &ps);
}

void ViewerWindow::onCommand(int id) {
    switch (id) {
        case kContents:
            if (const Topic* contents = file_.contentsTopic()) showTopic(*contents);
            break;
        case kSearch: openSearch(); break;
        case kBack: goBack(); break;
        case kHistory: openHistory(); break;
        // An unknown id leaves the focus where it is. The known commands go on to give it back to
        // the text, so the keys scroll again after a button was pressed.
        default: return;
    }
    if (view_) SetFocus(view_);
}

bool ViewerWindow::carryOut(const helpengine::HelpRequest& request) {
    using helpengine::HelpAction;
    switch (request.action) {
        case HelpAction::Context: showContext(request.context); break;
        case HelpAction::Contents:
            if (const Topic* contents = file_.contentsTopic()) showTopic(*contents);
            break;
        case HelpAction::Keyword:
            if (std::optional<std::uint32_t> context = index_.topicOfKeyword(request.keyword)) {
                showContext(*context);
            } else {
                // Waits for the user, which is why requests from clients do not call this from
                // inside the DDE handler.
                openSearch(request.keyword);
                // A Search cancelled before any topic was shown must not leave the window empty.
                if (!navigator_.current()) {
                    if (const Topic* contents = file_.contentsTopic()) showTopic(*contents);
                }
            }
            break;
        // Posted, so the window closes through WM_CLOSE after this call has returned.
        case HelpAction::Quit: PostMessage(hwnd_, WM_CLOSE, 0, 0); return true;
    }
    // Tells whether some topic is on show, not whether this request changed it: a cancelled Search
    // still gives true when an earlier topic remains.
    return navigator_.current().has_value();
}

void ViewerWindow::runPending() {
    // Works on a list of its own, because a dialog opened by a request runs a message loop in
    // which clients may add to pending_. A later kRunPending that finds the list empty does
    // nothing.
    std::vector<helpengine::HelpRequest> requests = std::move(pending_);
    pending_.clear();
    for (const helpengine::HelpRequest& request : requests) {
        // A request, or a message handled during its dialog, may have closed the window.
        if (!hwnd_) return;
        if (request.action != helpengine::HelpAction::Quit) comeForward();
        carryOut(request);
    }
}

void ViewerWindow::showContext(std::uint32_t context) {
    const Topic* topic = file_.find(context);
    if (!topic) {
        std::string text = "This help file has no topic for context " + std::to_string(context) +
                           ", so its contents are shown.";
        MessageBox(hwnd_, text.c_str(), caption().c_str(), MB_OK | MB_ICONEXCLAMATION);
        topic = file_.contentsTopic();
    }
    // A file may have no contents topic either, and then the view keeps what it shows.
    if (topic) showTopic(*topic);
}

void ViewerWindow::showTopic(const Topic& topic) {
    navigator_.show(topic.context);
    if (TopicView* view = topicView()) view->show(&topic, *fonts_);
    EnableWindow(GetDlgItem(hwnd_, kBack), navigator_.canGoBack());
}

void ViewerWindow::goBack() {
    // Moves the navigator itself, so the view is updated directly; going through showTopic would
    // record the step back as a new visit.
    std::optional<std::uint32_t> context = navigator_.back();
    if (!context) return;
    if (TopicView* view = topicView()) view->show(file_.find(*context), *fonts_);
    EnableWindow(GetDlgItem(hwnd_, kBack), navigator_.canGoBack());
}

void ViewerWindow::openSearch(const std::string& typed) {
    if (std::optional<std::uint32_t> context = runSearch(instance_, hwnd_, index_, typed))
        showContext(*context);
}

void ViewerWindow::openHistory() {
    if (std::optional<std::uint32_t> context =
            runHistory(instance_, hwnd_, file_, navigator_.history())) {
        showContext(*context);
    }
}

void ViewerWindow::comeForward() {
    // create() leaves the window hidden, so the first request to come forward also shows it. A
    // minimized window needs SW_RESTORE, as SW_SHOW would leave it an icon.
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetActiveWindow(hwnd_);
    BringWindowToTop(hwnd_);
}

}  // namespace help
