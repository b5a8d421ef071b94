/*
 * Checks text field editing against a delegate that logs each call and a fixture that logs each
 * keyboard notification, with its end frame, and the first field's control events, all in one log.
 * Tests then compare the order of those lines. The tests cover the keyboard across two fields, its
 * frame per device and orientation, and refusals. They also cover edits and their ranges in UTF-16
 * units, the text's length bound and how often text is shaped. Caret placement by taps and a
 * field's resigning when it leaves its window are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/FixedAdvanceTextMeasurer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldLayout.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace {

// Writes down every call and answers as told.
class RecordingDelegate : public ui::TextFieldDelegate {
public:
    // The log belongs to the fixture and must outlive the delegate.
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
        // The range is logged as location, plus length, then the quoted replacement.
        log_.push_back("change " + std::to_string(range.location) + "+" +
                       std::to_string(range.length) + " \"" + replacement + "\"");
        // Only a replacement that is exactly one blank is refused, so a typed blank fails while a
        // paste of " d" goes through.
        return replacement != " ";
    }
    // Always refuses, so pressing return on a field reports false.
    bool textFieldShouldReturn(ui::TextField&) override { return false; }

    // Tests flip these to make the delegate refuse to begin or to end editing.
    bool allowBegin = true;
    bool allowEnd = true;

private:
    // Fields are named in the log by their tag.
    static std::string name(ui::TextField& field) { return std::to_string(field.tag()); }
    std::vector<std::string>& log_;
};

class TextFieldTest : public testing_support::UiTest {
protected:
    TextFieldTest() {
        // Both fields share the delegate; tags 1 and 2 tell them apart in the log.
        for (auto& field : {first, second}) field->setDelegate(delegate);
        first->setTag(1);
        second->setTag(2);
        for (auto* name :
             {ui::Keyboard::kWillShowNotification, ui::Keyboard::kWillHideNotification}) {
            // The tokens are held in observers for as long as the fixture lives.
            observers.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const ns::Notification& note) {
                    const auto frame = ui::Keyboard::endFrame(note);
                    // A notification without an end frame logs "no frame".
                    log.push_back(note.name + " " + (frame ? ui::toString(*frame) : "no frame"));
                }));
        }
        // Only the first field has targets, so every event line in the log is its own.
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

// When second takes over, it is asked first, then first ends, then second begins. Each field that
// begins posts its own will-show, and will-hide comes only when the last one resigns. {{0, 264},
// {320, 216}} is the phone portrait keyboard on a 320 by 480 screen: 480 - 216 = 264.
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

// The keyboard is as wide as the screen's side that faces up and sits at its bottom. In phone
// landscape the 480 side is the width and 320 - 162 = 158; on the pad 1024 - 264 = 760 upright and
// 768 - 352 = 416 lying down.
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
    // A delegate's refusal and a disabled field each stop a field from becoming first responder.
    delegate->allowBegin = false;
    EXPECT_FALSE(first->becomeFirstResponder());
    delegate->allowBegin = true;
    second->setEnabled(false);
    EXPECT_FALSE(second->becomeFirstResponder());
    second->setEnabled(true);

    ASSERT_TRUE(first->becomeFirstResponder());
    // With first unwilling to end, second cannot take over and first cannot resign, so no
    // will-hide is posted.
    delegate->allowEnd = false;
    EXPECT_FALSE(second->becomeFirstResponder());
    EXPECT_FALSE(first->resignFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "UIKeyboardWillHideNotification {{0, 264}, {320, 216}}"),
        0);
}

TEST_F(TextFieldTest, TypingAsksTheDelegateOncePerCharacterInUtf16Units) {
    // The emoji takes two UTF-16 units, so the next character lands at 3.
    EXPECT_TRUE(player.type(*first, "a😀"));
    EXPECT_FALSE(player.type(*first, "b c"));  // the delegate refuses the blank
    EXPECT_TRUE(player.paste(*first, " d"));
    EXPECT_TRUE(player.deleteBackward(*first));
    EXPECT_TRUE(player.deleteBackward(*first, 4));
    EXPECT_EQ(first->text(), "a");
    // The first four lines are the begin sequence and the keyboard's will-show; the rest follow.
    const std::vector<std::string> changes(log.begin() + 4, log.end());
    // The refused blank leaves "c" at 4, so type reports false yet inserts it. The paste is asked
    // once as a whole, making "a😀bc d" of seven units. The five backspaces then remove "d" at 6,
    // the blank at 5, "c" at 4, "b" at 3 and the emoji's two units at 1.
    EXPECT_EQ(changes,
              (std::vector<std::string>{
                  "change 0+0 \"a\"", "event changed 1",   "change 1+0 \"😀\"", "event changed 1",
                  "change 3+0 \"b\"", "event changed 1",   "change 4+0 \" \"", "change 4+0 \"c\"",
                  "event changed 1",  "change 5+0 \" d\"", "event changed 1",  "change 6+1 \"\"",
                  "event changed 1",  "change 5+1 \"\"",   "event changed 1",  "change 4+1 \"\"",
                  "event changed 1",  "change 3+1 \"\"",   "event changed 1",  "change 1+2 \"\"",
                  "event changed 1"}));
}

// One of the player's edits.
struct Edit {
    // text is read for Type and Paste and move for Move; {Edit::Delete} and {Edit::Backspace}
    // leave both at their defaults.
    enum Kind { Type, Paste, Backspace, Delete, Move } kind;
    std::string text = {};
    ui::CaretMove move = ui::CaretMove::End;
};

Edit typed(std::string text) {
    return {Edit::Type, std::move(text)};
}
Edit pasted(std::string text) {
    return {Edit::Paste, std::move(text)};
}
Edit moved(ui::CaretMove move) {
    return {Edit::Move, {}, move};
}

TEST_F(TextFieldTest, EditsActAtTheCaretAndTheDelegateHearsTheirRange) {
    using ui::CaretMove;
    const struct {
        const char* name;
        std::string text;
        std::vector<Edit> edits;
        std::string after;
        std::size_t caret;
        std::vector<std::string> changes;
    } cases[] = {
        {"typed in the middle", "abc", {moved(CaretMove::Left), moved(CaretMove::Left), typed("X")}, "aXbc", 2,
         {"change 1+0 \"X\""}},
        {"deleted after the caret, two units at once", "😀bc", {moved(CaretMove::Home), {Edit::Delete}}, "bc", 0,
         {"change 0+2 \"\""}},
        {"Chinese, one unit a character", "用户名", {moved(CaretMove::Left), {Edit::Backspace}}, "用名", 1,
         {"change 1+1 \"\""}},
        {"a character of two units is moved over and deleted whole", "a😀b",
         {moved(CaretMove::Left), moved(CaretMove::Left), moved(CaretMove::Right), {Edit::Backspace}}, "ab", 1,
         {"change 1+2 \"\""}},
        {"a paste with a blank is one change", "ab", {moved(CaretMove::Left), pasted("x y")}, "ax yb", 4,
         {"change 1+0 \"x y\""}},
        {"a refused paste changes nothing", "ab", {moved(CaretMove::Left), pasted(" ")}, "ab", 1,
         {"change 1+0 \" \""}},
        {"moves stop at the ends", "ab",
         {moved(CaretMove::Home), moved(CaretMove::Left), moved(CaretMove::End), moved(CaretMove::Right)}, "ab", 2,
         {}},
        {"nothing to delete at either end", "ab", {{Edit::Delete}, moved(CaretMove::Home), {Edit::Backspace}}, "ab", 0,
         {}},
    };
    // Each case begins editing anew, clears the log after the begin sequence, and keeps only the
    // delegate's change lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        first->setText(c.text);
        ASSERT_TRUE(first->becomeFirstResponder());
        // The caret is counted in UTF-16 units, so "😀bc" starts it at 4.
        EXPECT_EQ(first->caretPosition(), ns::Text::utf16Length(c.text)) << "a field begins with the caret at the end";
        log.clear();
        for (const auto& edit : c.edits) {
            switch (edit.kind) {
                case Edit::Type: player.type(*first, edit.text); break;
                case Edit::Paste: player.paste(*first, edit.text); break;
                case Edit::Backspace: first->deleteBackward(); break;
                case Edit::Delete: first->deleteForward(); break;
                // A move is expected to succeed while editing even at an end where the caret
                // cannot go further.
                case Edit::Move: EXPECT_TRUE(first->moveCaret(edit.move)); break;
            }
        }
        // In "a😀b" the caret starts at 4, goes left to 3 and then to 1 over both of the emoji's
        // units, back right to 3, and a backspace removes 1+2.
        EXPECT_EQ(first->text(), c.after);
        EXPECT_EQ(first->caretPosition(), c.caret);
        std::vector<std::string> changes;
        for (const auto& line : log) {
            if (line.starts_with("change ")) changes.push_back(line);
        }
        EXPECT_EQ(changes, c.changes);
        ASSERT_TRUE(first->resignFirstResponder());
    }
    // Asked after the last resign, so the field is no longer editing.
    EXPECT_FALSE(first->moveCaret(ui::CaretMove::Home)) << "only the field that edits moves its caret";
}

TEST_F(TextFieldTest, TheTextNeverPassesItsBoundAndWhatWouldPassItIsCutBetweenCharacters) {
    // The bound counts UTF-16 units.
    constexpr std::size_t kBound = ui::TextField::kMaxTextLength;
    const std::string almostFull(kBound - 3, 'a');
    const struct {
        const char* name;
        std::string text;
        std::string pasted;
        std::string heard;  // by the delegate; empty: not asked
        std::size_t length;
    } cases[] = {
        {"a paste into an empty field keeps the bound's worth", "", std::string(kBound + 500, 'x'),
         std::string(kBound, 'x'), kBound},
        {"a character of two units that would pass the bound is left out", almostFull, "bc😀d", "bc", kBound - 1},
        {"Chinese, one unit a character", almostFull, "用户名称", "用户名", kBound},
        {"a full field takes nothing and asks nobody", std::string(kBound, 'a'), "b", "", kBound},
        {"nothing fits: refused unasked", std::string(kBound - 1, 'a'), "😀", "", kBound - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        first->setText(c.text);
        ASSERT_TRUE(first->becomeFirstResponder());
        log.clear();
        EXPECT_EQ(first->insertText(c.pasted), !c.heard.empty());
        EXPECT_EQ(ns::Text::utf16Length(first->text()), c.length);
        EXPECT_EQ(first->caretPosition(), c.length);
        const std::vector<std::string> asked =
            c.heard.empty() ? std::vector<std::string>{}
                            : std::vector<std::string>{"change " + std::to_string(c.text.size()) + "+0 \"" + c.heard + "\"",
                                                       "event changed 1"};
        EXPECT_EQ(log, asked);
        ASSERT_TRUE(first->resignFirstResponder());
    }

    // A text set from code is cut the same way.
    first->setText(std::string(kBound - 1, 'a') + "😀");
    EXPECT_EQ(first->text(), std::string(kBound - 1, 'a'));
    // A full field still deletes, and then takes a character again.
    first->setText(std::string(kBound, 'a'));
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(first->deleteBackward());
    EXPECT_TRUE(first->insertText("z"));
    EXPECT_EQ(first->text(), std::string(kBound - 1, 'a') + "z");
}

// Counts what it is asked to measure.
class CountingMeasurer : public ui::FixedAdvanceTextMeasurer {
public:
    // Counts each measuring of a text's size and, below, each shaping into character advances; the
    // counters are mutable because the overrides are const.
    ui::Size measure(std::string_view text, const ui::Font& font, const ui::TextLimits& limits) const override {
        ++measured;
        return FixedAdvanceTextMeasurer::measure(text, font, limits);
    }
    std::vector<double> characterAdvances(std::string_view text, const ui::Font& font) const override {
        ++shaped;
        return FixedAdvanceTextMeasurer::characterAdvances(text, font);
    }
    mutable int measured = 0;
    mutable int shaped = 0;
};

TEST_F(TextFieldTest, TheTextIsShapedOnceForEachChangeAndNeverForACaretMoveATapOrALayout) {
    const auto measurer = std::make_shared<CountingMeasurer>();
    ui::TextMeasurer::setShared(measurer);
    auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    first->setFrame(ui::Rect(50, 10, 100, 30));
    screen->addSubview(first);
    first->setText("abcdefghijklmnopqrstuvwxyz");
    ASSERT_TRUE(first->becomeFirstResponder());
    // Setting the text and beginning to edit shape it once.
    EXPECT_EQ(measurer->shaped, 1);

    const int measuredBefore = measurer->measured;
    first->moveCaret(ui::CaretMove::Home);
    first->moveCaret(ui::CaretMove::Right);
    ASSERT_EQ(player.tapAt(*screen, {90, 25}), first);
    // Three layouts built and thrown away, as for three frames.
    for (int frame = 0; frame < 3; ++frame) ui::TextFieldLayout layout(*first);
    EXPECT_EQ(measurer->measured, measuredBefore) << "nothing measured";
    EXPECT_EQ(measurer->shaped, 1);

    EXPECT_TRUE(player.type(*first, "x"));
    EXPECT_TRUE(first->deleteBackward());
    first->setFont(ui::Font::systemFont(20));
    ui::TextFieldLayout layout(*first);
    // A typed key, a backspace and a font change each shape once more: 1 + 3 = 4.
    EXPECT_EQ(measurer->shaped, 4) << "again for a key, a backspace and a font";

    // Shaped again by a measurer shared later.
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedAdvanceTextMeasurer>(2));
    // The text is back to 26 letters, and the new measurer gives 2 × 20 = 40 a character at the
    // 20-point font.
    EXPECT_EQ(first->shownText()->width(), 26 * 40);
}

TEST_F(TextFieldTest, ATapPlacesTheCaretAtTheNearestCharacterBoundary) {
    // Ten points a character; the field lies at x 50 of the screen.
    auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
    first->setFrame(ui::Rect(50, 10, 100, 30));
    first->setFont(ui::Font::systemFont(10));
    first->setText("ab😀户ef");
    screen->addSubview(first);
    const struct {
        double x;  // of the screen
        std::size_t caret;
    } cases[] = {{73, 2}, {76, 4}, {51, 0}, {149, 7}, {90, 5}};  // in UTF-16 units
    for (const auto& c : cases) {
        ASSERT_EQ(player.tapAt(*screen, {c.x, 25}), first);
        EXPECT_TRUE(first->isFirstResponder());
        EXPECT_EQ(first->caretPosition(), c.caret) << c.x;
    }
    ASSERT_TRUE(first->resignFirstResponder());
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_EQ(first->caretPosition(), 7u) << "begun from code, the caret stands at the end";

    // A text longer than the field, shown from its start, stays there under the tap that begins editing.
    ASSERT_TRUE(first->resignFirstResponder());
    first->setText("abcdefghijklmnopqrst");
    ASSERT_EQ(player.tapAt(*screen, {73, 25}), first);
    EXPECT_EQ(first->caretPosition(), 2u);
    EXPECT_EQ(first->textScrollOffset(), 0);
    // Scrolled to its end (200 wide, 98 of room), a tap 4 points in lands 106 into the text.
    first->moveCaret(ui::CaretMove::End);
    ASSERT_EQ(first->textScrollOffset(), 102);
    ASSERT_EQ(player.tapAt(*screen, {54, 25}), first);
    // The boundary nearest 106 is at 110, the eleventh character.
    EXPECT_EQ(first->caretPosition(), 11u);
    EXPECT_EQ(first->textScrollOffset(), 102) << "the text stands still";
}

TEST_F(TextFieldTest, InputNeedsTheKeyboardAndSetTextSendsNoEvent) {
    first->setText("typed by code");
    // Without the keyboard a field takes neither insertion nor deletion, and setText posts no
    // event and asks no delegate.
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
    // A tap answers the view it hit and gives that field the keyboard.
    EXPECT_EQ(player.tap(*first), first);
    EXPECT_TRUE(first->isFirstResponder());
}

// Destroying the editing field must clear the keyboard's first responder, so another field can
// still begin.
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
        // The window is only shown, not made key.
        window->setHidden(false);
        window->addSubview(screen);
        screen->addSubview(panel);
        panel->addSubview(first);
        ASSERT_TRUE(first->becomeFirstResponder());
        // Were the delegate asked, its refusal would keep the field editing; the expected log
        // holds no "shouldEnd".
        delegate->allowEnd = false;  // not asked when the field leaves
        log.clear();
        c.apply(*window, *screen, *panel, *away);
        EXPECT_EQ(first->isFirstResponder(), !c.resigns) << c.change;
        const std::vector<std::string> resigned{
            "didEnd 1", "event end 1", "UIKeyboardWillHideNotification {{0, 264}, {320, 216}}"};
        EXPECT_EQ(log, c.resigns ? resigned : std::vector<std::string>{})
            << c.change;
        // Resetting the delegate, resigning and removing the field let the next case reuse first
        // from a clean state.
        delegate->allowEnd = true;
        first->resignFirstResponder();
        first->removeFromSuperview();
    }
}

}  // namespace
