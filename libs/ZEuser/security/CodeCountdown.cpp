/*
 * Runs the get-code button's countdown by re-arming a one-second timer from each tick until
 * sendTime_ drops below 1.
 */
#include "libs/ZEuser/security/CodeCountdown.h"

#include <utility>

CodeCountdown::CodeCountdown(FirstTick firstTick, std::shared_ptr<ui::Button> button,
                             std::shared_ptr<CustomField> phoneField)
    : firstTick_(firstTick), button_(std::move(button)), phoneField_(std::move(phoneField)) {}

std::string CodeCountdown::countingTitle(int secondsLeft) {
    return "验证码已发送(" + std::to_string(secondsLeft) + "s)";
}

void CodeCountdown::start() {
    phoneField_->textField()->setEnabled(false);
    isContinue_ = true;
    sendTime_ = kSeconds;
    button_->setUserInteractionEnabled(false);
    // With AtOnce, the first time() call drops 180 to 179 before anything is shown.
    if (firstTick_ == FirstTick::AtOnce) {
        time();
        return;
    }
    showSecondsLeft();
    scheduleTick();
}

void CodeCountdown::time() {
    --sendTime_;
    showSecondsLeft();
    // At 0 the title reads "(0s)" only until end() replaces it with the idle title.
    if (sendTime_ < 1) {
        end();
        return;
    }
    scheduleTick();
}

void CodeCountdown::showSecondsLeft() {
    button_->setTitle(countingTitle(sendTime_), ui::ControlState::Normal);
}

void CodeCountdown::scheduleTick() {
    tick_.schedule(kTickSeconds, [this] { time(); });
}

void CodeCountdown::end() {
    isContinue_ = false;
    button_->setUserInteractionEnabled(true);
    phoneField_->textField()->setEnabled(true);
    // The phone field is emptied when the countdown ends, even if the player does nothing.
    phoneField_->setStr("");
    button_->setTitle(kIdleTitle, ui::ControlState::Normal);
}
