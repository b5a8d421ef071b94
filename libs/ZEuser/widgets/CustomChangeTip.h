#pragma once

#include "libs/ZEuser/widgets/PromptDialogView.h"

// The sign-in screen's offer, when the device already holds a trial account, to turn that
// account into a real one ("立即注册", posting "changeInfo") or to register a new one
// ("注册全新账号", posting "newInfo"). The buttons leave the prompt shown: the observer hides it
// when it acts. The texts never change; the close button lies on the dim layer above the panel.
// Main thread only.
class CustomChangeTip : public PromptDialogView {
public:
    static constexpr const char* kChangeNotification = "changeInfo";
    static constexpr const char* kNewNotification = "newInfo";

    CustomChangeTip();

    void showTip() { setHidden(false); }

    // "立即注册": posts "changeInfo".
    void nextBtn() override;
    // "注册全新账号": posts "newInfo".
    void regBtn() override;

    void layoutSubviews() override;
};
