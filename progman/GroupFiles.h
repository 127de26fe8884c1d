// Where groups and items are kept between runs: PROGMAN.INI in the Windows directory names the
// group files ([Groups] Group1=C:\WINDOWS\WINDOWSA.GRP, ...), and each group file holds one
// group in ini form:
//
//   [Group]
//   Name="Windows Applications"
//   NextItemId=3
//   Items=2
//   [Item1]
//   Id=1
//   Title="Vandomar"
//   CommandLine="C:\VANDOMAR\TERLIX.EXE"
//   Directory="C:\VANDOMAR"
//   Icon="C:\VANDOMAR\TERLIX.BMP"
//   IconIndex=0
//
// Texts are written in quotes so that blanks at either end survive the profile functions.
// A group file is replaced as a whole, in the writers' turn of the Windows directory that
// PROGMAN.INI's writers take too (see system/WholeFiles.h), so a reader, a crash or a power cut
// finds the old group or the new one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ProgramGroups.h"

namespace progman {

class GroupFiles {
public:
    // Every group PROGMAN.INI names, in the order of their numbers. A group file that is
    // missing or unreadable, or that is not a plain file name in the Windows directory, is
    // reported in `problems` and left where it is. An item without an id, or with one an
    // earlier item has, gets a fresh one.
    std::vector<ProgramGroup> loadAll(std::vector<std::string>& problems);
    // Writes the group's file and names it in PROGMAN.INI. False with `error` set on failure.
    bool save(const ProgramGroup& group, std::string& error);
    // Removes the group's file and its line in PROGMAN.INI.
    bool remove(const ProgramGroup& group, std::string& error);

    static std::string dosPathOf(const std::string& fileName);  // "C:\WINDOWS\WINDOWSA.GRP"
};

}  // namespace progman
