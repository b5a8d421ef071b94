#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace media {

// The picker on screen, two pages as the phone's: the album's pictures in a grid; a tap on one
// opens it for editing, where the player drags the picture under a square (the part kept) and
// takes it with "选取" or goes back with "取消". "取消" on the grid cancels the picker.
class ImagePickerView : public ui::View {
public:
    using Chosen = std::function<void(const std::filesystem::path& picture, const ui::Rect& square)>;

    ImagePickerView(std::vector<std::filesystem::path> pictures, bool allowsEditing, std::function<void()> cancelled,
                    Chosen chosen);

    void layoutSubviews() override;

    // The grid's picture buttons, in the album's order; the editing page's parts.
    const std::vector<std::shared_ptr<ui::Button>>& pictureButtons() const { return pictureButtons_; }
    const std::shared_ptr<ui::ScrollView>& cropArea() const { return cropArea_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancel_; }
    const std::shared_ptr<ui::Button>& chooseButton() const { return choose_; }
    bool isEditing() const { return editing_.has_value(); }

    // Opens a picture of the grid (what a tap on it does).
    void edit(std::size_t index);

private:
    void cancelTapped();
    void chooseTapped();
    void layOutGrid(double top);
    void layOutCrop(double top);
    void showPage();

    std::vector<std::filesystem::path> pictures_;
    bool allowsEditing_;
    std::function<void()> cancelled_;
    Chosen chosen_;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Button> cancel_, choose_;
    std::shared_ptr<ui::ScrollView> grid_;
    std::vector<std::shared_ptr<ui::Button>> pictureButtons_;
    std::shared_ptr<ui::ScrollView> cropArea_;
    std::shared_ptr<ui::ImageView> cropPicture_;
    std::optional<std::size_t> editing_;
    double cropScale_ = 1;
};

}  // namespace media
