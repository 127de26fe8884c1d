// Any bytes as the quiz's data file, loaded into the question set the quiz builds over its own
// map, and the map then used: the mouse moved over every area's runs and an area question
// answered with a press inside it. Over an area the highlight must be on an area that holds the
// point, shown white on the screen where a level run of it holds the point (a run written with
// another end row is drawn slanted, while the hit test looks at its first row only); away from
// all areas there is none; and a press inside the area asked is right.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzRoot.h"
#include "TerlixResources.h"
#include "backend/headless/HeadlessBackend.h"
#include "gdi/Surface.h"
#include "geodata/Area.h"
#include "geodata/FeedbackTarget.h"
#include "geodata/QuestionSet.h"
#include "kit/Application.h"
#include "kit/FrameWindow.h"
#include "kit/Pane.h"
#include "shell/Colours.h"
#include "shell/MapPane.h"
#include "shell/StatusField.h"
#include "wm/System.h"

namespace {

constexpr const char* kTarget = "question_set_fuzz";

void check(bool holds, const std::string& what) { fuzzroot::check(holds, kTarget, what); }

// Whether the highlight of `region` paints (x, y): a level run of it holds the point.
bool paintedAt(const Region& region, int x, int y) {
    const ValueArray<Run>& runs = region.runs();
    for (std::int16_t r = 0; r < runs.count(); ++r) {
        const Run& run = runs[r];
        if (run.y1 == y && run.y2 == y && run.x1 <= x && x <= run.x2) return true;
    }
    return false;
}

struct Verdicts : FeedbackTarget {
    int right = 0, wrong = 0;
    void showFeedback(bool correct) override { ++(correct ? right : wrong); }
};

// The quiz's window system on the headless backend, with its resources and a frame the map
// pane goes in; made once, kept for every input.
struct Screen {
    win::HeadlessBackend* backend = nullptr;
    std::unique_ptr<kit::Application> app;
    std::unique_ptr<kit::FrameWindow> frame;
    kit::Window* content = nullptr;
    StatusField* status = nullptr;

    Screen() {
        fuzzroot::path();
        wm::System::resetForTests();
        auto headless = std::make_unique<win::HeadlessBackend>();
        backend = headless.get();
        wm::System::get().setBackendForTests(std::move(headless));
        app = std::make_unique<kit::Application>(resources::registerTerlixResources());
        frame =
            std::make_unique<kit::FrameWindow>(RECT{0, 0, 660, 480}, WS_OVERLAPPEDWINDOW, "Quiz");
        content = &frame->makeChild<kit::Pane>(kit::Layout::fill());
        status = &frame->makeChild<StatusField>(std::int16_t{58}, "", std::int16_t{4},
                                                colour::black, colour::lightGrey);
        frame->show();
        content->show();
    }

    void pump() {
        MSG msg;
        for (int n = 0; PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++n) {
            check(n < 100000, "the queue never runs empty");
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    void send(win::InputKind kind, HWND pane, int x, int y) {
        POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        ClientToScreen(pane, &p);
        ScreenToClient(frame->handle(), &p);
        win::InputEvent e;
        e.kind = kind;
        e.window = frame->handle();
        e.x = p.x;
        e.y = p.y;
        e.button = win::MouseButton::Left;
        backend->queueEvent(e);
        pump();
    }
    COLORREF shown(HWND pane, int x, int y) {
        pump();
        POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        ClientToScreen(pane, &p);
        ScreenToClient(frame->handle(), &p);
        const wm::Window* w = wm::System::get().window(frame->handle());
        if (!w || p.x < 0 || p.y < 0 || p.x >= w->framebuffer.width || p.y >= w->framebuffer.height)
            return CLR_INVALID;
        return gdi::colorFromPixel(w->framebuffer.row(p.y)[p.x] & 0x00FFFFFF);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Screen screen;
    fuzzroot::writeFile(fuzzroot::path() + "/drive_c/TERLIX.DAT",
                        std::string_view(reinterpret_cast<const char*>(data), size));
    Verdicts verdicts;
    auto questions =
        std::make_unique<QuestionSet>(*screen.content, verdicts, *screen.status, "C:\\TERLIX.DAT");
    screen.pump();
    HWND pane = questions->mapPane().handle();
    RECT client{};
    GetClientRect(pane, &client);
    auto onMap = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    };

    PointerList<Region>& areas = questions->areas();
    int moves = 0;
    for (std::int16_t i = 0; i < areas.count() && moves < 200; ++i) {
        const ValueArray<Run>& runs = areas[i]->runs();
        for (std::int16_t r = 0; r < runs.count() && r < 4; ++r) {
            const Run& run = runs[r];
            if (run.x1 > run.x2 || !onMap(run.x1, run.y1) || !areas[i]->contains(run.x1, run.y1))
                continue;
            screen.send(win::InputKind::MouseMove, pane, run.x1, run.y1);
            ++moves;
            std::int16_t hovered = questions->hoverIndex();
            check(hovered != QuestionSet::noHover, "no highlight over an area");
            check(areas[hovered]->contains(run.x1, run.y1),
                  "the highlight is on an area away from the mouse");
            if (paintedAt(*areas[hovered], run.x1, run.y1)) {
                check(screen.shown(pane, run.x1, run.y1) == colour::white,
                      "the highlight does not show white");
            }
        }
    }
    // The map's corner, where no area is: no highlight.
    bool cornerFree = true;
    for (std::int16_t i = 0; i < areas.count(); ++i)
        cornerFree = cornerFree && !areas[i]->contains(0, 0);
    if (cornerFree) {
        screen.send(win::InputKind::MouseMove, pane, 0, 0);
        check(questions->hoverIndex() == QuestionSet::noHover, "a highlight where no area is");
    }

    for (QuestionCategory category : {QuestionCategory::StateArea, QuestionCategory::WaterArea}) {
        questions->includeFlag(category) = 1;
    }
    questions->resetAll();
    while (NamedItem* next = questions->takeNextQuestion()) {
        auto* area = dynamic_cast<Area*>(next);
        if (!area) continue;
        const ValueArray<Run>& runs = area->runs();
        for (std::int16_t r = 0; r < runs.count(); ++r) {
            const Run& run = runs[r];
            if (run.x1 > run.x2 || !onMap(run.x1, run.y1) || !area->contains(run.x1, run.y1))
                continue;
            area->ask();
            screen.send(win::InputKind::ButtonDown, pane, run.x1, run.y1);
            screen.send(win::InputKind::ButtonUp, pane, run.x1, run.y1);
            check(verdicts.right == 1 && verdicts.wrong == 0,
                  "a press inside the area asked is not right");
            break;
        }
        break;
    }
    questions.reset();
    screen.pump();
    return 0;
}
