#include "dialogs/DialogOrder.h"

#include <algorithm>

#include "dialogs/DialogRecord.h"
#include "wm/Internal.h"

namespace dialogs {

std::vector<HWND> dialogOrder(HWND parent) {
    wm::Window* w = wm::live(parent);
    if (!w) return {};
    const std::vector<HWND>& children = w->children;
    DialogRecord* record = findDialog(parent);
    if (!record) return children;
    std::vector<HWND> order;
    for (HWND h : record->order) {
        if (std::find(children.begin(), children.end(), h) != children.end()) order.push_back(h);
    }
    for (HWND h : children) {  // added by the program after the template's controls
        if (std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    }
    return order;
}

std::vector<HWND> groupMembers(HWND parent, HWND control) {
    std::vector<HWND> order = dialogOrder(parent);
    auto at = std::find(order.begin(), order.end(), control);
    if (at == order.end()) return {};
    auto startsGroup = [](HWND h) {
        return (static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & WS_GROUP) != 0;
    };
    auto first = at;
    while (first != order.begin() && !startsGroup(*first)) --first;
    auto last = at + 1;
    while (last != order.end() && !startsGroup(*last)) ++last;
    return std::vector<HWND>(first, last);
}

}  // namespace dialogs
