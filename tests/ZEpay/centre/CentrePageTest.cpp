/*
 * Gives the centre page tests their shared setup. The constructor writes the fixture pictures,
 * makePage builds a page for a device at a given size and lays it out once, and addMethodButtons
 * fills the method grid directly, without an order answer.
 */
#include "tests/ZEpay/centre/CentrePageTest.h"

#include "libs/ZEpay/centre/PaymentMethodGrid.h"

#include "tests/support/PngFile.h"

namespace testing_support {

// Each picture gets its own width and height, so layout tests can tell from a frame which picture
// it was sized by.
CentrePageTest::CentrePageTest() {
    const struct {
        const char* name;
        int width;
        int height;
    } pictures[] = {
        {"ipad/ipad_paymentTypeBg.png", 31, 7},
        {"iphone/iphone_paymentTypeBg.png", 29, 7},
        {"ipad/payModeTitle.png", 27, 5},
        {"ipad/ipad_infoBackground.png", 25, 9},
        {"ipad/ipad_infoBackground2.png", 23, 9},
        {"iphone/iphone_infoBackground.png", 21, 9},
        {"iphone/iphone_infoBackground2.png", 19, 9},
        {"submit.png", 17, 9},
        {"showMore.png", 15, 3},
    };
    for (const auto& fixture : pictures) {
        writePng(picture(fixture.name), fixture.width, fixture.height);
    }
}

std::shared_ptr<BottomView> CentrePageTest::makePage(const std::string& model, ui::Size size) {
    useDevice(model);
    auto page = BottomView::create(settings, client);
    // The frame is set before layoutIfNeeded, so the single layout pass works at the requested
    // size.
    page->setFrame(ui::Rect({}, size));
    page->layoutIfNeeded();
    return page;
}

void CentrePageTest::addMethodButtons(BottomView& page, int count) {
    for (int index = 0; index < count; ++index) {
        auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 86, 59));
        // Each button's tag equals its index in paymentViewArray.
        button->setTag(index);
        page.methodGrid().paymentViewArray().push_back(button);
    }
}

}  // namespace testing_support
