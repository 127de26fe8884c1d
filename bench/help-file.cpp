// The help-file reader on paragraphs of marks that never close, a megabyte each: a reader that
// looked for a mark's end again at every mark would take seconds here, one that looks once
// takes milliseconds.
//
//   bench-help-file [RUNS]
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "HelpFile.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    struct Case {
        const char* name;
        std::string unit;
    } cases[] = {{"[", "["}, {"[a](", "[a]("}, {"*a\\*", "*a\\*"}, {"**a\\*", "**a\\*"}};
    for (const Case& c : cases) {
        std::string paragraph;
        while (paragraph.size() < 1000000) paragraph += c.unit;
        std::vector<double> ms;
        std::size_t spans = 0;
        for (int r = 0; r < runs; ++r) {
            auto start = std::chrono::steady_clock::now();
            spans += help::parseInline(paragraph).size();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        if (spans == 0) return 1;
        bench::printRow(std::string("help reader: 1 MB paragraph of unclosed ") + c.name,
                        bench::Stats::of(ms), "ms");
    }
    return 0;
}
