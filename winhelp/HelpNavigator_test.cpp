#include "HelpNavigator.h"

#include <gtest/gtest.h>

namespace help {
namespace {

using Contexts = std::vector<std::uint32_t>;

TEST(HelpNavigator, BackRetracesTheWayAndHistoryKeepsEveryTopicOnceLatestFirst) {
    HelpNavigator nav;
    EXPECT_FALSE(nav.canGoBack());
    EXPECT_EQ(nav.back(), std::nullopt);
    EXPECT_EQ(nav.current(), std::nullopt);

    for (std::uint32_t c : {100u, 110u, 120u, 110u}) nav.show(c);
    EXPECT_EQ(nav.current(), 110u);
    EXPECT_EQ(nav.history(), (Contexts{110, 120, 100}));

    EXPECT_EQ(nav.back(), 120u);
    EXPECT_EQ(nav.back(), 110u);
    EXPECT_EQ(nav.history(), (Contexts{110, 120, 100})) << "going back is a visit too";
    EXPECT_EQ(nav.back(), 100u);
    EXPECT_FALSE(nav.canGoBack());
    EXPECT_EQ(nav.back(), std::nullopt);
    EXPECT_EQ(nav.current(), 100u) << "nothing changes at the start of the way";
    EXPECT_EQ(nav.history(), (Contexts{100, 110, 120}));
}

TEST(HelpNavigator, ShowingTheTopicOnShowAddsNoStepBack) {
    HelpNavigator nav;
    nav.show(100);
    nav.show(100);
    EXPECT_FALSE(nav.canGoBack());
    nav.show(200);
    nav.show(200);
    EXPECT_EQ(nav.back(), 100u);
    EXPECT_FALSE(nav.canGoBack());
}

TEST(HelpNavigator, ShowingAfterGoingBackContinuesFromThere) {
    HelpNavigator nav;
    for (std::uint32_t c : {1u, 2u, 3u}) nav.show(c);
    nav.back();   // at 2
    nav.show(4);  // 1, 2, 4
    EXPECT_EQ(nav.back(), 2u);
    EXPECT_EQ(nav.back(), 1u);
    EXPECT_FALSE(nav.canGoBack());
}

}  // namespace
}  // namespace help
