#include "Gauge.h"

#include "SetupTestSupport.h"
#include "script/WindowDump.h"

namespace setup {
namespace {

TEST(GaugeReading, DividesByTheTotalOrByOne) {
    struct Case {
        LONG copied, total;
        int width;
        LONG bar, percent;
    } cases[] = {
        {0, 0, 200, 0, 0},  // before the first list: no bar, 0%
        {0, 1, 200, 0, 0},
        {1, 1, 200, 200, 100},  // a total of 1 divides by 1
        {1, 0, 200, 200, 100},  // and so does one of 0
        {1024, 4096, 200, 50, 25},
        {4095, 4096, 200, 199, 99},               // truncated, never rounded up
        {4096, 4096, 200, 200, 100},              // a whole disk ends at 100%
        {50'000'000, 50'000'000, 231, 231, 100},  // beyond what 32-bit products hold
        {25'000'000, 50'000'000, 231, 115, 50},
    };
    for (const Case& c : cases) {
        GaugeReading r = readGauge(c.copied, c.total, c.width);
        EXPECT_EQ(r.barWidth, c.bar) << c.copied << " of " << c.total;
        EXPECT_EQ(r.percent, c.percent) << c.copied << " of " << c.total;
    }
    EXPECT_EQ(gaugeText(0), "0%");
    EXPECT_EQ(gaugeText(100), "100%");
}

class GaugeTest : public SetupTest {};

TEST_F(GaugeTest, PaintsABlueBarAndThePercentage) {
    HWND top = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 100);
    HWND gauge = CreateWindow("GasMeter", "GasMeter", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, top,
                              static_cast<HMENU>(102), state().instance, nullptr);
    ASSERT_NE(gauge, 0);
    state().bytesTotal = 1000;
    state().bytesCopied = 250;
    InvalidateRect(gauge, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixel(gauge, 1, 10), 0x0000FFu) << "inside the bar";
    EXPECT_EQ(pixel(gauge, 0, 10), 0x000000u) << "the bar's outline";
    EXPECT_EQ(pixel(gauge, 49, 10), 0x000000u) << "the bar ends at a quarter";
    EXPECT_EQ(pixel(gauge, 150, 2), 0xFFFFFFu) << "the rest is the window colour";
    std::string dump = win::dumpWindows();
    EXPECT_NE(dump.find("GasMeter id=102 text=\"GasMeter\" rect=10,10,210,30 visible=1 enabled=1 "
                        "checked=0 focused=0 painted=[\"25%\"]"),
              std::string::npos)
        << dump;
}

}  // namespace
}  // namespace setup
