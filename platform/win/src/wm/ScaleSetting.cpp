#include "wm/ScaleSetting.h"

#include <errno.h>

#include <cstdlib>
#include <string>

#include "system/ProfileFiles.h"
#include "vandomar/PlatformRoot.h"

namespace wm {

namespace {

constexpr const char* kSection = "scale";

std::string programName() { return program_invocation_short_name; }

}  // namespace

int rememberedScale() {
    const sys::IniDocument* settings = sys::profileFiles().read(sys::platformSettingsPath());
    if (!settings) return 0;
    std::string value = settings->value(kSection, programName()).value_or("");
    if (value.size() != 1 || value[0] < '1' || value[0] > '9') return 0;
    return value[0] - '0';
}

void rememberScale(int scale) {
    std::string name = programName();
    std::string value = std::to_string(scale);
    if (!sys::IniDocument::canStore(kSection, name, value)) return;
    bool written = sys::profileFiles().write(
        sys::platformSettingsPath(),
        [&](sys::IniDocument& settings) { settings.setValue(kSection, name, value); });
    if (!written)
        sys::reportSetupProblem("cannot remember the scale " + value + " in " +
                                sys::platformSettingsPath());
}

}  // namespace wm
