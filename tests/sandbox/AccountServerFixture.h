#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Clock.h"
#include "settings/AppSettings.h"
#include "tests/support/ServingThread.h"
#include "tests/support/TemporaryFolder.h"

namespace httplib {
class Server;
}
class AccountServer;
class AccountStore;

// The account server on 127.0.0.1 and a free port, over a store in a temporary folder, with a
// manual clock. Requests are built as the client builds them: the sorted parameter string in
// the DES envelope of DESUserUtils, passwords percent-escaped.
class AccountServerFixture : public ::testing::Test {
protected:
    using Parameters = std::map<std::string, std::string>;
    struct Answer {
        int code = -1;
        nlohmann::json data;
    };
    static constexpr const char* kDevice = "device-1";

    AccountServerFixture();
    ~AccountServerFixture() override;

    // Posts the envelope of the parameters (with "idfa", "mac" and "ver" added) to the route.
    Answer ask(const std::string& route, Parameters parameters);
    // The HTTP status and body of a POST with the body as it stands.
    std::pair<int, std::string> post(const std::string& target, const std::string& body);
    std::string envelope(const Parameters& parameters) const;
    static std::string escaped(const std::string& password);

    Answer registerAccount(const std::string& name, const std::string& password,
                           const std::string& device = kDevice, const std::string& upgrade = "0");
    Answer login(const std::string& name, const std::string& password, const std::string& token = "");
    // Asks for a code and binds it; the signed-in account's token.
    Answer bindPhone(const std::string& name, const std::string& token, const std::string& phone);
    // The code of the last SMS to the phone; "" when none was sent.
    std::string lastSmsCode(const std::string& phone) const;
    std::vector<std::string> smsLines() const;

    // A new store and server over the same folder.
    void restart();
    // The base address at which the server answers, for clients of the application's own.
    std::string accountBaseAddress() const;

    AppSettings settings;
    testing_support::TemporaryFolder folder;
    std::shared_ptr<ns::ManualClock> clock = std::make_shared<ns::ManualClock>();

private:
    void start();
    void stop();

    std::unique_ptr<AccountStore> store_;
    std::unique_ptr<AccountServer> server_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<testing_support::ServingThread> serving_;
    mutable std::mutex smsMutex_;
    std::vector<std::string> smsLines_;
};
