/*
 * Shows the album's pictures as a grid of buttons under a bar with a title, a cancel button and a
 * choose button. Tapping a picture either chooses the whole of it at once or, when editing is
 * allowed, switches to a crop page where the picture is moved and zoomed under a square. The two
 * pages share the bar, and showPage switches between them according to editing_. Layout runs for
 * both pages, and the choose button turns the crop area's offset and scale into a square in
 * picture coordinates.
 */
#include "platform/media/ImagePickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/media/SquareCrop.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace media {

namespace {

// The bar's height and its buttons' width, the gap around grid cells, the smallest width a cell
// may have, and the margin around the crop square.
constexpr double kBarHeight = 44;
constexpr double kBarButtonWidth = 72;
constexpr double kCellGap = 4;
constexpr double kSmallestCell = 96;
constexpr double kCropMargin = 8;

// Only the normal state's title and colour are set.
std::shared_ptr<ui::Button> barButton(const std::string& title) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    return button;
}

}  // namespace

ImagePickerView::ImagePickerView(std::vector<std::filesystem::path> pictures, bool allowsEditing,
                                 std::function<void()> cancelled, Chosen chosen)
    : pictures_(std::move(pictures)),
      allowsEditing_(allowsEditing),
      cancelled_(std::move(cancelled)),
      chosen_(std::move(chosen)),
      title_(std::make_shared<ui::Label>()),
      cancel_(barButton("取消")),
      choose_(barButton("选取")),
      grid_(std::make_shared<ui::ScrollView>()),
      cropArea_(std::make_shared<ui::ScrollView>()),
      cropPicture_(std::make_shared<ui::ImageView>()) {
    setBackgroundColor(ui::Color::white(0.1));
    title_->setFont(ui::Font::boldSystemFont(17));
    title_->setTextColor(ui::Color::white(1));
    title_->setTextAlignment(ui::TextAlignment::Center);
    // Each button captures its own index, and edit checks that index again.
    for (std::size_t index = 0; index < pictures_.size(); ++index) {
        auto button = std::make_shared<ui::Button>();
        button->setBackgroundImage(ui::Image::fromPngFile(pictures_[index]), ui::ControlState::Normal);
        button->addTarget(this, [this, index](ui::Control&) { edit(index); }, ui::ControlEvent::TouchUpInside);
        grid_->addSubview(button);
        pictureButtons_.push_back(std::move(button));
    }
    cropArea_->setClipsToBounds(false);  // the rest of the picture shows, dimmed, around the square
    cropArea_->setBounces(false);
    cropArea_->addSubview(cropPicture_);
    cancel_->addTarget(this, [this](ui::Control&) { cancelTapped(); }, ui::ControlEvent::TouchUpInside);
    choose_->addTarget(this, [this](ui::Control&) { chooseTapped(); }, ui::ControlEvent::TouchUpInside);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{grid_, cropArea_, title_, cancel_, choose_}) {
        addSubview(view);
    }
    // Opens on the grid page: showPage hides the crop area and the choose button while editing_ is
    // empty.
    showPage();
}

void ImagePickerView::edit(std::size_t index) {
    // An index past the list is ignored.
    if (index >= pictures_.size()) return;
    if (!allowsEditing_) {
        // Without editing the whole picture is taken at once.
        chosen_(pictures_[index], ui::Rect({0, 0}, ui::Image::sizeOf(ui::Image::fromPngFile(pictures_[index]))));
        return;
    }
    editing_ = index;
    cropPicture_->setImage(ui::Image::fromPngFile(pictures_[index]));
    // setNeedsLayout follows so layOutCrop can size the square and the scale for the new picture.
    showPage();
    setNeedsLayout();
}

void ImagePickerView::cancelTapped() {
    // On the grid page, cancel leaves the picker. On the crop page it only goes back to the grid,
    // and the controller hears nothing.
    if (!editing_) return cancelled_();
    editing_.reset();
    showPage();
}

void ImagePickerView::chooseTapped() {
    // Choosing does nothing on the grid page, where the button is hidden anyway.
    if (!editing_) return;
    const auto picture = ui::Image::sizeOf(cropPicture_->image());
    // The crop area's offset and cropScale_ locate the square in the picture's own pixels.
    chosen_(pictures_[*editing_], SquareCrop::inPicture(picture, cropArea_->contentOffset(), cropScale_));
}

void ImagePickerView::showPage() {
    title_->setText(editing_ ? "移动和缩放" : "照片");
    grid_->setHidden(editing_.has_value());
    cropArea_->setHidden(!editing_.has_value());
    choose_->setHidden(!editing_.has_value());
}

void ImagePickerView::layoutSubviews() {
    const double width = bounds().size.width;
    // The title fills the space between the two bar buttons: a 320-wide view gives it x 72 and
    // width 176.
    title_->setFrame(ui::Rect(kBarButtonWidth, 0, width - 2 * kBarButtonWidth, kBarHeight));
    cancel_->setFrame(ui::Rect(0, 0, kBarButtonWidth, kBarHeight));
    choose_->setFrame(ui::Rect(width - kBarButtonWidth, 0, kBarButtonWidth, kBarHeight));
    layOutGrid(kBarHeight);
    layOutCrop(kBarHeight);
}

void ImagePickerView::layOutGrid(double top) {
    const ui::Size area{bounds().size.width, bounds().size.height - top};
    grid_->setFrame(ui::Rect({0, top}, area));
    // Counts how many columns of at least kSmallestCell fit with a gap before each and after the
    // last, never fewer than one. A width of 320 gives 316 / 100 = 3.16, so 3 columns.
    const int columns = std::max(1, static_cast<int>((area.width - kCellGap) / (kSmallestCell + kCellGap)));
    // The cells then stretch to fill the row: (320 - 4) / 3 - 4 = 101.33 wide.
    const double cell = (area.width - kCellGap) / columns - kCellGap;
    for (std::size_t index = 0; index < pictureButtons_.size(); ++index) {
        const auto column = static_cast<double>(index % columns), row = static_cast<double>(index / columns);
        pictureButtons_[index]->setFrame(
            ui::Rect(kCellGap + column * (cell + kCellGap), kCellGap + row * (cell + kCellGap), cell, cell));
    }
    // Rounds up to whole rows, so 7 pictures in 3 columns take 3 rows and a content height of 4 +
    // 3 × 105.33 = 320.
    const auto rows = (pictureButtons_.size() + columns - 1) / columns;
    grid_->setContentSize({area.width, kCellGap + static_cast<double>(rows) * (cell + kCellGap)});
}

void ImagePickerView::layOutCrop(double top) {
    // The square is the largest that fits below the bar, less a margin on each side. In a 320 ×
    // 568 view, min(320, 524) - 16 = 304.
    const double side = std::min(bounds().size.width, bounds().size.height - top) - 2 * kCropMargin;
    const ui::Size picture = ui::Image::sizeOf(cropPicture_->image());
    const double shorter = std::min(picture.width, picture.height);
    // Without room, or without a picture with a size, the crop area keeps its last layout.
    if (side <= 0 || shorter <= 0) return;
    cropArea_->setFrame(ui::Rect((bounds().size.width - side) / 2, top + kCropMargin, side, side));
    // The picture's shorter side, floored, exactly fills the square, so the square never reaches
    // past the picture. For 800 × 600 and a side of 304 the scale is 0.5067 and the picture is
    // shown 405.33 × 304.
    cropScale_ = side / std::floor(shorter);
    const ui::Size shown{picture.width * cropScale_, picture.height * cropScale_};
    cropPicture_->setFrame(ui::Rect({0, 0}, shown));
    cropArea_->setContentSize(shown);
    // The picture opens centred under the square.
    cropArea_->setContentOffset({(shown.width - side) / 2, (shown.height - side) / 2});
    // The white border marks the square over the dimmed rest of the picture.
    cropArea_->setBorderColor(ui::Color::white(1));
    cropArea_->setBorderWidth(1);
}

}  // namespace media
