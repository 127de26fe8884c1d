// The area table on small maps drawn as text: a capital letter is a pixel of that state, a small
// letter a pixel of that lake or river, '#' a border line and '.' the sea. Areas stand in the
// table in the order of the map's `order` string.
#include "geodata/AreaTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// The rows must be equally long, because the first one gives the picture's width and colourAt
// indexes the others up to it. A letter that is drawn but missing from `order` gets no region, so
// the table would see a pixel of no area that is neither sea nor border.
struct TextMap {
    std::vector<std::string> rows;
    std::string order;
};

class DrawnMap {
public:
    explicit DrawnMap(const TextMap& map) : map_(map) {
        std::vector<AreaTable::Entry> entries;
        // One region a letter, in the sequence of `order`, so that a letter's position there is
        // its index in regions_ and in the table alike.
        for (char letter : map.order) {
            ValueArray<::Run> runs(75);
            for (std::size_t y = 0; y < map.rows.size(); ++y) {
                const std::string& row = map.rows[y];
                for (std::size_t x = 0; x < row.size(); ++x) {
                    // A run starts only where the letter does not continue from the pixel on its
                    // left, so an unbroken stretch gives one run. For A in ".AllAA#BBBBB." the
                    // runs are pixels 1 to 1 and 4 to 5.
                    if (row[x] != letter || (x > 0 && row[x - 1] == letter)) continue;
                    std::size_t end = x;
                    while (end + 1 < row.size() && row[end + 1] == letter) ++end;
                    auto at = [](std::size_t v) { return static_cast<std::int16_t>(v); };
                    runs.append(::Run{at(x), at(y), at(end), at(y)});
                }
            }
            regions_.push_back(std::make_unique<Region>(std::move(runs)));
            bool state = std::isupper(static_cast<unsigned char>(letter));
            entries.push_back(
                {regions_.back().get(), state ? AreaTable::Kind::State : AreaTable::Kind::Water});
        }
        SIZE size{static_cast<std::int16_t>(map.rows[0].size()),
                  static_cast<std::int16_t>(map.rows.size())};
        // The table reads the colours while it is being constructed and does not keep the
        // function, so map_ has to be filled by then.
        table_ = std::make_unique<AreaTable>(
            std::move(entries), size,
            [this](std::int16_t x, std::int16_t y) { return colourAt(x, y); });
    }

    const AreaTable& table() const { return *table_; }
    // The letter must stand in `order`, as the position found is used directly as the index.
    const Region& region(char letter) const { return *regions_[map_.order.find(letter)]; }

private:
    // The table asks for colours outside its areas only, so on these maps just '#' and '.' are
    // looked up. The letters' colours have to differ from both all the same.
    COLORREF colourAt(int x, int y) const {
        char c = map_.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (c == '#') return RGB(0, 0, 0);
        if (c == '.') return RGB(255, 255, 255);
        return std::isupper(static_cast<unsigned char>(c)) ? RGB(0, 128, 0) : RGB(0, 0, 255);
    }

    TextMap map_;
    // Declared before table_ and so destroyed after it, as the table points to these regions.
    // Holding them by pointer keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<Region>> regions_;
    std::unique_ptr<AreaTable> table_;
};

struct Press {
    char asked;
    int x;
    int y;
    bool answers;
    const char* why;
};

void expectPresses(const TextMap& map, std::initializer_list<Press> presses) {
    DrawnMap drawn(map);
    for (const Press& press : presses) {
        EXPECT_EQ(
            drawn.table().answers(drawn.region(press.asked), static_cast<std::int16_t>(press.x),
                                  static_cast<std::int16_t>(press.y)),
            press.answers)
            << press.asked << " at (" << press.x << ", " << press.y << "): " << press.why;
    }
}

// The press at (7, 4) shows that distance decides and not mere reach: B's pixel (8, 3) is at
// squared distance 2 and A's pixel (5, 4) at 4, so the search ends with B alone. At (7, 5) both
// states lie two pixels away, yet neither counts, because a pixel marked as sea skips the search
// for states.
TEST(AreaTable, StatesTakeTheLakesTheySurroundAndTheBordersBesideThem) {
    const TextMap map{{
                          ".............",  // 0
                          ".AAAAA#BBBBB.",  // 1
                          ".AllAA#BBBBB.",  // 2
                          ".AllAA##BBBB.",  // 3
                          ".AAAAA###BBB.",  // 4
                          ".AAAAA#.#BBB.",  // 5
                          "....AA###BB..",  // 6
                      },
                      "ABl"};
    expectPresses(map, {
                           {'A', 2, 2, true, "a lake that A surrounds"},
                           {'B', 2, 2, false, "a lake inside A"},
                           {'l', 2, 2, true, "inside the lake"},
                           {'l', 1, 2, true, "beside the lake, in A"},
                           {'A', 6, 2, true, "the border, A and B both one pixel away"},
                           {'B', 6, 2, true, "the border, A and B both one pixel away"},
                           {'A', 7, 4, false, "the border, B nearer than A"},
                           {'B', 7, 4, true, "the border, B nearer than A"},
                           {'A', 7, 5, false, "a speck of sea between the borders"},
                           {'B', 7, 5, false, "a speck of sea between the borders"},
                           {'A', 0, 3, false, "the sea beside A"},
                           {'A', 8, 2, false, "inside B"},
                           {'A', 1, 1, true, "inside A"},
                       });
}

// In both presses that A loses, seven of the eight walks meet A and one meets the sea: from (4, 2)
// the walk to the right, at (8, 2), and from (3, 4) the walk down and to the right, at (8, 9). No
// border line is drawn, so the nearest-state rule cannot give A the pixel instead.
TEST(AreaTable, AWaterThatEveryWalkDoesNotCloseInCountsForNoState) {
    const TextMap map{{
                          ".........",  // 0
                          ".AAAAAAA.",  // 1
                          ".AAlllll.",  // 2: a river that reaches the sea along its row
                          ".AAAAAAA.",  // 3
                          ".AAlAAAA.",  // 4
                          ".AAAlAAA.",  // 5: a river that reaches the sea along a diagonal
                          ".AAAAlAAA",  // 6
                          ".AAAAAl..",  // 7
                          ".AAAAAAl.",  // 8
                          ".........",  // 9
                      },
                      "Al"};
    expectPresses(map, {
                           {'A', 4, 2, false, "the river's walk along the row meets the sea"},
                           {'A', 3, 4, false, "a diagonal walk meets the sea"},
                           {'l', 3, 4, true, "inside the river"},
                       });
}

// Reach is measured in squared distance, up to 4. From (6, 4) the nearest pixel of q is (4, 3), at
// 2 * 2 + 1 * 1 = 5, just too far, while (6, 2) lies at exactly 4. The press at (0, 2) counts for
// r although it is on the sea, which bars states but not waters.
TEST(AreaTable, ALakeOrRiverTakesPressesWithinTwoPixelsUnlessAnotherWaterIsNearer) {
    const TextMap map{{
                          "..........",  // 0
                          ".AAAAAAAA.",  // 1
                          ".rAAqAAAA.",  // 2
                          ".rAAqAAAA.",  // 3
                          ".AAAAAAAA.",  // 4
                          "..........",  // 5
                      },
                      "Arq"};
    expectPresses(map, {
                           {'r', 2, 2, true, "one pixel beside r, q two away"},
                           {'q', 2, 2, false, "r is nearer"},
                           {'r', 3, 2, false, "q is nearer"},
                           {'q', 3, 2, true, "one pixel beside q"},
                           {'q', 6, 2, true, "two pixels beside q"},
                           {'q', 7, 2, false, "three pixels beside q"},
                           {'q', 6, 4, false, "two across and one down is farther than two"},
                           {'r', 0, 2, true, "the sea beside the river"},
                       });
}

// Pixels 4 and 5 of row 1 lie in both regions and go to the first, since painting runs from the
// last area to the first and the earlier one overwrites.
TEST(AreaTable, AreaAtIsTheFirstRegionThatContainsThePointOnAndOffThePicture) {
    // In a test body the plain name Run would find the member function of testing::Test, hence the
    // leading colons.
    ValueArray<::Run> first(75);
    first.append(::Run{2, 1, 5, 1});
    first.append(::Run{30, 1, 31, 1});  // beyond the picture's right edge
    first.append(::Run{1, 2, 1, 0});    // slanted upwards: below its own box, so never hit
    ValueArray<::Run> second(75);
    second.append(::Run{4, 1, 8, 1});
    Region a(std::move(first));
    Region b(std::move(second));
    // The picture is 10 by 4 pixels, so a press at x = 30 or x = -1 is beyond the painted layers
    // and areaAt asks the regions in turn.
    AreaTable table({{&a, AreaTable::Kind::State}, {&b, AreaTable::Kind::State}}, SIZE{10, 4},
                    [](std::int16_t, std::int16_t) { return RGB(255, 255, 255); });
    struct Case {
        int x, y;
        std::int16_t area;
    } cases[] = {{2, 1, 0},
                 {5, 1, 0},
                 {6, 1, 1},
                 {8, 1, 1},
                 {9, 1, AreaTable::none},
                 {1, 1, AreaTable::none},
                 {1, 2, AreaTable::none},
                 {30, 1, 0},
                 {32, 1, AreaTable::none},
                 {-1, 1, AreaTable::none}};
    for (const Case& c : cases) {
        std::int16_t x = static_cast<std::int16_t>(c.x);
        std::int16_t y = static_cast<std::int16_t>(c.y);
        EXPECT_EQ(table.areaAt(x, y), c.area) << "(" << c.x << ", " << c.y << ")";
    }
    EXPECT_TRUE(table.answers(a, 30, 1)) << "off the picture the region decides";
    // Off the picture there is no credit to look up, so a region that does not contain the point
    // is not answered.
    EXPECT_FALSE(table.answers(b, 30, 1));
}

}  // namespace
