// Account server answers on their way into the page's script: any bytes as the answer to the
// sign-in, to quick play (then the trial account played), or to the logout (the first byte
// picks which), heard by the facade's screens of the launched application. Every script the
// bridge then hands the page is one well-formed call whose texts are correctly escaped
// literals; an accepted sign-in or quick play hands the page exactly one "zeLoginCall" with the
// answer's guid and token key (when the answer holds them as texts), the channel's app key and
// 0, and an answer that is not accepted hands it none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/ScriptCall.h"
#include "fuzz/Shell.h"
#include "libs/ZEuser/AccountReply.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "libs/ZEuser/screens/AccountMenuViewController.h"
#include "libs/ZEuser/screens/SignInAnswer.h"
#include "libs/ZEuser/screens/SignInRequest.h"
#include "libs/ZEuser/screens/ZEuser_LoadingViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace {

constexpr int kInputsPerLaunch = 1024;

using Reply = std::optional<std::string>;

std::vector<fuzzing::ScriptCall> loginCalls;

void readScript(const std::string& script) {
    auto call = fuzzing::ScriptCall::read(script);
    if (call.function == "zeLoginCall") loginCalls.push_back(std::move(call));
}

// Whether the answer leads the page to a sign-in: its "data" when it does.
std::optional<nlohmann::json> answerSignIn(int route, const Reply& reply) {
    const auto facade = ZeUserSDK::instance();
    const auto answer = AccountReply::read(reply);
    const bool accepted = answer.code == AccountReply::kSuccess;
    switch (route) {
        case 0:
            facade->loadingView()->signInAnswered({"Alice", 6}, reply);
            break;
        case 1: {
            facade->loadingView()->resultSuccess(reply, SignInRequest::kQuickPlayTag);
            if (!accepted) return std::nullopt;
            using Outcome = SignInAnswer::QuickPlayOutcome;
            switch (SignInAnswer::quickPlayOutcome(answer.data)) {
                case Outcome::InsistOnRegistration:
                    return std::nullopt;
                case Outcome::SuggestRegistration:
                    // The player plays the trial account the answer left.
                    facade->loadingView()->userQuickLogin();
                    return nlohmann::json::object();
                case Outcome::PlayAtOnce:
                    break;
            }
            break;
        }
        default:
            UserInfo::setUserInfoMap(nlohmann::json{{"user_name", "alice"}, {"uesr_guid", "g-1"}});
            facade->accountMenuView()->resultSuccess(reply, AccountMenuViewController::kTag);
            return std::nullopt;
    }
    return accepted ? std::optional(answer.data) : std::nullopt;
}

void checkTextArgument(const fuzzing::ScriptCall& call, std::size_t index,
                       const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    if (found != data.end() && found->is_string() && call.text(index) != *found) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    if (size == 0) return 0;
    auto& shell = fuzzing::Shell::reused(kInputsPerLaunch, [](fuzzing::Shell& launched) {
        launched.page().setScriptObserver(readScript);
    });
    quiet.clear();
    loginCalls.clear();

    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The transport hands on only well-formed UTF-8.
    const Reply reply = ns::Text::isWellFormedUtf8(bytes) ? Reply(bytes) : std::nullopt;
    const auto signedIn = answerSignIn(data[0] % 3, reply);
    shell.settle();

    if (loginCalls.size() != (signedIn ? 1u : 0u)) __builtin_trap();
    if (signedIn) {
        const auto& call = loginCalls.front();
        if (call.arguments.size() != 4 || call.number(3) != 0) __builtin_trap();
        if (call.text(2) != fuzzing::Shell::unsentSettings().phone.channelAppKey) __builtin_trap();
        checkTextArgument(call, 0, *signedIn, "guid");
        checkTextArgument(call, 1, *signedIn, "token_key");
    }
    shell.page().clearScripts();
    shell.pressEveryAlert();
    return 0;
}
