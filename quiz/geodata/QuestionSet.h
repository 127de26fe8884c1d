// Everything the quiz knows and the state of a test that belongs to it: every item read from the
// data file, in file order; the regions of the area items; the random order the questions of a
// test are drawn in; the item being asked; the area highlighted under the mouse; the include
// flag of each category; and the blinking shared by the area and by the city questions.
//
// Building it creates and shows the map pane in `parent`, so that the map is up while the data
// file is read, then reads the file (a DOS path; the quiz gives the bare name, looked up in the
// current directory). A file that cannot be read is reported in a message box that names it,
// and the quiz runs with no questions. A record that the end of the file cuts short is dropped
// whole; see RecordReader.h.
//
// The question set owns the items, the order and the map pane. Nothing is added, removed or
// reloaded after building.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geodata/AreaTable.h"
#include "geodata/DataFileReader.h"
#include "geodata/FeedbackTarget.h"
#include "geodata/NamedItem.h"
#include "geodata/PointerList.h"
#include "geodata/Region.h"
#include "questions/BlinkState.h"
#include "questions/QuestionCategory.h"
#include "questions/RandomOrder.h"
#include "shell/MapHoverTarget.h"

class MapPane;
class StatusField;
namespace kit {
class Window;
}

class QuestionSet : public MapHoverTarget, private DataFileSink {
public:
    using Order = RandomOrder<PointerList<NamedItem>>;

    static constexpr std::int16_t listCapacity = 65;
    static constexpr std::int16_t noHover = -1;

    QuestionSet(kit::Window& parent, FeedbackTarget& controller, StatusField& statusField,
                const std::string& dataFile = dataFileName);
    ~QuestionSet() override;
    QuestionSet(const QuestionSet&) = delete;
    QuestionSet& operator=(const QuestionSet&) = delete;

    // Every item Remaining, in file order; then the generator is seeded for the new test and
    // the order drawn anew.
    void resetAll();
    // Highlights in white the first area, in file order, under the mouse, and restores the area
    // it replaces to its own colour.
    void hover(const kit::MouseEvent& event) override;
    // Restores the highlighted area, if any: the mouse is no longer over the map.
    void mouseLeft() override;

    // The verdict on the question being asked: the controller shows it, the item keeps it.
    void recordAnswer(bool correct);
    // Walks the order on to the next item of an included category and returns it, or null when
    // the order ends first. current() is left on the last item looked at.
    NamedItem* takeNextQuestion();
    // Withdraws the question being asked, without an answer, and shows the score report.
    void endTest();
    // The score report, modal, owned by the window the map pane is in; returns how it closed.
    int showScoreReport();

    std::int16_t& includeFlag(QuestionCategory category) {
        return includeFlags_[static_cast<std::size_t>(category)];
    }
    std::int16_t includeFlag(QuestionCategory category) const {
        return includeFlags_[static_cast<std::size_t>(category)];
    }
    // Whether the item's kind is a category and that category's flag is not 0.
    bool isIncluded(const NamedItem& item) const;

    MapPane& mapPane() const { return *mapPane_; }
    StatusField& statusField() const { return *statusField_; }
    // The top-level window the map pane is in: the owner of the quiz's dialogs.
    kit::Window& dialogOwner() const;
    PointerList<NamedItem>& items() { return items_; }
    PointerList<Region>& areas() { return areas_; }
    // The area at each pixel of the map and the areas a press there answers, worked out once
    // the data file has been read.
    const AreaTable& areaTable() const { return *areaTable_; }
    Order& order() { return *order_; }
    NamedItem* current() const { return current_; }
    std::int16_t hoverIndex() const { return hoverIndex_; }
    BlinkState& areaBlink() { return areaBlink_; }
    BlinkState& cityBlink() { return cityBlink_; }

private:
    void load(const std::string& dataFile);
    void reportUnreadable(const std::string& dataFile, const std::string& reason) const;
    void area(AreaRecord record) override;
    void city(CityRecord record) override;
    bool full() const;
    void keep(std::unique_ptr<NamedItem> item);
    void buildAreaTable();

    // By category: state areas, water areas, capital cities, largest cities. A fresh program
    // asks state locations only.
    std::int16_t includeFlags_[4] = {1, 0, 0, 0};
    StatusField* statusField_;
    FeedbackTarget* controller_;
    // Declared before the items, whose regions and lists draw on it, so that it goes after them.
    std::unique_ptr<MapPane> mapPane_;
    PointerList<Region> areas_{listCapacity};
    PointerList<NamedItem> items_{listCapacity};
    std::vector<std::unique_ptr<NamedItem>> ownedItems_;
    std::vector<AreaTable::Entry> areaEntries_;
    std::unique_ptr<AreaTable> areaTable_;
    std::unique_ptr<Order> order_;
    NamedItem* current_ = nullptr;
    std::int16_t hoverIndex_ = noHover;
    // Declared after the items, so that a blink timer still running goes before them.
    BlinkState areaBlink_;
    BlinkState cityBlink_;
};
