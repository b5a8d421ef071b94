/*
 * Answers account HTTP requests by route name. The constructor splits the account base address
 * into a path and a query prefix, and maps each route name to a method bound on the sign-in or
 * security routes. mount registers one POST handler on that path. The handler strips the prefix
 * from the query to get the route name and passes it, with the body, to answer. answer opens the
 * envelope and runs the route under a mutex.
 */
#include "tools/sandbox/AccountServer.h"

#include <httplib.h>

#include <iostream>

#include "platform/foundation/Url.h"
#include "tools/sandbox/AccountEnvelope.h"
#include "tools/sandbox/RouteParameters.h"

namespace {

// The query of a request target, "" when it has none.
std::string_view queryOf(std::string_view target) {
    const auto mark = target.find('?');
    // "/index.php?r=user/login" gives "r=user/login"; a target without '?' gives "".
    return mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
}

}  // namespace

AccountServer::AccountServer(const AppSettings& settings, AccountStore& store,
                             std::shared_ptr<const ns::Clock> clock, SmsGateway::Line smsLine)
    : desKey_(settings.accountDesKey),
      iv_(settings.envelopeIv),
      sms_(store, clock, std::move(smsLine)),
      signIn_(store, clock),
      security_(store, sms_, clock) {
    // If the address does not parse, routePath_ stays empty and mount registers nothing.
    if (const auto base = ns::Url::parse(settings.accountBaseAddress)) {
        routePath_ = base->path();
        routeQueryPrefix_ = base->query();
    }
    auto bind = [](auto& routes, auto method) {
        // The lambda keeps a reference to signIn_ or security_. Both are declared before routes_,
        // so they are built before the map that refers to them.
        return [&routes, method](const RouteParameters& parameters) { return (routes.*method)(parameters); };
    };
    routes_ = {
        {"GetUserNameListByDevice", bind(signIn_, &SignInRoutes::userNameList)},
        {"login", bind(signIn_, &SignInRoutes::login)},
        {"fastlogin", bind(signIn_, &SignInRoutes::fastLogin)},
        {"CheckVistorExist", bind(signIn_, &SignInRoutes::checkVisitorExists)},
        {"getusernameexist", bind(signIn_, &SignInRoutes::userNameExists)},
        {"register", bind(signIn_, &SignInRoutes::registerAccount)},
        {"logout", bind(signIn_, &SignInRoutes::logout)},
        {"ModifyUserPassword", bind(security_, &SecurityRoutes::modifyPassword)},
        {"SendPhoneVerifyCode", bind(security_, &SecurityRoutes::sendPhoneVerifyCode)},
        {"bindtelephone", bind(security_, &SecurityRoutes::bindTelephone)},
        {"VerifyUserPassword", bind(security_, &SecurityRoutes::verifyPassword)},
        {"getbackusername", bind(security_, &SecurityRoutes::getBackUserName)},
        {"verifyphoneverifycode", bind(security_, &SecurityRoutes::verifyPhoneCode)},
        {"getbackuserpassword", bind(security_, &SecurityRoutes::getBackPassword)},
    };
}

void AccountServer::mount(httplib::Server& server) {
    if (routePath_.empty()) {
        std::cerr << "account server: the account base address has no path; not serving\n";
        return;
    }
    server.Post(routePath_, [this](const httplib::Request& request, httplib::Response& response) {
        const auto query = queryOf(request.target);
        // A query that does not start with the prefix gets the same 404 as an unknown name. With
        // prefix "r=user/", the query "r=user/login" gives route "login".
        const auto reply = query.starts_with(routeQueryPrefix_)
                               ? answer(std::string(query.substr(routeQueryPrefix_.size())), request.body)
                               : std::nullopt;
        if (!reply) {
            std::cerr << "account server: refused an unknown route " << request.target << '\n';
            response.status = 404;
            return;
        }
        response.set_content(*reply, "application/json; charset=utf-8");
    });
}

std::optional<std::string> AccountServer::answer(const std::string& route, std::string_view body) {
    const auto found = routes_.find(route);
    // An unknown route returns before the lock is taken, so it never waits and writes no result
    // line.
    if (found == routes_.end()) return std::nullopt;
    // One lock covers opening the envelope, the route call and its store writes, so requests from
    // httplib's threads never interleave.
    const std::scoped_lock lock(mutex_);
    const auto parameters = AccountEnvelope::open(body, desKey_, iv_);
    const auto answer = parameters ? found->second(RouteParameters(*parameters))
                                   : AccountAnswer::refused(ResultCode::kBadRequest);
    std::cerr << "account server: " << route << " -> " << static_cast<int>(answer.code)
              << (parameters ? "" : " (the envelope did not open)") << '\n';
    return answer.reply().dump();
}
