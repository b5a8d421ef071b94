/*
 * Runs one version check at a time over a POST connection. The connection callbacks collect the
 * reply body, and readReply splits it into an install address and a server version. tellReading
 * turns that reading into one delegate call and keeps the install address for installNewVersion. A
 * request that fails to start, a connection error and an unreadable reply all end in
 * updataHappenError. The delegate is held weakly, so nothing is told once it is gone.
 */
#include "app/ZE_UpdataSDK.h"

#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Application.h"

namespace {

constexpr std::string_view kSeparator = "],[";

// The reply split at every separator; no parts for a reply that is not UTF-8.
std::vector<std::string> partsOf(std::string_view reply) {
    // A reply that is not well-formed UTF-8 yields no parts, which readReply treats as unreadable.
    if (!ns::Text::isWellFormedUtf8(reply)) return {};
    std::vector<std::string> parts;
    std::size_t start = 0;
    // For example, "a],[b],[c" gives "a", "b" and "c", and a reply without the separator gives one
    // part, the whole text.
    for (auto found = reply.find(kSeparator); found != std::string_view::npos;
         found = reply.find(kSeparator, start)) {
        parts.emplace_back(reply.substr(start, found - start));
        start = found + kSeparator.size();
    }
    parts.emplace_back(reply.substr(start));
    return parts;
}

bool isWebAddress(const std::string& address) {
    const auto url = ns::Url::parse(address);
    if (!url) return false;
    const auto scheme = ns::Text::lowercased(url->scheme());
    return scheme == "http" || scheme == "https";
}

}  // namespace

ZE_UpdataSDK::ZE_UpdataSDK(std::string updateServerAddress)
    : updateServerAddress_(std::move(updateServerAddress)) {}

ZE_UpdataSDK::~ZE_UpdataSDK() {
    if (connection_) connection_->cancel();
}

void ZE_UpdataSDK::checkVersionOfAppId(const std::string& appId, const std::string& nowVersion) {
    // A new check replaces a running one and forgets the last install address. installNewVersion
    // then does nothing until this check names another version.
    if (connection_) connection_->cancel();
    jsonMap_.clear();
    version_["version"] = nowVersion;
    connectionData_.clear();
    connection_ = net::Connection::start({.method = "POST",
                                          .url = updateServerAddress_,
                                          .body = "appid=" + appId,
                                          .timeoutSeconds = kTimeOut},
                                         weak_from_this());
    if (connection_) {
        ns::log("连接成功");
        return;
    }
    ns::log("连接失败");
    // Without an answer the player would never reach the sign-in view: fail the check, after
    // the caller has finished starting it.
    ns::RunLoop::main().dispatchAsync(weak_from_this(), [this] {
        tellError(net::Error{net::ErrorKind::Other, "the request could not start"});
    });
}

void ZE_UpdataSDK::installNewVersion() {
    const auto found = jsonMap_.find("plist");
    if (found == jsonMap_.end()) return;
    const auto& address = found->second;
    // Only http and https addresses are opened, with the scheme compared in lower case.
    if (!isWebAddress(address)) {
        ns::log("update: refused an install address that is not an http or https address");
        return;
    }
    auto& application = ui::Application::shared();
    if (application.canOpenURL(address)) application.openURL(address);
}

void ZE_UpdataSDK::connectionDidReceiveResponse(net::Connection&, const net::Response&) {
    // Each new response starts the body over, so only the bytes after the last response are read.
    connectionData_.clear();
}

void ZE_UpdataSDK::connectionDidReceiveData(net::Connection&, std::string_view bytes) {
    connectionData_.append(bytes);
}

void ZE_UpdataSDK::connectionDidFinishLoading(net::Connection&) {
    // The connection is reset before the delegate is told, so a check started from within the
    // delegate call finds no connection to cancel.
    connection_.reset();
    tellReading(readReply(connectionData_, version_["version"]));
}

void ZE_UpdataSDK::connectionDidFailWithError(net::Connection&, const net::Error& error) {
    connection_.reset();
    std::string().swap(connectionData_);  // what came of an answer too large goes too
    // An answer too large to read arrived all the same: it is one that cannot be read.
    if (error.kind == net::ErrorKind::AnswerTooLarge) {
        tellReading({.problem = "数据解析发生异常:" + error.message});
        return;
    }
    tellError(error);
}

ZE_UpdataSDK::ReplyReading ZE_UpdataSDK::readReply(std::string_view reply,
                                                   std::string_view installedVersion) {
    using Kind = ReplyReading::Kind;
    const auto parts = partsOf(reply);
    // Fewer than two parts, including the empty result for a non-UTF-8 reply, is unreadable; any
    // parts after the second are ignored.
    if (parts.size() < 2) return {.problem = "数据解析发生异常:"};
    const auto& address = parts[0];
    const auto& serverVersion = parts[1];
    if (serverVersion.empty()) return {.problem = "服务器返回版本为空"};
    // The address is checked only for another version, so a matching version may come with an
    // empty address. With "1.2" installed, the reply "],[1.2" is the same version, while "],[1.3"
    // is unreadable.
    if (serverVersion == installedVersion) {
        return {.kind = Kind::SameVersion, .serverVersion = serverVersion};
    }
    if (address.empty()) return {.problem = "服务器返回更新地址为空"};
    return {.kind = Kind::OtherVersion, .serverVersion = serverVersion, .installAddress = address};
}

void ZE_UpdataSDK::tellReading(const ReplyReading& reading) {
    switch (reading.kind) {
        case ReplyReading::Kind::Unreadable:
            ns::log(reading.problem);
            tellError(std::nullopt);
            return;
        case ReplyReading::Kind::SameVersion:
            tellResult(true, reading.serverVersion);
            return;
        case ReplyReading::Kind::OtherVersion:
            // The address is stored before the delegate is told, so installNewVersion can be
            // called from within updataCheckResult.
            jsonMap_["plist"] = reading.installAddress;
            tellResult(false, reading.serverVersion);
            return;
    }
}

void ZE_UpdataSDK::tellResult(bool same, const std::string& version) {
    if (auto delegate = updataDelegate_.lock()) delegate->updataCheckResult(same, version);
}

void ZE_UpdataSDK::tellError(const std::optional<net::Error>& error) {
    if (auto delegate = updataDelegate_.lock()) delegate->updataHappenError(error);
}
