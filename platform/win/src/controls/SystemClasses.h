// The classes every program finds registered: "BUTTON", "STATIC", "EDIT" and the dialog class.
#pragma once

namespace wm {
class System;
}

namespace controls {

// Registers the classes in a window system that is being made, and forgets the controls and
// dialogs of any system before it. Asks nothing of wm::System::get(), which is still making
// `system` when it calls this.
void registerSystemClasses(wm::System& system);

}  // namespace controls
