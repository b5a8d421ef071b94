/*
 * Checks the countdown that follows a sent code. It locks the get-code button and the phone field,
 * rewrites the button title once a second, and at the end restores the title, unlocks both and
 * empties the phone field. With AfterOneSecond it shows 180 for the first second and resets at 180
 * s; with AtOnce it shows 179 immediately and resets at 179 s. Starting again restarts from the
 * top and drops the older timer chain, and a destroyed countdown leaves no tick behind. Time moves
 * only through player.advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/ZEuser/security/CodeCountdown.h"
#include "tests/support/UiTest.h"

namespace {

// A get-code button and a phone field holding a number, as a screen hands them over.
class CodeCountdownTest : public testing_support::UiTest {
protected:
    // The phone field starts filled so that the reset's clearing of it can be seen.
    CodeCountdownTest() { phoneField->setStr("13800000000"); }

    struct Step {
        double at;  // seconds after the start
        std::string title;
        bool counting;  // button refuses touches, phone field locked
        std::string phone;
    };

    // Advances to each step in turn and checks the button and the phone field there.
    void expectTimeline(const CodeCountdown& countdown, const std::vector<Step>& steps,
                        double startedAt = 0) {
        // Steps carry absolute times, so each advance covers only the gap since the previous step.
        // For example, with startedAt 60.5, steps at 0 and then 1 advance by 0 and then by 1.
        double now = startedAt;
        for (const auto& step : steps) {
            player.advance(startedAt + step.at - now);
            now = startedAt + step.at;
            SCOPED_TRACE("at " + std::to_string(step.at) + " s");
            EXPECT_EQ(button->currentTitle(), step.title);
            EXPECT_EQ(countdown.isContinue(), step.counting);
            EXPECT_EQ(button->isUserInteractionEnabled(), !step.counting);
            EXPECT_EQ(phoneField->textField()->isEnabled(), !step.counting);
            EXPECT_EQ(phoneField->getStr(), step.phone);
        }
    }

    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>();
    std::shared_ptr<CustomField> phoneField = std::make_shared<CustomField>();
};

// From second 1 the title drops by one each second. At 180 s the field and button are released and
// the number is cleared.
TEST_F(CodeCountdownTest, TheBindScreenShows180ThenOneStepASecondAndResetsAt180Seconds) {
    CodeCountdown countdown(CodeCountdown::FirstTick::AfterOneSecond, button, phoneField);
    countdown.start();
    expectTimeline(countdown, {{0, "验证码已发送(180s)", true, "13800000000"},
                               {0.999, "验证码已发送(180s)", true, "13800000000"},
                               {1, "验证码已发送(179s)", true, "13800000000"},
                               {2, "验证码已发送(178s)", true, "13800000000"},
                               {179, "验证码已发送(1s)", true, "13800000000"},
                               {180, "点击获取验证码", false, ""}});

    // A number typed after the reset stays: no tick is left.
    phoneField->setStr("13911111111");
    // Sixty more seconds change nothing, which shows that no timer outlived the reset.
    player.advance(60);
    EXPECT_EQ(phoneField->getStr(), "13911111111");
    EXPECT_EQ(button->currentTitle(), "点击获取验证码");
}

TEST_F(CodeCountdownTest, TheRecoveryScreenShows179AtOnceAndResetsAt179Seconds) {
    CodeCountdown countdown(CodeCountdown::FirstTick::AtOnce, button, phoneField);
    countdown.start();
    expectTimeline(countdown, {{0, "验证码已发送(179s)", true, "13800000000"},
                               {1, "验证码已发送(178s)", true, "13800000000"},
                               {178, "验证码已发送(1s)", true, "13800000000"},
                               {179, "点击获取验证码", false, ""}});
    // After the reset the countdown reports a send time of 0.
    EXPECT_EQ(countdown.sendTime(), 0);

    phoneField->setStr("13911111111");
    player.advance(1);
    player.advance(60);
    EXPECT_EQ(phoneField->getStr(), "13911111111");
}

TEST_F(CodeCountdownTest, StartingAgainBeginsFrom180AndDropsTheOlderChain) {
    for (const auto firstTick :
         {CodeCountdown::FirstTick::AfterOneSecond, CodeCountdown::FirstTick::AtOnce}) {
        SCOPED_TRACE(firstTick == CodeCountdown::FirstTick::AtOnce ? "at once" : "after a second");
        // The restarted chain shows 179 in AtOnce mode and 180 in the other mode. The first chain
        // would have ended at 180 or 179 s overall, between the steps at 1 and 120, and must not
        // reset anything.
        const int shown = firstTick == CodeCountdown::FirstTick::AtOnce ? 179 : 180;
        // The previous iteration's reset emptied the field, so it is refilled before each run.
        phoneField->setStr("13800000000");
        CodeCountdown countdown(firstTick, button, phoneField);
        countdown.start();
        player.advance(60.5);
        countdown.start();
        // One step a second from the restart, not two; the first chain's end passes unseen.
        expectTimeline(countdown,
                       {{0, CodeCountdown::countingTitle(shown), true, "13800000000"},
                        {1, CodeCountdown::countingTitle(shown - 1), true, "13800000000"},
                        {120, CodeCountdown::countingTitle(shown - 120), true, "13800000000"},
                        {shown - 1.0, "验证码已发送(1s)", true, "13800000000"},
                        {double(shown), "点击获取验证码", false, ""}},
                       60.5);
    }
}

// The countdown is destroyed at the end of the block. After 200 seconds the title is still 180s
// and the phone number is still there, so no tick ran after destruction.
TEST_F(CodeCountdownTest, AGoneCountdownLeavesNoTick) {
    {
        CodeCountdown countdown(CodeCountdown::FirstTick::AfterOneSecond, button, phoneField);
        countdown.start();
    }
    player.advance(200);
    EXPECT_EQ(button->currentTitle(), "验证码已发送(180s)");
    EXPECT_EQ(phoneField->getStr(), "13800000000");
}

}  // namespace
