// Which city is a state's capital: a city read from a "CapitalCity" record.
#pragma once

#include "geodata/City.h"
#include "geodata/DataRecords.h"

class CapitalCity : public City {
public:
    CapitalCity(CityRecord record, QuestionSet& owner)
        : City(std::move(record.name), std::move(record.answer), std::move(record.candidates),
               owner) {
        setKind(kindText::capitalCity);
    }
};
