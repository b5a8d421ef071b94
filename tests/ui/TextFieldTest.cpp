#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace {

// Writes down every call and answers as told.
class RecordingDelegate : public ui::TextFieldDelegate {
public:
    explicit RecordingDelegate(std::vector<std::string>& log) : log_(log) {}

    bool textFieldShouldBeginEditing(ui::TextField& field) override {
        log_.push_back("shouldBegin " + name(field));
        return allowBegin;
    }
    void textFieldDidBeginEditing(ui::TextField& field) override {
        log_.push_back("didBegin " + name(field));
    }
    bool textFieldShouldEndEditing(ui::TextField& field) override {
        log_.push_back("shouldEnd " + name(field));
        return allowEnd;
    }
    void textFieldDidEndEditing(ui::TextField& field) override {
        log_.push_back("didEnd " + name(field));
    }
    bool textFieldShouldChangeCharactersInRange(ui::TextField&, ui::TextRange range,
                                                const std::string& replacement) override {
        log_.push_back("change " + std::to_string(range.location) + "+" +
                       std::to_string(range.length) + " \"" + replacement + "\"");
        return replacement != " ";
    }
    bool textFieldShouldReturn(ui::TextField&) override { return false; }

    bool allowBegin = true;
    bool allowEnd = true;

private:
    static std::string name(ui::TextField& field) { return std::to_string(field.tag()); }
    std::vector<std::string>& log_;
};

class TextFieldTest : public testing_support::UiTest {
protected:
    TextFieldTest() {
        for (auto& field : {first, second}) field->setDelegate(delegate);
        first->setTag(1);
        second->setTag(2);
        for (auto* name :
             {ui::Keyboard::kWillShowNotification, ui::Keyboard::kWillHideNotification}) {
            observers.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const ns::Notification& note) {
                    const auto frame = ui::Keyboard::endFrame(note);
                    log.push_back(note.name + " " + (frame ? ui::toString(*frame) : "no frame"));
                }));
        }
        first->addTarget(
            this, [this](ui::Control&) { log.push_back("event begin 1"); },
            ui::ControlEvent::EditingDidBegin);
        first->addTarget(
            this, [this](ui::Control&) { log.push_back("event changed 1"); },
            ui::ControlEvent::EditingChanged);
        first->addTarget(
            this, [this](ui::Control&) { log.push_back("event end 1"); },
            ui::ControlEvent::EditingDidEnd);
    }

    std::vector<std::string> log;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(log);
    std::shared_ptr<ui::TextField> first = std::make_shared<ui::TextField>();
    std::shared_ptr<ui::TextField> second = std::make_shared<ui::TextField>();
    std::vector<ns::ObserverToken> observers;
};

TEST_F(TextFieldTest, KeyboardShowsForEachFieldThatBeginsAndHidesWhenTheLastResigns) {
    ASSERT_TRUE(first->becomeFirstResponder());
    ASSERT_TRUE(second->becomeFirstResponder());
    ASSERT_TRUE(second->resignFirstResponder());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "shouldBegin 1", "didBegin 1", "event begin 1",
                       "UIKeyboardWillShowNotification {{0, 264}, {320, 216}}", "shouldBegin 2",
                       "shouldEnd 1", "didEnd 1", "event end 1", "didBegin 2",
                       "UIKeyboardWillShowNotification {{0, 264}, {320, 216}}", "shouldEnd 2",
                       "didEnd 2", "UIKeyboardWillHideNotification {{0, 264}, {320, 216}}"}));
    EXPECT_FALSE(ui::Keyboard::shared().isShown());
    EXPECT_FALSE(first->isEditing());
}

TEST_F(TextFieldTest, KeyboardFrameFollowsDeviceAndOrientation) {
    const struct {
        ui::UserInterfaceIdiom idiom;
        ui::InterfaceOrientation orientation;
        ui::Rect screen;
        ui::Rect keyboard;
    } cases[] = {
        {ui::UserInterfaceIdiom::Phone,
         ui::InterfaceOrientation::Portrait,
         {0, 0, 320, 480},
         {0, 264, 320, 216}},
        {ui::UserInterfaceIdiom::Phone,
         ui::InterfaceOrientation::LandscapeRight,
         {0, 0, 320, 480},
         {0, 158, 480, 162}},
        {ui::UserInterfaceIdiom::Pad,
         ui::InterfaceOrientation::PortraitUpsideDown,
         {0, 0, 768, 1024},
         {0, 760, 768, 264}},
        {ui::UserInterfaceIdiom::Pad,
         ui::InterfaceOrientation::LandscapeLeft,
         {0, 0, 768, 1024},
         {0, 416, 1024, 352}},
    };
    for (const auto& c : cases) {
        ui::Device::current().setUserInterfaceIdiom(c.idiom);
        ui::Application::shared().setStatusBarOrientation(c.orientation);
        ui::Screen::main().setBounds(c.screen);
        EXPECT_EQ(ui::Keyboard::shared().frame(), c.keyboard) << static_cast<int>(c.orientation);
    }
}

TEST_F(TextFieldTest, RefusalsKeepTheKeyboardWhereItIs) {
    delegate->allowBegin = false;
    EXPECT_FALSE(first->becomeFirstResponder());
    delegate->allowBegin = true;
    second->setEnabled(false);
    EXPECT_FALSE(second->becomeFirstResponder());
    second->setEnabled(true);

    ASSERT_TRUE(first->becomeFirstResponder());
    delegate->allowEnd = false;
    EXPECT_FALSE(second->becomeFirstResponder());
    EXPECT_FALSE(first->resignFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "UIKeyboardWillHideNotification {{0, 264}, {320, 216}}"),
        0);
}

TEST_F(TextFieldTest, TypingAsksTheDelegateOncePerCharacterInUtf16Units) {
    EXPECT_TRUE(player.type(*first, "a😀"));
    EXPECT_FALSE(player.type(*first, "b c"));  // the delegate refuses the blank
    EXPECT_TRUE(player.paste(*first, " d"));
    EXPECT_TRUE(player.deleteBackward(*first));
    EXPECT_TRUE(player.deleteBackward(*first, 4));
    EXPECT_EQ(first->text(), "a");
    const std::vector<std::string> changes(log.begin() + 4, log.end());
    EXPECT_EQ(changes,
              (std::vector<std::string>{
                  "change 0+0 \"a\"", "event changed 1",   "change 1+0 \"😀\"", "event changed 1",
                  "change 3+0 \"b\"", "event changed 1",   "change 4+0 \" \"", "change 4+0 \"c\"",
                  "event changed 1",  "change 5+0 \" d\"", "event changed 1",  "change 6+1 \"\"",
                  "event changed 1",  "change 5+1 \"\"",   "event changed 1",  "change 4+1 \"\"",
                  "event changed 1",  "change 3+1 \"\"",   "event changed 1",  "change 1+2 \"\"",
                  "event changed 1"}));
}

TEST_F(TextFieldTest, InputNeedsTheKeyboardAndSetTextSendsNoEvent) {
    first->setText("typed by code");
    EXPECT_FALSE(first->insertText("x"));
    EXPECT_FALSE(first->deleteBackward());
    EXPECT_EQ(first->text(), "typed by code");
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(player.pressReturn(*first));         // the delegate's answer
    EXPECT_FALSE(player.deleteBackward(*second, 1));  // nothing to delete
}

TEST_F(TextFieldTest, TappingAFieldGivesItTheKeyboard) {
    auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    first->setFrame(ui::Rect(10, 10, 200, 30));
    screen->addSubview(first);
    EXPECT_EQ(player.tap(*first), first);
    EXPECT_TRUE(first->isFirstResponder());
}

TEST_F(TextFieldTest, ADestroyedFieldLeavesNoFirstResponder) {
    auto field = std::make_shared<ui::TextField>();
    ASSERT_TRUE(field->becomeFirstResponder());
    field.reset();
    EXPECT_EQ(ui::Keyboard::shared().firstResponder(), nullptr);
    EXPECT_TRUE(second->becomeFirstResponder());
}

TEST_F(TextFieldTest, AFieldThatLeavesItsWindowResignsUnaskedAndTheKeyboardHides) {
    // window > screen > panel > first, and a tree without a window beside it.
    const struct {
        const char* change;
        std::function<void(ui::Window& window, ui::View& screen, ui::View& panel, ui::View& away)>
            apply;
        bool resigns;
    } cases[] = {
        {"field removed", [this](auto&, auto&, auto&, auto&) { first->removeFromSuperview(); },
         true},
        {"ancestor removed", [](auto&, auto&, ui::View& p, auto&) { p.removeFromSuperview(); },
         true},
        {"ancestor moved to a tree without a window",
         [](auto&, auto&, ui::View& p, ui::View& away) { away.addSubview(p.shared_from_this()); },
         true},
        {"ancestor hidden", [](auto&, auto&, ui::View& p, auto&) { p.setHidden(true); }, true},
        {"window hidden", [](ui::Window& w, auto&, auto&, auto&) { w.setHidden(true); }, true},
        {"ancestor moved inside the window",
         [](ui::Window& w, auto&, ui::View& p, auto&) { w.addSubview(p.shared_from_this()); },
         false},
        {"ancestor brought to the front",
         [](auto&, ui::View& s, ui::View& p, auto&) { s.bringSubviewToFront(p); }, false},
        {"ancestor shown again", [](auto&, auto&, ui::View& p, auto&) { p.setHidden(false); },
         false},
    };
    for (const auto& c : cases) {
        auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 320, 480));
        auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
        auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
        auto away = std::make_shared<ui::View>();
        window->setHidden(false);
        window->addSubview(screen);
        screen->addSubview(panel);
        panel->addSubview(first);
        ASSERT_TRUE(first->becomeFirstResponder());
        delegate->allowEnd = false;  // not asked when the field leaves
        log.clear();
        c.apply(*window, *screen, *panel, *away);
        EXPECT_EQ(first->isFirstResponder(), !c.resigns) << c.change;
        const std::vector<std::string> resigned{
            "didEnd 1", "event end 1", "UIKeyboardWillHideNotification {{0, 264}, {320, 216}}"};
        EXPECT_EQ(log, c.resigns ? resigned : std::vector<std::string>{})
            << c.change;
        delegate->allowEnd = true;
        first->resignFirstResponder();
        first->removeFromSuperview();
    }
}

}  // namespace
