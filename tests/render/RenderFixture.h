#pragma once

#include <memory>

#include "platform/render/Painter.h"
#include "platform/ui/View.h"
#include "tests/render/Pixels.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

inline const Rgb kWhite{255, 255, 255};
inline const Rgb kRed{255, 0, 0};
inline const Rgb kGreen{0, 255, 0};
inline const Rgb kBlue{0, 0, 255};

// A white screen, a painter at one pixel per point, Pango measuring texts and a folder for
// pictures.
class RenderFixture : public testing_support::UiTest {
protected:
    RenderFixture();

    Pixels paint() { return Pixels::painted(painter, *screen); }

    static ui::Color colorOf(const Rgb& rgb, double alpha = 1) {
        return ui::Color::rgb255(rgb.red, rgb.green, rgb.blue, alpha);
    }

    testing_support::TemporaryFolder folder;
    std::shared_ptr<ui::View> screen;
    render::Painter painter;
};
