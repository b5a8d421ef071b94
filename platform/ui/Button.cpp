#include "platform/ui/Button.h"

namespace ui {

Button::Button(const Rect& frame)
    : Control(frame),
      imageView_(std::make_shared<ImageView>()),
      titleLabel_(std::make_shared<Label>()) {
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    showCurrentLooks();
}

template <typename T>
T Button::lookFor(const std::map<ControlState, T>& looks, ControlState state) {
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
    titleLabel_->setFrame(Rect(Point{}, bounds().size));
    placeImage();
}

void Button::placeImage() {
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
    placeImage();  // the picture keeps its own size
}

}  // namespace ui
