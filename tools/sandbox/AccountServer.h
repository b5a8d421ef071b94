#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "settings/AppSettings.h"
#include "tools/sandbox/SecurityRoutes.h"
#include "tools/sandbox/SignInRoutes.h"
#include "tools/sandbox/SmsGateway.h"

namespace httplib {
class Server;
}
namespace ns {
class Clock;
}
class AccountStore;
class RouteParameters;

// Plays the channel's account server. It answers POSTs to the path and query of the account
// base address followed by a route name ("/index.php?r=user/login"); the body is the request
// envelope under the account DES key and initialisation vector of the settings, the reply
// {"code": ..., "data": {...}} as JSON. An unknown route is a 404; a body that does not open
// is answered with kBadRequest. Requests are handled one at a time (the HTTP server calls
// from several threads); each writes one line "account server: <route> -> <code>" to
// standard error, and SMS texts go to the SMS line.
class AccountServer {
public:
    AccountServer(const AppSettings& settings, AccountStore& store, std::shared_ptr<const ns::Clock> clock,
                  SmsGateway::Line smsLine);
    void mount(httplib::Server& server);

private:
    using Route = std::function<AccountAnswer(const RouteParameters&)>;

    // The reply body; nothing for an unknown route.
    std::optional<std::string> answer(const std::string& route, std::string_view body);

    std::string desKey_;
    std::string iv_;
    std::string routePath_;         // "/index.php" for the development base address
    std::string routeQueryPrefix_;  // "r=user/"
    SmsGateway sms_;
    SignInRoutes signIn_;
    SecurityRoutes security_;
    std::map<std::string, Route> routes_;
    std::mutex mutex_;
};
