#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {

// A button of the custom type: a background picture stretched over its bounds, a picture
// centred at its own size and a title centred at its text's size (at most the bounds), each
// chosen per state. The title and picture are shown by the button's own first two subviews
// (picture, then title label), so views a screen adds lie above them; a new look places them
// at the next layout pass. A tap sends touch-up-inside.
class Button : public Control {
public:
    explicit Button(const Rect& frame = {});

    void setTitle(std::optional<std::string> title, ControlState state);
    std::optional<std::string> titleForState(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state);
    std::optional<Color> titleColorForState(ControlState state) const;
    void setImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> imageForState(ControlState state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> backgroundImageForState(ControlState state) const;

    // The looks for the current state.
    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const {
        return backgroundImageForState(state());
    }

    // The title's label: screens set its font here before the button is laid out; its text
    // and colour follow the state.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    void layoutSubviews() override;

protected:
    void stateChanged() override;

private:
    template <typename T>
    static T lookFor(const std::map<ControlState, T>& looks, ControlState state);
    void showCurrentLooks();
    void placeTitle();
    void placeImage();

    std::map<ControlState, std::optional<std::string>> titles_;
    std::map<ControlState, std::optional<Color>> titleColors_;
    std::map<ControlState, std::shared_ptr<Image>> images_;
    std::map<ControlState, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
};

}  // namespace ui
