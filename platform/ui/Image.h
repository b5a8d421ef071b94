#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace ui {

// A picture: its PNG file and its size in points, which is the file's size in pixels (scale
// 1). Immutable; views share it. The painter reads the pixels from the file itself.
class Image {
    struct Key {};

public:
    // A picture of the application bundle by its path inside the bundle, such as
    // "ZE_userImg.bundle/x.png". Empty when the file is missing or is not a readable PNG.
    static std::shared_ptr<Image> named(const std::string& bundlePath);
    static std::shared_ptr<Image> fromPngFile(const std::filesystem::path& file);

    // Whether the bytes begin with the PNG signature (pictures handed over in memory).
    static bool looksLikePng(std::string_view bytes);

    // The size of a picture that may be missing: 0 x 0 for none.
    static Size sizeOf(const std::shared_ptr<Image>& image);

    Image(Key, std::filesystem::path file, Size size, double leftCapWidth, double topCapHeight);

    const std::filesystem::path& file() const { return file_; }
    Size size() const { return size_; }

    // A copy whose middle stretches while the caps keep their size: the left cap is this wide
    // (the right cap mirrors it), the top cap this high. Zero caps stretch the whole picture.
    std::shared_ptr<Image> stretchable(double leftCapWidth, double topCapHeight) const;
    bool isStretchable() const { return leftCapWidth_ > 0 || topCapHeight_ > 0; }
    double leftCapWidth() const { return leftCapWidth_; }
    double topCapHeight() const { return topCapHeight_; }

private:
    std::filesystem::path file_;
    Size size_;
    double leftCapWidth_;
    double topCapHeight_;
};

}  // namespace ui
