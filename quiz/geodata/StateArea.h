// Where a state lies: an area read from a "StateArea" record.
#pragma once

#include "geodata/Area.h"
#include "geodata/DataRecords.h"

class StateArea : public Area {
public:
    StateArea(AreaRecord record, MapPane& pane, QuestionSet& owner)
        : Area(std::move(record.name), std::move(record.runs), pane, owner) {
        setKind(kindText::stateArea);
    }
};
