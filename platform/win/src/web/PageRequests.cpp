#include "web/PageRequests.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "backend/web/WebPage.h"
#include "win/kernel.h"

namespace web {

namespace {

// The kinds of request, as the page numbers them.
enum class Request { WriteSetting = 1, ReadSetting = 2 };

constexpr int kSettingSize = 1024;

std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') out.emplace_back();
        else out.back().push_back(c);
    }
    return out;
}

// A setting of WIN.INI: "SECTION\nKEY\nVALUE" to write, "SECTION\nKEY" to read.
void serve(Request kind, const std::string& text) {
    std::vector<std::string> f = fields(text);
    switch (kind) {
    case Request::WriteSetting:
        if (f.size() != 3) break;
        if (WriteProfileString(f[0].c_str(), f[1].c_str(), f[2].c_str())) {
            vandomar_web_answer(1, "");
        } else {
            vandomar_web_answer(0, "the setting could not be written");
        }
        return;
    case Request::ReadSetting: {
        if (f.size() != 2) break;
        std::string value(kSettingSize, '\0');
        int length = GetProfileString(f[0].c_str(), f[1].c_str(), "", value.data(), kSettingSize);
        value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        vandomar_web_answer(1, value.c_str());
        return;
    }
    }
    vandomar_web_answer(0, "a request the program does not know");
}

}  // namespace

bool servePageRequests() {
    bool served = false;
    int kind = 0;
    while (char* text = vandomar_web_take_request(&kind)) {
        std::string request(text);
        std::free(text);
        serve(static_cast<Request>(kind), request);
        served = true;
    }
    return served;
}

}  // namespace web
