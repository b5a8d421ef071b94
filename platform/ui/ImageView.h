#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

// A picture stretched over the view's bounds (stretchable pictures keep their caps). Takes no
// touches unless told to. Created with a picture, it takes the picture's size.
class ImageView : public View {
public:
    explicit ImageView(std::shared_ptr<Image> image = nullptr);

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { setDrawn(image_, std::move(image)); }

private:
    std::shared_ptr<Image> image_;
};

}  // namespace ui
