#pragma once

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The payment centre page's progress overlay: a clear view over the whole page (its layout pass
// gives it the superview's bounds, so it takes the touches there) holding a black box with a
// spinner and a title of up to three lines. The device class is decided once, at creation.
// The owner shows and hides the overlay itself; `show` and `hide` only run the spinner and the
// fade. Owns its box, spinner and title. Main thread only.
class ProgressView : public ui::View {
public:
    ProgressView();

    // Starts the spinner and fades it in over 0.3 s.
    void show();
    // Stops the spinner and fades the overlay out over 0.3 s; the next layout pass, which this
    // asks for, makes it opaque again.
    void hide();
    void setTitleStr(std::string title);
    void setTitleFount(double pointSize);

    void layoutSubviews() override;

private:
    const bool isPad_;
    std::shared_ptr<ui::ActivityIndicatorView> aiView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::View> bgView_;
};
