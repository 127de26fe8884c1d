#include "dialogs/TemplateCheck.h"

#include <map>

#include "win/dialogs.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

std::int16_t idOf(const DialogItemTemplate& item) { return static_cast<std::int16_t>(item.id); }

bool checkItem(const DialogTemplate& dialog, std::size_t i, std::string& error) {
    const DialogItemTemplate& item = dialog.items[i];
    std::string where = templateLabel(dialog) + ": " + controlLabel(dialog, i);
    if (!item.className || !*item.className) {
        error = where + " names no window class";
        return false;
    }
    if (!wm::System::get().findClass(item.className)) {
        error = where + " names the unknown window class \"" + item.className + "\"";
        return false;
    }
    if (item.cx < 0 || item.cy < 0) {
        error = where + " has a negative size";
        return false;
    }
    return true;
}

}  // namespace

std::string templateLabel(const DialogTemplate& dialog) {
    if (dialog.name.text) return std::string("dialog template \"") + dialog.name.text + "\"";
    return "dialog template " + std::to_string(dialog.name.number);
}

std::string controlLabel(const DialogTemplate& dialog, std::size_t index) {
    const DialogItemTemplate& item = dialog.items[index];
    std::string label =
        "control " + std::to_string(index + 1) + " (id " + std::to_string(idOf(item));
    if (item.className) label += std::string(", ") + item.className;
    return label + ")";
}

bool checkTemplate(const DialogTemplate& dialog, std::string& error) {
    if (dialog.className) {
        wm::WindowClass* own = wm::System::get().findClass(dialog.className);
        if (!own) {
            error = templateLabel(dialog) + " names the unknown window class \"" +
                    dialog.className + "\" for the dialog";
            return false;
        }
        if (own->windowExtra < DLGWINDOWEXTRA) {
            error = templateLabel(dialog) + ": its class \"" + dialog.className + "\" reserves " +
                    std::to_string(own->windowExtra) +
                    " window bytes; a dialog's class needs DLGWINDOWEXTRA (" +
                    std::to_string(DLGWINDOWEXTRA) + ")";
            return false;
        }
    }
    if (dialog.cx < 0 || dialog.cy < 0) {
        error = templateLabel(dialog) + " has a negative size";
        return false;
    }
    std::map<std::int16_t, std::size_t> seen;
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
        if (!checkItem(dialog, i, error)) return false;
        std::int16_t id = idOf(dialog.items[i]);
        if (id == -1) continue;
        auto [it, fresh] = seen.emplace(id, i);
        if (!fresh) {
            error = templateLabel(dialog) + ": " + controlLabel(dialog, i) +
                    " repeats the id of control " + std::to_string(it->second + 1);
            return false;
        }
    }
    return true;
}

}  // namespace dialogs
