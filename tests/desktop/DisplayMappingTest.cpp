#include <gtest/gtest.h>

#include "platform/desktop/DisplayMapping.h"

namespace {

using desktop::DisplayMapping;
using ui::InterfaceOrientation;
using ui::Point;

struct Case {
    InterfaceOrientation orientation;
    ui::Size display;
    Point screenTopLeftShownAt;
    Point screenBottomRightShownAt;
};

TEST(DisplayMappingTest, ShowsThePortraitScreenTurnedAsTheDeviceIsHeld) {
    const ui::Size screen{320, 480};
    const std::vector<Case> cases = {
        {InterfaceOrientation::Portrait, {320, 480}, {0, 0}, {320, 480}},
        {InterfaceOrientation::PortraitUpsideDown, {320, 480}, {320, 480}, {0, 0}},
        // Home button on the right: the screen's top edge is the display's left edge.
        {InterfaceOrientation::LandscapeRight, {480, 320}, {0, 320}, {480, 0}},
        {InterfaceOrientation::LandscapeLeft, {480, 320}, {480, 0}, {0, 320}},
    };
    for (const auto& c : cases) {
        const DisplayMapping mapping(screen, c.orientation);
        SCOPED_TRACE(static_cast<int>(c.orientation));
        EXPECT_EQ(mapping.displaySize(), c.display);
        EXPECT_EQ(mapping.toDisplay(Point{0, 0}), c.screenTopLeftShownAt);
        EXPECT_EQ(mapping.toDisplay(Point{320, 480}), c.screenBottomRightShownAt);
        EXPECT_EQ(mapping.toScreen(mapping.toDisplay(Point{12, 34})), (Point{12, 34}));
        EXPECT_EQ(mapping.toDisplay(ui::Rect(0, 0, 320, 480)), ui::Rect(ui::Point{}, c.display));
    }
}

TEST(DisplayMappingTest, TheRootViewTurnedByTheSystemStandsUprightOnTheDisplay) {
    // A view turned a quarter clockwise on the screen (landscape right) has its top left
    // corner at the screen's top right, which the player sees at the top left.
    const DisplayMapping mapping({320, 480}, InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(mapping.toDisplay(Point{320, 0}), (Point{0, 0}));
    EXPECT_EQ(mapping.toDisplay(ui::Rect(300, 0, 20, 480)), ui::Rect(0, 0, 480, 20));
}

}  // namespace
