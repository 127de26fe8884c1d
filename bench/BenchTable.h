// What every benchmark prints: one row per measure, the median of its runs and their range, so
// that bench/run.sh can put the rows of all of them into one table.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Stats {
    double median = 0, low = 0, high = 0;

    static Stats of(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        Stats s;
        if (values.empty()) return s;
        std::size_t n = values.size();
        s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        s.low = values.front();
        s.high = values.back();
        return s;
    }
};

inline void printRow(const std::string& measure, const Stats& s, const char* unit) {
    std::printf("| %-58s | %10.3f | %10.3f – %-10.3f | %-4s |\n", measure.c_str(), s.median, s.low,
                s.high, unit);
    std::fflush(stdout);
}

}  // namespace bench
