/*
 * Draws a fixed block of notice text for card payments straight into the view's drawing context.
 * Each draw picks one of three line tables from the device class and the frame's proportions, then
 * draws every line of that table at its stored y offset and font size. Lines flagged as reminders
 * are drawn red and the rest grey. Nothing is cached, so a new frame takes effect at the next
 * draw.
 */
#include "libs/ZEpay/widgets/SucTextView.h"

#include "libs/ZEpay/PayDevice.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Font.h"

namespace {

using Line = SucTextView::Line;

// Each entry holds a y offset from the top, a font size, the reminder flag and the text. Entries
// are drawn in table order, and the line breaks are fixed in the text itself.
constexpr Line kTabletLines[] = {
    {0, 15, false, "特别说明："},
    {25, 15, false, "1   卡类支付属于延时类支付，故由于网络延迟及处"},
    {47, 15, false, "理情况，可能会有10至40分钟的延迟；"},
    {69, 15, false, "2   账号或密码输入错误、或是卡内金额不足以支付"},
    {91, 15, false, "本次交易，都会导致支付失败。"},
    {123, 12, true, "在未获取到购买物品之前，请务必保留好您的充值卡。有任何疑"},
    {140, 12, true, "问，请联系游戏开发商解决，谢谢！"},
};

constexpr Line kNarrowPhoneLines[] = {
    {0, 15, false, "特别说明："},
    {25, 15, false, "1   卡类支付属于延时类支付，故由于网络"},
    {47, 15, false, "延迟及处理情况，可能会有10至40分钟的"},
    {69, 15, false, "延迟；"},
    {91, 15, false, "2   账号或密码输入错误、或是卡内金额不"},
    {113, 15, false, "足以支付本次交易，都会导致支付失败。"},
    {145, 12, true, "在未获取到购买物品之前，请务必保留好您的充值卡,"},
    {162, 12, true, "有任何疑问，请联系游戏开发商解决，谢谢！"},
};

// The wide phone table uses 12-point text throughout and tighter spacing, so more of each sentence
// fits on one line.
constexpr Line kWidePhoneLines[] = {
    {0, 12, false, "特别说明："},
    {22, 12, false, "1  卡类支付属于延时类支付，故由于网络延迟及处理情况，可能会有10至40分钟的"},
    {41, 12, false, "延迟；"},
    {60, 12, false, "2  账号或密码输入错误、或是卡内金额不足以支付本次交易，都会导致支付失败。"},
    {86, 12, true, "在未获取到购买物品之前，请务必保留好您的充值卡,有任何疑问，请联系游戏开发"},
    {106, 12, true, "商解决，谢谢！"},
};

}  // namespace

// The colour is built once, on first use, and the same object is returned after that.
const ui::Color& SucTextView::grey() {
    static const auto color = ui::Color::rgb255(99, 99, 99);
    return color;
}

const ui::Color& SucTextView::red() {
    static const auto color = ui::Color::rgb255(231, 76, 60);
    return color;
}

SucTextView::Layout SucTextView::layoutFor(bool isPad, ui::Size frameSize) {
    if (isPad) return Layout::Tablet;
    // A phone frame narrower than it is tall uses the narrow table. A square frame, for example
    // 320x320, uses the wide table.
    return frameSize.width < frameSize.height ? Layout::NarrowPhone : Layout::WidePhone;
}

std::span<const SucTextView::Line> SucTextView::linesFor(Layout layout) {
    switch (layout) {
        case Layout::Tablet:
            return kTabletLines;
        case Layout::NarrowPhone:
            return kNarrowPhoneLines;
        case Layout::WidePhone:
            break;
    }
    // WidePhone leaves the switch and is returned here, so every path returns a table.
    return kWidePhoneLines;
}

SucTextView::SucTextView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
}

void SucTextView::drawRect(ui::DrawingContext& context, const ui::Rect& /*rect*/) {
    const auto size = frame().size;
    // The device class is asked anew on each draw. Each line gets a rectangle as high as its font
    // size and as wide as the frame, with left alignment, so a 15-point line at y 25 occupies (0,
    // 25, width, 15).
    for (const auto& line : linesFor(layoutFor(PayDevice::isPad(), size))) {
        context.drawText(line.text, ui::Rect(0, line.y, size.width, line.fontSize),
                         ui::Font::systemFont(line.fontSize), line.reminder ? red() : grey(),
                         ui::TextAlignment::Left);
    }
}
