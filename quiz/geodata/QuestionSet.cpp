#include "geodata/QuestionSet.h"

#include <cassert>

#include "geodata/CapitalCity.h"
#include "geodata/DosFile.h"
#include "geodata/LargestCity.h"
#include "geodata/StateArea.h"
#include "geodata/WaterArea.h"
#include "questions/ScoreReport.h"
#include "shell/Colours.h"
#include "shell/MapPane.h"

QuestionSet::QuestionSet(kit::Window& parent, FeedbackTarget& controller, StatusField& statusField,
                         const std::string& dataFile)
    : statusField_(&statusField), controller_(&controller) {
    mapPane_ = std::make_unique<MapPane>(parent, *this);
    mapPane_->show();
    load(dataFile);
    buildAreaTable();
    order_ = std::make_unique<Order>(items_);
}

QuestionSet::~QuestionSet() = default;

void QuestionSet::load(const std::string& dataFile) {
    std::string bytes;
    std::string reason;
    if (!readDosFile(dataFile, bytes, reason)) {
        reportUnreadable(dataFile, reason);
        return;
    }
    DataStream file = DataStream::fromMemory(bytes);
    readDataFile(file, *this);
}

void QuestionSet::reportUnreadable(const std::string& dataFile, const std::string& reason) const {
    std::string text = "The data file " + dataFile + " could not be read: " + reason +
                       ".\n\nThe quiz has no questions to ask.";
    MessageBox(dialogOwner().handle(), text.c_str(), "Vandomar", MB_OK | MB_ICONEXCLAMATION);
}

void QuestionSet::area(AreaRecord record) {
    std::unique_ptr<Area> item;
    bool state = record.kind == RecordKind::StateArea;
    if (state) {
        item = std::make_unique<StateArea>(std::move(record), *mapPane_, *this);
    } else {
        item = std::make_unique<WaterArea>(std::move(record), *mapPane_, *this);
    }
    Region* region = item.get();
    if (full() || !areas_.append(region)) return;
    areaEntries_.push_back({region, state ? AreaTable::Kind::State : AreaTable::Kind::Water});
    keep(std::move(item));
}

void QuestionSet::city(CityRecord record) {
    if (record.kind == RecordKind::CapitalCity) {
        keep(std::make_unique<CapitalCity>(std::move(record), *this));
    } else {
        keep(std::make_unique<LargestCity>(std::move(record), *this));
    }
}

// A list holds at most 32767 entries; an item that would not fit is not kept.
bool QuestionSet::full() const { return items_.count() == PointerList<NamedItem>::largestCapacity; }

void QuestionSet::keep(std::unique_ptr<NamedItem> item) {
    if (full()) return;
    items_.append(item.get());
    ownedItems_.push_back(std::move(item));
}

// Read from the picture before any highlight has touched it.
void QuestionSet::buildAreaTable() {
    const MapPane& pane = *mapPane_;
    areaTable_ = std::make_unique<AreaTable>(
        std::move(areaEntries_), pane.pictureSize(),
        [&pane](std::int16_t x, std::int16_t y) { return pane.pixelAt(x, y); });
    areaEntries_.clear();
}

kit::Window& QuestionSet::dialogOwner() const {
    kit::Window* window = mapPane_.get();
    while (window->parent()) window = window->parent();
    return *window;
}

void QuestionSet::resetAll() {
    ListIterator<PointerList<NamedItem>> walk(items_);
    for (; !walk.atEnd(); walk.next()) (*walk.current())->setStatus(AnswerStatus::Remaining);
    terlix::seedTest();
    order_->reset();
}

// The table answers which area is first under the mouse in one look, however many areas there
// are; the highlighted one is asked itself only when the table names another, for an area
// that overlaps an earlier one keeps its highlight while the mouse stays in it.
void QuestionSet::hover(const kit::MouseEvent& event) {
    std::int16_t found = areaTable_->areaAt(event.x, event.y);
    if (found == hoverIndex_) return;
    if (hoverIndex_ != noHover && areas_[hoverIndex_]->contains(event.x, event.y)) return;
    if (hoverIndex_ != noHover) {
        Region& left = *areas_[hoverIndex_];
        left.fill(left.colour());
    }
    hoverIndex_ = found;
    if (found != noHover) areas_[found]->fill(colour::white);
}

void QuestionSet::mouseLeft() {
    if (hoverIndex_ == noHover) return;
    Region& left = *areas_[hoverIndex_];
    left.fill(left.colour());
    hoverIndex_ = noHover;
}

void QuestionSet::recordAnswer(bool correct) {
    assert(current_ && "an answer with no question asked");
    controller_->showFeedback(correct);
    current_->setStatus(correct ? AnswerStatus::Correct : AnswerStatus::Incorrect);
}

NamedItem* QuestionSet::takeNextQuestion() {
    NamedItem* found = nullptr;
    while (!order_->atEnd() && !found) {
        NamedItem* examined = *order_->current();
        current_ = examined;
        if (isIncluded(*examined)) found = examined;
        order_->next();
    }
    return found;
}

void QuestionSet::endTest() {
    if (current_) current_->endQuestion();
    showScoreReport();
}

int QuestionSet::showScoreReport() { return ScoreReport(items_).show(dialogOwner()); }

bool QuestionSet::isIncluded(const NamedItem& item) const {
    std::optional<QuestionCategory> category = categoryOfKind(item.kind());
    return category && includeFlag(*category) != 0;
}
