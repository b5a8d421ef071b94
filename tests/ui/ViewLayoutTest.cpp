#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

#include "platform/foundation/Log.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Transform.h"
#include "platform/ui/View.h"
#include "tests/support/UiTest.h"

namespace {

class CountingView : public ui::View {
public:
    using ui::View::View;
    void layoutSubviews() override {
        ++layouts;
        if (onLayout) onLayout();
    }
    int layouts = 0;
    std::function<void()> onLayout;
};

class ViewLayoutTest : public testing_support::UiTest {};

TEST_F(ViewLayoutTest, LayoutRunsOnlyWhenTheViewsOwnSizeChanges) {
    const struct {
        const char* change;
        std::function<void(ui::View& view, ui::View& child)> apply;
        int layouts;
    } cases[] = {
        {"same frame", [](ui::View& v, ui::View&) { v.setFrame(ui::Rect(10, 10, 100, 50)); }, 0},
        {"moved frame", [](ui::View& v, ui::View&) { v.setFrame(ui::Rect(0, 0, 100, 50)); }, 0},
        {"moved centre",
         [](ui::View& v, ui::View&) {
             v.setCenter({5, 5});
         },
         0},
        {"resized frame", [](ui::View& v, ui::View&) { v.setFrame(ui::Rect(10, 10, 100, 51)); }, 1},
        {"resized bounds", [](ui::View& v, ui::View&) { v.setBounds(ui::Rect(0, 0, 50, 100)); }, 1},
        {"scrolled bounds", [](ui::View& v, ui::View&) { v.setBounds(ui::Rect(0, 30, 100, 50)); },
         0},
        {"turned", [](ui::View& v, ui::View&) { v.setTransform(ui::Transform::rotation(1)); }, 0},
        {"subview moved", [](ui::View&, ui::View& c) { c.setFrame(ui::Rect(5, 5, 10, 10)); }, 0},
        {"subview resized", [](ui::View&, ui::View& c) { c.setFrame(ui::Rect(0, 0, 20, 20)); }, 0},
        {"subview added",
         [](ui::View& v, ui::View&) { v.addSubview(std::make_shared<ui::View>()); }, 0},
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<CountingView>(ui::Rect(10, 10, 100, 50));
        auto child = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
        view->addSubview(child);
        c.apply(*view, *child);
        EXPECT_EQ(view->layouts, c.layouts) << c.change;
    }
}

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

TEST_F(ViewLayoutTest, LayoutIfNeededGoesTopDownAndALayoutMayResizeItself) {
    auto parent = std::make_shared<CountingView>(ui::Rect(0, 0, 100, 100));
    auto child = std::make_shared<CountingView>(ui::Rect(0, 0, 10, 10));
    parent->addSubview(child);
    std::vector<const char*> order;
    parent->onLayout = [&] {
        order.push_back("parent");
        child->setFrame(parent->bounds());  // lays the child out at once
    };
    child->onLayout = [&] {
        order.push_back("child");
        child->setFrame(child->superview()->bounds());  // a no-op the second time round
    };
    parent->layoutIfNeeded();
    EXPECT_EQ(order, (std::vector<const char*>{"parent", "child"}));
    EXPECT_EQ(child->frame(), ui::Rect(0, 0, 100, 100));
}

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

TEST_F(ViewLayoutTest, SuperviewLinkIsClearedWhenTheSuperviewGoes) {
    auto child = std::make_shared<ui::View>();
    {
        auto parent = std::make_shared<ui::View>();
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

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

TEST_F(ViewLayoutTest, DrawRunsTheHookOverTheBoundsAndClearsNeedsDisplay) {
    struct Drawn : ui::View {
        using ui::View::View;
        void drawRect(ui::DrawingContext&, const ui::Rect& rect) override { drawnRect = rect; }
        std::optional<ui::Rect> drawnRect;
    };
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
