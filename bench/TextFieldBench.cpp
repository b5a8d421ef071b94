// A field holding as much text as a field holds, as the player edits it in the window: a key, a
// backspace, a caret move and a tap, each followed by nothing (the model's share) and a frame at
// two pixels a point (a blink's repaint, and the first frame after a key); and a paste of 4 MB,
// which the field cuts to its bound. Each must take far less than a frame (16 ms).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>

#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/Painter.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/View.h"

namespace {

constexpr double kScale = 2;
const ui::Size kScreen{480, 320};
const ui::Rect kFieldFrame{140, 100, 200, 30};

// Latin and Chinese by turns, so the shaper meets many runs: the worst a name field may hold.
std::string mixedText(std::size_t units) {
    std::string text;
    for (std::size_t i = 0; i < units; ++i) text += i % 8 < 4 ? std::string(1, static_cast<char>('a' + i % 26)) : "用";
    return text;
}

// A screen with one field that edits, its caret in the middle of a full text.
class EditedField {
public:
    explicit EditedField(std::size_t units = ui::TextField::kMaxTextLength) {
        ui::TextMeasurer::setShared(std::make_shared<render::PangoTextMeasurer>());
        screen_->setFrame(ui::Rect({}, kScreen));
        screen_->addSubview(field_);
        field_->setText(mixedText(units));
        field_->becomeFirstResponder();
        for (std::size_t i = 0; i < units / 2; ++i) field_->moveCaret(ui::CaretMove::Left);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kScreen.width * kScale),
                                              static_cast<int>(kScreen.height * kScale));
        cr_ = cairo_create(surface_);
        paint();
    }
    ~EditedField() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    EditedField(const EditedField&) = delete;
    EditedField& operator=(const EditedField&) = delete;

    ui::TextField& field() { return *field_; }
    void paint() {
        painter_.paint(cr_, *screen_);
        cairo_surface_flush(surface_);
    }

private:
    std::shared_ptr<ui::View> screen_ = std::make_shared<ui::View>();
    std::shared_ptr<ui::TextField> field_ = std::make_shared<ui::TextField>(kFieldFrame);
    render::Painter painter_{kScale};
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

enum class Frame { None, After };

void BM_FieldKey(benchmark::State& state) {
    EditedField edited(ui::TextField::kMaxTextLength - 1);
    for (auto _ : state) {
        edited.field().insertText("x");
        if (state.range(0) == static_cast<int>(Frame::After)) edited.paint();
        state.PauseTiming();
        edited.field().deleteBackward();
        edited.paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldKey)->ArgName("frame")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FieldBackspace(benchmark::State& state) {
    EditedField edited;
    for (auto _ : state) {
        edited.field().deleteBackward();
        if (state.range(0) == static_cast<int>(Frame::After)) edited.paint();
        state.PauseTiming();
        edited.field().insertText("x");
        edited.paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldBackspace)->ArgName("frame")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FieldCaretMove(benchmark::State& state) {
    EditedField edited;
    bool left = true;
    for (auto _ : state) {
        edited.field().moveCaret(left ? ui::CaretMove::Left : ui::CaretMove::Right);
        left = !left;
        if (state.range(0) == static_cast<int>(Frame::After)) edited.paint();
    }
}
BENCHMARK(BM_FieldCaretMove)->ArgName("frame")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FieldTap(benchmark::State& state) {
    EditedField edited;
    double x = 10;
    for (auto _ : state) {
        edited.field().tappedAt({x, 15});
        x = x > 180 ? 10 : x + 37;
        if (state.range(0) == static_cast<int>(Frame::After)) edited.paint();
    }
}
BENCHMARK(BM_FieldTap)->ArgName("frame")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Nothing changed but the caret's blink.
void BM_FieldFrame(benchmark::State& state) {
    EditedField edited;
    for (auto _ : state) edited.paint();
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

// As the window pastes: the clipboard's text on one line, then into the empty field, cut there.
void BM_FieldPaste4MB(benchmark::State& state) {
    EditedField edited(0);
    const std::string clipboard = mixedText(4 * 1024 * 1024 / 2);
    for (auto _ : state) {
        edited.field().insertText(ui::onOneLine(clipboard));
        edited.paint();
        state.PauseTiming();
        edited.field().setText("");
        edited.paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldPaste4MB)->Unit(benchmark::kMicrosecond);

}  // namespace
