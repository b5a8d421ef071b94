/*
 * Builds and places the panel shown after an accepted prepaid-card order. The default constructor
 * delegates to the frame constructor and then runs initData. initData reads the device class once
 * and creates the four children. layoutSubviews then computes their frames from the panel's size,
 * the half-size pictures and that stored device class, and has the notes view redraw.
 */
#include "libs/ZEpay/widgets/SuccessVIew.h"

#include "libs/ZEpay/PayDevice.h"
#include "libs/ZEpay/widgets/SucTextView.h"
#include "platform/ui/Image.h"

namespace {

// Pictures are drawn at half their pixel size.
ui::Size halfSizeOf(const std::shared_ptr<ui::Image>& image) {
    // For example, a 200 x 120 picture gives a 100 x 60 frame.
    const auto size = ui::Image::sizeOf(image);
    return {size.width / 2, size.height / 2};
}

struct Frames {
    ui::Rect tick;
    ui::Rect separator;
    ui::Rect topLine;
    ui::Rect notes;
};

// F is the panel's frame size; tick and separator take half their pictures' size.
Frames tabletFrames(ui::Size f, ui::Size tick, double lineWidth) {
    // The tick is centred across the panel, 10 points from the top; for example, a 500-wide panel
    // and a 100-wide tick give x = 200.
    const ui::Rect tickFrame((f.width - tick.width) / 2, 10, tick.width, tick.height);
    // The separator is centred, shifted 1.5 to the right, at y = 120; the title line starts 90
    // from each side, 10 below the tick.
    const ui::Rect separator((f.width - lineWidth) / 2 + 1.5, 120, lineWidth, 0.5);
    // The notes are inset 23 from each end of the separator's width and start 10 below it.
    return {tickFrame, separator, ui::Rect(90, tickFrame.maxY() + 10, f.width - 180, 17),
            ui::Rect((f.width - lineWidth) / 2 + 23, separator.maxY() + 10, lineWidth - 46,
                     f.height - 180)};
}

Frames phoneFrames(ui::Size f, ui::Size tick) {
    const ui::Rect tickFrame((f.width - tick.width) / 2, 10, tick.width, tick.height);
    // On phones the separator spans the panel; the title line is 10 in from each edge and 20 below
    // the tick, and the notes take the full width.
    const ui::Rect separator(0, 120, f.width, 0.5);
    return {tickFrame, separator, ui::Rect(10, tickFrame.maxY() + 20, f.width - 20, 17),
            ui::Rect(0, separator.maxY() + 10, f.width, f.height - 120)};
}

}  // namespace

// Only this constructor creates content; the frame-only one leaves every child null.
SuccessVIew::SuccessVIew() : SuccessVIew(ui::Rect()) {
    initData();
}

SuccessVIew::SuccessVIew(const ui::Rect& frame) {
    setFrame(frame);
}

void SuccessVIew::initData() {
    // Read once, so the panel keeps the layout of the device class it was made on.
    _ISIPAD = PayDevice::isPad();
    // Only tablets give the panel itself a background picture.
    if (_ISIPAD) setImage(ui::Image::named("ZE_PayImg.bundle/ipad/ipad10.png"));
    _rightImage =
        std::make_shared<ui::ImageView>(ui::Image::named("ZE_PayImg.bundle/state/paySuccess.png"));
    _line = std::make_shared<ui::ImageView>(ui::Image::named("ZE_PayImg.bundle/ipad/ipadz10.png"));
    _topLable = std::make_shared<ui::Label>();
    _topLable->setText("您的订单已提交 等待系统处理！");
    _topLable->setTextAlignment(ui::TextAlignment::Center);
    _topLable->setFont(ui::Font::named("Helvetica-Bold", 17));
    _topLable->setTextColor(ui::Color::rgb255(105, 176, 48));
    _topLable->setBackgroundColor(ui::Color::clear());
    _text = std::make_shared<SucTextView>();
    addSubview(_rightImage);
    addSubview(_line);
    addSubview(_topLable);
    addSubview(_text);
}

void SuccessVIew::layoutSubviews() {
    // Checking _text alone is enough, because initData creates all four children together.
    if (!_text) return;  // an empty panel has nothing to place
    const auto size = frame().size;
    const auto tick = halfSizeOf(_rightImage->image());
    // Tablets size the separator and notes by half the separator picture's width; phones use the
    // panel's width.
    const auto frames = _ISIPAD ? tabletFrames(size, tick, halfSizeOf(_line->image()).width)
                                : phoneFrames(size, tick);
    _rightImage->setFrame(frames.tick);
    _line->setFrame(frames.separator);
    _topLable->setFrame(frames.topLine);
    _text->setFrame(frames.notes);
    // On phones the notes choose their lines by the shape of their frame, so they are redrawn
    // after every new frame.
    _text->setNeedsDisplay();
}
