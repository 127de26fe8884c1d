// The installer's script, setup.inf: every key it reads, with its default and the longest value
// it takes. Values are read through the profile functions each time they are asked for, so a
// script that changes (the next disk's) is always read as it is now; a missing file or key gives
// the default.
//
// Texts that are commands or titles are cut to their longest value, as the profile functions cut
// them. Texts that name files or directories are not: a longer one comes back marked too long,
// for the caller to refuse, since a path cut short names a different file.
#pragma once

#include <cstdint>
#include <string>

namespace setup {

struct PathValue {
    std::string text;
    bool tooLong = false;
};

enum class FileSection { Packed, Unpacked };

class SetupScript {
public:
    explicit SetupScript(std::string path) : path_(std::move(path)) {}

    static constexpr int kMaxFiles = 100;
    static constexpr int kMaxItems = 19;
    static constexpr int kMaxIniSettings = 499;
    static constexpr int kProgmanText = 127;  // each argument of a Program Manager command

    // [Title]
    std::string name() const;
    std::string docCommand() const;
    bool docMaximized() const;
    std::int16_t diskCount() const;
    std::int16_t diskNumber() const;

    // [destination]
    std::string destination() const;
    std::int16_t requiredKilobytes() const;

    // [unpack]
    PathValue unpackName() const;
    std::string unpackCommand() const;

    // [packed] and [unpacked]: entry n, 1-based.
    PathValue fileEntry(FileSection section, int n) const;

    // [postinstall]
    std::string preRun() const;
    bool preRunMaximized() const;
    std::string finalCommand() const;
    bool finalCommandMaximized() const;

    // [progman]: item n, 1-based. An item's command is cut to `room` characters, what is left
    // of a whole command line once the destination stands in front of it.
    std::string group() const;
    std::string groupFile() const;
    // The desktop menu categories of the group's entries ("Education;Geography;"), empty for
    // Program Manager's default.
    std::string groupCategories() const;
    std::string itemCommand(int n, int room) const;
    std::string itemTitle(int n) const;
    PathValue itemIcon(int n) const;

    // [ini]: setting n, 1-based.
    std::string iniSection(int n) const;
    std::string iniKey(int n) const;
    std::string iniValue(int n) const;
    PathValue iniFile(int n) const;

private:
    std::string text(const char* section, const char* key, const char* fallback, int longest) const;
    PathValue pathText(const char* section, const char* key, const char* fallback,
                       int longest) const;
    std::int16_t number(const char* section, const char* key, int fallback) const;

    std::string path_;
};

}  // namespace setup
