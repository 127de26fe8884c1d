// Backends kept in modules of their own (shared objects), opened when chosen.
//
// A module is looked for beside the program's executable, then in the platform's tool folders
// (system/ProgramSearch.h). Its entry point is an extern "C"
// function that makes the backend or returns null with a message in `error`.
#pragma once

#include <memory>
#include <string>

#include "wm/Backend.h"

namespace win {

using CreateBackendEntry = Backend* (*)(std::string* error);

// Opens the module and makes its backend; null with a message in `error` when the module is
// missing or broken, or when the backend itself fails.
std::unique_ptr<Backend> openBackendModule(const char* moduleName, const char* entry,
                                           std::string& error);

}  // namespace win
