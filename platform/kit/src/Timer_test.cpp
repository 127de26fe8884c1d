#include "kit/Timer.h"

#include <memory>
#include <vector>

#include "KitTestSupport.h"

namespace {

using kit::Timer;

// A timer's owner that records when its callbacks run and can be told to misbehave in them.
struct Owner : kit::Object {
    std::vector<std::uint64_t> fired;
    std::unique_ptr<Timer> timer;
    std::function<void()> inCallback;
    win::HeadlessBackend* clock = nullptr;

    void onTimer() {
        fired.push_back(clock->tickMs());
        if (inCallback) inCallback();
    }
};

class TimerTest : public kittest::KitTest {
protected:
    Owner owner;
    void SetUp() override {
        KitTest::SetUp();
        owner.clock = backend;
    }
    void TearDown() override {
        owner.timer.reset();
        KitTest::TearDown();
    }
    void start(UINT period, Timer::Kind kind) {
        owner.timer = std::make_unique<Timer>(period, kind, kit::Callback(owner, &Owner::onTimer));
    }
    // What a modal dialog does inside a callback: a loop of its own that dispatches everything.
    void nestedLoopFor(int ms) { runFor(ms); }
};

TEST_F(TimerTest, OneShotFiresOnceAtItsPeriodNeverBefore) {
    std::uint64_t started = now();
    start(150, Timer::Kind::OneShot);
    runFor(149);
    EXPECT_TRUE(owner.fired.empty());
    runFor(2000);
    ASSERT_EQ(owner.fired.size(), 1u);
    EXPECT_GE(owner.fired[0] - started, 150u);
    EXPECT_LE(owner.fired[0] - started, 151u);
    EXPECT_FALSE(owner.timer->running());
}

TEST_F(TimerTest, PeriodicFiresEveryPeriodUntilStopped) {
    std::uint64_t started = now();
    start(250, Timer::Kind::Periodic);
    runFor(1010);
    ASSERT_EQ(owner.fired.size(), 4u);
    for (std::size_t i = 0; i < owner.fired.size(); ++i) {
        EXPECT_GE(owner.fired[i] - started, 250u * (i + 1)) << "tick " << i;
    }
    owner.timer->stop();
    runFor(1000);
    EXPECT_EQ(owner.fired.size(), 4u);
}

TEST_F(TimerTest, CallbackMayStopAndReleaseItsOwnTimer) {
    for (Timer::Kind kind : {Timer::Kind::OneShot, Timer::Kind::Periodic}) {
        owner.fired.clear();
        start(100, kind);
        owner.inCallback = [&] { owner.timer.reset(); };
        runFor(500);
        EXPECT_EQ(owner.fired.size(), 1u);
        EXPECT_EQ(owner.timer, nullptr);
    }
}

TEST_F(TimerTest, ReleasedTimerMayBeFollowedByAModalLoopInTheSameCallback) {
    // The feedback timer of a test: released in its callback, which then shows a report whose
    // loop runs while other timers go on ticking.
    Owner other;
    other.clock = backend;
    Timer ticking(250, Timer::Kind::Periodic, kit::Callback(other, &Owner::onTimer));
    start(100, Timer::Kind::OneShot);
    owner.inCallback = [&] {
        owner.timer.reset();
        nestedLoopFor(1000);
    };
    runFor(1200);
    EXPECT_EQ(owner.fired.size(), 1u);
    EXPECT_GE(other.fired.size(), 4u) << "timers stopped firing inside the modal loop";
}

TEST_F(TimerTest, PeriodicTicksDuringItsOwnModalCallbackAreDroppedNotNested) {
    int depth = 0;
    int deepest = 0;
    start(250, Timer::Kind::Periodic);
    owner.inCallback = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (owner.fired.size() == 1) nestedLoopFor(1000);
        --depth;
    };
    runFor(1600);
    EXPECT_EQ(deepest, 1);
    // One tick at 250 ms, whose loop lasts to 1250 ms; then ticks resume.
    ASSERT_GE(owner.fired.size(), 2u);
    EXPECT_GE(owner.fired[1], owner.fired[0] + 1000);
}

TEST_F(TimerTest, CallbackToADestroyedTargetDoesNothing) {
    auto target = std::make_unique<Owner>();
    target->clock = backend;
    Timer timer(100, Timer::Kind::Periodic, kit::Callback(*target, &Owner::onTimer));
    runFor(150);
    EXPECT_EQ(target->fired.size(), 1u);
    target.reset();
    runFor(500);  // ASan would report a call into the freed owner
    EXPECT_TRUE(timer.running());
}

}  // namespace
