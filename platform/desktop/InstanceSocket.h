#pragma once

#include <gio/gio.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// Where there is no session bus, the running instance still takes the URLs of a later
// `dizuvodova URL`: it listens on a Unix socket in the user's runtime folder, and a later
// instance hands its URLs over there and ends. One URL a line, an empty line ends them, and
// the listener answers "ok" once it took them. Only processes of the same user are heard.
// The listener runs on GLib's main context (main thread); handing over blocks, bounded.
class InstanceSocket {
public:
    using UrlsHandler = std::function<void(std::vector<std::string> urls)>;

    explicit InstanceSocket(std::filesystem::path path);
    ~InstanceSocket();
    InstanceSocket(const InstanceSocket&) = delete;
    InstanceSocket& operator=(const InstanceSocket&) = delete;

    // The socket of the application with that identifier in the user's runtime folder.
    static std::filesystem::path pathFor(const std::string& applicationId);

    // Gives the URLs (none: the instance only comes to the front) to the instance that listens;
    // false when none took them.
    bool handOver(const std::vector<std::string>& urls) const;
    // Listens, taking the place of a socket file that no instance listens on; false (logged)
    // when another instance listens there or the socket cannot be made.
    bool listen(UrlsHandler handler);

private:
    static gboolean onIncoming(GSocketService* service, GSocketConnection* connection,
                               GObject* source, gpointer self);
    void take(GSocketConnection* connection);

    std::filesystem::path path_;
    GSocketService* service_ = nullptr;
    UrlsHandler handler_;
};

}  // namespace desktop
