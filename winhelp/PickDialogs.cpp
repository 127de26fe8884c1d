#include "PickDialogs.h"

#include "PickList.h"
#include "vandomar/WindowObject.h"
#include "win/dialogs.h"
#include "win/farptr.h"

namespace help {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr WORD kPointSize = 9;
constexpr const char* kFace = "MS Sans Serif";

constexpr DialogItemTemplate kSearchItems[] = {
    {"STATIC", "&Type a word, or choose one from the list:", -1, 7, 7, 226, 9, kChild | SS_LEFT},
    {"EDIT", "", kSearchText, 7, 18, 226, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {PickList::kClassName, "", kPickList, 7, 36, 226, 118, kChild | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Show", IDOK, 129, 161, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 183, 161, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kSearch{"HelpSearch", kModal,  20,         16,    240,         182,
                                 "Search",     nullptr, kPointSize, kFace, kSearchItems};

constexpr DialogItemTemplate kHistoryItems[] = {
    {"STATIC", "Topics you have seen, the latest first:", -1, 7, 7, 206, 9, kChild | SS_LEFT},
    {PickList::kClassName, "", kPickList, 7, 18, 206, 112, kChild | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Show", IDOK, 109, 137, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 163, 137, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kHistory{"HelpHistory", kModal,  30,         16,    220,          158,
                                  "History",     nullptr, kPointSize, kFace, kHistoryItems};

// What a box works on while it is up; it lives on the caller's stack.
struct Picking {
    const SearchIndex* index = nullptr;   // Search
    std::string typed;                    // Search: the text to start with
    std::vector<std::uint32_t> contexts;  // the topic of each row
    std::vector<PickItem> rows;           // History's rows
    std::optional<std::uint32_t> chosen;
};

Picking* pickingOf(HWND dialog) { return win::windowObject<Picking>(dialog); }

void narrow(HWND dialog, Picking& picking) {
    char typed[256];
    GetDlgItemText(dialog, kSearchText, typed, sizeof typed);
    std::vector<PickItem> rows;
    picking.contexts.clear();
    for (std::size_t i : picking.index->narrow(typed)) {
        const SearchEntry& entry = picking.index->entries()[i];
        rows.push_back(PickItem{entry.text, entry.isTitle ? std::string() : entry.topicTitle});
        picking.contexts.push_back(entry.context);
    }
    if (PickList* list = PickList::of(GetDlgItem(dialog, kPickList)))
        list->setItems(std::move(rows));
}

void enableShow(HWND dialog) {
    PickList* list = PickList::of(GetDlgItem(dialog, kPickList));
    EnableWindow(GetDlgItem(dialog, IDOK), list && list->selected() >= 0);
}

void choose(HWND dialog, Picking& picking) {
    PickList* list = PickList::of(GetDlgItem(dialog, kPickList));
    if (!list || list->selected() < 0) return;
    picking.chosen = picking.contexts[static_cast<std::size_t>(list->selected())];
    EndDialog(dialog, IDOK);
}

BOOL initialise(HWND dialog, Picking& picking) {
    win::bindWindowObject(dialog, &picking);
    PickList* list = PickList::of(GetDlgItem(dialog, kPickList));
    if (picking.index) {
        list->setEmptyText("Nothing in this help file matches what you typed.");
        SetDlgItemText(dialog, kSearchText, picking.typed.c_str());
        narrow(dialog, picking);
    } else {
        list->setEmptyText("You have not seen any topic yet.");
        list->setItems(picking.rows);
        list->select(
            1);  // the first row is the topic on show; the one before it is likelier wanted
    }
    enableShow(dialog);
    return TRUE;  // the focus goes to the first tab stop: the text, or the list
}

BOOL pickProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        Picking* picking = FromFarPtr<Picking>(lParam);
        return picking ? initialise(dialog, *picking) : FALSE;
    }
    Picking* picking = pickingOf(dialog);
    if (!picking || message != WM_COMMAND) return FALSE;
    WORD code = HIWORD(lParam);
    switch (wParam) {
        case kSearchText:
            if (code == EN_CHANGE && picking->index) {
                narrow(dialog, *picking);
                enableShow(dialog);
            }
            return TRUE;
        case kPickList:
            if (code == PickList::kPicked) choose(dialog, *picking);
            else enableShow(dialog);
            return TRUE;
        case IDOK: choose(dialog, *picking); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

std::optional<std::uint32_t> run(HINSTANCE instance, HWND owner, const DialogTemplate& dialog,
                                 Picking& picking) {
    FarPtr token(&picking);
    if (DialogBoxIndirectParam(instance, &dialog, owner, pickProc, token) != IDOK)
        return std::nullopt;
    return picking.chosen;
}

}  // namespace

std::optional<std::uint32_t> runSearch(HINSTANCE instance, HWND owner, const SearchIndex& index,
                                       const std::string& typed) {
    Picking picking;
    picking.index = &index;
    picking.typed = typed;
    return run(instance, owner, kSearch, picking);
}

std::optional<std::uint32_t> runHistory(HINSTANCE instance, HWND owner, const HelpFile& file,
                                        const std::vector<std::uint32_t>& history) {
    Picking picking;
    for (std::uint32_t context : history) {
        const Topic* topic = file.find(context);
        if (!topic) continue;
        picking.rows.push_back(PickItem{topic->title, {}});
        picking.contexts.push_back(context);
    }
    return run(instance, owner, kHistory, picking);
}

}  // namespace help
