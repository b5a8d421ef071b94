// The payment centre page through sequences: the input is read as a run of steps (new orders,
// pay-server answers built from fuzzed fields or raw bytes, failed requests, method taps, card
// forms filled and submitted, the refresh link, the back button, the card network's result,
// Alipay returns, the web cashier's page loading, the Alipay client app installed or not,
// time passing, the order's end), several requests in flight at once, each answered under its
// own tag. After every step:
// - every request went to one of the four pay endpoints;
// - an answer that fails leaves the busy overlay hidden;
// - an order under way keeps its deal number through every answer;
// - a card is sent only with a number and password of ASCII letters and digits, not too long;
// - the card network's screen starts only with the order of the last card-network answer;
// - each Alipay check answered or failed is reported once, but for an answer of another order,
//   which is not reported at all; the page does not change for it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/PayPage.h"
#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEpay/centre/PayAnswer.h"
#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"
#include "libs/ZEpay/centre/PrepaidCardForm.h"
#include "libs/ZEpay/widgets/CustomTextFieldEx.h"
#include "libs/ZEpay/widgets/ProgressView.h"
#include "libs/ZEpay/widgets/StateView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/kits/HeadlessAlipayBridge.h"
#include "platform/kits/HeadlessCardPaymentPlugin.h"
#include "platform/kits/Services.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "settings/AppSettings.h"

namespace {

constexpr int kMaxSteps = 64;
const char* const kMethodCodes[] = {"alipaywap", "unionpay", "szx", "telecom", "unicom"};
const char* const kPaytypes[] = {"alipaysafe", "alipaywap", "unionpay", "szx", ""};

enum class Step {
    NewOrder,
    Answer,
    RawAnswer,
    Fail,
    ChooseMethod,
    SubmitCard,
    Refresh,
    GoBack,
    CardResult,
    AlipayReturn,
    CashierLoaded,
    ToggleAlipayApp,
    Wait,
    EndOrder,
    kMaxValue = EndOrder
};

// What the fuzzer has seen the page do, to hold its reports against.
struct Observed {
    int checkReports = 0;
    std::optional<std::string> dealseq;
    std::size_t cardScreensStarted = 0;
};

Observed observed;

kits::HeadlessAlipayBridge& alipay() {
    static const auto bridge = [] {
        auto headless = std::make_shared<kits::HeadlessAlipayBridge>();
        kits::Services::install({nullptr, headless});
        return headless;
    }();
    return *bridge;
}

std::string text(FuzzedDataProvider& input, std::size_t maxLength = 24) {
    return input.ConsumeRandomLengthString(maxLength);
}

// Texts as the transport hands them on: the JSON writer replaces what is not UTF-8.
std::string dump(const nlohmann::json& answer) {
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json methodEntry(FuzzedDataProvider& input) {
    nlohmann::json method = {
        {"code", input.ConsumeBool() ? input.PickValueInArray(kMethodCodes) : text(input, 8)}};
    for (const char* key : {"cfl", "cnl", "cpl", "ctl"}) {
        if (!input.ConsumeBool()) continue;
        method[key] =
            key == std::string("cfl") && input.ConsumeBool() ? "10,20,50,100,300" : text(input, 40);
    }
    return method;
}

nlohmann::json codeValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return 0;
        case 1:
            return PayDialogue::kRetryCode;
        case 2:
            return "0";
        case 3:
            return input.ConsumeIntegral<int>();
        default:
            return text(input, 6);
    }
}

// A pay-server answer with the fields the page reads, each present or not, typed or not.
std::string builtAnswer(FuzzedDataProvider& input) {
    nlohmann::json answer = {{"result", {{"code", codeValue(input)}}}};
    if (input.ConsumeBool()) answer["token"] = input.ConsumeBool() ? "tok1" : text(input, 8);
    if (input.ConsumeBool()) {
        answer["paytype"] =
            input.ConsumeBool() ? input.PickValueInArray(kPaytypes) : text(input, 8);
    }
    if (input.ConsumeBool()) answer["respdata"] = text(input, 64);
    if (input.ConsumeBool()) answer["vd"] = input.ConsumeIntegralInRange(-1, 2);
    for (const char* key : {"gname", "subject", "fee"}) {
        if (input.ConsumeBool()) answer[key] = text(input, 16);
    }
    if (input.ConsumeBool()) {
        answer["ptype"] = nlohmann::json::array();
        const int count = input.ConsumeIntegralInRange(0, 7);
        for (int i = 0; i < count; ++i) answer["ptype"].push_back(methodEntry(input));
    }
    return dump(answer);
}

// Takes the pending request the input picks; nothing when none is pending.
std::optional<fuzzing::PayPage::Request> takeRequest(FuzzedDataProvider& input) {
    auto& pending = fuzzing::PayPage::shared().pendingRequests();
    if (pending.empty()) return std::nullopt;
    const auto index = input.ConsumeIntegralInRange<std::size_t>(0, pending.size() - 1);
    auto request = pending[index];
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
    return request;
}

// What the player sees of the page; a server check's answer must leave it as it was.
struct Face {
    bool pageHidden;
    bool panelHidden;
    bool overlayHidden;
    bool spinnerTurning;
    std::string headline;
    std::string errorLine;
    bool operator==(const Face&) const = default;
};

Face faceOf(const BottomView& page) {
    const auto& panel = *page.stateView();
    return {page.background()->isHidden(),   panel.isHidden(),
            page.waitProgress()->isHidden(), panel.loadind()->isAnimating(),
            panel.oneLineLabel()->text(),    panel.errorLabel()->text()};
}

// A check reports at most once, and once for sure when it failed or its answer is unreadable.
void expectCheckHandled(const BottomView& page, const Face& before, int reportsBefore,
                        bool reportDue) {
    const int reports = observed.checkReports - reportsBefore;
    if (reports > 1 || (reportDue && reports != 1)) __builtin_trap();
    if (faceOf(page) != before) __builtin_trap();
}

void answer(BottomView& page, const fuzzing::PayPage::Request& request,
            const std::optional<std::string>& body) {
    const int reportsBefore = observed.checkReports;
    const Face before = faceOf(page);
    const auto endpoint = page.dialogue().endpointOf(request.tag);
    fuzzing::PayPage::shared().receiverOf(request).resultSuccess(body, request.tag);
    const auto parsed = PayAnswer::parse(body);
    if (request.receiver) return expectCheckHandled(page, before, reportsBefore, !parsed);
    const bool emptyOrder = endpoint == PayDialogue::Endpoint::Order && body && body->empty();
    const bool failed = !parsed || parsed->codeValue != 0;
    if (failed && !emptyOrder && !page.waitProgress()->isHidden()) __builtin_trap();
}

// What a card number or password may hold: ASCII letters and digits, not too many.
bool isCardText(std::string_view text) {
    return text.size() <= PrepaidCardForm::kMaxCardTextLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

void submitCard(FuzzedDataProvider& input, BottomView& page) {
    auto& form = page.cardForm();
    const std::string number = text(input, 70), password = text(input, 70);
    form.userNameField()->textField()->setText(number);
    form.passwordField()->textField()->setText(password);
    const auto& cells = form.chooseMoneyArray();
    if (!cells.empty() && input.ConsumeBool()) {
        form.selectMoney(*cells[input.ConsumeIntegralInRange<std::size_t>(0, cells.size() - 1)]);
    }
    const auto sentBefore = fuzzing::PayPage::shared().pendingRequests().size();
    form.submitAction();
    if (fuzzing::PayPage::shared().pendingRequests().size() == sentBefore) return;
    if (!isCardText(number) || !isCardText(password)) __builtin_trap();
}

void step(FuzzedDataProvider& input, BottomView& page, kits::HeadlessCardPaymentPlugin& plugin) {
    auto& payPage = fuzzing::PayPage::shared();
    switch (input.ConsumeEnum<Step>()) {
        case Step::NewOrder: {
            const std::string dealseq = "d" + std::to_string(input.ConsumeIntegralInRange(1, 9));
            page.setShopInfo({{"dealseq", dealseq},
                              {"fee", input.ConsumeBool() ? "6" : text(input, 8)},
                              {"uid", "u1"},
                              {"sign", "0123456789abcdef0123456789abcdef"}});
            observed.dealseq = dealseq;
            break;
        }
        case Step::Answer:
            if (const auto request = takeRequest(input)) answer(page, *request, builtAnswer(input));
            break;
        case Step::RawAnswer:
            if (const auto request = takeRequest(input)) {
                const auto bytes = text(input, 256);
                answer(page, *request,
                       ns::Text::isWellFormedUtf8(bytes) ? std::optional(bytes) : std::nullopt);
            }
            break;
        case Step::Fail:
            if (const auto request = takeRequest(input)) {
                const int reportsBefore = observed.checkReports;
                const Face before = faceOf(page);
                payPage.receiverOf(*request).resultFaile({net::ErrorKind::TimedOut, "timed out"},
                                                         request->tag);
                if (request->receiver) {
                    expectCheckHandled(page, before, reportsBefore, true);
                } else if (!page.waitProgress()->isHidden()) {
                    __builtin_trap();
                }
            }
            break;
        case Step::ChooseMethod: {
            const auto& buttons = page.methodGrid().paymentViewArray();
            if (buttons.empty()) break;
            page.methodGrid().clickPayment(
                *buttons[input.ConsumeIntegralInRange<std::size_t>(0, buttons.size() - 1)]);
            break;
        }
        case Step::SubmitCard:
            submitCard(input, page);
            break;
        case Step::Refresh:
            page.freshInitDate();
            break;
        case Step::GoBack:
            page.gobackAction();
            break;
        case Step::CardResult: {
            const auto result = text(input, 128);
            plugin.report(input.ConsumeBool() ? std::optional(result) : std::nullopt);
            break;
        }
        case Step::AlipayReturn:
            page.checkAlipayResult(text(input, 200));
            break;
        case Step::CashierLoaded: {
            auto& cashier =
                dynamic_cast<web::HeadlessWebViewBackend&>(page.stateView()->webView()->backend());
            if (input.ConsumeBool()) {
                cashier.finishLoad();
            } else {
                cashier.failLoad(input.ConsumeIntegralInRange(-1100, 1));
            }
            break;
        }
        case Step::ToggleAlipayApp:
            // The probe answers once the app is there; the bridge may still fail to open it.
            ui::Application::shared().registerUrlHandler("safepay",
                                                         [](const std::string&) { return true; });
            alipay().setClientAppInstalled(input.ConsumeBool());
            break;
        case Step::Wait:
            payPage.settle();
            break;
        case Step::EndOrder:
            page.clearData();
            observed.dealseq.reset();
            break;
    }
}

void checkPage(BottomView& page, const kits::HeadlessCardPaymentPlugin& plugin) {
    const auto& started = plugin.started();
    if (started.size() != observed.cardScreensStarted) {
        observed.cardScreensStarted = started.size();
        const auto respdata = ns::Value::stringForKey(page.dialogue().unionpayMap(), "respdata");
        if (started.back().orderXml != respdata.value_or("")) __builtin_trap();
    }
    for (const auto& request : fuzzing::PayPage::shared().pendingRequests()) {
        if (page.dialogue().endpointOf(request.tag) == PayDialogue::Endpoint::Unknown) {
            __builtin_trap();
        }
    }
    if (observed.dealseq &&
        ns::Value::stringForKey(page.dialogue().dataMap(), "dealseq") != observed.dealseq) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    static const auto plugin = [] {
        auto headless = std::make_shared<kits::HeadlessCardPaymentPlugin>();
        kits::CardPaymentPlugin::install(headless);
        return headless;
    }();
    // The game's screen, on whose navigation controller the card network's screen is pushed.
    static const auto gameScreen = std::make_shared<ui::ViewController>();
    static const auto navigation = std::make_shared<ui::NavigationController>(gameScreen);
    auto& payPage = fuzzing::PayPage::shared();
    auto& page = payPage.page();
    quiet.clear();
    // No Alipay client app answers the probe until a step installs one.
    ui::Application::shared().reset();
    alipay().setClientAppInstalled(false);
    page.setViewController(gameScreen);
    page.dialogue().reports = {};
    page.dialogue().reports.checkResult = [](const nlohmann::json&) { ++observed.checkReports; };
    page.dialogue().reports.selectUnionpay = [&page] { page.doUnionpay(); };

    payPage.startOrder();
    page.dialogue().dataMap() = nlohmann::json::object();
    page.dialogue().setKind(0);
    observed = {.cardScreensStarted = plugin->started().size()};
    FuzzedDataProvider input(data, size);
    for (int i = 0; i < kMaxSteps && input.remaining_bytes() > 0; ++i) {
        step(input, page, *plugin);
        checkPage(page, *plugin);
    }
    page.clearData();
    payPage.pendingRequests().clear();
    navigation->popToRootViewController(ui::Animated::No);
    while (const auto alert = ui::Application::shared().topAlert()) {
        alert->dismissWithClickedButtonIndex(0, ui::Animated::No);
    }
    payPage.settle();
    return 0;
}
