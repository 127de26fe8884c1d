// What makes a dialog template unusable, found before any window is made.
#pragma once

#include <string>

#include "win/resource.h"

namespace dialogs {

// How messages name a template: "dialog template \"STARTDLG\"" or "dialog template 3000".
std::string templateLabel(const DialogTemplate& dialog);
// How messages name a control: "control 2 (id 108, EDIT)".
std::string controlLabel(const DialogTemplate& dialog, std::size_t index);

// False with `error` set when the template names a class that is not registered, gives a class
// of its own that does not reserve DLGWINDOWEXTRA bytes, repeats a control id other than -1,
// or gives a control a negative size.
bool checkTemplate(const DialogTemplate& dialog, std::string& error);

}  // namespace dialogs
