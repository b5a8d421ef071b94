/*
 * Keeps a button's looks per state and shows the current state's title, colour and picture through
 * its label and image view, which layout then centres. The title, colour and picture setters store
 * the look and refresh the subviews at once; the background setter only asks for a redraw. A state
 * without its own look falls back to the Normal one.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/TextMeasurer.h"

namespace ui {

Button::Button(const Rect& frame)
    : Control(frame),
      imageView_(std::make_shared<ImageView>()),
      titleLabel_(std::make_shared<Label>()) {
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // The picture is added first, so the title label lies above it.
    addSubview(imageView_);
    addSubview(titleLabel_);
    // With nothing set, the label shows an empty title in white and the image view shows no
    // picture.
    showCurrentLooks();
}

template <typename T>
T Button::lookFor(const std::map<ControlState, T>& looks, ControlState state) {
    // A state's own look counts only when it holds something, so an empty title or a null picture
    // stored for Disabled still shows the Normal one.
    if (auto found = looks.find(state); found != looks.end() && found->second) return found->second;
    if (auto normal = looks.find(ControlState::Normal); normal != looks.end())
        return normal->second;
    return T{};
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    titles_[state] = std::move(title);
    showCurrentLooks();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
    return lookFor(titles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    titleColors_[state] = std::move(color);
    showCurrentLooks();
}

std::optional<Color> Button::titleColorForState(ControlState state) const {
    return lookFor(titleColors_, state);
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    images_[state] = std::move(image);
    showCurrentLooks();
}

std::shared_ptr<Image> Button::imageForState(ControlState state) const {
    return lookFor(images_, state);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    backgroundImages_[state] = std::move(image);
    noteDrawingChange();
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlState state) const {
    return lookFor(backgroundImages_, state);
}

Color Button::currentTitleColor() const {
    return titleColorForState(state()).value_or(Color::white(1));
}

void Button::layoutSubviews() {
    placeTitle();
    placeImage();
}

void Button::placeTitle() {
    // The label takes its text's size, at most the button's, so an alignment set on the label
    // shows only in a text the button cuts.
    const Size room = bounds().size;
    TextLimits limits;
    limits.lines = titleLabel_->numberOfLines();
    limits.lineBreak = titleLabel_->lineBreakMode();
    const auto measure = [&] {
        return TextMeasurer::shared().measure(titleLabel_->text(), titleLabel_->font(), limits);
    };
    Size text = measure();
    // For example, a 200-wide title in a 150-wide button is measured again at width 150 and comes
    // out 150 wide.
    if (text.width > room.width) {
        limits.width = room.width;  // a text too wide takes the whole width, wrapped or cut
        text = {room.width, measure().height};
    }
    const Size title{text.width, std::min(text.height, room.height)};
    // For example, a 60 x 20 title in a 100 x 44 button lands at (20, 12).
    titleLabel_->setFrame(Rect((room.width - title.width) / 2, (room.height - title.height) / 2,
                               title.width, title.height));
}

void Button::placeImage() {
    // Centred at its own size, so a picture larger than the button gets a negative origin and
    // overflows both sides equally.
    const Size picture = Image::sizeOf(imageView_->image());
    imageView_->setFrame(Rect((bounds().width() - picture.width) / 2,
                              (bounds().height() - picture.height) / 2, picture.width,
                              picture.height));
}

void Button::stateChanged() {
    showCurrentLooks();
}

void Button::showCurrentLooks() {
    titleLabel_->setText(currentTitle().value_or(""));
    titleLabel_->setTextColor(currentTitleColor());
    imageView_->setImage(currentImage());
    setNeedsLayout();  // the title and the picture take their sizes at the next pass
}

}  // namespace ui
