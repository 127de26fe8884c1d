// The page's way to the settings in WIN.INI (Vandomar.readSetting and writeSetting), for
// scripts and tests that look at what survives a reload.
#include <emscripten.h>

#include "win/kernel.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int vandomar_web_write_setting(const char* section, const char* key,
                                                    const char* value) {
    return WriteProfileString(section, key, value);
}

EMSCRIPTEN_KEEPALIVE int vandomar_web_read_setting(const char* section, const char* key,
                                                   char* buffer, int size) {
    return GetProfileString(section, key, "", buffer, size);
}

}
