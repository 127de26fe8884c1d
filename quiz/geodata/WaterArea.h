// Where a lake or river lies: an area read from a "WaterArea" record.
#pragma once

#include "geodata/Area.h"
#include "geodata/DataRecords.h"

class WaterArea : public Area {
public:
    WaterArea(AreaRecord record, MapPane& pane, QuestionSet& owner)
        : Area(std::move(record.name), std::move(record.runs), pane, owner) {
        setKind(kindText::waterArea);
    }
};
