#pragma once

#include <memory>
#include <string>

#include "libs/ZEuser/widgets/CustomField.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"

// The get-code button's countdown on the two screens that ask for SMS codes. From the start the
// button takes no touches and reads "验证码已发送(Ns)" with the seconds left while the phone
// field is locked; when no second is left the button reads "点击获取验证码" again and the phone
// field is emptied and unlocked. The bind screen shows 180 first and ends 180 s later; the
// recovery screen takes its first second at once, shows 179 and ends 179 s later.
//
// One chain of one-second ticks on a timer the countdown owns: starting again begins from 180
// and drops the older chain, so nothing counts faster and no late tick empties a number typed
// after the end. The button and the field belong to the screen's view; the countdown keeps them
// as long as it lives (the controller owns both). Main thread only.
class CodeCountdown {
public:
    enum class FirstTick { AfterOneSecond, AtOnce };

    static constexpr int kSeconds = 180;
    static constexpr double kTickSeconds = 1.0;
    static constexpr const char* kIdleTitle = "点击获取验证码";

    CodeCountdown(FirstTick firstTick, std::shared_ptr<ui::Button> button,
                  std::shared_ptr<CustomField> phoneField);

    // An accepted code request.
    void start();
    // One tick.
    void time();

    bool isContinue() const { return isContinue_; }
    int sendTime() const { return sendTime_; }

    static std::string countingTitle(int secondsLeft);

private:
    void showSecondsLeft();
    void scheduleTick();
    void end();

    FirstTick firstTick_;
    std::shared_ptr<ui::Button> button_;
    std::shared_ptr<CustomField> phoneField_;
    bool isContinue_ = false;
    int sendTime_ = kSeconds;
    ns::ScopedTimer tick_;
};
