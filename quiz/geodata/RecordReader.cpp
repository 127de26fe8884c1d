#include "geodata/RecordReader.h"

namespace {

constexpr char groupOpening = '{';
const std::string terminatorLine = ".";

// Reads the four numbers of a group and its closing character, which is taken whatever it is.
// False when the group is not four numbers; the stream is then failed.
bool readGroup(DataStream& file, Run& run) {
    if (!file.readInteger(run.x1) || !file.readInteger(run.y1) || !file.readInteger(run.x2) ||
        !file.readInteger(run.y2)) {
        return false;
    }
    char closing;
    return file.readCharacter(closing);
}

}  // namespace

std::string readRecordLine(DataStream& file) { return file.readLine(recordLineLength + 1); }

RecordEnd readRunLine(DataStream& file, ValueArray<Run>& runs) {
    char next;
    if (!file.readCharacter(next)) return RecordEnd::CutShort;
    while (next == groupOpening) {
        Run run;
        if (!readGroup(file, run)) {
            if (file.atEnd()) return RecordEnd::CutShort;
            file.clearFailure();  // not numbers: the record ends, the rest of the line is skipped
            return RecordEnd::Complete;
        }
        if (!runs.append(run)) return RecordEnd::Complete;
        // The end of the data right after a whole group ends the run line as a line feed would.
        if (!file.readCharacter(next)) return RecordEnd::Complete;
    }
    return RecordEnd::Complete;
}

RecordEnd readCityLines(DataStream& file, std::string& answer,
                        ValueArray<std::string>& candidates) {
    answer = readRecordLine(file);
    if (file.failed()) return RecordEnd::CutShort;
    candidates.append(answer);
    for (;;) {
        std::string line = readRecordLine(file);
        if (file.failed()) return RecordEnd::CutShort;
        if (line == terminatorLine) return RecordEnd::Complete;
        candidates.append(std::move(line));
    }
}

RecordEnd readAreaRecord(DataStream& file, AreaRecord& record) {
    record.name = readRecordLine(file);
    if (file.failed()) return RecordEnd::CutShort;
    return readRunLine(file, record.runs);
}

RecordEnd readCityRecord(DataStream& file, CityRecord& record) {
    record.name = readRecordLine(file);
    if (file.failed()) return RecordEnd::CutShort;
    return readCityLines(file, record.answer, record.candidates);
}
