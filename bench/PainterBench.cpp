// The painter drawing whole screens as the desktop window draws a frame: the sign-in screen
// and the payment centre, on the application's own pictures, at two pixels a point; the first
// paint (pictures decoded) against the frames after it, and the building of the sign-in screen.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <memory>

#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomView.h"
#include "libs/ZEuser/screens/ZEuser_LoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureCache.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/ui/Device.h"
#include "platform/ui/TextMeasurer.h"
#include "settings/AppSettings.h"

namespace {

constexpr double kScale = 2;

void useApplicationBundle() {
    ns::Bundle::main().setRoot(std::filesystem::path(DIZUVODOVA_RESOURCES_DIR));
    ui::TextMeasurer::setShared(std::make_shared<render::PangoTextMeasurer>());
    ui::Device::current().setModel("iPhone");
}

enum class Pictures { Decoded, DecodedAgain };

// Paints the screen, laid out at `size`, into one picture again and again; with
// Pictures::DecodedAgain each paint is a first paint, by a new painter on an empty picture cache.
void paintScreen(benchmark::State& state, ui::View& screen, ui::Size size, Pictures pictures) {
    screen.setFrame(ui::Rect({}, size));
    screen.layoutIfNeeded();
    auto painter = std::make_unique<render::Painter>(kScale);
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(size.width * kScale),
        static_cast<int>(size.height * kScale));
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        if (pictures == Pictures::DecodedAgain) {
            state.PauseTiming();
            render::PictureCache::shared().clear();
            painter = std::make_unique<render::Painter>(kScale);
            state.ResumeTiming();
        }
        painter->paint(cr, screen);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_PaintSignInScreen(benchmark::State& state) {
    useApplicationBundle();
    const auto screen = std::make_shared<ZEuser_LoadingView>();
    paintScreen(state, *screen, {480, 320}, Pictures::Decoded);
}
BENCHMARK(BM_PaintSignInScreen)->Unit(benchmark::kMicrosecond);

void BM_FirstPaintSignInScreen(benchmark::State& state) {
    useApplicationBundle();
    const auto screen = std::make_shared<ZEuser_LoadingView>();
    paintScreen(state, *screen, {480, 320}, Pictures::DecodedAgain);
}
BENCHMARK(BM_FirstPaintSignInScreen)->Unit(benchmark::kMicrosecond);

void BM_PaintPaymentCentre(benchmark::State& state) {
    useApplicationBundle();
    const auto page = BottomView::create(buildSettings(), ServiceRequest::create());
    paintScreen(state, *page, {480, 320}, Pictures::Decoded);
}
BENCHMARK(BM_PaintPaymentCentre)->Unit(benchmark::kMicrosecond);

void BM_FirstPaintPaymentCentre(benchmark::State& state) {
    useApplicationBundle();
    const auto page = BottomView::create(buildSettings(), ServiceRequest::create());
    paintScreen(state, *page, {480, 320}, Pictures::DecodedAgain);
}
BENCHMARK(BM_FirstPaintPaymentCentre)->Unit(benchmark::kMicrosecond);

// What launch pays for the panel before the page: the sign-in screen built and laid out.
void BM_BuildSignInScreen(benchmark::State& state) {
    useApplicationBundle();
    for (auto _ : state) {
        const auto screen = std::make_shared<ZEuser_LoadingView>();
        screen->setFrame(ui::Rect({}, {480, 320}));
        screen->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.get());
    }
}
BENCHMARK(BM_BuildSignInScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
