#include "Checks.h"

#include <algorithm>
#include <map>
#include <set>

namespace datacheck {

namespace {

// Collects problems of one kind and keeps the report readable: the first few
// are given in full, the rest are counted.
class ProblemList {
public:
    ProblemList(Report& report, std::string summary)
        : report_(report), summary_(std::move(summary)) {}
    ProblemList(const ProblemList&) = delete;
    ProblemList& operator=(const ProblemList&) = delete;
    ~ProblemList() {
        if (count_ > kShown) {
            report_.problems.push_back("... and " + std::to_string(count_ - kShown) + " more " +
                                       summary_);
        }
    }
    void add(const std::string& text) {
        if (count_++ < kShown) report_.problems.push_back(text);
    }

private:
    static constexpr int kShown = 10;
    Report& report_;
    std::string summary_;
    int count_ = 0;
};

std::string pixel(int x, int y) {
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string runText(const Run& r) {
    return "{" + std::to_string(r.x1) + " " + std::to_string(r.y1) + " " + std::to_string(r.x2) +
           " " + std::to_string(r.y2) + "}";
}

std::string areaText(const AreaRecord& a) {
    return a.name + " (" + a.kind + ", line " + std::to_string(a.line) + ")";
}

}  // namespace

void checkPicture(const Bitmap& bmp, const DataFile& data, Report& report) {
    const int w = bmp.width, h = bmp.height;
    std::vector<int> owner(static_cast<std::size_t>(w) * h, -1);
    ProblemList badRuns(report, "malformed runs");
    ProblemList wrongColour(report, "pixels of the wrong colour");
    ProblemList overlaps(report, "pixels in two areas");
    ProblemList areaProblems(report, "area problems");

    for (std::size_t i = 0; i < data.areas.size(); ++i) {
        const AreaRecord& area = data.areas[i];
        const Rgb colour = area.kind == "StateArea" ? kStateColour : kWaterColour;
        AreaStats stats{area.kind, area.name, 0, static_cast<int>(area.runs.size())};
        int maxX = -1, maxY = -1;
        for (const Run& run : area.runs) {
            if (run.y1 != run.y2 || run.x1 > run.x2 || run.x1 < 0 || run.y1 < 0 || run.x2 >= w ||
                run.y1 >= h) {
                badRuns.add(areaText(area) + ": run " + runText(run) +
                            " is not one row of pixels on the picture, left to right");
                continue;
            }
            for (int x = run.x1; x <= run.x2; ++x) {
                const int y = run.y1;
                int& o = owner[static_cast<std::size_t>(y) * w + x];
                if (o == static_cast<int>(i)) {
                    badRuns.add(areaText(area) + ": " + pixel(x, y) + " is in two of its runs");
                    continue;
                }
                if (o >= 0) {
                    overlaps.add(pixel(x, y) + " belongs to both " + data.areas[o].name + " and " +
                                 area.name);
                    continue;
                }
                o = static_cast<int>(i);
                ++stats.pixels;
                if (!(bmp.at(x, y) == colour)) {
                    wrongColour.add(areaText(area) + ": " + pixel(x, y) + " of run " +
                                    runText(run) + " is " + toString(bmp.at(x, y)) + ", not " +
                                    toString(colour));
                }
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
        if (stats.pixels < kMinAreaPixels) {
            areaProblems.add(areaText(area) + " has " + std::to_string(stats.pixels) +
                             " pixels, fewer than " + std::to_string(kMinAreaPixels));
        }
        if (stats.pixels > 0 &&
            (maxX >= kViewWidth - kViewMargin || maxY >= kViewHeight - kViewMargin)) {
            areaProblems.add(areaText(area) + " reaches " + pixel(maxX, maxY) +
                             ", beyond the default view of " + std::to_string(kViewWidth) + " x " +
                             std::to_string(kViewHeight) + " less " + std::to_string(kViewMargin) +
                             " pixels");
        }
        report.areas.push_back(std::move(stats));
    }

    ProblemList unowned(report, "pixels of an area's colour outside every area");
    ProblemList outside(report, "pixels drawn outside the default view");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = bmp.at(x, y);
            if ((c == kStateColour || c == kWaterColour) &&
                owner[static_cast<std::size_t>(y) * w + x] < 0) {
                unowned.add(pixel(x, y) + " is " + toString(c) + " but belongs to no area");
            }
            if (!(c == kWhite) &&
                (x >= kViewWidth - kViewMargin || y >= kViewHeight - kViewMargin)) {
                outside.add(pixel(x, y) + " is " + toString(c) + ", beyond the default view");
            }
        }
    }
}

void checkRecords(const DataFile& data, Report& report) {
    for (const Note& note : data.notes) {
        report.problems.push_back("line " + std::to_string(note.line) + ": " + note.text);
    }

    std::set<std::string> states;
    std::map<std::string, int> areaNames;
    int stateCount = 0, waterCount = 0;
    for (const AreaRecord& area : data.areas) {
        if (++areaNames[area.name] == 2)
            report.problems.push_back("two areas are named " + area.name);
        if (area.kind == "StateArea") {
            ++stateCount;
            states.insert(area.name);
        } else {
            ++waterCount;
        }
    }
    if (stateCount != kStates) {
        report.problems.push_back(std::to_string(stateCount) + " StateArea records, expected " +
                                  std::to_string(kStates));
    }
    if (waterCount == 0) report.problems.push_back("no WaterArea records");

    const std::map<std::string, std::string> prefixes = {{"CapitalCity", "Capital of "},
                                                         {"LargestCity", "Largest city of "}};
    std::map<std::string, std::set<std::string>> asked;  // kind -> states
    std::map<std::string, int> counts;
    for (const CityRecord& city : data.cities) {
        const std::string where =
            city.name + " (" + city.kind + ", line " + std::to_string(city.line) + ")";
        ++counts[city.kind];
        const std::string& prefix = prefixes.at(city.kind);
        const std::string state =
            city.name.starts_with(prefix) ? city.name.substr(prefix.size()) : std::string();
        if (!states.contains(state)) {
            report.problems.push_back(where + ": the question should read \"" + prefix +
                                      "\" and a state's name");
        } else if (!asked[city.kind].insert(state).second) {
            report.problems.push_back(where + ": asked twice");
        }
        const std::size_t n = city.candidates.size();
        if (n < 4 || n > 5) {
            report.problems.push_back(where + ": " + std::to_string(n) +
                                      " candidates, expected four or five");
        }
        std::set<std::string> seen;
        for (const std::string& c : city.candidates) {
            if (c.empty()) report.problems.push_back(where + ": an empty candidate");
            else if (!seen.insert(c).second)
                report.problems.push_back(where + ": " + c + " is offered twice");
        }
    }
    for (const auto& [kind, prefix] : prefixes) {
        if (counts[kind] != kStates) {
            report.problems.push_back(std::to_string(counts[kind]) + " " + kind +
                                      " records, expected " + std::to_string(kStates));
        }
    }
}

}  // namespace datacheck
