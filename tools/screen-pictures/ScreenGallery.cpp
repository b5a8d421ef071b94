/*
 * Builds the gallery of named screen pictures: each entry's build closure first sets the
 * process-wide device, screen and status bar to one of two landscape looks, then makes and lays
 * out one account screen or the pay centre. The pay centre is fed by an in-process server whose
 * queued answers pick the state the picture shows, and the card form is reached by a simulated
 * tap. `prepare` must run before any build, since it sets where pictures and fonts are found, the
 * stopped clock and the text measurer.
 */
#include "tools/screen-pictures/ScreenGallery.h"

#include <nlohmann/json.hpp>

#include "libs/ZEpay/ServiceRequest.h"
#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEuser/screens/AccountMenu.h"
#include "libs/ZEuser/screens/SuggestView.h"
#include "libs/ZEuser/screens/ZEuser_LoadingView.h"
#include "libs/ZEuser/screens/ZEuser_RegisterView.h"
#include "libs/ZEuser/security/BinDingSuccessView.h"
#include "libs/ZEuser/security/ChPwdView.h"
#include "libs/ZEuser/security/ChangeTelView.h"
#include "libs/ZEuser/security/FindPwdView.h"
#include "libs/ZEuser/security/FindUserNameView.h"
#include "libs/ZEuser/security/FsNameView.h"
#include "libs/ZEuser/security/FsPwdView.h"
#include "libs/ZEuser/security/ReinstallPwdView.h"
#include "libs/ZEuser/security/RetrieveView.h"
#include "libs/ZEuser/security/ZEuser_ChangePasswordView.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/TouchDispatcher.h"
#include "settings/AppSettings.h"

namespace {

// One simulated device; `name` is appended to each picture name, for example "sign-in-phone".
struct DeviceLook {
    const char* name;
    ui::UserInterfaceIdiom idiom;
    const char* model;
    // Width is greater than height, matching the LandscapeRight status bar orientation set in
    // holdDevice.
    ui::Size screen;  // held landscape
};

// Static storage matters here: the build closures keep references to these elements, so they must
// outlive every entry.
const DeviceLook kDevices[] = {
    {"phone", ui::UserInterfaceIdiom::Phone, "iPhone", {480, 320}},
    {"tablet", ui::UserInterfaceIdiom::Pad, "iPad", {1024, 768}},
};

// Screens choose their pictures by device when they are made.
void holdDevice(const DeviceLook& device) {
    ui::Device::current().setUserInterfaceIdiom(device.idiom);
    ui::Device::current().setModel(device.model);
    ui::Screen::main().setBounds(ui::Rect({}, device.screen));
    ui::Screen::main().setApplicationFrame(ui::Rect({}, device.screen));
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeRight);
}

// Sets the frame before layout so the screen lays out at the device's full landscape size rather
// than its default frame.
std::shared_ptr<ui::View> laidOut(std::shared_ptr<ui::View> screen, ui::Size size) {
    screen->setFrame(ui::Rect({}, size));
    screen->layoutIfNeeded();
    return screen;
}

template <typename Screen>
ScreenGallery::Entry accountScreen(const char* name, const DeviceLook& device) {
    // `device` is captured by reference, which is valid only because it refers to an element of
    // kDevices.
    return {std::string(name) + "-" + device.name, [&device] {
                holdDevice(device);
                return laidOut(std::make_shared<Screen>(), device.screen);
            }};
}

// The pay server as the centre meets it, answering each request at once with the next answer.
class AnsweringPayServer : public ServiceRequest {
public:
    // Answers are handed out first in, first out, one per request, and synchronously, so the page
    // has its result before the caller returns.
    void requestService(const std::string&, const std::string&, const std::string& info,
                        std::shared_ptr<ServiceRequestDelegate> receiver) override {
        // With an empty queue the request is never answered, which is what leaves the centre in
        // its waiting state.
        if (answers_.empty()) return;
        const auto answer = answers_.front();
        answers_.erase(answers_.begin());
        // Falls back to the server's own delegate when the caller passes no receiver; if neither
        // exists the answer is still consumed.
        if (auto page = receiver ? receiver : delegate()) page->resultSuccess(answer, info);
    }
    // Every request is answered or dropped inside requestService, so there is never a pending one
    // to stop.
    void stopRequest() override {}
    void stopRequestsExcept(const std::string&) override {}

    // Replaces, rather than appends to, any answers still queued.
    void answerWith(std::vector<std::string> answers) { answers_ = std::move(answers); }

private:
    std::vector<std::string> answers_;
};

// A successful order reply (result code 0) offering three payment methods in this order; only the
// third carries extra fields, which the card form uses.
std::string orderAnswer() {
    return nlohmann::json{
        {"result", {{"code", 0}}},
        {"token", "tok1"},
        {"gname", "沙盒游戏"},
        {"subject", "600金币"},
        {"fee", "6"},
        {"ptype",
         nlohmann::json::array({{{"code", "alipaywap"}},
                                {{"code", "unionpay"}},
                                {{"code", "szx"},
                                 {"cnl", "17位数字"},
                                 {"cpl", "18位数字"},
                                 {"ctl", "请确认所选面额与卡面额一致<br>面额不符将无法到账"},
                                 {"cfl", "10,20,30,50,100,300,500"}}})}}
        .dump();
}

// A fixed order, so every run renders identical values.
ZE_PaySDK::Dictionary order() {
    return {{"game", "1"},
            {"gamesvr", ""},
            {"uid", "12345"},
            {"subject", "600金币"},
            {"fee", "6"},
            {"dealseq", "abc20261215"},
            {"paytype", "alipaywap"},
            {"v", "1.3"},
            {"d", "iPhone"},
            {"sign", "0123456789abcdef0123456789abcdef"}};
}

// Taps the first shown button with the tag, as the player would: at its middle, whatever lies on
// top.
void tapButtonWithTag(ui::View& root, ui::View& view, int tag) {
    // Searches depth first in subview order; a hidden view is skipped together with its whole
    // subtree.
    for (const auto& subview : view.subviews()) {
        if (subview->isHidden()) continue;
        if (dynamic_cast<ui::Button*>(subview.get()) && subview->tag() == tag) {
            // The tap is delivered in root coordinates, so it reaches whatever view is on top at
            // that point, not necessarily the button found.
            const ui::Point middle = subview->convertPointToView(subview->bounds().center(), &root);
            ui::TouchDispatcher::deliverTap(root, middle);
            return;
        }
        tapButtonWithTag(root, *subview, tag);
    }
}

enum class CentreStep { Waiting, Methods, CardForm, Refused };

// Each step differs only in what the server answers and whether a tap follows: Waiting gets no
// answer, Methods and CardForm get the order reply, and Refused gets a non-zero result code.
ScreenGallery::Entry centre(const char* name, const DeviceLook& device, CentreStep step) {
    return {std::string(name) + "-" + device.name, [&device, step] {
                holdDevice(device);
                auto server = std::make_shared<AnsweringPayServer>();
                if (step == CentreStep::Methods || step == CentreStep::CardForm)
                    server->answerWith({orderAnswer()});
                if (step == CentreStep::Refused)
                    server->answerWith({R"({"result":{"code":1013}})"});
                // The server is given to the facade before the order is set, so any request the
                // order triggers is answered at once.
                auto facade = ZE_PaySDK::create(buildSettings(), server);
                facade->setFrame(ui::Rect({}, device.screen));
                facade->setValue(order());
                facade->layoutIfNeeded();
                // The third method offered is the prepaid card.
                if (step == CentreStep::CardForm) tapButtonWithTag(*facade, *facade, 2);
                // Lays out again so the view changes caused by the tap appear in the picture.
                facade->layoutIfNeeded();
                return std::static_pointer_cast<ui::View>(facade);
            }};
}

}  // namespace

void ScreenGallery::prepare(const std::filesystem::path& resources) {
    ns::Bundle::main().setRoot(resources);
    // The manual clock never advances unless told to, so time-driven animation stays at its first
    // frame.
    ns::RunLoop::main().setClock(std::make_shared<ns::ManualClock>());
    ui::TextMeasurer::setShared(std::make_shared<render::PangoTextMeasurer>());
}

// Produces 19 entries for each of the 2 devices, 38 in all, with phone entries before tablet
// entries.
std::vector<ScreenGallery::Entry> ScreenGallery::entries() {
    std::vector<Entry> all;
    for (const auto& device : kDevices) {
        all.push_back(accountScreen<ZEuser_LoadingView>("sign-in", device));
        all.push_back(accountScreen<ZEuser_RegisterView>("registration", device));
        all.push_back(accountScreen<SuggestView>("after-registration", device));
        all.push_back(accountScreen<AccountMenu>("account-menu", device));
        all.push_back(accountScreen<ZEuser_ChangePasswordView>("change-password", device));
        all.push_back(accountScreen<ZEuser_bandingPhoneView>("bind-phone", device));
        all.push_back(accountScreen<ChangeTelView>("change-phone", device));
        all.push_back(accountScreen<BinDingSuccessView>("phone-bound", device));
        all.push_back(accountScreen<ChPwdView>("password-changed", device));
        all.push_back(accountScreen<RetrieveView>("recovery", device));
        all.push_back(accountScreen<FindUserNameView>("find-user-name", device));
        all.push_back(accountScreen<FsNameView>("user-name-sent", device));
        all.push_back(accountScreen<FindPwdView>("find-password", device));
        all.push_back(accountScreen<ReinstallPwdView>("new-password", device));
        all.push_back(accountScreen<FsPwdView>("password-reset", device));
        all.push_back(centre("centre-waiting", device, CentreStep::Waiting));
        all.push_back(centre("centre-methods", device, CentreStep::Methods));
        all.push_back(centre("centre-card-form", device, CentreStep::CardForm));
        all.push_back(centre("centre-refused", device, CentreStep::Refused));
    }
    return all;
}
