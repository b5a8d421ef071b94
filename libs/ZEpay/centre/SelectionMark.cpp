/*
 * Marks a chosen button with a picture subview tagged kTag. place checks isPlaced first, so a
 * button never gets two marks, and remove takes out every direct subview with the tag.
 */
#include "libs/ZEpay/centre/SelectionMark.h"

#include "platform/ui/ImageView.h"

void SelectionMark::place(ui::View& button, const std::string& picture) {
    if (isPlaced(button)) return;
    auto mark = std::make_shared<ui::ImageView>(ui::Image::named(picture));
    mark->setTag(kTag);
    mark->setFrame(button.bounds());
    button.addSubview(mark);
}

void SelectionMark::remove(ui::View& button) {
    const auto subviews = button.subviews();  // a copy: removing changes the list
    for (const auto& subview : subviews) {
        if (subview->tag() == kTag) subview->removeFromSuperview();
    }
}

bool SelectionMark::isPlaced(const ui::View& button) {
    for (const auto& subview : button.subviews()) {
        if (subview->tag() == kTag) return true;
    }
    return false;
}
