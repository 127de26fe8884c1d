// The list of cities a city question offers: a raised grey panel, 220 x 255, centred over the
// map, with one push button per candidate, top to bottom 42 pixels apart. Every button calls
// the same bound operation with its command id. The list neither scrolls nor grows: a sixth
// entry is cut off by the lower edge, further ones lie outside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geodata/ValueArray.h"
#include "kit/Callback.h"
#include "kit/Pane.h"
#include "kit/PushButton.h"

class ChoiceList : public kit::Pane {
public:
    static constexpr std::int16_t width = 220;
    static constexpr std::int16_t height = 255;
    static constexpr std::int16_t entryCapacity = 6;

    // A list of `size` in `parent`, placed by `placement` (applied at once), whose entries call
    // `onChoose` with their ids. Hidden until shown.
    ChoiceList(kit::Window& parent, const kit::Layout& placement, SIZE size,
               kit::Callback onChoose);

    // Adds an entry below the last: a button of the list labelled `text`, shown, with the
    // default button font. The list deletes it.
    kit::PushButton& addEntry(const std::string& text, int id);

    const ValueArray<std::string>& entries() const { return entries_; }
    // The entry buttons, top to bottom.
    std::vector<kit::PushButton*> entryButtons() const;
    // Gives the keyboard focus to the entry at `place` (0 at the top), which then shows the
    // focus rectangle.
    void focusEntry(std::size_t place);

    // Choosing by keyboard is a click on the entry: the number keys 1 to 5 choose the entry at
    // that place from the top; Up, Down, Tab and Shift+Tab move the focus among the entries,
    // and Enter (or Space, as on any button) chooses the one that has it.
    bool keyDown(WPARAM key) override;
    std::int16_t margin() const { return margin_; }
    std::int16_t entryWidth() const { return entryWidth_; }
    std::int16_t rowHeight() const { return rowHeight_; }

    // Light grey inside a black frame, with a two-pixel white bevel at the top and left, a grey
    // one at the bottom and right, and mitred corners.
    int paint() override;

private:
    ValueArray<std::string> entries_{entryCapacity};
    std::int16_t margin_ = 4;
    std::int16_t entryWidth_;
    std::int16_t rowHeight_ = 42;
    kit::Callback onChoose_;
};
