/*
 * Pins down geometry rules: the shortest text form of rects, truncation toward zero, a half-open
 * contains test, and how a view's frame follows its transform and bounds around a fixed centre.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/ui/Geometry.h"
#include "platform/ui/Transform.h"
#include "platform/ui/View.h"

namespace {

// Trailing zeros are dropped, -0.0 prints as 0, and 1e-3 prints as 0.001.
TEST(GeometryTest, RectTextFormUsesShortestNumbers) {
    const struct {
        ui::Rect rect;
        const char* text;
    } cases[] = {
        {ui::Rect(0, 0, 320, 480), "{{0, 0}, {320, 480}}"},
        {ui::Rect(10.5, -12, 299, 416.25), "{{10.5, -12}, {299, 416.25}}"},
        {ui::Rect(-0.0, 0.1, 1e-3, 0), "{{0, 0.1}, {0.001, 0}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::toString(c.rect), c.text);
}

// -67.5 becomes -67, not -68.
TEST(GeometryTest, TruncationGoesTowardZero) {
    EXPECT_EQ(ui::truncated(ui::Size{320.7, 479.99}), (ui::Size{320, 479}));
    EXPECT_EQ(ui::truncated(-67.5), -67);
}

// A 20 x 20 rect at (10, 10) holds its near edges, 10, but not its far ones, 30.
TEST(GeometryTest, ContainsIsHalfOpenOnTheFarEdges) {
    const ui::Rect rect(10, 10, 20, 20);
    EXPECT_TRUE(rect.contains({10, 10}));
    EXPECT_FALSE(rect.contains({30, 20}));
    EXPECT_FALSE(rect.contains({20, 30}));
}

// With a quarter turn, 480 x 320 bounds stand as 320 x 480 around the centre (160, 240), so the
// frame is unchanged. Without the turn, the same bounds give a frame of (160-240, 240-160) = (-80,
// 80).
TEST(GeometryTest, QuarterTurnSwapsTheFrameAroundTheCentre) {
    auto view = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    view->setTransform(ui::Transform::rotation(std::numbers::pi / 2));
    view->setBounds(ui::Rect(0, 0, 480, 320));
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 320, 480));
    EXPECT_EQ(view->center(), (ui::Point{160, 240}));

    view->setTransform(ui::Transform::identity());
    EXPECT_EQ(view->frame(), ui::Rect(-80, 80, 480, 320));
}

}  // namespace
