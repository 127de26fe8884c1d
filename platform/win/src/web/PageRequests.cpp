/*
 * Answers the page's requests to read or write a setting by cutting the text at its newlines,
 * checking the number of parts and handing them to the profile calls.
 */
#include "web/PageRequests.h"

#include <vector>

#include "win/kernel.h"

namespace web {

namespace {

constexpr int kSettingSize = 1024;

// Empty parts are kept, so "A\nB\n" gives three and writes an empty value.
std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') out.emplace_back();
        else out.back().push_back(c);
    }
    return out;
}

}  // namespace

// A setting of WIN.INI: "SECTION\nKEY\nVALUE" to write, "SECTION\nKEY" to read.
PageAnswer servePageRequest(PageRequest kind, const std::string& text) {
    std::vector<std::string> f = fields(text);
    switch (kind) {
        case PageRequest::WriteSetting:
            if (f.size() != 3) break;
            if (WriteProfileString(f[0].c_str(), f[1].c_str(), f[2].c_str())) return {true, ""};
            return {false, "the setting could not be written"};
        case PageRequest::ReadSetting: {
            if (f.size() != 2) break;
            std::string value(kSettingSize, '\0');
            int length =
                GetProfileString(f[0].c_str(), f[1].c_str(), "", value.data(), kSettingSize);
            // Cut to the reported length, so that no padding zeros reach the page; a missing
            // setting gives an empty text and still counts as ok.
            value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
            return {true, value};
        }
        case PageRequest::Script: break;
    }
    return {false, "a request the program does not know"};
}

}  // namespace web
