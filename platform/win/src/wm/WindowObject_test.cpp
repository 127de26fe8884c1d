// The object behind a window: found only under the type it was bound with, gone with its window.
#include "vandomar/WindowObject.h"

#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

// Tests binding objects to windows by type, with Counted keeping a tally of living instances in an
// int the test owns. One test binds objects that stay the caller's, the other lets the window own
// what it makes. Looking at the tally after each replacement or DestroyWindow shows who destroyed
// what.
struct Counted {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
};
struct Other {};

class WindowObjectTest : public WmTest {};

TEST_F(WindowObjectTest, AnObjectIsFoundOnlyUnderItsOwnTypeAndOnlyWhileBound) {
    HWND a = topLevel(), b = topLevel();
    int alive = 0;
    Counted kept(alive);
    win::bindWindowObject(a, &kept);
    EXPECT_EQ(win::windowObject<Counted>(a), &kept);
    EXPECT_EQ(win::windowObject<Other>(a), nullptr);
    EXPECT_EQ(win::windowObject<Counted>(b), nullptr);
    Other other;
    win::bindWindowObject(a, &other);  // one of each type
    EXPECT_EQ(win::windowObject<Counted>(a), &kept);
    EXPECT_EQ(win::windowObject<Other>(a), &other);
    // Unbinding one type must leave the other type's binding in place.
    win::unbindWindowObject<Counted>(a);
    EXPECT_EQ(win::windowObject<Counted>(a), nullptr);
    EXPECT_EQ(win::windowObject<Other>(a), &other);
    DestroyWindow(a);
    EXPECT_EQ(win::windowObject<Other>(a), nullptr);
    EXPECT_EQ(alive, 1) << "an object the caller keeps is never destroyed by the window";
}

TEST_F(WindowObjectTest, AWindowsOwnObjectGoesWithTheWindowOrWhenReplaced) {
    HWND hwnd = topLevel();
    int alive = 0;
    Counted* first = win::makeWindowObject<Counted>(hwnd, alive);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(win::windowObject<Counted>(hwnd), first);
    Counted* second = win::makeWindowObject<Counted>(hwnd, alive);
    EXPECT_EQ(win::windowObject<Counted>(hwnd), second);
    // The first object was destroyed when the second took its place, so of two made one is left.
    EXPECT_EQ(alive, 1);
    DestroyWindow(hwnd);
    EXPECT_EQ(alive, 0);
    // The handle is dead by now, so the result has to be null.
    EXPECT_EQ(win::makeWindowObject<Counted>(hwnd, alive), nullptr);
    EXPECT_EQ(alive, 0) << "nothing is made for a window that is not there";
}

}  // namespace
}  // namespace wmtest
