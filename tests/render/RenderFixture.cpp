/*
 * Makes a 100 x 100 white screen and sets a Pango measurer as the shared text measurer.
 */
#include "tests/render/RenderFixture.h"

#include "platform/render/PangoTextMeasurer.h"
#include "platform/ui/TextMeasurer.h"

RenderFixture::RenderFixture() : screen(std::make_shared<ui::View>(ui::Rect(0, 0, 100, 100))) {
    ui::TextMeasurer::setShared(std::make_shared<render::PangoTextMeasurer>());
    screen->setBackgroundColor(ui::Color::white(1));
}
