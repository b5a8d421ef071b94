/*
 * Tests alert views through a delegate that logs each click and dismissal with the alert's title,
 * the button index and whether the alert was still visible at that moment. The fixture builds
 * alerts with a cancel button and two others, so their indexes run from 0 to 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "tests/support/UiTest.h"

namespace {

class RecordingAlertDelegate : public ui::AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override {
        calls.push_back("clicked " + alert.title().value_or("") + " " + std::to_string(index) +
                        (alert.isVisible() ? " visible" : " gone"));
    }
    void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int index) override {
        calls.push_back("dismissed " + alert.title().value_or("") + " " + std::to_string(index) +
                        (alert.isVisible() ? " visible" : " gone"));
    }
    std::vector<std::string> calls;
};

class AlertTest : public testing_support::UiTest {
protected:
    std::shared_ptr<ui::AlertView> alert(const std::string& title) {
        return std::make_shared<ui::AlertView>(title, "message", delegate, "知道了",
                                               std::vector<std::string>{"App Store", "More"});
    }
    std::shared_ptr<RecordingAlertDelegate> delegate = std::make_shared<RecordingAlertDelegate>();
};

TEST_F(AlertTest, TheLatestAlertIsInFrontAndPressingItsButtonsTellsTheDelegateInOrder) {
    auto first = alert("first"), second = alert("second");
    first->show();
    second->show();
    first->show();  // already shown: stays where it is
    auto& app = ui::Application::shared();
    // Showing stacks alerts, and alerts() lists them oldest first; the repeated show left first
    // below second.
    EXPECT_EQ(app.alerts(), (std::vector<std::shared_ptr<ui::AlertView>>{first, second}));

    // The press goes to the top alert, second. Its index 1 is the first non-cancel button, and the
    // click arrives while the alert is still visible, the dismissal after it is gone.
    EXPECT_TRUE(player.pressAlertButton("App Store"));
    EXPECT_EQ(app.topAlert(), first);
    EXPECT_TRUE(player.pressAlertButton("知道了"));
    EXPECT_EQ(app.topAlert(), nullptr);
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"clicked second 1 visible", "dismissed second 1 gone",
                                        "clicked first 0 visible", "dismissed first 0 gone"}));
}

TEST_F(AlertTest, ButtonsAreNumberedFromTheCancelButton) {
    auto withCancel = alert("a");
    EXPECT_EQ(withCancel->cancelButtonIndex(), 0);
    EXPECT_EQ(withCancel->numberOfButtons(), 3);
    EXPECT_EQ(withCancel->buttonTitleAtIndex(2), "More");
    EXPECT_EQ(withCancel->buttonTitleAtIndex(3), std::nullopt);

    // With no cancel title, the buttons start at index 0 and cancelButtonIndex is -1.
    ui::AlertView withoutCancel(std::nullopt, std::nullopt, {}, std::nullopt, {"OK"});
    EXPECT_EQ(withoutCancel.cancelButtonIndex(), -1);
    EXPECT_EQ(withoutCancel.buttonTitleAtIndex(0), "OK");
}

TEST_F(AlertTest, ABadButtonIndexIsRefusedAndDismissalByCodeSkipsTheClick) {
    ns::LogCapture captured;
    auto shown = alert("shown");
    shown->show();
    shown->clickButtonAtIndex(5);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(captured.contains("alert: no button 5"));

    // Dismissing by code produces only the dismissal call, and a second dismissal of an alert
    // already hidden adds no call.
    shown->dismissWithClickedButtonIndex(2, ui::Animated::No);
    shown->dismissWithClickedButtonIndex(2, ui::Animated::No);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"dismissed shown 2 gone"}));
}

TEST_F(AlertTest, AnAlertWhoseDelegateIsGoneStillCloses) {
    auto shown = alert("orphan");
    shown->show();
    // This drops the fixture's reference to the delegate; the press must still close the alert.
    delegate.reset();
    EXPECT_TRUE(player.pressAlertButton("More"));
    EXPECT_FALSE(shown->isVisible());
}

}  // namespace
