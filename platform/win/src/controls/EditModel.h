// The text of a single-line edit with its caret, selection and length limit; no window.
//
// The selection runs between the anchor and the caret (either may be the larger). Typed and
// pasted text is cut at the limit; setText is not, as WM_SETTEXT never was, so the text may be
// longer than the limit and then takes no more.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace controls {

class EditModel {
public:
    static constexpr std::size_t kDefaultLimit = 30000;

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    std::size_t limit() const { return limit_; }

    // Replaces the text; the caret goes to the start with nothing selected.
    void setText(std::string text);
    void setLimit(std::size_t limit) { limit_ = limit; }

    struct Change {
        bool changed = false;
        bool truncated = false;  // part of the insertion did not fit the limit
    };
    // Puts `insertion` in place of the selection, as much of it as the limit lets in.
    Change replaceSelection(std::string_view insertion);
    bool deleteBackward();  // Backspace: the selection, or the character before the caret
    bool deleteForward();   // Delete: the selection, or the character after the caret

    // Caret movement; `extend` keeps the anchor (Shift held), otherwise the selection goes.
    // Left and Right without `extend` first collapse a selection to its start or end.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveHome(bool extend) { moveTo(0, extend); }
    void moveEnd(bool extend) { moveTo(text_.size(), extend); }
    void moveTo(std::size_t position, bool extend);
    // Selects from `anchor` to `caret`, both cut to the text's length.
    void select(std::size_t anchor, std::size_t caret);
    void selectAll() { select(0, text_.size()); }

private:
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = kDefaultLimit;
};

}  // namespace controls
