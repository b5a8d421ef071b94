#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace media {

// The square the player keeps of a picture in the picker's editing: as wide as the picture's
// shorter side, placed where the player moved the picture under the square.
class SquareCrop {
public:
    // The square in the picture's pixels for a view offset of the picture shown `scale` times
    // its size; held inside the picture.
    static ui::Rect inPicture(ui::Size picture, ui::Point offset, double scale);
    // That part of a PNG file as PNG bytes; nothing when the file cannot be read.
    static std::optional<std::string> png(const std::filesystem::path& file, const ui::Rect& square);
};

}  // namespace media
