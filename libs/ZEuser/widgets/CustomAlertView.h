#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/ZEuser/widgets/AccountLook.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The small dark box every account screen keeps above its subviews: a spinner over a short text
// while a request runs (busy mode), or the text alone for a two-second message. It only fades
// in and out (its alpha; it is never removed nor hidden), centres itself at half its picture's
// size in its superview at every layout pass, and takes no touches, so the screen under it
// stays usable.
//
// A fade-out or a message timer that ends after a newer `show` leaves the box shown: each
// `show` starts a new generation, and what was started for an older one does not hide it.
// Owns its spinner and label. Main thread only.
class CustomAlertView : public ui::ImageView {
public:
    static constexpr std::int32_t kBusyMode = 1;
    static constexpr std::int32_t kMessageMode = 0;

    CustomAlertView();

    // 1 spinner and text; any other value text only. Lays the box out at once.
    void changeMode(std::int32_t mode);
    void setTitleStr(std::string title);
    // Fades in over 0.3 s; in busy mode the spinner starts and shows, otherwise it turns
    // transparent without being started or stopped.
    void show();
    // Stops the spinner at once and fades to 0.02 over 0.3 s, then to 0.
    void hide();
    // Hides after the delay unless a newer `show` came first: the two-second message.
    void hideAfter(double seconds);

    std::int32_t mode() const { return mode_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& aiView() const { return aiView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;

private:
    // The end of a fade-out started in generation `context`; the finished flag does not matter.
    void animationFinished(bool finished, std::uint64_t context);
    void done();

    AccountLook::DeviceClass device_;
    std::shared_ptr<ui::ActivityIndicatorView> aiView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::int32_t mode_ = kBusyMode;
    std::uint64_t showGeneration_ = 0;
};
