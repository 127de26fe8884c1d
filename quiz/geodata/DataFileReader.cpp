#include "geodata/DataFileReader.h"

#include <string>

#include "geodata/RecordReader.h"

namespace {

void readRecord(DataStream& file, RecordKind kind, DataFileSink& sink) {
    if (isAreaKind(kind)) {
        AreaRecord record(kind);
        if (readAreaRecord(file, record) == RecordEnd::Complete) {
            sink.area(std::move(record));
        } else {
            sink.cutShort(kind);
        }
    } else {
        CityRecord record(kind);
        if (readCityRecord(file, record) == RecordEnd::Complete) {
            sink.city(std::move(record));
        } else {
            sink.cutShort(kind);
        }
    }
}

}  // namespace

void readDataFile(DataStream& file, DataFileSink& sink) {
    while (!file.atEnd() && !file.failed()) {
        std::string line = file.readLine(keywordLineLength + 1);
        if (std::optional<RecordKind> kind = keywordKind(line)) readRecord(file, *kind, sink);
    }
}
