/*
 * Drives the UI model as a player would: every action first runs the shared layout pass, then goes
 * through the entry the platform uses, with taps through TouchDispatcher, text through the field's
 * insertText and deleteBackward, and alert buttons by title. A missing window, alert or button is
 * reported with ADD_FAILURE plus an empty or false answer, so the test carries on.
 */
#include "tests/support/Player.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace testing_support {

namespace {

void layOutPending() {
    ui::LayoutPass::shared().run();
}

// Byte count of a UTF-8 character from its first byte: 0xC3, as in "é", gives 2 and 0xE4 gives 3;
// a stray continuation byte counts as 1.
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::shared_ptr<ui::View> Player::tapAt(ui::Point pointInKeyWindow) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) {
        ADD_FAILURE() << "a tap needs a key window";
        return nullptr;
    }
    return tapAt(*window, pointInKeyWindow);
}

std::shared_ptr<ui::View> Player::tapAt(ui::View& root, ui::Point pointInRoot) {
    layOutPending();
    return ui::TouchDispatcher::deliverTap(root, pointInRoot);
}

std::shared_ptr<ui::View> Player::tap(ui::View& view) {
    // weak_from_this yields nothing for a view not owned by a shared_ptr.
    auto root = view.weak_from_this().lock();
    if (!root) {
        ADD_FAILURE() << "only a shared view can be tapped";
        return nullptr;
    }
    // Layout runs before the conversion, so the middle is found with the frames the screen would
    // show.
    layOutPending();
    while (auto parent = root->superview()) root = parent;
    const ui::Point middle = view.convertPointToView(view.bounds().center(), root.get());
    return tapAt(*root, middle);
}

bool Player::focus(ui::TextField& field) {
    layOutPending();
    // becomeFirstResponder is asked only when the field does not already have the keyboard.
    return field.isFirstResponder() || field.becomeFirstResponder();
}

bool Player::type(ui::TextField& field, std::string_view text) {
    if (!focus(field)) return false;
    bool everyOneTaken = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(static_cast<unsigned char>(text[at]));
        // The call comes first, so after a refusal every later character is still offered.
        everyOneTaken = field.insertText(text.substr(at, length)) && everyOneTaken;
        at += length;
    }
    return everyOneTaken;
}

bool Player::paste(ui::TextField& field, std::string_view text) {
    return focus(field) && field.insertText(text);
}

bool Player::deleteBackward(ui::TextField& field, int times) {
    if (!focus(field)) return false;
    bool everyOneTaken = true;
    for (int i = 0; i < times; ++i) everyOneTaken = field.deleteBackward() && everyOneTaken;
    return everyOneTaken;
}

bool Player::pressReturn(ui::TextField& field) {
    return focus(field) && field.pressReturn();
}

bool Player::pressAlertButton(std::string_view title) {
    layOutPending();
    auto alert = ui::Application::shared().topAlert();
    if (!alert) {
        ADD_FAILURE() << "no alert is shown to press \"" << title << "\"";
        return false;
    }
    for (int index = 0; index < alert->numberOfButtons(); ++index) {
        // The first button with exactly that title is clicked.
        if (alert->buttonTitleAtIndex(index) == title) {
            alert->clickButtonAtIndex(index);
            return true;
        }
    }
    ADD_FAILURE() << "the alert in front has no button \"" << title << "\"";
    return false;
}

void Player::advance(double seconds) {
    layOutPending();
    clock_->advance(seconds);
}

void Player::press(ui::BarButtonItem& item) {
    layOutPending();
    item.press();
}

void Player::drag(ui::ScrollView& scrollView, ui::Point offset, ui::Deceleration deceleration) {
    layOutPending();
    scrollView.endDragging(offset, deceleration);
}

}  // namespace testing_support
