// Reading one record of the data file, after its keyword line, from the stream positioned at
// the record's name line. The line syntax:
//
//   area record   name line, then the run line: brace groups "{x1 y1 x2 y2}" back to back
//   city record   name line, answer line, candidate lines, then a line that is exactly "."
//
// A record ends early, as the format defines, on a run line that does not start with "{"
// (no runs), on a group followed by anything but "{" (the runs so far), and on a group whose
// numbers are not numbers (the groups before it). The character that ended the run list is
// consumed; the rest of its line is left for the loader, which reads it as a keyword line.
//
// When the end of the data comes before the record's last line is complete, the reader says
// CutShort. The loader drops such a record: an item is only ever built from a record that the
// file finished, so a truncated file cannot produce a question with a missing name, answer or
// choices, or a region that stops part way.
#pragma once

#include <string>

#include "geodata/DataRecords.h"
#include "geodata/DataStream.h"

// Longest texts that one line read takes; the rest of a longer line is read as the next line.
constexpr int keywordLineLength = 198;
constexpr int recordLineLength = 298;

enum class RecordEnd { Complete, CutShort };

// A name, answer, candidate or terminator line.
std::string readRecordLine(DataStream& file);

// Appends the groups of a run line to runs. At 32767 runs the region is full and the run list
// ends after the group that did not fit.
RecordEnd readRunLine(DataStream& file, ValueArray<Run>& runs);

// Reads the answer line into answer and appends it to candidates, then appends every candidate
// line up to the "." line, which ends the record. The answer is taken as it stands, even ".".
RecordEnd readCityLines(DataStream& file, std::string& answer, ValueArray<std::string>& candidates);

RecordEnd readAreaRecord(DataStream& file, AreaRecord& record);
RecordEnd readCityRecord(DataStream& file, CityRecord& record);
