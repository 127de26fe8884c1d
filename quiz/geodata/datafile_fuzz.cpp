// Reads arbitrary bytes as the data file and checks what the reader hands on: the reader must
// read on to the end of the data, every record must keep the format's promises, and every region
// built from a record must be hit on the runs it was given.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "geodata/DataFileReader.h"
#include "geodata/RecordReader.h"
#include "geodata/Region.h"

namespace {

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "datafile_fuzz: %s\n", what);
    std::abort();
}

class CheckingSink : public DataFileSink {
public:
    void area(AreaRecord record) override {
        require(isAreaKind(record.kind), "an area record of a city kind");
        require(record.name.size() <= recordLineLength, "a name longer than its line limit");
        require(record.runs.count() <= record.runs.capacity(), "more runs than slots");
        Region region(std::move(record.runs));
        const ValueArray<Run>& runs = region.runs();
        for (std::int16_t i = 0; i < runs.count(); ++i) {
            const Run& run = runs[i];
            // The box's bottom is the largest y2, so a run above it is always within the box.
            if (run.x1 <= run.x2 && run.y1 <= region.maxY()) {
                require(region.contains(run.x1, run.y1), "a run's first pixel is not inside");
                require(region.contains(run.x2, run.y1), "a run's last pixel is not inside");
            }
        }
    }

    void city(CityRecord record) override {
        require(!isAreaKind(record.kind), "a city record of an area kind");
        require(record.candidates.count() >= 1, "no candidates");
        require(record.candidates[0] == record.answer, "the answer is not the first candidate");
        for (std::int16_t i = 1; i < record.candidates.count(); ++i) {
            require(record.candidates[i] != ".", "the terminator taken as a candidate");
            require(record.candidates[i].size() <= recordLineLength, "a candidate too long");
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataStream file =
        DataStream::fromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckingSink sink;
    readDataFile(file, sink);
    require(file.atEnd(), "the reader stopped before the end of the data");
    return 0;
}
