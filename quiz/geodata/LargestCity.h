// Which city is a state's largest: a city read from a "LargestCity" record.
#pragma once

#include "geodata/City.h"
#include "geodata/DataRecords.h"

class LargestCity : public City {
public:
    LargestCity(CityRecord record, QuestionSet& owner)
        : City(std::move(record.name), std::move(record.answer), std::move(record.candidates),
               owner) {
        setKind(kindText::largestCity);
    }
};
