// The dialog templates of the quiz and the installer, taken from the programs' own resources, so
// that the dialog manager is tested on the dialogs it has to show; and stand-ins for the
// installer's own window classes that its main window's template names.
#pragma once

#include <span>

#include "win/windows.h"

namespace fixtures {

extern const DialogTemplate& kIncludeQuestions;  // 3000, "Include Questions"
extern const DialogTemplate& kScore;             // 4000, "Score"
extern const DialogTemplate& kSetupMain;         // "PELSETUP", of class "PelSetup"
extern const DialogTemplate& kStartDialog;       // "STARTDLG"
extern const DialogTemplate& kDiskPrompt;        // "DISK"

std::span<const DialogTemplate* const> allTemplates();

// Registers "PelSetup" (DLGWINDOWEXTRA window bytes, its procedure passing everything to
// DefDlgProc), a "GasMeter" that shows "0%" and a "logo" that marks where the picture goes, and
// the resources the templates name (the five templates and the icon "PELSETUP"). Returns the
// instance that names those resources.
HINSTANCE registerSetupStandIns();

}  // namespace fixtures
