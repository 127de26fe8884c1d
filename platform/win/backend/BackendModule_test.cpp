#include "backend/BackendModule.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// A module that is not there, or that lacks its entry point, is a clear refusal rather than a
// crash; the message says what was looked for and how to run without a display. (The module
// that is there is opened by every test that shows real windows.)
TEST(BackendModuleTest, RefusesAMissingModuleOrEntry) {
    struct Case {
        const char* module;
        const char* entry;
        const char* says;
    };
    const Case cases[] = {
        {"libvandomar-none.so", kSdlModuleEntry, "libvandomar-none.so is not installed"},
        {kSdlModuleName, "no_such_entry", "has no no_such_entry"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(openBackendModule(c.module, c.entry, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    openBackendModule("libvandomar-none.so", kSdlModuleEntry, error);
    EXPECT_NE(error.find("WIN_BACKEND=headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace win
