#include "IniSettings.h"

#include <string>

#include "Incomplete.h"
#include "PathLimits.h"
#include "SetupScript.h"

namespace setup {

void ApplyIniSettings(HWND owner, LPCSTR scriptPath) {
    SetupScript script(scriptPath);
    for (int n = 1; n <= SetupScript::kMaxIniSettings; ++n) {
        std::string section = script.iniSection(n);
        if (section.empty()) return;
        std::string key = script.iniKey(n);
        if (key.empty()) return;
        std::string value = script.iniValue(n);
        PathValue file = script.iniFile(n);
        if (file.tooLong) {
            recordNotInstalled("[" + section + "] " + key + " in " + file.text);
            reportTooLong(owner, file.text);
            continue;
        }
        AnsiUpper(file.text.data());
        BOOL written = lstrcmp(file.text.c_str(), "WIN.INI") == 0
                           ? WriteProfileString(section.c_str(), key.c_str(), value.c_str())
                           : WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(),
                                                       file.text.c_str());
        if (!written) {
            recordNotInstalled("[" + section + "] " + key + " in " + file.text);
            MessageBox(owner, "Could not write settings file!", file.text.c_str(),
                       MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

}  // namespace setup
