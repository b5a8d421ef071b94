/*
 * Checks when views get laid out and how the view tree keeps its links. A size change or
 * setNeedsLayout marks a view, and only layoutIfNeeded or advancing the fixture's player by zero
 * runs layoutSubviews. CountingView counts those runs and can change geometry from inside one
 * through its hook. The other cases cover subview order and ownership, refused cycles, superview
 * links, tag lookup, and how drawing clears needsDisplay. Each case builds fresh views so that no
 * mark carries over between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

#include "platform/foundation/Log.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Transform.h"
#include "platform/ui/View.h"
#include "tests/support/UiTest.h"

namespace {

// Counts each layoutSubviews call and then runs the optional hook, so a test can both count
// layouts and resize views from inside one.
class CountingView : public ui::View {
public:
    using ui::View::View;
    void layoutSubviews() override {
        ++layouts;
        // A std::function starts empty, and calling an empty one throws bad_function_call, so the
        // hook is checked first.
        if (onLayout) onLayout();
    }
    int layouts = 0;
    std::function<void()> onLayout;
};

class ViewLayoutTest : public testing_support::UiTest {};

// Only a change in the view's own size marks it. Moving the frame or centre, scrolling the bounds
// origin, rotating, or changing subviews leaves it unmarked. In the "resized twice" case, two size
// changes still give a single layout.
TEST_F(ViewLayoutTest, AChangeOfTheViewsOwnSizeMarksItAndTheNextPassLaysItOutOnce) {
    const struct {
        const char* change;
        std::function<void(ui::View& view, ui::View& child)> apply;
        bool marks;
    } cases[] = {
        {"same frame", [](ui::View& v, ui::View&) { v.setFrame(ui::Rect(10, 10, 100, 50)); }, false},
        {"moved frame", [](ui::View& v, ui::View&) { v.setFrame(ui::Rect(0, 0, 100, 50)); }, false},
        {"moved centre", [](ui::View& v, ui::View&) { v.setCenter({5, 5}); }, false},
        {"resized frame", [](ui::View& v, ui::View&) { v.setFrame(ui::Rect(10, 10, 100, 51)); }, true},
        {"resized twice",
         [](ui::View& v, ui::View&) {
             v.setFrame(ui::Rect(10, 10, 100, 51));
             v.setFrame(ui::Rect(10, 10, 120, 60));
         },
         true},
        {"resized bounds", [](ui::View& v, ui::View&) { v.setBounds(ui::Rect(0, 0, 50, 100)); }, true},
        {"scrolled bounds", [](ui::View& v, ui::View&) { v.setBounds(ui::Rect(0, 30, 100, 50)); },
         false},
        {"turned", [](ui::View& v, ui::View&) { v.setTransform(ui::Transform::rotation(1)); }, false},
        {"subview moved", [](ui::View&, ui::View& c) { c.setFrame(ui::Rect(5, 5, 10, 10)); }, false},
        {"subview resized", [](ui::View&, ui::View& c) { c.setFrame(ui::Rect(0, 0, 20, 20)); }, false},
        {"subview added",
         [](ui::View& v, ui::View&) { v.addSubview(std::make_shared<ui::View>()); }, false},
    };
    // Each case gets a new view and child, so a mark from one case cannot leak into the next.
    for (const auto& c : cases) {
        auto view = std::make_shared<CountingView>(ui::Rect(10, 10, 100, 50));
        auto child = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
        view->addSubview(child);
        // Zeroing the counter after this first layout makes the checks below count only what the
        // change caused.
        view->layoutIfNeeded();  // a new view's first layout
        view->layouts = 0;

        c.apply(*view, *child);
        EXPECT_EQ(view->layouts, 0) << c.change << ": nothing is laid out inside the change";
        EXPECT_EQ(view->needsLayout(), c.marks) << c.change;
        // Advancing by zero runs the pending turn without moving time on. A marked view is laid
        // out exactly once there, and after it no view is still marked in any case.
        player.advance(0);
        EXPECT_EQ(view->layouts, c.marks ? 1 : 0) << c.change;
        EXPECT_FALSE(view->needsLayout()) << c.change;
    }
}

// A panel whose content fills it, or sits in a window when its close button shows: the code
// that resizes the panel and then shows the button in the same turn gets the windowed layout.
TEST_F(ViewLayoutTest, ALayoutAfterASizeChangeReadsWhatTheSameTurnChangedAfterIt) {
    auto panel = std::make_shared<CountingView>(ui::Rect(0, 0, 480, 320));
    auto content = std::make_shared<ui::View>();
    panel->addSubview(content);
    bool windowed = false;
    panel->onLayout = [&] {
        const ui::Rect b = panel->bounds();
        content->setFrame(windowed ? ui::Rect(34, 20, b.width() - 68, b.height() - 40) : b);
    };
    panel->layoutIfNeeded();
    panel->layouts = 0;

    // The resize only marks the panel, and the layout waits for the turn. So by the time onLayout
    // reads windowed, the later line has already set it to true. Bounds of 480×276, less 68 and
    // 40, give content of 412×236 at (34, 20).
    panel->setFrame(ui::Rect(0, 0, 480, 276));
    windowed = true;
    player.advance(0);
    EXPECT_EQ(content->frame(), ui::Rect(34, 20, 412, 236));
    EXPECT_EQ(panel->layouts, 1);
}

// Two setNeedsLayout calls before one turn merge into a single layout, so the count goes from 1 to
// 2. layoutIfNeeded runs the pending layout at once and clears the mark, so the following turn
// adds none: the count is 3, not 4.
TEST_F(ViewLayoutTest, SetNeedsLayoutRunsOnceOnTheNextTurnOrAtLayoutIfNeeded) {
    auto view = std::make_shared<CountingView>(ui::Rect(0, 0, 10, 10));
    view->layoutIfNeeded();  // a new view needs its first layout
    ASSERT_EQ(view->layouts, 1);

    view->setNeedsLayout();
    view->setNeedsLayout();
    EXPECT_EQ(view->layouts, 1);
    player.advance(0);
    EXPECT_EQ(view->layouts, 2);

    view->setNeedsLayout();
    view->layoutIfNeeded();
    player.advance(0);
    EXPECT_EQ(view->layouts, 3);
}

// The parent's hook resizes the child, which marks it, and the same layoutIfNeeded call then lays
// out the child after its parent. The child's hook sets an unchanged frame, which marks nothing,
// so each view runs once.
TEST_F(ViewLayoutTest, LayoutIfNeededGoesTopDownAndALayoutMayResizeItself) {
    auto parent = std::make_shared<CountingView>(ui::Rect(0, 0, 100, 100));
    auto child = std::make_shared<CountingView>(ui::Rect(0, 0, 10, 10));
    parent->addSubview(child);
    std::vector<const char*> order;
    parent->onLayout = [&] {
        order.push_back("parent");
        child->setFrame(parent->bounds());  // marks the child, laid out after its parent
    };
    child->onLayout = [&] {
        order.push_back("child");
        child->setFrame(child->superview()->bounds());  // a no-op the second time round
    };
    parent->layoutIfNeeded();
    EXPECT_EQ(order, (std::vector<const char*>{"parent", "child"}));
    EXPECT_EQ(child->frame(), ui::Rect(0, 0, 100, 100));
}

// A pass visits each marked view once, parent before child. The mark the child's hook puts on its
// parent is not served in the same pass but left for the next run, so the pass ends even though
// the two layouts keep marking each other.
TEST_F(ViewLayoutTest, APassLaysAResizedTreeOutParentFirstEachOnceAndEnds) {
    auto parent = std::make_shared<CountingView>(ui::Rect(0, 0, 100, 100));
    auto child = std::make_shared<CountingView>(ui::Rect(0, 0, 10, 10));
    parent->addSubview(child);
    parent->layoutIfNeeded();
    std::vector<const char*> order;
    parent->onLayout = [&] {
        order.push_back("parent");
        child->setFrame(parent->bounds());
    };
    child->onLayout = [&] {
        order.push_back("child");
        parent->setNeedsLayout();  // waits for the next pass
    };

    parent->setFrame(ui::Rect(0, 0, 200, 200));
    ui::LayoutPass::shared().run();
    EXPECT_EQ(order, (std::vector<const char*>{"parent", "child"}));
    EXPECT_EQ(child->frame(), ui::Rect(0, 0, 200, 200));
    EXPECT_TRUE(parent->needsLayout());

    ui::LayoutPass::shared().run();  // the child keeps its size this time
    // Only the parent runs this time. Its hook sets the child to 200×200 again, which is
    // unchanged, so the child stays unmarked and its hook cannot mark the parent again.
    EXPECT_EQ(order, (std::vector<const char*>{"parent", "child", "parent"}));
    EXPECT_FALSE(parent->needsLayout());
}

// Adding a view that is already a subview moves it to the end of the list, which is the front.
// Inserting it into another view first takes it out of its old superview.
TEST_F(ViewLayoutTest, AddingAnExistingSubviewBringsItToTheFront) {
    auto parent = std::make_shared<ui::View>();
    auto a = std::make_shared<ui::View>(), b = std::make_shared<ui::View>(),
         c = std::make_shared<ui::View>();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(c);
    parent->addSubview(a);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<ui::View>>{b, c, a}));

    auto other = std::make_shared<ui::View>();
    other->insertSubview(c, 0);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<ui::View>>{b, a}));
    EXPECT_EQ(c->superview(), other);
}

// Both the cycle (a parent added into its own child) and adding a view to itself leave the tree as
// it was. Each refusal is logged with the word "refused".
TEST_F(ViewLayoutTest, AViewCannotBeAddedInsideItself) {
    ns::LogCapture log;
    auto parent = std::make_shared<ui::View>();
    auto child = std::make_shared<ui::View>();
    parent->addSubview(child);
    child->addSubview(parent);
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(parent->superview(), nullptr);
    EXPECT_TRUE(log.contains("refused"));
}

// The temporary that lock() returns keeps the view alive until the end of the statement. After
// that the superview was its only owner, so removing the view destroys it and the weak_ptr
// expires.
TEST_F(ViewLayoutTest, RemovingAViewOwnedOnlyByItsSuperviewIsSafe) {
    auto parent = std::make_shared<ui::View>();
    std::weak_ptr<ui::View> child;
    {
        auto made = std::make_shared<ui::View>();
        parent->addSubview(made);
        child = made;
    }
    child.lock()->removeFromSuperview();
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(parent->subviews().empty());
}

// The child outlives the parent. Its superview link does not own the parent and reads null once
// the parent is destroyed.
TEST_F(ViewLayoutTest, SuperviewLinkIsClearedWhenTheSuperviewGoes) {
    auto child = std::make_shared<ui::View>();
    {
        auto parent = std::make_shared<ui::View>();
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

// The search tests the view itself first, then its subviews in order, going down each one before
// the next. So deep, under the first branch, wins over later. The root's untouched tag of 0
// matches the root itself, and an unused tag gives nullptr.
TEST_F(ViewLayoutTest, ViewWithTagSearchesDepthFirstFromItself) {
    auto root = std::make_shared<ui::View>();
    auto branch = std::make_shared<ui::View>();
    auto deep = std::make_shared<ui::View>();
    auto later = std::make_shared<ui::View>();
    deep->setTag(7);
    later->setTag(7);
    branch->addSubview(deep);
    root->addSubview(branch);
    root->addSubview(later);
    EXPECT_EQ(root->viewWithTag(7), deep);
    EXPECT_EQ(root->viewWithTag(0), root);
    EXPECT_EQ(root->viewWithTag(8), nullptr);
}

// draw passes the bounds, with origin (0, 0) and size 30×20, not the frame at (5, 5). A new view
// starts out needing display.
TEST_F(ViewLayoutTest, DrawRunsTheHookOverTheBoundsAndClearsNeedsDisplay) {
    struct Drawn : ui::View {
        using ui::View::View;
        void drawRect(ui::DrawingContext&, const ui::Rect& rect) override { drawnRect = rect; }
        std::optional<ui::Rect> drawnRect;
    };
    // A context that draws nothing; drawText is the member this test has to override.
    struct NoContext : ui::DrawingContext {
        void drawText(std::string_view, const ui::Rect&, const ui::Font&, const ui::Color&,
                      ui::TextAlignment) override {}
    } context;
    auto view = std::make_shared<Drawn>(ui::Rect(5, 5, 30, 20));
    EXPECT_TRUE(view->needsDisplay());
    view->draw(context);
    EXPECT_EQ(view->drawnRect, ui::Rect(0, 0, 30, 20));
    EXPECT_FALSE(view->needsDisplay());
    view->setNeedsDisplay();
    EXPECT_TRUE(view->needsDisplay());
}

}  // namespace
