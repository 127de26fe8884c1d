#include "backend/web/WebBackend.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "backend/sdl/Cp1252.h"  // free of SDL: the clipboard's text is UTF-8 here too
#include "backend/web/WebPage.h"
#include "web/PageRequests.h"

namespace win::web {

namespace {

void showOnPage(HWND hwnd, const TopLevelInfo& info,
                void (*call)(int, const char*, int, int, int, int, int, int, int, int, int, int)) {
    call(hwnd, info.title.c_str(), info.outer.left, info.outer.top, info.outer.right - info.outer.left,
         info.outer.bottom - info.outer.top, info.client.left, info.client.top,
         info.client.right - info.client.left, info.client.bottom - info.client.top,
         info.hasCaption ? 1 : 0, info.visible ? 1 : 0);
}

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

class WebBackend final : public Backend {
public:
    const char* name() const override { return "web"; }

    void createWindow(HWND hwnd, const TopLevelInfo& info) override {
        showOnPage(hwnd, info, vandomar_web_create_window);
    }
    void updateWindow(HWND hwnd, const TopLevelInfo& info) override {
        showOnPage(hwnd, info, vandomar_web_update_window);
    }
    void destroyWindow(HWND hwnd) override { vandomar_web_destroy_window(hwnd); }
    void raiseWindow(HWND hwnd) override { vandomar_web_raise_window(hwnd); }

    void present(HWND hwnd, const gdi::Surface& surface, const std::vector<RECT>& rects) override {
        if (rects.empty()) return;
        static_assert(sizeof(RECT) == 4 * sizeof(std::int16_t));
        vandomar_web_present(hwnd, surface.pixels().data(), surface.width, surface.height,
                             reinterpret_cast<const std::int16_t*>(rects.data()),
                             static_cast<int>(rects.size()));
    }

    bool pollEvent(InputEvent& event) override {
        std::int32_t fields[kWebEventFields] = {};
        if (vandomar_web_next_event(fields) == 0) return false;
        event = eventFrom(fields);
        return true;
    }

    void waitForEvent(int timeoutMs) override {
        if (::web::servePageRequests()) return;
        vandomar_web_wait(timeoutMs);
        ::web::servePageRequests();
    }
    void wake() override { vandomar_web_wake(); }

    std::uint64_t tickMs() override { return static_cast<std::uint64_t>(vandomar_web_now_ms()); }
    std::int64_t calendarSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }
    SIZE screenSize() override {
        return SIZE{static_cast<std::int16_t>(vandomar_web_screen_width()),
                    static_cast<std::int16_t>(vandomar_web_screen_height())};
    }
    void setCursor(CursorShape shape) override { vandomar_web_set_cursor(static_cast<int>(shape)); }
    void beep(UINT type) override { vandomar_web_beep(static_cast<int>(type)); }

    std::string clipboardText() override {
        char* text = vandomar_web_clipboard_text();
        if (text == nullptr) return {};
        std::string result = sdl::cp1252FromUtf8(text);
        std::free(text);
        return result;
    }
    void setClipboardText(const std::string& text) override {
        vandomar_web_set_clipboard_text(sdl::utf8FromCp1252(text).c_str());
    }
};

}  // namespace

std::unique_ptr<Backend> createWebBackend(std::string& error) {
    if (vandomar_web_init() == 0) {
        error = "no page to show windows on: the web build runs in a browser";
        return nullptr;
    }
    // The browser's C library starts with every permission masked, which would make each file
    // the program creates (a profile, say) one that nobody may read.
    ::umask(022);
    return std::make_unique<WebBackend>();
}

}  // namespace win::web
