#pragma once

#include <memory>

#include "libs/ZEuser/widgets/CustomField.h"
#include "libs/ZEuser/widgets/CustomTipView.h"
#include "libs/ZEuser/widgets/CustomTopView.h"
#include "libs/ZEuser/widgets/ScreenColumn.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

// The registration screen's view: the top bar "注册新账户" with its back button, the fields for
// the user name, the password and the password again, the "注 册" button and the screen's one
// error bubble (on top, hidden at creation). Its controller adds the busy overlay above them
// and reaches the widgets through the accessors. Pictures and fonts are chosen at creation;
// frames follow every layout pass. Owns its subviews. Main thread only.
class ZEuser_RegisterView : public ui::View {
public:
    // The back button's notification; the account facade goes one step back on it.
    static constexpr const char* kGoBackNotification = "NOTF_GOBACK";

    ZEuser_RegisterView();
    ~ZEuser_RegisterView() override;

    // Posts "NOTF_GOBACK" without an object.
    void clickBack();

    const std::shared_ptr<CustomTopView>& topView() const { return topView_; }
    const std::shared_ptr<CustomField>& userNameField() const { return userNameField_; }
    const std::shared_ptr<CustomField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<CustomField>& passwordAgainField() const { return passwordAgainField_; }
    const std::shared_ptr<ui::Button>& registerActionBtn() const { return registerActionBtn_; }
    const std::shared_ptr<CustomTipView>& tip() const { return tip_; }

    // The three fields give up the keyboard: name, password, again.
    void resignFields();

    // A touch outside the controls takes the keyboard away; it goes no further up.
    void touchesBegan(const ui::Touch& touch) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<CustomField> makeField(const char* phoneIcon, const char* tabletIcon,
                                           const char* placeholder);

    ScreenColumn looks_;  // the column of the pictures and fonts, fixed at creation
    std::shared_ptr<CustomTopView> topView_;
    std::shared_ptr<CustomField> userNameField_;
    std::shared_ptr<CustomField> passwordField_;
    std::shared_ptr<CustomField> passwordAgainField_;
    std::shared_ptr<ui::Button> registerActionBtn_;
    std::shared_ptr<CustomTipView> tip_;
};
