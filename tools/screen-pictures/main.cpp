// Writes a PNG picture of every screen of the gallery into a folder:
// screen_pictures RESOURCES-FOLDER OUTPUT-FOLDER
#include <cstdio>
#include <filesystem>

#include "platform/render/Painter.h"
#include "platform/ui/View.h"
#include "tools/screen-pictures/ScreenGallery.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_pictures RESOURCES-FOLDER OUTPUT-FOLDER\n");
        return 2;
    }
    const std::filesystem::path output = argv[2];
    std::filesystem::create_directories(output);
    ScreenGallery::prepare(argv[1]);
    int status = 0;
    for (const auto& entry : ScreenGallery::entries()) {
        const auto screen = entry.build();
        render::Painter painter(ScreenGallery::kScale);
        if (!painter.writePng(*screen, output / (entry.name + ".png"))) status = 1;
    }
    return status;
}
