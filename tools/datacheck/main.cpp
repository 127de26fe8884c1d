// terlix-datacheck: checks that the map picture and "Terlix.dat" match.
//
//   terlix-datacheck [--table] MAP.bmp Terlix.dat
//
// Exits 0 when every check passes, 1 when one fails (each problem is named on
// standard error), 2 when the files cannot be read. --table also prints each
// area's pixel and run counts and the sizes of the two files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Checks.h"
#include "DataFile.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void printTable(const datacheck::Report& report, std::size_t mapBytes, std::size_t dataBytes) {
    std::cout << "| Area | Kind | Pixels | Runs |\n|---|---|---:|---:|\n";
    long pixels = 0, runs = 0;
    for (const auto& a : report.areas) {
        std::cout << "| " << a.name << " | " << a.kind << " | " << a.pixels << " | " << a.runs
                  << " |\n";
        pixels += a.pixels;
        runs += a.runs;
    }
    std::cout << "| all " << report.areas.size() << " areas | | " << pixels << " | " << runs
              << " |\n\n";
    std::cout << "map picture: " << mapBytes << " bytes; data file: " << dataBytes << " bytes\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool table = false;
    if (!args.empty() && args.front() == "--table") {
        table = true;
        args.erase(args.begin());
    }
    if (args.size() != 2) {
        std::cerr << "usage: terlix-datacheck [--table] MAP.bmp Terlix.dat\n";
        return 2;
    }
    const std::string& mapPath = args[0];
    const std::string& dataPath = args[1];

    std::string mapBytes, dataBytes;
    if (!readFile(mapPath, mapBytes)) {
        std::cerr << "terlix-datacheck: cannot read " << mapPath << "\n";
        return 2;
    }
    if (!readFile(dataPath, dataBytes)) {
        std::cerr << "terlix-datacheck: cannot read " << dataPath << "\n";
        return 2;
    }

    datacheck::Bitmap bmp;
    std::string error;
    if (!datacheck::decodeBitmap(std::vector<std::uint8_t>(mapBytes.begin(), mapBytes.end()), bmp,
                                 error)) {
        std::cerr << "terlix-datacheck: " << mapPath << ": " << error << "\n";
        return 1;
    }
    const datacheck::DataFile data = datacheck::parseDataFile(dataBytes);
    datacheck::Report report;
    datacheck::checkRecords(data, report);
    datacheck::checkPicture(bmp, data, report);

    if (table) printTable(report, mapBytes.size(), dataBytes.size());
    for (const std::string& p : report.problems) std::cerr << "terlix-datacheck: " << p << "\n";
    if (!report.problems.empty()) {
        std::cerr << "terlix-datacheck: " << report.problems.size() << " problems in " << mapPath
                  << " and " << dataPath << "\n";
        return 1;
    }
    std::cout << "terlix-datacheck: " << data.areas.size() << " areas and " << data.cities.size()
              << " city questions match the " << bmp.width << " x " << bmp.height << " picture\n";
    return 0;
}
