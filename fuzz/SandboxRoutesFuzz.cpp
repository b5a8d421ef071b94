// The sandbox servers' routes and envelopes, over HTTP on the loopback: the fuzzer's bytes
// pick an account route (or any name) and its parameters, known names with any values, sealed
// in the client's envelope or sent as raw bytes; or a pay-server request sealed as the client
// seals it (an order signed for its device class, a method, a prepaid card, an Alipay check)
// with any texts; or the URL that opens the Alipay client's stand-in. Every known route
// answers 200 with a JSON object holding its code, whatever the texts; an opening URL the
// stand-in reads can be answered with a signed return URL.
#include <fuzzer/FuzzedDataProvider.h>
#include <httplib.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "libs/ZEpay/DESUtils.h"
#include "libs/ZEpay/PayEnvelope.h"
#include "libs/common/ParameterString.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "settings/AppSettings.h"
#include "tools/sandbox/AccountServer.h"
#include "tools/sandbox/AccountStore.h"
#include "tools/sandbox/AlipayClientStandIn.h"
#include "tools/sandbox/PayServer.h"

namespace {

using json = nlohmann::json;

// An index one past the end of this list selects a fuzzed route name instead. Only names from this
// list are held to the JSON answer rule.
const char* const kRoutes[] = {"GetUserNameListByDevice",
                               "login",
                               "fastlogin",
                               "CheckVistorExist",
                               "getusernameexist",
                               "register",
                               "logout",
                               "ModifyUserPassword",
                               "SendPhoneVerifyCode",
                               "bindtelephone",
                               "VerifyUserPassword",
                               "getbackusername",
                               "verifyphoneverifycode",
                               "getbackuserpassword"};
// As with routes, an index one past the end takes a fuzzed parameter name.
const char* const kNames[] = {
    "username", "password", "newpassword", "oldpassword", "token", "device",  "idfa", "mac",
    "ver",      "phone",    "tel",         "code",        "type",  "upgrade", "guid", "verifycode"};
const char* const kPaytypes[] = {"alipaysafe", "alipaywap", "unionpay", "szx", "unicom"};

// Both base addresses point at the loopback with no port. Requests go through a client built with
// the bound port and send paths only.
AppSettings sandboxSettings() {
    AppSettings settings = buildSettings();
    settings.accountBaseAddress = "http://127.0.0.1/index.php?r=user/";
    settings.payServerBaseAddress = "http://127.0.0.1";
    return settings;
}

// Both servers on one port for the process, the store in a folder that outlives the inputs.
class Servers {
public:
    static Servers& shared() {
        static Servers* servers = new Servers;  // never destroyed: the serving thread runs on
        return *servers;
    }

    // This member is declared before every private member, so it is already built when account_
    // and pay_ are constructed from it. Members are initialized in declaration order, whatever
    // their access.
    const AppSettings settings = sandboxSettings();
    httplib::Client& client() { return client_; }

private:
    // The store goes under /dev/shm when it exists, otherwise under the temp folder. The pid in
    // the folder name keeps parallel fuzzing processes out of each other's store.
    Servers()
        : folder_(std::filesystem::path(std::filesystem::exists("/dev/shm")
                                            ? "/dev/shm"
                                            : std::filesystem::temp_directory_path()) /
                  ("sandbox-routes-fuzz-" + std::to_string(::getpid()))),
          store_(AccountStore::open(folder_)),
          account_(settings, *store_, std::make_shared<ns::ManualClock>(),
                   [](const std::string&) {}),
          pay_(settings, {}),
          port_(listen()),
          client_("127.0.0.1", port_) {
        // Keep-alive reuses one connection across inputs instead of connecting again for each
        // request.
        client_.set_keep_alive(true);
    }

    // This mounts both servers' routes on one server and binds a free loopback port before serving
    // starts on a detached thread. Because the port is bound first, client_ can connect as soon as
    // the constructor returns.
    int listen() {
        account_.mount(http_);
        pay_.mount(http_);
        const int port = http_.bind_to_any_port("127.0.0.1");
        std::thread([this] { http_.listen_after_bind(); }).detach();
        return port;
    }

    std::filesystem::path folder_;
    std::unique_ptr<AccountStore> store_;
    AccountServer account_;
    PayServer pay_;
    httplib::Server http_;
    // This must stay declared after http_ and the two servers and before client_: listen() fills
    // it and client_ is built from it.
    int port_;
    httplib::Client client_;
};

// The answer of a known route: 200 and a JSON object holding an integer code.
void expectJsonAnswer(const httplib::Result& reply, bool payServer) {
    // A missing reply, such as a failed connection, traps just as a non-200 status does.
    if (!reply || reply->status != 200) __builtin_trap();
    // Parsing runs with exceptions off. Bytes that are not JSON give a discarded value, which is
    // not an object, so the next check traps.
    const auto answer = json::parse(reply->body, nullptr, false);
    // Pay-server answers keep their code under result.code, while account answers keep it at the
    // top level.
    const json& code = payServer && answer.is_object() ? answer["result"]["code"] : answer["code"];
    // Both signed and unsigned integers pass; a float or a text such as "0" traps.
    if (!answer.is_object() || !code.is_number_integer()) __builtin_trap();
}

void askAccountServer(FuzzedDataProvider& input) {
    auto& servers = Servers::shared();
    // The range is inclusive, so one pick in fifteen falls past the list.
    const auto pick = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kRoutes));
    const std::string route =
        pick < std::size(kRoutes) ? kRoutes[pick] : input.ConsumeRandomLengthString(24);
    std::string body;
    // One input in eight sends raw bytes instead of an envelope.
    if (input.ConsumeIntegralInRange(0, 7) == 0) {
        body = input.ConsumeRandomLengthString(256);
    } else {
        // The map keeps one value per name, so a repeated name keeps the last value drawn.
        std::map<std::string, std::string> parameters;
        for (int n = input.ConsumeIntegralInRange(0, 8); n > 0; --n) {
            const auto name = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames));
            parameters[name < std::size(kNames) ? kNames[name]
                                                : input.ConsumeRandomLengthString(8)] =
                input.ConsumeRandomLengthString(40);
        }
        // The parameters are sorted into one parameter string, encrypted with DES-CBC under the
        // account key and envelope IV, then base64-encoded.
        const auto cipher =
            crypto::desCbcEncrypt(common::ParameterString::sorted(parameters),
                                  servers.settings.accountDesKey, servers.settings.envelopeIv);
        // If encryption yields nothing, the body is empty and the request is still sent.
        body = cipher ? crypto::base64Encode(*cipher) : std::string();
    }
    // The route is percent-escaped so that a fuzzed name stays inside the r value.
    const auto reply = servers.client().Post("/index.php?r=user/" + ns::Url::percentEscape(route),
                                             body, "text/plain");
    // Fuzzed route names may be answered in any way; only listed routes must answer with JSON.
    if (pick < std::size(kRoutes)) expectJsonAnswer(reply, false);
}

std::optional<PayEnvelope> payEnvelope(FuzzedDataProvider& input, const AppSettings& settings) {
    const auto text = [&] { return input.ConsumeRandomLengthString(24); };
    // Indexes 0 to 4 reach all five paytypes.
    const std::string paytype = kPaytypes[input.ConsumeIntegralInRange<std::size_t>(0, 4)];
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            const std::string device = input.ConsumeBool() ? "iPad" : "iPhone";
            DESUtils::Dictionary order = {
                {"game", "1001"},    {"uid", text()},      {"subject", text()}, {"fee", text()},
                {"dealseq", text()}, {"paytype", paytype}, {"v", "1.3"},        {"d", device}};
            // The device class picks the signing key: "iPad" takes the tablet key, and anything
            // else takes the phone key.
            const auto& key =
                device == "iPad" ? settings.tablet.orderSignKey : settings.phone.orderSignKey;
            // The sign is the MD5 of the order string plus the key. It is computed before "sign"
            // is added, so the sign never covers itself.
            std::string sign = DESUtils::getMD5(DESUtils::getMD5Str(order) + key);
            // Each character goes through unsigned char before tolower, which keeps high bytes
            // valid input for it.
            for (auto& c : sign) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            order["sign"] = sign;
            return PayEnvelope::forOrder(order, settings);
        }
        case 1:
            // The paytype is either a known one or up to 24 fuzzed bytes.
            return PayEnvelope::forMethod(text(), input.ConsumeBool() ? paytype : text(), settings);
        case 2: {
            const PayEnvelope::Card card{text(), text(), text()};
            return PayEnvelope::forPrepaidCard(text(), paytype, card, settings);
        }
        default:
            return PayEnvelope::forAlipayCheck(text(), text(), settings);
    }
}

void askPayServer(FuzzedDataProvider& input) {
    auto& servers = Servers::shared();
    const auto envelope = payEnvelope(input, servers.settings);
    if (!envelope) return;
    // The envelope holds a full address; only the part from "/zepay/" onward is posted, to the
    // bound port.
    const auto path = envelope->urlAddress.substr(envelope->urlAddress.find("/zepay/"));
    // One input in eight posts raw bytes in place of the sealed body, and the answer rule holds
    // either way.
    const std::string body = input.ConsumeIntegralInRange(0, 7) == 0
                                 ? input.ConsumeRandomLengthString(64)
                                 : envelope->body;
    expectJsonAnswer(servers.client().Post(path, body, "text/plain"), true);
}

void openAlipayStandIn(FuzzedDataProvider& input) {
    // The key file is read once per process.
    static const auto key = ns::File::read(std::filesystem::path(DIZUVODOVA_SOURCE_DIR) /
                                           "tools/sandbox/keys/alipay-dev-private.pem");
    std::string url;
    if (input.ConsumeBool()) {
        const json request = {{"dataString", input.ConsumeRandomLengthString(200)},
                              {"fromAppUrlScheme", input.ConsumeRandomLengthString(20)}};
        // The JSON writer replaces bytes that are not UTF-8, so dump does not throw on fuzzed
        // texts.
        url = "safepay://alipayclient/?" +
              ns::Url::percentEscape(request.dump(-1, ' ', false, json::error_handler_t::replace));
    } else {
        // This branch uses the rest of the input as the URL.
        url = input.ConsumeRemainingBytesAsString();
    }
    const auto payment = AlipayClientStandIn::readOpeningUrl(url);
    if (!payment) return;
    for (const auto outcome :
         {AlipayClientStandIn::Outcome::Paid, AlipayClientStandIn::Outcome::Cancelled}) {
        if (!AlipayClientStandIn::returnUrl(*payment, outcome, key.value_or(""))) __builtin_trap();
    }
}

}  // namespace

// Each input makes one request or opens one URL, while the servers and their store persist across
// inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    quiet.clear();
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            askAccountServer(input);
            break;
        case 1:
            askPayServer(input);
            break;
        default:
            openAlipayStandIn(input);
    }
    return 0;
}
