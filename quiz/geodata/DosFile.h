// Reading a whole file through the platform's DOS file functions, so that a bare name is looked
// up in the DOS current directory without regard to case, as the quiz's data file is.
#pragma once

#include <string>

// The bytes of the file at the DOS path `path`. False when it cannot be opened or read, with
// `reason` saying why; `bytes` then holds nothing.
bool readDosFile(const std::string& path, std::string& bytes, std::string& reason);
