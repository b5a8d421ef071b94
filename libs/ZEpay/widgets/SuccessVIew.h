#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class SucTextView;

// The panel shown once the pay server has accepted a prepaid-card order: a tick, the line
// "您的订单已提交 等待系统处理！", a separator and the notes on card payments. It has no
// actions. The status panel creates it, shows it and places it. Main thread only.
class SuccessVIew : public ui::ImageView {
public:
    // The panel with its content, zero frame (how the status panel creates it).
    SuccessVIew();
    // An empty panel: no content at all.
    explicit SuccessVIew(const ui::Rect& frame);

    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& line() const { return _line; }
    const std::shared_ptr<ui::ImageView>& rightImage() const { return _rightImage; }
    const std::shared_ptr<ui::Label>& topLable() const { return _topLable; }
    const std::shared_ptr<SucTextView>& text() const { return _text; }

private:
    void initData();

    std::shared_ptr<ui::ImageView> _line;
    std::shared_ptr<ui::ImageView> _rightImage;
    std::shared_ptr<ui::Label> _topLable;
    std::shared_ptr<SucTextView> _text;
    bool _ISIPAD = false;
};
