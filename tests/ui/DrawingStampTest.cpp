/*
 * Checks that a view tree's drawing stamp changes exactly when something that would be drawn
 * changes. Screen builds a laid-out tree with one view of each kind. Each parameterised case
 * applies one change to it and says whether the root's stamp must move. A separate test shows that
 * a change stamps the changed view and its ancestors, and leaves siblings untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/support/PngFile.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace {

// A screen with one of each kind of view, laid out, as a painter would find it.
struct Screen {
    // Members are initialised before this body runs, so the folder and views already exist here.
    // The body writes and loads a 2 x 2 PNG for the Picture case. It lays the tree out last, so
    // each case starts with no pending layout and no pending stamp.
    Screen() {
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
                 box, label, picture, button, field, scroll, dots, spinner}) {
            root->addSubview(view);
        }
        dots->setNumberOfPages(3);
        testing_support::writePng(folder.path() / "p.png", 2, 2);
        png = ui::Image::fromPngFile(folder.path() / "p.png");
        root->layoutIfNeeded();
    }
    testing_support::TemporaryFolder folder;
    std::shared_ptr<ui::Image> png;
    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::View> box = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
    std::shared_ptr<ui::Label> label = std::make_shared<ui::Label>(ui::Rect(0, 20, 100, 20));
    std::shared_ptr<ui::ImageView> picture = std::make_shared<ui::ImageView>();
    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>(ui::Rect(0, 50, 80, 30));
    std::shared_ptr<ui::TextField> field = std::make_shared<ui::TextField>(ui::Rect(0, 90, 200, 30));
    std::shared_ptr<ui::ScrollView> scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 130, 100, 100));
    std::shared_ptr<ui::PageControl> dots = std::make_shared<ui::PageControl>(ui::Rect(0, 240, 100, 20));
    std::shared_ptr<ui::ActivityIndicatorView> spinner = std::make_shared<ui::ActivityIndicatorView>();
};

// `drawn` is true when the change must alter the root's stamp.
struct StampCase {
    const char* name;
    std::function<void(Screen&)> change;
    bool drawn;
};

// Parameterised over StampCase, so each change runs as its own test on a new Screen.
class DrawingStampTest : public testing_support::UiTest, public ::testing::WithParamInterface<StampCase> {};

// The stamp is only compared for inequality; any movement counts as a stamp.
TEST_P(DrawingStampTest, OnlyChangesOfWhatIsDrawnStampTheTree) {
    Screen screen;
    const auto before = screen.root->drawingStamp();
    GetParam().change(screen);
    EXPECT_EQ(screen.root->drawingStamp() != before, GetParam().drawn);
}

// Setting a value it already holds, and changing state that only touches or layout read, leave the
// stamp alone. Each drawn property of each kind of view moves it.
const StampCase kStampCases[] = {
    // Nothing drawn changes: the same values again, or what only touches and layout read.
    {"SameFrame", [](Screen& s) { s.box->setFrame({0, 0, 10, 10}); }, false},
    {"SameHidden", [](Screen& s) { s.box->setHidden(false); }, false},
    {"SameAlpha", [](Screen& s) { s.box->setAlpha(1); }, false},
    {"SameLabelText", [](Screen& s) { s.label->setText(""); }, false},
    {"SameCurrentPage", [](Screen& s) { s.dots->setCurrentPage(0); }, false},
    {"SameEnabled", [](Screen& s) { s.button->setEnabled(true); }, false},
    {"Tag", [](Screen& s) { s.box->setTag(7); }, false},
    {"Interaction", [](Screen& s) { s.box->setUserInteractionEnabled(false); }, false},
    {"KeyboardType", [](Screen& s) { s.field->setKeyboardType(ui::KeyboardType::NumberPad); }, false},
    {"NeedsLayoutOfALaidOutTree", [](Screen& s) { s.root->layoutIfNeeded(); }, false},
    // Each kind of drawn change.
    {"Moved", [](Screen& s) { s.box->setFrame({5, 0, 10, 10}); }, true},
    {"Resized", [](Screen& s) { s.box->setFrame({0, 0, 20, 10}); }, true},
    {"Centre", [](Screen& s) { s.box->setCenter({50, 50}); }, true},
    {"Turned", [](Screen& s) { s.box->setTransform(ui::Transform::rotation(1)); }, true},
    {"Hidden", [](Screen& s) { s.box->setHidden(true); }, true},
    {"Alpha", [](Screen& s) { s.box->setAlpha(0.5); }, true},
    {"Background", [](Screen& s) { s.box->setBackgroundColor(ui::Color::black()); }, true},
    {"Corners", [](Screen& s) { s.box->setCornerRadius(3); }, true},
    {"Border", [](Screen& s) { s.box->setBorderWidth(1); }, true},
    {"BorderColour", [](Screen& s) { s.box->setBorderColor(ui::Color::white(1)); }, true},
    {"Clipping", [](Screen& s) { s.box->setClipsToBounds(true); }, true},
    {"SubviewAdded", [](Screen& s) { s.box->addSubview(std::make_shared<ui::View>()); }, true},
    {"SubviewRemoved", [](Screen& s) { s.label->removeFromSuperview(); }, true},
    {"SubviewBroughtToFront", [](Screen& s) { s.root->bringSubviewToFront(*s.box); }, true},
    {"LabelText", [](Screen& s) { s.label->setText("登录"); }, true},
    {"LabelColour", [](Screen& s) { s.label->setTextColor(ui::Color::white(1)); }, true},
    {"LabelFont", [](Screen& s) { s.label->setFont(ui::Font::boldSystemFont(12)); }, true},
    {"SamePicture", [](Screen& s) { s.picture->setImage(nullptr); }, false},
    {"Picture", [](Screen& s) { s.picture->setImage(s.png); }, true},
    {"ButtonTitle", [](Screen& s) { s.button->setTitle("确 定", ui::ControlState::Normal); }, true},
    {"ButtonDisabled", [](Screen& s) { s.button->setEnabled(false); }, true},
    {"ButtonBackground", [](Screen& s) { s.button->setBackgroundImage(nullptr, ui::ControlState::Disabled); }, true},
    {"FieldText", [](Screen& s) { s.field->setText("abc"); }, true},
    {"FieldPlaceholder", [](Screen& s) { s.field->setPlaceholder("请输入"); }, true},
    {"FieldSecure", [](Screen& s) { s.field->setSecureTextEntry(true); }, true},
    {"Scrolled", [](Screen& s) { s.scroll->setContentSize({300, 100}), s.scroll->setContentOffset({100, 0}); }, true},
    {"CurrentPage", [](Screen& s) { s.dots->setCurrentPage(2); }, true},
    {"SpinnerStarted", [](Screen& s) { s.spinner->startAnimating(); }, true},
    {"Redraw", [](Screen& s) { s.box->setNeedsDisplay(); }, true},
};

// Each instance is named after its case, so a failure names the change.
INSTANTIATE_TEST_SUITE_P(Changes, DrawingStampTest, ::testing::ValuesIn(kStampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After the child changes, the parent and root take the child's stamp value itself, and the new
// value is larger than before. The sibling's stamp does not change.
TEST(DrawingStamp, AChangeStampsTheViewAndItsAncestorsOnly) {
    const auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 100));
    const auto parent = std::make_shared<ui::View>(ui::Rect(0, 0, 50, 50));
    const auto child = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
    const auto sibling = std::make_shared<ui::View>(ui::Rect(60, 0, 10, 10));
    root->addSubview(parent);
    root->addSubview(sibling);
    parent->addSubview(child);
    const auto siblingBefore = sibling->drawingStamp();
    const auto rootBefore = root->drawingStamp();

    child->setAlpha(0.3);

    EXPECT_EQ(parent->drawingStamp(), child->drawingStamp());
    EXPECT_EQ(root->drawingStamp(), child->drawingStamp());
    EXPECT_GT(root->drawingStamp(), rootBefore);
    EXPECT_EQ(sibling->drawingStamp(), siblingBefore);
}

}  // namespace
