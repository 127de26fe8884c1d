// Fuzzes the ini reader. Any bytes must parse and give themselves back; every key listed must be
// found; an edit must read back as written without touching other sections, also after the
// edited text is parsed again; and the profile functions must read the same bytes from a file
// without writing past their buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "system/AnsiCase.h"
#include "system/IniDocument.h"
#include "system/SystemState.h"
#include "win/kernel.h"

namespace {

// Aborts instead of returning an error, because libFuzzer takes the abort as a crash and reports
// the input that caused it. Unlike assert, it also works in builds with NDEBUG.
void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "ini_fuzz: %s\n", what);
        std::abort();
    }
}

// Edits a copy, so that the document passed in stays the reference against which the other
// sections are compared.
void checkEdit(const sys::IniDocument& document, const std::string& section,
               const std::string& key) {
    const std::string value = "edited value";
    // Names out of arbitrary bytes may be ones that cannot be stored; the promise to read back
    // does not cover those.
    if (!sys::IniDocument::canStore(section, key, value)) return;
    sys::IniDocument edited = document;
    edited.setValue(section, key, value);
    check(edited.value(section, key) == value, "a written value reads back");
    sys::IniDocument reread = sys::IniDocument::parse(edited.text());
    check(reread.value(section, key) == value, "a written value reads back after parsing again");
    for (const std::string& other : document.sectionNames()) {
        // Names that differ only in case or in blanks around them count as the edited section, so
        // "Fuzz" and " FUZZ " are not compared with each other.
        if (sys::ansiEqualsIgnoringCase(sys::trimBlanks(other), sys::trimBlanks(section))) continue;
        for (const std::string& otherKey : document.keyNames(other)) {
            check(reread.value(other, otherKey) == document.value(other, otherKey),
                  "other sections stay");
        }
    }
    edited.removeKey(section, key);
    check(!edited.value(section, key), "a removed key is gone");
    edited.removeSection(section);
    check(!edited.value(section, "anything") && edited.keyNames(section).empty(),
          "a removed section is gone");
}

void checkProfileFunctions(const std::string& text) {
    static const std::string file = [] {
        // The process id keeps fuzzers running side by side out of each other's files. The string
        // is static so that the exit handler, which captures nothing, can use it; it is built
        // before the handler is registered and so outlives it.
        static const std::string root = "/dev/shm/vandomar-ini-fuzz-" + std::to_string(::getpid());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
        ::setenv("WIN_ROOT", root.c_str(), 1);
        sys::resetSystemState();
        char windows[120];
        GetWindowsDirectory(windows, sizeof windows);
        return std::string(windows) + "\\FUZZ.INI";
    }();
    // Must stay below the line that sets up the other path: that initializer sets WIN_ROOT, and
    // building a string from a null getenv result is undefined.
    static const std::string host =
        std::string(std::getenv("WIN_ROOT")) + "/drive_c/WINDOWS/FUZZ.INI";
    if (FILE* out = std::fopen(host.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // One byte more than the largest size passed below, so that even size 64 leaves buffer[64] as
    // a guard.
    std::vector<char> buffer(64 + 1);
    for (int size : {1, 2, 5, 64}) {
        buffer.assign(buffer.size(), '#');
        // Size 1 has room for the terminator alone. A length below size leaves space for that
        // zero, and the '#' just past the end shows that nothing was written beyond it.
        int length =
            GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), size, file.c_str());
        check(length >= 0 && length < size && buffer[static_cast<std::size_t>(size)] == '#',
              "section list fits");
    }
    char names[4096];
    GetPrivateProfileString(nullptr, nullptr, "", names, sizeof names, file.c_str());
    // The list holds names that each end in a zero, with an empty name at its end. For "A", "BC"
    // the steps are 2 and 3 bytes, and the loop stops on the zero after them.
    for (const char* section = names; *section != '\0';
         section += std::string(section).size() + 1) {
        char keys[4096];
        GetPrivateProfileString(section, nullptr, "", keys, sizeof keys, file.c_str());
        for (const char* key = keys; *key != '\0'; key += std::string(key).size() + 1) {
            buffer.assign(buffer.size(), '#');
            int length = GetPrivateProfileString(section, key, "", buffer.data(), 40, file.c_str());
            check(length >= 0 && length < 40 && buffer[40] == '#', "a value fits its buffer");
            // The number is not compared with anything; the call only has to survive values that
            // are not numbers.
            GetPrivateProfileInt(section, key, -1, file.c_str());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built with an explicit length, as the input has no terminator and may hold zero bytes.
    std::string text(reinterpret_cast<const char*>(data), size);
    sys::IniDocument document = sys::IniDocument::parse(text);
    check(document.text() == text, "the text comes back unchanged");
    std::vector<std::string> sections = document.sectionNames();
    for (const std::string& section : sections) {
        for (const std::string& key : document.keyNames(section)) {
            check(document.value(section, key).has_value(), "a listed key is found");
        }
    }
    // Edits of names that are there, and of ones that are not.
    std::string section = sections.empty() ? "Fuzz" : sections.back();
    std::vector<std::string> keys = document.keyNames(section);
    // The last section is edited at its first key, or given "key" if it lists none.
    checkEdit(document, section, keys.empty() ? "key" : keys.front());
    checkEdit(document, "New Section", "key");
    checkProfileFunctions(text);
    return 0;
}
