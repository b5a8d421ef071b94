/*
 * Runs a local account server for tests. start() opens the store in the fixture's temporary folder
 * and builds the server over it with the settings and the manual clock. It then mounts the
 * server's routes on an httplib server and serves that on a background thread. Requests go through
 * ask(), which adds the device fields, seals the parameters with DESUserUtils and posts them. SMS
 * lines the server emits are collected under a mutex, so bindPhone() can read back the code it was
 * sent, and restart() rebuilds store and server over the same folder.
 */
#include "tests/sandbox/AccountServerFixture.h"

#include <httplib.h>

#include <regex>

#include "libs/ZEuser/DESUserUtils.h"
#include "tools/sandbox/AccountServer.h"
#include "tools/sandbox/AccountStore.h"

AccountServerFixture::AccountServerFixture() {
    // The key and IV are set before start() because the server is built from the settings there;
    // envelope() seals requests with the same pair.
    settings.accountDesKey = "k3Yz9Q!x";
    settings.envelopeIv = "Iv12345!";
    start();
}

AccountServerFixture::~AccountServerFixture() {
    stop();
}

void AccountServerFixture::start() {
    store_ = AccountStore::open(folder.path());
    // A store that doesn't open makes the fixture's constructor throw, failing the test before it
    // runs.
    if (!store_) throw std::runtime_error("the account store did not open");
    server_ = std::make_unique<AccountServer>(settings, *store_, clock, [this](const std::string& line) {
        // The SMS callback can run on the serving thread while a test reads smsLines(), hence the
        // lock.
        const std::scoped_lock lock(smsMutex_);
        smsLines_.push_back(line);
    });
    http_ = std::make_unique<httplib::Server>();
    // One request per connection: a client that keeps its connection open (the application's
    // own transport) would otherwise hold the server's stop for the keep-alive time-out.
    http_->set_keep_alive_max_count(1);
    server_->mount(*http_);
    serving_ = std::make_unique<testing_support::ServingThread>(*http_);
    // This is set only after the serving thread exists, because the address needs its port.
    settings.accountBaseAddress = accountBaseAddress();
}

void AccountServerFixture::stop() {
    // Teardown runs in reverse order. The serving thread stops first, so no request is in flight
    // while the server and the store it refers to are destroyed.
    serving_.reset();
    http_.reset();
    server_.reset();
    store_.reset();
}

std::string AccountServerFixture::accountBaseAddress() const {
    return serving_->url("/index.php?r=user/");
}

void AccountServerFixture::restart() {
    stop();
    start();
}

std::string AccountServerFixture::envelope(const Parameters& parameters) const {
    return DESUserUtils::encryptUserUseDES(DESUserUtils::getUserMD5Str(parameters), settings.accountDesKey,
                                           settings.envelopeIv)
        .value_or("");
}

std::string AccountServerFixture::escaped(const std::string& password) {
    return DESUserUtils::encodeToPercentEscapeStringUser(password);
}

std::pair<int, std::string> AccountServerFixture::post(const std::string& target, const std::string& body) {
    httplib::Client client("127.0.0.1", serving_->port());
    const auto result = client.Post(target, body, "text/plain");
    // A failed connection reads as status 0 and an empty body, which ask()'s status check then
    // reports.
    if (!result) return {0, ""};
    return {result->status, result->body};
}

AccountServerFixture::Answer AccountServerFixture::ask(const std::string& route, Parameters parameters) {
    // std::map::merge keeps keys already present, so a caller's own idfa, mac or ver wins over
    // these defaults.
    parameters.merge(Parameters{{"idfa", ""}, {"mac", "02-00-00-00-00-01"}, {"ver", "7"}});
    const auto [status, body] = post("/index.php?r=user/" + route, envelope(parameters));
    EXPECT_EQ(status, 200) << route;
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    // A body that isn't a JSON object gives the default Answer with code -1. A reply lacking code
    // or data gets -1 or a null value.
    if (!reply.is_object()) return {};
    return {reply.value("code", -1), reply.value("data", nlohmann::json())};
}

AccountServerFixture::Answer AccountServerFixture::registerAccount(const std::string& name,
                                                                   const std::string& password,
                                                                   const std::string& device,
                                                                   const std::string& upgrade) {
    return ask("register", {{"is_upgrade", upgrade},
                            {"user_name", name},
                            {"user_password", escaped(password)},
                            {"udid", device},
                            {"current_app_id", "com.example.game"},
                            {"channel_name", "dev"}});
}

AccountServerFixture::Answer AccountServerFixture::login(const std::string& name, const std::string& password,
                                                         const std::string& token) {
    return ask("login", {{"user_name", name},
                         {"user_password", escaped(password)},
                         {"token", token},
                         {"current_app_id", "com.example.game"},
                         {"channel_name", "dev"}});
}

AccountServerFixture::Answer AccountServerFixture::bindPhone(const std::string& name, const std::string& token,
                                                             const std::string& phone) {
    const Parameters signedIn{{"user_name", name}, {"phone_num", phone}, {"token", token},
                              {"current_app_id", "com.example.game"}, {"act", "1"}};
    const auto sent = ask("SendPhoneVerifyCode", signedIn);
    // Only a code of 1 from the send step goes on to binding; any other answer is returned as it
    // came.
    if (sent.code != 1) return sent;
    auto binding = signedIn;
    // This is empty when no SMS to the phone was captured, and the bind request then carries the
    // empty code.
    binding["verify_code"] = lastSmsCode(phone);
    return ask("bindtelephone", binding);
}

std::vector<std::string> AccountServerFixture::smsLines() const {
    const std::scoped_lock lock(smsMutex_);
    return smsLines_;
}

std::string AccountServerFixture::lastSmsCode(const std::string& phone) const {
    const std::regex codeLine("sms to " + phone + ": code ([0-9]{6}) .*");
    std::string code;
    std::smatch match;
    for (const auto& line : smsLines())
        if (std::regex_match(line, match, codeLine)) code = match[1];
    return code;
}
