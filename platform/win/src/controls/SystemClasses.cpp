#include "controls/SystemClasses.h"

#include <memory>

#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/Static.h"
#include "dialogs/DialogRecord.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace controls {

namespace {

void add(wm::System& system, const char* name, WNDPROC proc, int windowExtra,
         win::CursorShape cursor, HBRUSH background) {
    auto c = std::make_unique<wm::WindowClass>();
    c->name = name;
    c->proc = proc;
    c->windowExtra = windowExtra;
    c->cursor = wm::systemCursor(cursor);
    c->background = background;
    c->system = true;
    system.addClass(std::move(c));
}

}  // namespace

void registerSystemClasses(wm::System& system) {
    dialogs::forgetAllDialogs();
    add(system, "BUTTON", buttonProc, 0, win::CursorShape::Arrow, 0);
    add(system, "STATIC", staticProc, 0, win::CursorShape::Arrow, 0);
    add(system, "EDIT", editProc, 0, win::CursorShape::IBeam, 0);
    add(system, WC_DIALOG, DefDlgProc, DLGWINDOWEXTRA, win::CursorShape::Arrow,
        static_cast<HBRUSH>(COLOR_WINDOW + 1));
}

}  // namespace controls
