#include "dialogs/DialogTestSupport.h"

#include "script/ScriptRunner.h"
#include "wm/Internal.h"

namespace dlgtest {

namespace {
InputScript* current = nullptr;
}

InputScript::InputScript(win::HeadlessBackend& backend, std::vector<ScriptStep> lines, int stepMs,
                         int deadlineMs)
    : backend_(backend), lines_(std::move(lines)), deadline_(backend.tickMs() + deadlineMs) {
    current = this;
    timer_ = SetTimer(0, 0, static_cast<UINT>(stepMs), tick);
}

InputScript::~InputScript() {
    if (timer_) KillTimer(0, timer_);
    if (current == this) current = nullptr;
}

void InputScript::tick(HWND, UINT, UINT, DWORD) {
    if (current) current->step();
}

void InputScript::step() {
    std::uint64_t now = backend_.tickMs();
    if (now >= deadline_ && !timedOut_) {
        timedOut_ = true;
        ADD_FAILURE() << "the dialogs were still open at the deadline; script line " << next_ + 1
                      << " of " << lines_.size() << " was next";
        PostQuitMessage(99);
        return;
    }
    if (done() || now < resumeAt_) return;
    const ScriptStep& next = lines_[next_++];
    if (const auto* action = std::get_if<std::function<void()>>(&next)) {
        (*action)();
        return;
    }
    const std::string& line = std::get<std::string>(next);
    if (line.rfind("wait ", 0) == 0) {
        resumeAt_ = now + std::stoul(line.substr(5));
        return;
    }
    win::ScriptRunner runner(backend_, "test script");
    std::string error;
    if (!runner.execute(line, error)) ADD_FAILURE() << "script line \"" << line << "\": " << error;
}

std::string DialogTest::textOf(HWND hwnd) const {
    char buffer[512];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

void DialogTest::mouse(win::InputKind kind, HWND hwnd, int x, int y) {
    POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    HWND top = wm::topLevelOf(hwnd);
    ClientToScreen(hwnd, &p);
    ScreenToClient(top, &p);
    win::InputEvent e;
    e.kind = kind;
    e.window = top;
    e.x = p.x;
    e.y = p.y;
    e.button = win::MouseButton::Left;
    backend->queueEvent(e);
}

void DialogTest::click(HWND hwnd, int x, int y) {
    mouse(win::InputKind::MouseMove, hwnd, x, y);
    mouse(win::InputKind::ButtonDown, hwnd, x, y);
    mouse(win::InputKind::ButtonUp, hwnd, x, y);
}

void DialogTest::key(WPARAM vk, unsigned modifiers) {
    win::InputEvent e;
    e.window = GetActiveWindow();
    e.virtualKey = vk;
    e.modifiers = modifiers;
    e.kind = win::InputKind::KeyDown;
    backend->queueEvent(e);
    if (vk == VK_SPACE && !(modifiers & (win::kModCtrl | win::kModAlt))) {
        win::InputEvent t = e;
        t.kind = win::InputKind::Text;
        t.text = " ";
        backend->queueEvent(t);
    }
    e.kind = win::InputKind::KeyUp;
    backend->queueEvent(e);
}

void DialogTest::type(const std::string& text) {
    win::InputEvent e;
    e.window = GetActiveWindow();
    e.kind = win::InputKind::Text;
    e.text = text;
    backend->queueEvent(e);
}

std::uint32_t DialogTest::pixel(HWND hwnd, int x, int y) const {
    wm::Window* w = wm::live(hwnd);
    wm::Window* top = wm::live(wm::topLevelOf(hwnd));
    if (!w || !top) return 0xFF000000;
    POINT o = wm::clientOriginInTop(*w);
    int tx = o.x + x, ty = o.y + y;
    if (tx < 0 || ty < 0 || tx >= top->framebuffer.width || ty >= top->framebuffer.height) {
        return 0xFF000000;
    }
    return top->framebuffer.row(ty)[tx] & 0x00FFFFFF;
}

void DialogTest::pumpDialog(HWND dialog) {
    modeless_ = dialog;
    pump();
    modeless_ = 0;
}

bool DialogTest::preTranslate(MSG& msg) {
    return modeless_ != 0 && IsDialogMessage(modeless_, &msg);
}

void DialogTest::press(HWND dialog, WPARAM vk, unsigned modifiers) {
    key(vk, modifiers);
    pumpDialog(dialog);
}

BOOL recordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    wmtest::log().push_back(wmtest::Received{dialog, message, wParam, lParam});
    return FALSE;
}

std::vector<DialogTest::Command> DialogTest::commandsTo(HWND hwnd) const {
    std::vector<Command> out;
    for (const wmtest::Received& r : wmtest::log()) {
        if (r.hwnd == hwnd && r.message == WM_COMMAND) {
            out.push_back(
                Command{static_cast<std::int16_t>(r.wParam), HIWORD(r.lParam), LOWORD(r.lParam)});
        }
    }
    return out;
}

}  // namespace dlgtest
