// The quiz's data on the real data file, on whichever backend WIN_BACKEND chooses:
//
//   - loading: the question set built as the quiz builds it at start-up (the map pane made and
//     shown, the file read through the DOS file functions, every record made an item, every
//     region sampled from the map), the reader alone on the file's bytes, without windows, and
//     the area table alone, built over the loaded areas and the untouched map picture;
//   - hover: a mouse sweeping every pixel of the map picture row by row through the question
//     set's hover, each move timed by itself, and the same sweep with the repaint of what each
//     move changed, as the event loop would paint it before the next move;
//   - hover as the areas grow: the same sweep over question sets whose data file holds every
//     area record 1, 10 and 100 times, the sizes taking turns each round, with the ratios of
//     each size's 99th percentile to that of the file as it is.
//
//   bench-quiz-data [ROUNDS]   (run in the folder that holds Terlix.dat)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "TerlixResources.h"
#include "geodata/DataFileReader.h"
#include "geodata/DosFile.h"
#include "geodata/QuestionSet.h"
#include "geodata/StateArea.h"
#include "kit/Application.h"
#include "kit/FrameWindow.h"
#include "kit/Pane.h"
#include "shell/Colours.h"
#include "shell/MapPane.h"
#include "shell/StatusField.h"

namespace {

constexpr int kMapWidth = 645;
constexpr int kMapHeight = 430;

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct NoFeedback : FeedbackTarget {
    void showFeedback(bool) override {}
};

struct CountingSink : DataFileSink {
    int records = 0;
    void area(AreaRecord) override { ++records; }
    void city(CityRecord) override { ++records; }
};

void pumpAll() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// One sweep of every map pixel; returns each move's time in microseconds.
std::vector<double> sweep(QuestionSet& questions, bool repaint) {
    std::vector<double> moves;
    moves.reserve(static_cast<std::size_t>(kMapWidth) * kMapHeight);
    HWND map = questions.mapPane().handle();
    for (int y = 0; y < kMapHeight; ++y) {
        for (int x = 0; x < kMapWidth; ++x) {
            kit::MouseEvent event{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            auto start = Clock::now();
            questions.hover(event);
            if (repaint) UpdateWindow(map);
            moves.push_back(microsecondsSince(start));
        }
    }
    return moves;
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// The data file with its area records, which come first, written `times` over: each copy lies
// where the first one does, so the map looks the same with many times the areas.
std::string withAreasRepeated(const std::string& bytes, int times) {
    std::size_t cities = std::min(bytes.find("\nCapitalCity"), bytes.find("\nLargestCity"));
    cities = cities == std::string::npos ? bytes.size() : cities + 1;
    std::string out;
    for (int i = 0; i < times; ++i) out += bytes.substr(0, cities);
    return out + bytes.substr(cities);
}

// Hover sweeps over the areas 1, 10 and 100 times over; the data files are written into the
// host folder `folder`, which programs reach through drive Z:.
void hoverAsTheAreasGrow(const std::string& bytes, const std::string& folder, kit::Pane& content,
                         StatusField& status, FeedbackTarget& feedback, int rounds) {
    constexpr int kTimes[] = {1, 10, 100};
    std::vector<std::unique_ptr<QuestionSet>> sets;
    for (int times : kTimes) {
        std::string host = folder + "/AREAS" + std::to_string(times) + ".DAT";
        std::ofstream(host, std::ios::binary) << withAreasRepeated(bytes, times);
        std::string dos = "Z:" + host;
        std::replace(dos.begin(), dos.end(), '/', '\\');
        sets.push_back(std::make_unique<QuestionSet>(content, feedback, status, dos));
        pumpAll();
        if (sets.back()->areas().count() != times * sets.front()->areas().count()) {
            std::fprintf(stderr, "bench-quiz-data: %s gave %d areas\n", host.c_str(),
                         sets.back()->areas().count());
            std::exit(1);
        }
    }
    std::vector<std::vector<double>> means(sets.size()), p99s(sets.size()), ratios(sets.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t s = 0; s < sets.size(); ++s) {
            std::vector<double> moves = sweep(*sets[s], false);
            means[s].push_back(mean(moves));
            p99s[s].push_back(percentile(moves, 0.99));
            ratios[s].push_back(p99s[s].back() / p99s[0].back());
        }
    }
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::string size = std::to_string(kTimes[s]) + "x the areas (" +
                           std::to_string(sets[s]->areas().count()) + ")";
        bench::printRow("hover at " + size + ", mean of a sweep", bench::Stats::of(means[s]), "us");
        bench::printRow("hover at " + size + ", 99th percentile", bench::Stats::of(p99s[s]), "us");
        if (s > 0) {
            bench::printRow(
                "hover 99th percentile, " + std::to_string(kTimes[s]) + "x / 1x the areas",
                bench::Stats::of(ratios[s]), "x");
        }
    }
}

// The area table built over the question set's areas and its map picture, as loading builds it,
// `rounds` times; each build's time in milliseconds.
std::vector<double> areaTableBuilds(QuestionSet& questions, int rounds) {
    PointerList<Region>& areas = questions.areas();
    std::vector<AreaTable::Entry> entries;
    for (std::int16_t i = 0; i < areas.count(); ++i) {
        bool state = dynamic_cast<StateArea*>(areas[i]) != nullptr;
        entries.push_back({areas[i], state ? AreaTable::Kind::State : AreaTable::Kind::Water});
    }
    const MapPane& pane = questions.mapPane();
    std::vector<double> builds;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        AreaTable table(entries, pane.pictureSize(),
                        [&pane](std::int16_t x, std::int16_t y) { return pane.pixelAt(x, y); });
        builds.push_back(microsecondsSince(start) / 1000);
    }
    return builds;
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    int rounds = commandLine && *commandLine ? std::atoi(commandLine) : 5;
    if (rounds < 1) rounds = 5;

    std::string bytes;
    std::string reason;
    if (!readDosFile(dataFileName, bytes, reason)) {
        std::fprintf(stderr, "bench-quiz-data: %s cannot be read here: %s\n", dataFileName,
                     reason.c_str());
        return 1;
    }

    kit::Application application(resources::registerTerlixResources());
    kit::FrameWindow frame(RECT{0, 0, 640, 480}, WS_OVERLAPPEDWINDOW, "Vandomar");
    auto& content = frame.makeChild<kit::Pane>(kit::Layout::fixed(0, 0, 632, 420));
    auto& status = frame.makeChild<StatusField>(std::int16_t{58}, "", std::int16_t{4},
                                                colour::black, colour::lightGrey);
    frame.show();
    content.show();
    NoFeedback feedback;

    std::vector<double> parseMs;
    int records = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        DataStream file = DataStream::fromMemory(bytes);
        CountingSink sink;
        readDataFile(file, sink);
        parseMs.push_back(microsecondsSince(start) / 1000);
        records = sink.records;
    }

    std::vector<double> loadMs;
    std::unique_ptr<QuestionSet> questions;
    for (int round = 0; round < rounds; ++round) {
        questions.reset();
        pumpAll();
        auto start = Clock::now();
        questions = std::make_unique<QuestionSet>(content, feedback, status, dataFileName);
        loadMs.push_back(microsecondsSince(start) / 1000);
    }
    int items = questions->items().count();
    if (items != records || items == 0) {
        std::fprintf(stderr, "bench-quiz-data: %d items from %d records\n", items, records);
        return 1;
    }
    pumpAll();
    // Before any hover has touched the picture.
    std::vector<double> tableMs = areaTableBuilds(*questions, rounds);

    std::vector<double> hoverMean, hoverP99, hoverMax, repaintMean, repaintMax;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> moves = sweep(*questions, false);
        hoverMean.push_back(mean(moves));
        hoverP99.push_back(percentile(moves, 0.99));
        hoverMax.push_back(percentile(moves, 1.0));
        pumpAll();
        moves = sweep(*questions, true);
        repaintMean.push_back(mean(moves));
        repaintMax.push_back(percentile(moves, 1.0));
    }

    std::string size = std::to_string(bytes.size() / 1024) + " KB, " + std::to_string(items) +
                       " items, " + std::to_string(questions->areas().count()) + " areas";
    bench::printRow("read Terlix.dat alone (" + size + ")", bench::Stats::of(parseMs), "ms");
    bench::printRow("load Terlix.dat into the question set, map shown", bench::Stats::of(loadMs),
                    "ms");
    bench::printRow("build the area table alone (map and areas of Terlix.dat)",
                    bench::Stats::of(tableMs), "ms");
    bench::printRow("hover, one mouse move, mean of a whole-map sweep", bench::Stats::of(hoverMean),
                    "us");
    bench::printRow("hover, one mouse move, 99th percentile of a sweep", bench::Stats::of(hoverP99),
                    "us");
    bench::printRow("hover, one mouse move, slowest of a sweep", bench::Stats::of(hoverMax), "us");
    bench::printRow("hover and repaint, one mouse move, mean of a sweep",
                    bench::Stats::of(repaintMean), "us");
    bench::printRow("hover and repaint, one mouse move, slowest of a sweep",
                    bench::Stats::of(repaintMax), "us");
    questions.reset();

    char folder[] = "/tmp/hvXXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("bench-quiz-data: a folder for the larger data files");
        return 1;
    }
    hoverAsTheAreasGrow(bytes, folder, content, status, feedback, rounds);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
