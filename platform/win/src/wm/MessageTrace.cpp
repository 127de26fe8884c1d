/*
 * Decides which messages are traced and writes them to standard error. The same two name tables
 * serve both ends: parseTraceSettings accepts only names found in them, and messageName turns a
 * message back into such a name, so traceMessage can filter by comparing strings. The settings are
 * one value for the whole process, filled by the first traceSettings call or by configureTrace,
 * whichever comes first.
 */
#include "wm/MessageTrace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "win/dialogs.h"
#include "wm/Internal.h"

namespace wm {

namespace {

struct NamedMessage {
    UINT message;
    const char* name;
};

constexpr NamedMessage kMessages[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_CTLCOLOR, "WM_CTLCOLOR"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"},
    {WM_DRAWITEM, "WM_DRAWITEM"},
    {WM_SETFONT, "WM_SETFONT"},
    {WM_GETFONT, "WM_GETFONT"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
    {WM_CUT, "WM_CUT"},
    {WM_COPY, "WM_COPY"},
    {WM_PASTE, "WM_PASTE"},
    {WM_CLEAR, "WM_CLEAR"},
    {WM_DDE_INITIATE, "WM_DDE_INITIATE"},
    {WM_DDE_TERMINATE, "WM_DDE_TERMINATE"},
    {WM_DDE_ADVISE, "WM_DDE_ADVISE"},
    {WM_DDE_UNADVISE, "WM_DDE_UNADVISE"},
    {WM_DDE_ACK, "WM_DDE_ACK"},
    {WM_DDE_DATA, "WM_DDE_DATA"},
    {WM_DDE_REQUEST, "WM_DDE_REQUEST"},
    {WM_DDE_POKE, "WM_DDE_POKE"},
    {WM_DDE_EXECUTE, "WM_DDE_EXECUTE"},
};

// The controls' own messages share the numbers from WM_USER on; the class tells them apart.
struct ClassMessage {
    const char* windowClass;
    UINT message;
    const char* name;
};

// Class names stand in upper case, because messageName compares them with the upper-cased class of
// the window; an entry in lower case would never match.
constexpr ClassMessage kClassMessages[] = {
    {"BUTTON", BM_GETCHECK, "BM_GETCHECK"},  {"BUTTON", BM_SETCHECK, "BM_SETCHECK"},
    {"BUTTON", BM_GETSTATE, "BM_GETSTATE"},  {"BUTTON", BM_SETSTATE, "BM_SETSTATE"},
    {"BUTTON", BM_SETSTYLE, "BM_SETSTYLE"},  {"EDIT", EM_GETSEL, "EM_GETSEL"},
    {"EDIT", EM_SETSEL, "EM_SETSEL"},        {"EDIT", EM_REPLACESEL, "EM_REPLACESEL"},
    {"EDIT", EM_LIMITTEXT, "EM_LIMITTEXT"},  {"STATIC", STM_SETICON, "STM_SETICON"},
    {"STATIC", STM_GETICON, "STM_GETICON"},  {WC_DIALOG, DM_GETDEFID, "DM_GETDEFID"},
    {WC_DIALOG, DM_SETDEFID, "DM_SETDEFID"},
};

// Empty means not yet read, which differs from settings that trace nothing; without the difference
// the environment would be read again on each message.
std::optional<TraceSettings>& current() {
    static std::optional<TraceSettings> settings;
    return settings;
}

// No window class is known here, so a control's message name is accepted by itself. Fallback names
// such as WM_USER+7 are refused.
bool knownName(const std::string& name) {
    if (std::any_of(std::begin(kMessages), std::end(kMessages),
                    [&](const NamedMessage& m) { return name == m.name; })) {
        return true;
    }
    return std::any_of(std::begin(kClassMessages), std::end(kClassMessages),
                       [&](const ClassMessage& m) { return name == m.name; });
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

}  // namespace

bool parseTraceSettings(std::string_view value, TraceSettings& settings, std::string& error) {
    settings = TraceSettings{};
    if (value.empty()) return true;
    // Without a colon find gives npos and the kind is the whole value; the size comparison below
    // relies on that.
    std::string_view kind = value.substr(0, value.find(':'));
    if (kind != "messages") {
        error = "WIN_TRACE: unknown trace \"" + std::string(kind) +
                "\" (messages, or messages:WM_PAINT,WM_TIMER for some messages only)";
        return false;
    }
    settings.messages = true;
    if (kind.size() == value.size()) return true;
    std::string_view names = value.substr(kind.size() + 1);
    // Takes one name a turn: from WM_PAINT,WM_TIMER the first eight characters, then nine are
    // dropped with the comma and WM_TIMER is the whole rest, which ends the loop. A trailing comma
    // leaves an empty name, which is refused.
    while (true) {
        std::string name(names.substr(0, names.find(',')));
        if (!knownName(name)) {
            error = "WIN_TRACE: unknown message \"" + name + "\"";
            // Names accepted before the unknown one are dropped as well, so a failed value traces
            // nothing.
            settings = TraceSettings{};
            return false;
        }
        settings.only.push_back(name);
        if (name.size() == names.size()) return true;
        names = names.substr(name.size() + 1);
    }
}

const TraceSettings& traceSettings() {
    std::optional<TraceSettings>& settings = current();
    if (!settings) {
        const char* value = std::getenv("WIN_TRACE");
        TraceSettings read;
        std::string error;
        if (!parseTraceSettings(value ? value : "", read, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        // Stored after a failure too, so that a bad value is reported once and not for each
        // message.
        settings = read;
    }
    return *settings;
}

void configureTrace(const TraceSettings& settings) { current() = settings; }

std::string messageName(UINT message, std::string_view windowClass) {
    for (const NamedMessage& m : kMessages) {
        if (m.message == message) return m.name;
    }
    std::string upper = upperCase(std::string(windowClass));
    for (const ClassMessage& m : kClassMessages) {
        if (m.message == message && upper == m.windowClass) return m.name;
    }
    // The same number can end here or above: WM_USER + 1 is BM_SETCHECK for a button but WM_USER+1
    // for a class without an entry. Numbers from 0x8000 up, and unnamed ones below WM_USER, are
    // written in hexadecimal.
    if (message >= WM_USER && message < 0x8000)
        return "WM_USER+" + std::to_string(message - WM_USER);
    return hex(message, 4);
}

void traceMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int depth) {
    const TraceSettings& settings = traceSettings();
    if (!settings.messages) return;
    const Window* w = hwnd ? live(hwnd) : nullptr;
    std::string windowClass = w ? w->windowClass->name : "";
    std::string name = messageName(message, windowClass);
    // The filter works on the finished name, so BM_SETCHECK selects a button's message and not the
    // same number sent to another class.
    if (!settings.only.empty() &&
        std::find(settings.only.begin(), settings.only.end(), name) == settings.only.end()) {
        return;
    }
    // The id is read as signed 16 bits, so 0xFFFF is written as -1.
    std::string who = w ? windowClass + " id=" + std::to_string(static_cast<std::int16_t>(w->id))
                        : std::string("(no window)");
    // The handle is written even when no window was found for it. Two blanks stand for each level
    // of depth, a negative depth counting as none; the cast keeps lParam at eight digits, so -1
    // becomes 0xFFFFFFFF.
    std::fprintf(stderr, "[msg] %s%s hwnd=%s %s wParam=%s lParam=%s\n",
                 std::string(static_cast<std::size_t>(std::max(depth, 0)) * 2, ' ').c_str(),
                 who.c_str(), hex(hwnd, 4).c_str(), name.c_str(), hex(wParam, 4).c_str(),
                 hex(static_cast<unsigned>(lParam), 8).c_str());
}

}  // namespace wm
