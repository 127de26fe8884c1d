// Driving modal dialogs in tests: script lines (as the headless scripts write them) run one at
// a time on a timer while a dialog's own loop waits, with a watchdog that ends every loop with
// a WM_QUIT if the dialogs never close.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "wm/WmTestSupport.h"

namespace dlgtest {

// One step: a script line, or something the test does itself at that moment.
using ScriptStep = std::variant<std::string, std::function<void()>>;

class InputScript {
public:
    // Runs `steps` one every `stepMs` of virtual time from now; "wait MS" pauses the script.
    // After `deadlineMs` the test fails and a WM_QUIT ends every loop.
    InputScript(win::HeadlessBackend& backend, std::vector<ScriptStep> steps, int stepMs = 20,
                int deadlineMs = 60000);
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    bool done() const { return next_ >= lines_.size(); }
    bool timedOut() const { return timedOut_; }

private:
    static void tick(HWND, UINT, UINT, DWORD);
    void step();

    win::HeadlessBackend& backend_;
    std::vector<ScriptStep> lines_;
    std::size_t next_ = 0;
    std::uint64_t resumeAt_ = 0;
    std::uint64_t deadline_;
    UINT timer_ = 0;
    bool timedOut_ = false;
};

class DialogTest : public wmtest::WmTest {
protected:
    // The window under test at `id` of the active dialog.
    HWND item(int id) const { return GetDlgItem(GetActiveWindow(), id); }
    std::string textOf(HWND hwnd) const;

    // Input as the user gives it, at client coordinates of `hwnd`; delivered by the next pump.
    void mouse(win::InputKind kind, HWND hwnd, int x, int y);
    void click(HWND hwnd, int x, int y);
    void key(WPARAM vk, unsigned modifiers = 0);
    void type(const std::string& text);
    // What the screen shows at client coordinates of `hwnd`, 0x00RRGGBB.
    std::uint32_t pixel(HWND hwnd, int x, int y) const;
    // The WM_COMMANDs the Recorder windows got, as (id, notification, control).
    struct Command {
        int id;
        WORD code;
        HWND control;
    };
    std::vector<Command> commandsTo(HWND hwnd) const;

    // Dispatches until nothing waits, through IsDialogMessage for a modeless dialog's keys.
    void pumpDialog(HWND dialog);
    bool preTranslate(MSG& msg) override;
    // A key handled before the next comes (Shift, Ctrl and Alt are read as they are then).
    void press(HWND dialog, WPARAM vk, unsigned modifiers = 0);
    int focusedId() const { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

private:
    HWND modeless_ = 0;  // the dialog pumpDialog passes keys through, while it pumps
};

// A dialog procedure that logs what it gets with the window procedures' log and leaves
// everything to the default.
BOOL recordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace dlgtest
