// The folder where the programs of one user meet: one listening socket per program, named
// after its process id ("1234.sock").
//
// It is $XDG_RUNTIME_DIR/vandomar-bus, or, without a runtime directory, vandomar-bus-<host> in
// the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), where no other user can make it
// first. It is made with mode 0700 and used only when it is a real folder (not a symbolic
// link) owned by this user; a mode that lets others in is taken back to 0700.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bus {

// The folder's path, made and checked; nullopt with `error` set when it cannot be used.
std::optional<std::string> openBusFolder(std::string& error);

std::string socketPath(const std::string& folder, pid_t program);
// The programs that have a socket in the folder, this one left out, in ascending order.
std::vector<pid_t> listedPrograms(const std::string& folder, pid_t self);

}  // namespace bus
