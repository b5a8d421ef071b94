#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/UpdataDelegate.h"
#include "platform/net/Connection.h"
#include "platform/net/ConnectionDelegate.h"

// Asks the channel's update server which version of the application is current: a POST of
// "appid=<bundle identifier>" answered with "<install address>],[<version>" as plain text (not
// trimmed). The delegate is not owned. Main thread only; lives in a std::shared_ptr.
class ZE_UpdataSDK : public net::ConnectionDelegate,
                     public std::enable_shared_from_this<ZE_UpdataSDK> {
public:
    static constexpr double kTimeOut = 30;

    explicit ZE_UpdataSDK(std::string updateServerAddress);
    ~ZE_UpdataSDK() override;

    // Starts a check (and drops one still running); the answer comes later through the
    // delegate, also when the request cannot even start.
    void checkVersionOfAppId(const std::string& appId, const std::string& nowVersion);
    // Opens the install address of the last answer that named another version, when it is an
    // http or https address the system can open.
    void installNewVersion();

    // What a reply says to the installed version: the same version, another one with its
    // install address, or nothing readable (with the line the log receives).
    struct ReplyReading {
        enum class Kind { SameVersion, OtherVersion, Unreadable };
        Kind kind = Kind::Unreadable;
        std::string serverVersion{};
        std::string installAddress{};  // another version only
        std::string problem{};         // unreadable only
    };
    static ReplyReading readReply(std::string_view reply, std::string_view installedVersion);

    std::shared_ptr<UpdataDelegate> updataDelegate() const { return updataDelegate_.lock(); }
    void setUpdataDelegate(std::weak_ptr<UpdataDelegate> delegate) {
        updataDelegate_ = std::move(delegate);
    }

    void connectionDidReceiveResponse(net::Connection&, const net::Response&) override;
    void connectionDidReceiveData(net::Connection&, std::string_view bytes) override;
    void connectionDidFinishLoading(net::Connection&) override;
    void connectionDidFailWithError(net::Connection&, const net::Error& error) override;

private:
    void tellReading(const ReplyReading& reading);
    void tellResult(bool same, const std::string& version);
    void tellError(const std::optional<net::Error>& error);

    std::string updateServerAddress_;
    std::string connectionData_;
    std::map<std::string, std::string> jsonMap_;  // "plist": the install address
    std::map<std::string, std::string> version_;  // "version": the installed version
    std::shared_ptr<net::Connection> connection_;
    std::weak_ptr<UpdataDelegate> updataDelegate_;
};
