#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace testing_support {

// While it lives, the application bundle is a fresh folder holding only the pictures a test
// writes into it, so that every picture size a layout reads is known to the test.
class PictureBundle {
public:
    PictureBundle();
    ~PictureBundle();
    PictureBundle(const PictureBundle&) = delete;
    PictureBundle& operator=(const PictureBundle&) = delete;

    // A PNG of that size at the path inside the bundle ("ZE_PayImg.bundle/closeBtn.png").
    void write(const std::string& bundlePath, int width, int height) const;
    std::filesystem::path path(const std::string& bundlePath) const { return folder_.path() / bundlePath; }

private:
    TemporaryFolder folder_;
    std::filesystem::path previousRoot_;
};

}  // namespace testing_support
