/*
 * Sizes an image view to its picture and turns touches off.
 */
#include "platform/ui/ImageView.h"

namespace ui {

ImageView::ImageView(std::shared_ptr<Image> image)
    : View(Rect(Point{}, Image::sizeOf(image))), image_(std::move(image)) {
    setUserInteractionEnabled(false);
}

}  // namespace ui
