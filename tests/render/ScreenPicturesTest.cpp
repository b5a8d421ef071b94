// Every native screen, painted now, against the reference pictures in tests/render/screens/,
// made by tools/screen-pictures/make-references from the painter before the paint changes:
// drawing only what changed must not change a pixel of what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/Painter.h"
#include "platform/ui/View.h"
#include "tests/render/Pixels.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"
#include "tools/screen-pictures/ScreenGallery.h"

namespace {

namespace fs = std::filesystem;

class ScreenPicturesTest : public testing_support::UiTest,
                           public ::testing::WithParamInterface<ScreenGallery::Entry> {
protected:
    ScreenPicturesTest() { ScreenGallery::prepare(fs::path(DIZUVODOVA_SOURCE_DIR) / "resources"); }

    testing_support::TemporaryFolder folder;
    const fs::path references = fs::path(DIZUVODOVA_SOURCE_DIR) / "tests" / "render" / "screens";
    // Where a picture that differs is left to be looked at.
    const fs::path differing = fs::path(DIZUVODOVA_BINARY_DIR) / "screen-pictures";
};

TEST_P(ScreenPicturesTest, IsPaintedPixelForPixelAsItsReference) {
    const auto& entry = GetParam();
    const auto screen = entry.build();
    // Through a PNG file as the reference went, so both lose the same to it.
    const auto file = folder.path() / (entry.name + ".png");
    ASSERT_TRUE(render::Painter(ScreenGallery::kScale).writePng(*screen, file));
    const auto now = Pixels::fromPng(file);
    const auto reference = Pixels::fromPng(references / (entry.name + ".png"));
    ASSERT_GT(reference.width(), 0) << "no reference picture";
    const int unequal = now.countUnequalTo(reference);
    if (unequal != 0) {
        fs::create_directories(differing);
        fs::copy_file(file, differing / (entry.name + ".png"),
                      fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(unequal, 0) << "now in " << (differing / (entry.name + ".png")).string();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenPicturesTest,
                         ::testing::ValuesIn(ScreenGallery::entries()),
                         [](const ::testing::TestParamInfo<ScreenGallery::Entry>& info) {
                             auto name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
