/*
 * Builds and drives the payment centre's page. The constructor fills the scroll view with the
 * summary, method-grid and card-form subviews and adds the status panel and busy overlay. wire
 * then hooks delegates, role callbacks and notification observers, which need the page's shared
 * pointer. An order enters through setShopInfo, which resets every role and asks the dialogue for
 * the methods; showMethods then fills summary and grid and forces a layout. Layout derives every
 * frame from the width and device class, and the content height it records in broadHeight_ is what
 * the keyboard handlers grow and restore.
 */
#include "libs/ZEpay/centre/BottomView.h"

#include <algorithm>

#include "libs/ZEpay/PayDevice.h"
#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "libs/ZEpay/centre/OrderSummary.h"
#include "libs/ZEpay/centre/PageKeyboard.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Keyboard.h"

namespace {

// Space kept under the card form when the content height is fitted to it.
constexpr double kContentBottomMargin = 15;

// A key that yields no string gives empty text, so the summary always receives three strings.
std::string textFor(const nlohmann::json& object, const char* key) {
    return ns::Value::stringForKey(object, key).value_or("");
}

}  // namespace

// Creation takes two steps because wire relies on shared_from_this, which cannot be used inside
// the constructor; the page must therefore be made only through create.
std::shared_ptr<BottomView> BottomView::create(const AppSettings& settings,
                                               std::shared_ptr<ServiceRequest> service) {
    auto page = std::make_shared<BottomView>(Key{}, settings, std::move(service));
    page->wire();
    return page;
}

// The dialogue receives the page itself along with the service; the page owns the dialogue and
// outlives it.
BottomView::BottomView(Key, const AppSettings& settings, std::shared_ptr<ServiceRequest> service)
    : isPAD_(PayDevice::isPad()),
      background_(std::make_shared<ui::ScrollView>()),
      summary_(std::make_unique<OrderSummary>()),
      methodGrid_(std::make_unique<PaymentMethodGrid>(isPAD_)),
      cardForm_(PrepaidCardForm::create()),
      stateView_(StateView::create(settings)),
      waitProgress_(std::make_shared<ProgressView>()),
      dialogue_(PayDialogue::create(*this, settings, std::move(service))) {
    // Clipping keeps scrolled content and overlays inside the page's bounds.
    setClipsToBounds(true);
    // The page is delegate of both this scroll view and the method pager, so the scroll callbacks
    // tell them apart by this tag.
    background_->setTag(kBackgroundTag);
    background_->setBackgroundColor(ui::Color::clear());
    addSubview(background_);
    background_->addSubview(summary_->topBackgroundImgView());
    background_->addSubview(methodGrid_->payModeBackground());
    background_->addSubview(methodGrid_->payModeTitleBg());
    background_->addSubview(cardForm_->cardInfoView());
    background_->addSubview(cardForm_->selectMoneyTitle());
    background_->addSubview(cardForm_->selectMoneyBackground());
    // The status panel starts hidden; showStateView swaps it with the scrolling page.
    stateView_->setHidden(true);
    addSubview(stateView_);
    // The busy overlay is added last, so it draws above the status panel, and it stays hidden
    // until showWaitProgress.
    waitProgress_->setTitleStr("订单提交中...");
    waitProgress_->setTitleFount(12);
    addSubview(waitProgress_);
    waitProgress_->setHidden(true);
}

BottomView::~BottomView() = default;

void BottomView::wire() {
    const auto self = std::static_pointer_cast<BottomView>(shared_from_this());
    background_->setDelegate(self);
    methodGrid_->scrollView()->setDelegate(self);
    // The tap closure holds the card form only weakly, so a tap after the form is gone does
    // nothing. The recogniser is attached only while the keyboard is up.
    tapGesture_ = std::make_shared<ui::TapGestureRecognizer>(
        [form = std::weak_ptr(cardForm_)](ui::TapGestureRecognizer&) {
            if (auto strong = form.lock()) strong->removeTextFieldResponder();
        });
    wireRoles();
    observe();
}

// The roles are the page's own, so the page outlives every report they make.
void BottomView::wireRoles() {
    methodGrid_->onChoose = [this](int methodIndex) { methodChosen(methodIndex); };
    // The card form asks for the chosen method and the amount when it needs them, so it always
    // sees the grid's current selection and the current order's amount.
    cardForm_->chosenMethod = [this] { return dialogue_->method(methodGrid_->selectPayMode()); };
    cardForm_->orderAmount = [this] { return summary_->amount(); };
    // Once the card is handed to the dialogue, the fields give up focus so the keyboard closes.
    cardForm_->onSubmit = [this](const std::string& code, const PayEnvelope::Card& card) {
        dialogue_->submitCard(code, card);
        cardForm_->removeTextFieldResponder();
    };
    cardForm_->onResize = [this] { fitContentToForm(); };
}

// The keyboard's notices come from any sender; "web_load" only from this page's own panel.
void BottomView::observe() {
    // Each observer holds the page weakly, so a notice arriving after the page is gone is ignored.
    const std::weak_ptr page = std::static_pointer_cast<BottomView>(shared_from_this());
    auto& centre = ns::NotificationCenter::defaultCenter();
    webLoadObserver_ = centre.addObserver(StateView::kWebLoadNotification, stateView_.get(),
                                          [page](const ns::Notification&) {
                                              if (auto strong = page.lock()) strong->web_load();
                                          });
    keyboardWillShowObserver_ = centre.addObserver(
        ui::Keyboard::kWillShowNotification, nullptr, [page](const ns::Notification& notice) {
            if (auto strong = page.lock()) strong->keyboardWillShow(notice);
        });
    keyboardWillHideObserver_ = centre.addObserver(
        ui::Keyboard::kWillHideNotification, nullptr, [page](const ns::Notification& notice) {
            if (auto strong = page.lock()) strong->keyboardWillHide(notice);
        });
}

// Layout ---------------------------------------------------------------------------------------

void BottomView::layoutSubviews() {
    // Only a change of width triggers a relayout. A change of height alone keeps every frame, so
    // code that changes content must call layoutSubviews2 directly.
    if (background_->frame().width() == bounds().width()) return;
    layoutSubviews2();
}

// The order matters: the grid is placed under the summary's frame, and the form under the grid's
// frame and at its amount column. The pages and amounts follow their containers, and the content
// height comes last because it reads those frames.
void BottomView::layoutSubviews2() {
    setStateViewFrame();
    background_->setFrame(bounds());
    const double width = bounds().width();
    const auto layoutCase = BottomViewLayout::caseFor(isPAD_, width);
    summary_->place(layoutCase, width);
    methodGrid_->place(layoutCase, width, summary_->topBackgroundImgView()->frame());
    cardForm_->place(layoutCase, methodGrid_->amountTitleX(layoutCase),
                     methodGrid_->payModeBackground()->frame());
    methodGrid_->placePages(layoutCase);
    cardForm_->setChooseMoneyValue();
    setContentHeight();
}

void BottomView::setStateViewFrame() {
    stateView_->setFrame(bounds());
}

void BottomView::setContentHeight() {
    // With the card form hidden, the content ends at the bottom of the method area; otherwise it
    // ends at the form's bottom plus the margin.
    if (cardForm_->cardInfoView()->isHidden()) {
        setContentHeight(methodGrid_->payModeBackground()->frame().maxY());
    } else {
        fitContentToForm();
    }
}

void BottomView::fitContentToForm() {
    setContentHeight(cardForm_->cardInfoView()->frame().maxY() + kContentBottomMargin);
}

void BottomView::setContentHeight(double height) {
    background_->setContentSize({bounds().width(), height});
    // broadHeight_ keeps the height without the keyboard, truncated to whole points (e.g. 612.8
    // becomes 612), for the keyboard handlers to grow and restore.
    broadHeight_ = static_cast<int>(ui::truncated(height));
}

// Puts the amounts at the top when enough content lies below them; otherwise scrolls to the
// content's end, or not at all if the content fits. E.g. content 900, frame 500, amounts at 300:
// 800 < 900 gives offset 300; with amounts at 450, 950 ≥ 900 gives offset 400.
void BottomView::scrollToAmounts() {
    const double contentHeight = background_->contentSize().height;
    const double frameHeight = background_->frame().height();
    const double amountsY = cardForm_->selectMoneyBackground()->frame().y();
    if (amountsY + frameHeight < contentHeight) {
        background_->setContentOffset({0, amountsY}, ui::Animated::Yes);
    } else if (contentHeight > frameHeight) {
        background_->setContentOffset({0, contentHeight - frameHeight}, ui::Animated::Yes);
    }
}

// The order ------------------------------------------------------------------------------------

void BottomView::setShopInfo(const Dictionary& order) {
    // Everything is reset first, so the previous order's methods, amounts, form and dealseq cannot
    // carry into the new one.
    dialogue_->clearData();
    resetRoles();
    if (!waitProgress_->isHidden()) hideWaitProgress();
    // The new order's methods are at the top of the page, wherever the last order left it.
    background_->setContentOffset({0, 0});
    // The panel shows a wait until the dialogue's answer replaces it.
    showStatus(Status::Waiting, nullptr);
    // Only a dealseq that is present is copied into the panel; resetRoles has just cleared the old
    // one.
    if (const auto dealseq = order.find("dealseq"); dealseq != order.end()) {
        stateView_->infoMap()["dealseq"] = dealseq->second;
    }
    dialogue_->getPayInfo(order);
}

// Every choice clears the card fields, but the page itself changes here only for a prepaid-card
// method.
void BottomView::methodChosen(int methodIndex) {
    cardForm_->clearFields();
    if (dialogue_->requestMethod(methodIndex) != PayDialogue::Choice::PrepaidCard) return;
    methodGrid_->markChosenButton();
    cardForm_->openFor(*dialogue_->method(methodIndex));
    // The remark's height changes the form, the amounts move it.
    layoutSubviews2();
    scrollToAmounts();
}

int BottomView::checkAlipayResult(const std::string& url) {
    return dialogue_->checkAlipayResult(url);
}

void BottomView::freshInitDate() {
    dialogue_->freshInitDate();
}

void BottomView::doUnionpay() {
    dialogue_->doUnionpay();
}

// Unlike setShopInfo, this also empties the status panel's views and asks for no new order.
void BottomView::clearData() {
    dialogue_->clearData();
    resetRoles();
    stateView_->clearView();
}

void BottomView::resetRoles() {
    summary_->clear();
    methodGrid_->reset();
    cardForm_->reset();
    stateView_->infoMap().clear();
}

// Leaves the status panel for the scrolling page; nothing in the dialogue or the roles is reset.
void BottomView::gobackAction() {
    showStateView(false);
}

// What the dialogue shows ----------------------------------------------------------------------

void BottomView::showStateView(bool show) {
    // The two are exclusive: after each call exactly one of the panel and the scrolling page is
    // visible.
    stateView_->setHidden(!show);
    background_->setHidden(show);
}

// Both the overlay's own show and its hidden flag are set, because between uses the flag alone
// keeps it hidden.
void BottomView::showWaitProgress() {
    waitProgress_->show();
    waitProgress_->setHidden(false);
}

void BottomView::hideWaitProgress() {
    waitProgress_->hide();
    waitProgress_->setHidden(true);
}

// Every status ends with the panel shown over the page. detail is read only by the two failure
// cases, and Waiting passes null.
void BottomView::showStatus(Status status, const nlohmann::json& detail) {
    switch (status) {
        case Status::Waiting:
            stateView_->showWaited();
            break;
        case Status::Failed:
            stateView_->showFailed(detail);
            break;
        case Status::CardFailed:
            stateView_->showCardFailed(detail);
            break;
        case Status::Paid:
            stateView_->showSuccess();
            break;
        case Status::CardSubmitted:
            stateView_->showSubmitSuccess();
            break;
        case Status::NetworkError:
            stateView_->showNotFind();
            break;
        case Status::PayDoing:
            stateView_->payDoing();
            break;
    }
    showStateView(true);
}

// Only stops the panel's waiting state; the panel stays visible.
void BottomView::stopWaiting() {
    stateView_->stopWaited();
}

void BottomView::showCashier(const std::string& address, Cashier cashier) {
    // The whole-order cashier opens windowed and shows at once; the other kind fills the panel and
    // stays hidden until web_load.
    const bool wholeOrder = cashier == Cashier::WholeOrder;
    stateView_->showWebView(address, wholeOrder ? StateView::WebViewKind::Windowed
                                                : StateView::WebViewKind::FullPanel);
    // Alipay's cashier shows once its page has loaded (web_load).
    if (wholeOrder) showStateView(true);
}

// Ends the busy overlay and reveals the panel, whether the page loaded or failed for good.
void BottomView::web_load() {
    hideWaitProgress();
    showStateView(true);
}

// A missing gname, subject or fee shows as empty text. The layout is forced because the width may
// be unchanged, in which case layoutSubviews would place nothing.
void BottomView::showMethods(const nlohmann::json& answer,
                             const std::vector<nlohmann::json>& methods) {
    summary_->show(textFor(answer, "gname"), textFor(answer, "subject"), textFor(answer, "fee"));
    methodGrid_->initializePayment(methods);
    layoutSubviews2();
}

// Null once the controller is gone, so callers must check it.
std::shared_ptr<ui::ViewController> BottomView::cardScreenHost() const {
    return viewCtrl_.lock();
}

// The keyboard ---------------------------------------------------------------------------------

void BottomView::keyboardWillShow(const ns::Notification& notification) {
    // A missing end frame counts as an empty rectangle, so the content grows by nothing. The
    // smaller side is taken whatever the frame's orientation; e.g. 1024 by 352 gives 352.
    const auto keyboard = ui::Keyboard::endFrame(notification).value_or(ui::Rect());
    const double keyboardHeight = std::min(keyboard.width(), keyboard.height());
    auto& scrolling = *background_;
    // The height grows from broadHeight_, not from the current content height, so a repeated
    // will-show notice does not stack the keyboard's height twice.
    scrolling.setContentSize({scrolling.contentSize().width, broadHeight_ + keyboardHeight});
    const ui::Size size = bounds().size;
    // The offset depends on device class, portrait (width < height) and the field being edited;
    // when no offset is returned, the page stays where it is.
    const auto offset = PageKeyboard::offsetWithKeyboard(
        {isPAD_, size.width < size.height, cardForm_->clickFieldTag(),
         scrolling.contentSize().height, scrolling.frame().height(), broadHeight_});
    if (offset) scrolling.setContentOffset({0, *offset}, ui::Animated::Yes);
    isShowKeyBoard_ = true;
    scrolling.addGestureRecognizer(tapGesture_);
}

void BottomView::keyboardWillHide(const ns::Notification&) {
    auto& scrolling = *background_;
    // Restores the recorded height, undoing whatever keyboardWillShow added.
    scrolling.setContentSize({scrolling.contentSize().width, double(broadHeight_)});
    scrolling.setContentOffset(
        {0, PageKeyboard::offsetWithoutKeyboard(broadHeight_, scrolling.frame().height())},
        ui::Animated::Yes);
    isShowKeyBoard_ = false;
    scrolling.removeGestureRecognizer(*tapGesture_);
}

void BottomView::scrollViewDidEndDraggingWillDecelerate(ui::ScrollView& scrollView,
                                                        bool decelerate) {
    // Only a drag of the page's own scroll view that stops without coasting dismisses the
    // keyboard; drags of the method pager leave it open.
    if (!decelerate && scrollView.tag() == kBackgroundTag) cardForm_->removeTextFieldResponder();
}

void BottomView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    // When the method pager settles on a page, the grid refreshes what it shows.
    if (scrollView.tag() == PaymentMethodGrid::kPayTypeScrollTag) methodGrid_->initShow();
}
