#include "libs/ZEpay/centre/BottomView.h"

#include "libs/ZEpay/PayType.h"
#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/centre/BottomViewLayout.h"
#include "libs/ZEpay/centre/PageActions.h"
#include "libs/ZEpay/centre/PageKeyboard.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/PayDevice.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/ui/TextField.h"

namespace {

const ui::Color kCaptionGrey = ui::Color::rgb255(130, 129, 134);
const ui::Color kAmountOrange = ui::Color::rgb255(236, 77, 0);
const ui::Color kFormCaption = ui::Color::rgb255(46, 46, 46);
const ui::Color kFormTip = ui::Color::rgb255(156, 156, 156);

std::shared_ptr<ui::Label> makeLabel(std::string text, const ui::Font& font,
                                     const ui::Color& colour) {
    auto label = std::make_shared<ui::Label>();
    label->setBackgroundColor(ui::Color::clear());
    label->setText(std::move(text));
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}

std::shared_ptr<ui::Image> payPicture(const std::string& name) {
    return ui::Image::named("ZE_PayImg.bundle/" + name);
}

std::shared_ptr<CustomTextFieldEx> makeCardField(int tag) {
    auto field = std::make_shared<CustomTextFieldEx>();
    field->setBackground(payPicture("inputField.png"));
    field->textField()->setTag(tag);
    return field;
}

}  // namespace

std::shared_ptr<BottomView> BottomView::create(const AppSettings& settings,
                                               std::shared_ptr<ServiceRequest> service) {
    auto page = std::make_shared<BottomView>(Key{}, settings, std::move(service));
    page->wire();
    return page;
}

BottomView::BottomView(Key, const AppSettings& settings, std::shared_ptr<ServiceRequest> service)
    : layout_(std::make_unique<BottomViewLayout>(*this)),
      methodGrid_(std::make_unique<PaymentMethodGrid>(*this)),
      cardForm_(std::make_unique<PrepaidCardForm>(*this, settings)),
      actions_(std::make_unique<PageActions>(*this, settings)),
      dialogue_(std::make_unique<PayDialogue>(*this, settings)),
      keyboard_(std::make_unique<PageKeyboard>(*this)),
      isPAD_(PayDevice::isPad()),
      service_(std::move(service)),
      payType_(PayType::create(settings)) {
    setClipsToBounds(true);
    background_ = std::make_shared<ui::ScrollView>();
    background_->setTag(kBackgroundTag);
    background_->setBackgroundColor(ui::Color::clear());
    addSubview(background_);
    buildOrderSummary();
    buildPayTypeArea();
    buildCardForm();
    buildMoneyArea();
    buildOverlays(settings);
}

BottomView::~BottomView() {
    service_->setDelegate({});
    payType_->setPayDelegate({});
}

void BottomView::buildOrderSummary() {
    topBackgroundImgView_ = std::make_shared<ui::ImageView>();
    background_->addSubview(topBackgroundImgView_);
    const ui::Font caption = ui::Font::systemFont(14);
    gameNameTitle_ = makeLabel("游戏名称", caption, kCaptionGrey);
    propNameTitle_ = makeLabel("购买物品", caption, kCaptionGrey);
    payNameTitle_ = makeLabel("支付金额", caption, kCaptionGrey);
    gameName_ = makeLabel("", caption, ui::Color::black());
    propName_ = makeLabel("", caption, ui::Color::black());
    payName_ = makeLabel("", ui::Font::systemFont(16), kAmountOrange);
    unitLabel_ = makeLabel("元", ui::Font::systemFont(12), ui::Color::black());
    for (const auto& label : {gameNameTitle_, propNameTitle_, payNameTitle_, gameName_, propName_,
                              payName_, unitLabel_}) {
        topBackgroundImgView_->addSubview(label);
    }
}

void BottomView::buildPayTypeArea() {
    payModeBackground_ = std::make_shared<ui::ImageView>(
        payPicture(isPAD_ ? "ipad/ipad_paymentTypeBg.png" : "iphone/iphone_paymentTypeBg.png"));
    payModeBackground_->setUserInteractionEnabled(true);
    background_->addSubview(payModeBackground_);

    scrollView_ = std::make_shared<ui::ScrollView>();
    scrollView_->setTag(kPayTypeScrollTag);
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setPagingEnabled(true);
    scrollView_->setUserInteractionEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    payModeBackground_->addSubview(scrollView_);
    pageControl_ = std::make_shared<CustomPageControl>();
    payModeBackground_->addSubview(pageControl_);

    payModeTitleBg_ =
        std::make_shared<ui::ImageView>(isPAD_ ? payPicture("ipad/payModeTitle.png") : nullptr);
    background_->addSubview(payModeTitleBg_);
    payModeTitle_ = makeLabel("支付方式", ui::Font::boldSystemFont(13), ui::Color::black());
    payModeTitleBg_->addSubview(payModeTitle_);
}

void BottomView::buildCardForm() {
    cardInfoView_ = std::make_shared<ui::View>();
    cardInfoView_->setHidden(true);
    background_->addSubview(cardInfoView_);

    const ui::Font caption = ui::Font::systemFont(14);
    const ui::Font tip = ui::Font::systemFont(12);
    userNametitle_ = makeLabel("请输入充值卡号", caption, kFormCaption);
    userNameTip_ = makeLabel("", tip, kFormTip);
    userNameField_ = makeCardField(kCardNumberFieldTag);
    userNameField_->textField()->setKeyboardType(ui::KeyboardType::AsciiCapable);
    passwordtitle_ = makeLabel("请输入充值密码", caption, kFormCaption);
    passwordTip_ = makeLabel("", tip, kFormTip);
    passwordField_ = makeCardField(kCardPasswordFieldTag);
    passwordField_->textField()->setSecureTextEntry(true);
    remarkLabel_ = makeLabel("", tip, kFormTip);
    remarkLabel_->setNumberOfLines(5);
    submitBtn_ = std::make_shared<ui::Button>();
    submitBtn_->setBackgroundImage(payPicture("submit.png"), ui::ControlState::Normal);
    for (const std::shared_ptr<ui::View>& part :
         {std::shared_ptr<ui::View>(userNametitle_), std::shared_ptr<ui::View>(userNameTip_),
          std::shared_ptr<ui::View>(userNameField_), std::shared_ptr<ui::View>(passwordtitle_),
          std::shared_ptr<ui::View>(passwordTip_), std::shared_ptr<ui::View>(passwordField_),
          std::shared_ptr<ui::View>(remarkLabel_), std::shared_ptr<ui::View>(submitBtn_)}) {
        cardInfoView_->addSubview(part);
    }
}

void BottomView::buildMoneyArea() {
    selectMoneyTitle_ = makeLabel("请选择面额", ui::Font::systemFont(14), ui::Color::black());
    selectMoneyTitle_->setHidden(true);
    background_->addSubview(selectMoneyTitle_);

    selectMoneyBackground_ = std::make_shared<ui::View>();
    selectMoneyBackground_->setHidden(true);
    background_->addSubview(selectMoneyBackground_);
    selectMoneyView_ = std::make_shared<ui::View>();
    selectMoneyView_->setClipsToBounds(true);
    selectMoneyBackground_->addSubview(selectMoneyView_);
    showMoreMoneyBtn_ = std::make_shared<ui::Button>();
    showMoreMoneyBtn_->setTag(kMoneyGridCollapsed);
    showMoreMoneyBtn_->setBackgroundImage(payPicture("showMore.png"), ui::ControlState::Normal);
    selectMoneyBackground_->addSubview(showMoreMoneyBtn_);
}

void BottomView::buildOverlays(const AppSettings& settings) {
    stateView_ = StateView::create(settings);
    stateView_->setHidden(true);
    addSubview(stateView_);
    waitProgress_ = std::make_shared<ProgressView>();
    waitProgress_->setTitleStr("订单提交中...");
    waitProgress_->setTitleFount(12);
    addSubview(waitProgress_);
    waitProgress_->setHidden(true);
}

void BottomView::wire() {
    const auto self = std::static_pointer_cast<BottomView>(shared_from_this());
    background_->setDelegate(self);
    scrollView_->setDelegate(self);
    userNameField_->textField()->setDelegate(self);
    passwordField_->textField()->setDelegate(self);
    service_->setDelegate(self);
    payType_->setPayDelegate(self);
    keyboard_->observe(self);
    webLoadObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        StateView::kWebLoadNotification, nullptr,
        [page = std::weak_ptr(self)](const ns::Notification&) {
            if (auto strong = page.lock()) strong->web_load();
        });
    wireRoles();
}

void BottomView::wireRoles() {
    cardForm_->wireButtons();
    tapGesture_ = std::make_shared<ui::TapGestureRecognizer>(
        [page = std::weak_ptr(std::static_pointer_cast<BottomView>(shared_from_this()))](
            ui::TapGestureRecognizer&) {
            if (auto strong = page.lock()) strong->event();
        });
}

bool BottomView::textFieldShouldBeginEditing(ui::TextField& field) {
    clickFieldTag_ = field.tag();
    return true;
}

void BottomView::layoutSubviews() {
    layout_->layoutIfWidthChanged();
}

void BottomView::layoutSubviews2() {
    layout_->layoutSubviews2();
}

void BottomView::setStateViewFrame() {
    stateView_->setFrame(bounds());
}

void BottomView::showStateView(bool show) {
    stateView_->setHidden(!show);
    background_->setHidden(show);
}

void BottomView::web_load() {
    waitProgress_->setHidden(true);
    showStateView(true);
}

void BottomView::initializePayment() {
    methodGrid_->initializePayment();
}

void BottomView::setPayMentTypeView() {
    methodGrid_->setPayMentTypeView();
}

void BottomView::clickPayment(const ui::View& button) {
    methodGrid_->clickPayment(button);
}

void BottomView::initShow() {
    methodGrid_->initShow();
}

void BottomView::showPrepaidCard() {
    cardForm_->showPrepaidCard();
}

void BottomView::initializeChooseMoney(int methodIndex) {
    cardForm_->initializeChooseMoney(methodIndex);
}

void BottomView::setChooseMoneyValue() {
    cardForm_->setChooseMoneyValue();
}

void BottomView::selectMoney(const ui::View& button) {
    cardForm_->selectMoney(button);
}

void BottomView::clickMoreMoney() {
    cardForm_->clickMoreMoney();
}

void BottomView::submitAction() {
    cardForm_->submitAction();
}

void BottomView::setShopInfo(const Dictionary& order) {
    dialogue_->startNewOrder();
    actions_->setShopInfo(order);
}

void BottomView::getPayInfo(const Dictionary& order) {
    actions_->getPayInfo(order);
}

void BottomView::sendData(const std::string& body, const std::string& urlStr,
                          const std::string& info) {
    actions_->sendData(body, urlStr, info);
}

void BottomView::doAlipaySafe() {
    actions_->doAlipaySafe();
}

void BottomView::openUrlInWebView() {
    actions_->openUrlInWebView();
}

void BottomView::doUnionpay() {
    actions_->doUnionpay();
}

void BottomView::doPayAction() {
    actions_->doPayAction();
}

void BottomView::cancelPayDoing() { actions_->cancelPayDoing(); }

void BottomView::removeTextFieldResponder() {
    actions_->removeTextFieldResponder();
}

void BottomView::event() {
    actions_->removeTextFieldResponder();
}

void BottomView::scrollViewDidEndDraggingWillDecelerate(ui::ScrollView& scrollView,
                                                        bool decelerate) {
    actions_->scrollViewDidEndDragging(scrollView, decelerate);
}

void BottomView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    actions_->scrollViewDidEndDecelerating(scrollView);
}

void BottomView::showWaitProgress() {
    waitProgress_->show();
    waitProgress_->setHidden(false);
}

void BottomView::hideWaitProgress() {
    waitProgress_->hide();
    waitProgress_->setHidden(true);
}

void BottomView::resultSuccess(const std::optional<std::string>& text, const std::string& url) {
    dialogue_->resultSuccess(text, url);
}

void BottomView::resultFaile(const net::Error& error, const std::string& url) {
    dialogue_->resultFaile(error, url);
}

void BottomView::unionpayResult(const std::optional<std::string>& result) {
    dialogue_->unionpayResult(result);
}

void BottomView::freshInitDate() {
    dialogue_->freshInitDate();
}

int BottomView::checkAlipayResult(const std::string& url) {
    return dialogue_->checkAlipayResult(url);
}

void BottomView::clearData() {
    dialogue_->clearData();
}

void BottomView::requestNotBuilt() {
    dialogue_->requestNotBuilt();
}

void BottomView::gobackAction() {
    dialogue_->gobackAction();
}

void BottomView::keyboardWillShow(const ns::Notification& notification) {
    keyboard_->keyboardWillShow(notification);
}

void BottomView::keyboardWillHide(const ns::Notification& notification) {
    keyboard_->keyboardWillHide(notification);
}
