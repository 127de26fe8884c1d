#include "controls/EditModel.h"

#include <algorithm>

namespace controls {

std::string EditModel::selectedText() const {
    return text_.substr(selectionStart(), selectionEnd() - selectionStart());
}

void EditModel::setText(std::string text) {
    text_ = std::move(text);
    caret_ = anchor_ = 0;
}

EditModel::Change EditModel::replaceSelection(std::string_view insertion) {
    std::size_t start = selectionStart();
    std::size_t removed = selectionEnd() - start;
    std::size_t kept = text_.size() - removed;
    std::size_t room = limit_ > kept ? limit_ - kept : 0;
    Change change;
    if (insertion.size() > room) {
        insertion = insertion.substr(0, room);
        change.truncated = true;
    }
    change.changed = removed > 0 || !insertion.empty();
    text_.replace(start, removed, insertion);
    caret_ = anchor_ = start + insertion.size();
    return change;
}

bool EditModel::deleteBackward() {
    if (hasSelection()) return replaceSelection("").changed;
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    anchor_ = --caret_;
    return true;
}

bool EditModel::deleteForward() {
    if (hasSelection()) return replaceSelection("").changed;
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

void EditModel::moveLeft(bool extend) {
    if (!extend && hasSelection()) return moveTo(selectionStart(), false);
    moveTo(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void EditModel::moveRight(bool extend) {
    if (!extend && hasSelection()) return moveTo(selectionEnd(), false);
    moveTo(caret_ + 1, extend);
}

void EditModel::moveTo(std::size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

void EditModel::select(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

}  // namespace controls
