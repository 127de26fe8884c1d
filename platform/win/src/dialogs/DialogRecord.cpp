#include "dialogs/DialogRecord.h"

#include <map>
#include <memory>

#include "win/gdi.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

struct Entry {
    std::unique_ptr<DialogRecord> record;
    const wm::Window* window = nullptr;  // tells a record from one of a reused handle
};

std::map<HWND, Entry>& records() {
    static std::map<HWND, Entry> table;
    return table;
}

void release(DialogRecord& record) {
    if (record.ownsFont && record.font) DeleteObject(record.font);
    record.font = 0;
    record.ownsFont = false;
}

}  // namespace

DialogRecord* findDialog(HWND hwnd) {
    auto it = records().find(hwnd);
    if (it == records().end()) return nullptr;
    if (wm::live(hwnd) != it->second.window) return nullptr;
    return it->second.record.get();
}

DialogRecord& addDialog(HWND hwnd) {
    dropDialog(hwnd);
    Entry& entry = records()[hwnd];
    entry.record = std::make_unique<DialogRecord>();
    entry.record->hwnd = hwnd;
    entry.window = wm::live(hwnd);
    return *entry.record;
}

void dropDialog(HWND hwnd) {
    auto it = records().find(hwnd);
    if (it == records().end()) return;
    release(*it->second.record);
    records().erase(it);
}

void dropStaleDialogs() {
    for (auto it = records().begin(); it != records().end();) {
        if (wm::live(it->first) != it->second.window) {
            release(*it->second.record);
            it = records().erase(it);
        } else {
            ++it;
        }
    }
}

void forgetAllDialogs() {
    for (auto& [hwnd, entry] : records()) release(*entry.record);
    records().clear();
}

}  // namespace dialogs
