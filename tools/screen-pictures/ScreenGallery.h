#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class View;
}

// Every native screen in the states the player meets, on the application's own pictures and
// fonts, on a phone held landscape and on a tablet: the painter's tests compare their pictures
// with references made by `screen_pictures` (tools/screen-pictures/make-references makes them
// again from any commit). The UI model's process-wide state is set up by `prepare`; the main
// run loop stands still, so turning spinners and carets are drawn alike every time.
class ScreenGallery {
public:
    struct Entry {
        std::string name;                                  // the picture's file name without ".png"
        std::function<std::shared_ptr<ui::View>()> build;  // the screen, laid out at its size
    };

    static void prepare(const std::filesystem::path& resources);
    static std::vector<Entry> entries();
    // The pixels a point of the pictures.
    static constexpr double kScale = 2;
};
