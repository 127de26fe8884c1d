// A DOS command line as the words a program receives: blanks (spaces and tabs) separate words,
// double quotes group blanks into a word and are dropped ("a b"c is the word a bc; "" is an
// empty word; a quote left open runs to the end). Backslashes are path separators, never
// escapes, and no other character means anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sys {

std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The command line that splits into `words` again: a word that is empty or holds a blank is
// put in quotes. A double quote inside a word has no way to be written and is passed as it is.
std::string joinCommandLine(const std::vector<std::string>& words);

}  // namespace sys
