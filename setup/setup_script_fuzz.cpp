// Any bytes as a disk's setup.inf, read as the installer reads it: every value, the file lists
// as their entries are placed, the unpack program, the Program Manager items and the ini
// settings. No value may be longer than the installer takes, no item's command line longer than
// a Program Manager argument, and no path may leave its drive; a file entry or unpack program the
// installer accepts must land inside the directory it is meant for.
#include <cstdint>
#include <string>

#include "FileEntry.h"
#include "FuzzRoot.h"
#include "PathLimits.h"
#include "SetupScript.h"
#include "vandomar/DosPath.h"

namespace {

constexpr const char* kTarget = "setup_script_fuzz";

void check(bool holds, const std::string& what) { fuzzroot::check(holds, kTarget, what); }

bool below(const std::string& host, const std::string& folder) {
    std::string base = folder.back() == '/' ? folder : folder + "/";
    return host.compare(0, base.size(), base) == 0 && host.size() > base.size();
}

// The host folder of a DOS path's drive; nullopt for a drive that is not mapped.
std::optional<std::string> driveFolder(const std::string& dosPath) {
    std::optional<sys::DosPathName> full = sys::fullDosPath(dosPath);
    if (!full) return std::nullopt;
    return sys::toHostPath(std::string(1, full->drive) + ":\\");
}

void checkOnItsDrive(const std::string& dosPath, const char* what) {
    std::optional<std::string> host = sys::toHostPath(dosPath);
    std::optional<std::string> drive = driveFolder(dosPath);
    if (!host || !drive) return;
    check(*host == *drive || below(*host, *drive) || *drive == "/",
          std::string(what) + " leaves its drive: " + dosPath);
}

// A name the installer took, put after `directory`: the file is inside.
void checkInside(const std::string& directory, const std::string& name, const char* what) {
    if (name.empty()) return;
    std::optional<std::string> folder = sys::toHostPath(directory);
    std::optional<std::string> file = sys::toHostPath(directory + name);
    if (!folder || !file) return;
    // "." names the directory itself, which cannot be written as a file: no way out either.
    check(*file == *folder || below(*file, *folder),
          std::string(what) + " leaves " + directory + ": " + name + " is " + *file);
}

void checkLength(const std::string& text, std::size_t longest, const char* what) {
    check(text.size() <= longest, std::string(what) + " is longer than the installer takes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzroot::writeFile(fuzzroot::path() + "/drive_c/DISK1/SETUP.INF",
                        std::string_view(reinterpret_cast<const char*>(data), size));
    setup::SetupScript script("C:\\DISK1\\SETUP.INF");

    checkLength(script.name(), 78, "the name");
    checkLength(script.docCommand(), 78, "the document command");
    checkLength(script.preRun(), 78, "the command run first");
    checkLength(script.finalCommand(), 79, "the command run last");
    checkLength(script.unpackCommand(), 78, "the unpack command");
    (void)script.diskCount(), (void)script.diskNumber(), (void)script.requiredKilobytes();

    const std::string destination = script.destination();
    checkLength(destination, 83, "the destination");
    checkOnItsDrive(destination, "the destination");
    const std::string destDir = setup::withBackslash(destination);

    setup::PathValue unpack = script.unpackName();
    if (!unpack.tooLong && setup::staysBelow(unpack.text)) {
        checkInside("C:\\DISK1\\", unpack.text, "the unpack program");
        checkInside(destDir, unpack.text, "the unpack program");
    }
    for (setup::FileSection section : {setup::FileSection::Packed, setup::FileSection::Unpacked}) {
        for (int n = 1; n <= setup::SetupScript::kMaxFiles; ++n) {
            setup::PathValue entry = script.fileEntry(section, n);
            if (entry.text.empty()) break;
            if (entry.tooLong || !setup::entryStaysInside(entry.text)) continue;
            const std::string name = setup::StripPrefix(entry.text);
            checkInside("C:\\DISK1\\", name, "a file's source");
            checkInside(setup::targetDirectory(entry.text, destDir), name, "a file");
        }
    }

    checkLength(script.group(), setup::SetupScript::kProgmanText, "the group");
    checkLength(script.groupFile(), setup::SetupScript::kProgmanText, "the group file");
    const int room = setup::SetupScript::kProgmanText - static_cast<int>(destDir.size());
    for (int n = 1; n <= setup::SetupScript::kMaxItems; ++n) {
        std::string command = script.itemCommand(n, room);
        if (command.empty()) break;
        checkLength(destDir + command, setup::SetupScript::kProgmanText, "an item's command line");
        checkLength(script.itemTitle(n), setup::SetupScript::kProgmanText, "an item's title");
        setup::PathValue icon = script.itemIcon(n);
        if (!icon.tooLong && !icon.text.empty())
            checkOnItsDrive(destDir + icon.text, "an item's icon");
    }

    for (int n = 1; n <= setup::SetupScript::kMaxIniSettings; ++n) {
        std::string section = script.iniSection(n);
        std::string key = script.iniKey(n);
        if (section.empty() || key.empty()) break;
        checkLength(section, 39, "an ini section");
        checkLength(key, 39, "an ini key");
        checkLength(script.iniValue(n), 255, "an ini value");
        setup::PathValue file = script.iniFile(n);
        if (file.tooLong) continue;
        // A name alone is a file of the Windows directory, as the profile functions take it.
        bool alone = file.text.find_first_of("\\/:") == std::string::npos;
        checkOnItsDrive(alone ? sys::windowsDirectory() + "\\" + file.text : file.text,
                        "an ini file");
    }
    return 0;
}
