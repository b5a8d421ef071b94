#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "tests/ZEuser/widgets/PictureBundleFixture.h"

namespace widgets_testing {

// The prompts' pictures of both device classes in the bundle, and a screen of the size a test
// asks for that holds the prompt over its whole area, as the owners place it.
class PromptDialogFixture : public PictureBundleFixture {
protected:
    PromptDialogFixture() {
        for (const char* picture :
             {"ZE_userImg.bundle/mandatoryBg.png", "ZE_userImg.bundle/mandatoryTop.png",
              "ZE_userImg.bundle/mandatoryBtnLeft.png", "ZE_userImg.bundle/mandatoryBtnRight.png",
              "ZE_userImg.bundle/mandatoryBtnAll.png", "ZE_userImg.bundle/mandatoryClose.png",
              "ZE_userImg_iPad.bundle/mandatoryBg_iPad.png",
              "ZE_userImg_iPad.bundle/mandatorytopipad.png",
              "ZE_userImg_iPad.bundle/mandatoryBtnLeft_iPad.png",
              "ZE_userImg_iPad.bundle/mandatorybtnrightipad.png",
              "ZE_userImg_iPad.bundle/mandatoryBtnAll_iPad.png",
              "ZE_userImg_iPad.bundle/mandatoryCloseiPad.png",
              "ZE_userImg_iPad.bundle/btnallqueding.png"}) {
            writePicture(picture, 12, 8);
        }
    }

    template <typename Prompt>
    std::shared_ptr<Prompt> promptOn(ui::Size screenSize) {
        screen = std::make_shared<ui::View>(ui::Rect({}, screenSize));
        auto prompt = std::make_shared<Prompt>();
        screen->addSubview(prompt);
        prompt->setFrame(ui::Rect({}, screenSize));
        prompt->layoutIfNeeded();
        return prompt;
    }

    std::shared_ptr<ui::View> screen;
};

}  // namespace widgets_testing
