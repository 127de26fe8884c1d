// The data file's main loop: keyword lines and the records they introduce, handed one by one
// to a sink that builds the items. The question set is the sink the quiz uses.
//
// Keyword lines are compared whole and exactly; any other line where a keyword line is
// expected is skipped by itself (blank lines, comments, a keyword with a trailing blank or in
// another case). Reading stops at the end of the data, and on a stream that has failed, so a
// file that could not be opened yields nothing.
#pragma once

#include "geodata/DataRecords.h"
#include "geodata/DataStream.h"

// The bare name the quiz opens in its current directory.
constexpr const char* dataFileName = "Terlix.dat";

class DataFileSink {
public:
    virtual ~DataFileSink() = default;
    virtual void area(AreaRecord record) = 0;
    virtual void city(CityRecord record) = 0;
    // A record of this kind that the end of the data cut short; nothing of it is handed on.
    virtual void cutShort(RecordKind) {}
};

void readDataFile(DataStream& file, DataFileSink& sink);
