#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/render/Pixels.h"

// A PNG picture made of vertical stripes of solid colour, left to right, each `widths[i]`
// pixels wide: pictures whose every pixel a test knows.
std::shared_ptr<ui::Image> writeStripedPicture(const std::filesystem::path& file,
                                               const std::vector<Rgb>& colours,
                                               const std::vector<int>& widths, int height);
