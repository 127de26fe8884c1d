/*
 * Connects the program's windows, input, clock and clipboard to the browser page through the
 * vandomar_web_ functions. Input reaches the program through pollEvent, which hands out the events
 * queued by scripts before those of the page. The page's requests are taken in waitForEvent and
 * idle: script lines wait their turn as batches, and the others are answered at once. One batch
 * runs at a time from a file of its own, stepped by those same two calls, and its answer goes out
 * when it has finished.
 */
#include "backend/web/WebBackend.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "backend/sdl/Cp1252.h"  // free of SDL: the clipboard's text is UTF-8 here too
#include "backend/web/WebPage.h"
#include "script/ScriptRunner.h"
#include "web/PageRequests.h"

namespace win::web {

namespace {

// Creating and updating take the same arguments, so the page function to call is passed in.
// Rectangles become position and size: left 10 and right 110 give x 10 and width 100.
void showOnPage(HWND hwnd, const TopLevelInfo& info,
                void (*call)(int, const char*, int, int, int, int, int, int, int, int, int, int)) {
    call(hwnd, info.title.c_str(), info.outer.left, info.outer.top,
         info.outer.right - info.outer.left, info.outer.bottom - info.outer.top, info.client.left,
         info.client.top, info.client.right - info.client.left,
         info.client.bottom - info.client.top, info.hasCaption ? 1 : 0, info.visible ? 1 : 0);
}

// `fields` holds kWebEventFields values in the order of WebEventField. A text value of 0 leaves
// the event's text empty; any other becomes a string of one Windows-1252 byte, so 233 gives
// "\xE9".
InputEvent eventFrom(const std::int32_t* fields) {
    InputEvent event;
    event.kind = static_cast<InputKind>(fields[kFieldKind]);
    event.window = static_cast<HWND>(fields[kFieldWindow]);
    event.x = fields[kFieldX];
    event.y = fields[kFieldY];
    event.width = fields[kFieldWidth];
    event.height = fields[kFieldHeight];
    event.button = static_cast<MouseButton>(fields[kFieldButton]);
    event.wheelDelta = fields[kFieldWheel];
    event.virtualKey = static_cast<WPARAM>(fields[kFieldKey]);
    event.modifiers = static_cast<unsigned>(fields[kFieldModifiers]);
    if (fields[kFieldText] != 0) event.text.assign(1, static_cast<char>(fields[kFieldText]));
    return event;
}

// Where a batch of the page's script lines is kept while it runs.
std::string batchPath(int number) { return "/tmp/vandomar-run-" + std::to_string(number) + ".txt"; }

}  // namespace

WebBackend::~WebBackend() = default;

std::unique_ptr<WebBackend> WebBackend::create(std::string& error) {
    if (vandomar_web_init() == 0) {
        error = "no page to show windows on: the web build runs in a browser";
        return nullptr;
    }
    // The browser's C library starts with every permission masked, which would make each file
    // the program creates (a profile, say) one that nobody may read.
    ::umask(022);
    // The constructor is private, which puts it out of reach of std::make_unique.
    return std::unique_ptr<WebBackend>(new WebBackend());
}

void WebBackend::createWindow(HWND hwnd, const TopLevelInfo& info) {
    showOnPage(hwnd, info, vandomar_web_create_window);
}

void WebBackend::updateWindow(HWND hwnd, const TopLevelInfo& info) {
    showOnPage(hwnd, info, vandomar_web_update_window);
}

void WebBackend::destroyWindow(HWND hwnd) { vandomar_web_destroy_window(hwnd); }

void WebBackend::raiseWindow(HWND hwnd) { vandomar_web_raise_window(hwnd); }

void WebBackend::present(HWND hwnd, const gdi::Surface& surface, const std::vector<RECT>& rects) {
    if (rects.empty()) return;
    // The page reads the rectangles as a flat run of 16-bit values, four to a RECT: two rectangles
    // are eight values with a count of 2. A RECT of another size would shift every value after the
    // first rectangle.
    static_assert(sizeof(RECT) == 4 * sizeof(std::int16_t));
    vandomar_web_present(hwnd, surface.pixels().data(), surface.width, surface.height,
                         reinterpret_cast<const std::int16_t*>(rects.data()),
                         static_cast<int>(rects.size()));
}

bool WebBackend::pollEvent(InputEvent& event) {
    if (!scripted_.empty()) {
        event = scripted_.front();
        scripted_.pop_front();
        return true;
    }
    std::int32_t fields[kWebEventFields] = {};
    if (vandomar_web_next_event(fields) == 0) return false;
    event = eventFrom(fields);
    return true;
}

// A script steps first; the page is waited on only when neither it nor the page's requests
// gave the program anything to do.
void WebBackend::waitForEvent(int timeoutMs) {
    if (takeRequests()) return;
    if (InputSource* script = activeScript()) {
        // A step may queue events, let time pass through advanceClock or end WIN_SCRIPT's script.
        // After any of these the caller gets control back without a wait on the page.
        std::uint64_t before = tickMs();
        script->step(timeoutMs);
        finishBatchIfDone();
        if (!scripted_.empty() || tickMs() != before || scriptFinished()) return;
    }
    vandomar_web_wait(timeoutMs);
    takeRequests();
}

void WebBackend::idle() {
    takeRequests();
    if (InputSource* script = activeScript()) {
        script->idle();
        finishBatchIfDone();
    }
}

void WebBackend::wake() { vandomar_web_wake(); }

// Fractions of a millisecond are dropped: 1234.9 becomes 1234.
std::uint64_t WebBackend::tickMs() { return static_cast<std::uint64_t>(vandomar_web_now_ms()); }

std::int64_t WebBackend::calendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

SIZE WebBackend::screenSize() {
    return SIZE{static_cast<std::int16_t>(vandomar_web_screen_width()),
                static_cast<std::int16_t>(vandomar_web_screen_height())};
}

void WebBackend::setCursor(CursorShape shape) { vandomar_web_set_cursor(static_cast<int>(shape)); }

void WebBackend::beep(UINT type) { vandomar_web_beep(static_cast<int>(type)); }

std::string WebBackend::clipboardText() {
    char* text = vandomar_web_clipboard_text();
    // No text on the clipboard reads as an empty string.
    if (text == nullptr) return {};
    std::string result = sdl::cp1252FromUtf8(text);
    std::free(text);
    return result;
}

void WebBackend::setClipboardText(const std::string& text) {
    vandomar_web_set_clipboard_text(sdl::utf8FromCp1252(text).c_str());
}

// The time passes for real, whatever the user does meanwhile.
void WebBackend::advanceClock(std::uint64_t ms) {
    std::uint64_t until = tickMs() + ms;
    // The page's wait also returns when input arrives, so the rest is waited for again: with 500
    // ms asked and input after 120, the next wait is for 380. The input itself stays queued for
    // pollEvent.
    for (std::uint64_t now = tickMs(); now < until; now = tickMs()) {
        vandomar_web_wait(static_cast<int>(until - now));
    }
}

bool WebBackend::takeRequests() {
    bool tookSome = false;
    int kind = 0, number = 0;
    while (char* text = vandomar_web_take_request(&kind, &number)) {
        std::string request(text);
        std::free(text);
        tookSome = true;
        // The leading :: is needed, since inside win::web a plain web:: would name this namespace.
        // A script request gets its answer later, from finishBatchIfDone, or from startBatch when
        // its file cannot be written.
        if (static_cast<::web::PageRequest>(kind) == ::web::PageRequest::Script) {
            waitingBatches_.emplace_back(number, request);
            continue;
        }
        ::web::PageAnswer answer =
            ::web::servePageRequest(static_cast<::web::PageRequest>(kind), request);
        vandomar_web_answer(number, answer.ok ? 1 : 0, answer.text.c_str());
    }
    if (!batch_ && !waitingBatches_.empty()) {
        // The pair is copied out, so `lines` stays valid after pop_front.
        auto [first, lines] = waitingBatches_.front();
        waitingBatches_.pop_front();
        startBatch(first, lines);
    }
    return tookSome;
}

void WebBackend::startBatch(int number, const std::string& lines) {
    std::string path = batchPath(number);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    // fclose comes first in the condition so that the file is closed even after a short write; its
    // own failure counts too, as buffered bytes may only be written then.
    if (file) written = std::fclose(file) == 0 && written;
    if (!written) {
        vandomar_web_answer(number, 0, ("the script lines could not be kept in " + path).c_str());
        return;
    }
    batch_ = std::make_unique<ScriptRunner>(*this, path);
    batchNumber_ = number;
}

// Destroys the runner, so it is called after the runner's step or idle has returned, never from
// within them.
void WebBackend::finishBatchIfDone() {
    if (!batch_ || !batch_->finished()) return;
    batch_.reset();
    // What the batch printed is flushed before the page hears that the batch is done.
    std::fflush(stdout);
    std::remove(batchPath(batchNumber_).c_str());
    // batchNumber_ still names the finished batch here; startBatch below overwrites it, so the
    // file's removal and the answer come first.
    vandomar_web_answer(batchNumber_, 1, "");
    if (!waitingBatches_.empty()) {
        auto [number, lines] = waitingBatches_.front();
        waitingBatches_.pop_front();
        startBatch(number, lines);
    }
}

}  // namespace win::web
