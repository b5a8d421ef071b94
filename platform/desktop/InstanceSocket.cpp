/*
 * Lets a later launch pass its URLs to the running instance over a Unix stream socket. listen
 * probes for a live listener, removes a stale socket file and starts a GSocketService whose
 * incoming signal reaches take. take accepts only peers of the same Unix user, reads lines up to
 * an empty one, answers the acknowledgement and only then hands the URLs to the handler. handOver
 * is the other side of this exchange, and the destructor stops the service and removes the socket
 * file.
 */
#include "platform/desktop/InstanceSocket.h"

#include <gio/gunixsocketaddress.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "platform/foundation/Log.h"

namespace desktop {

namespace {

// A peer that stalls is given up on after this long, on either side.
constexpr guint kTimeoutSeconds = 5;
// More than any URL a program returns with.
constexpr gsize kLongestLine = 64 * 1024;
// The acknowledgement line: handOver counts the URLs as taken only when exactly this line comes
// back.
constexpr const char* kTaken = "ok";

GSocketConnection* connectTo(const std::filesystem::path& path) {
    GSocketClient* client = g_socket_client_new();
    // The client timeout bounds connecting, so a listener that never accepts cannot hold up a
    // launch for long.
    g_socket_client_set_timeout(client, kTimeoutSeconds);
    GSocketAddress* address = g_unix_socket_address_new(path.c_str());
    GSocketConnection* connection =
        g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    g_object_unref(address);
    g_object_unref(client);
    return connection;
}

bool writeLine(GOutputStream* stream, const std::string& line) {
    const std::string bytes = line + "\n";
    return g_output_stream_write_all(stream, bytes.data(), bytes.size(), nullptr, nullptr, nullptr);
}

// The line without its end; nothing at the end of the stream, on a failure or a line too long.
std::optional<std::string> readLine(GDataInputStream* stream) {
    gsize length = 0;
    gchar* line = g_data_input_stream_read_line(stream, &length, nullptr, nullptr);
    if (!line) return std::nullopt;
    std::optional<std::string> read;
    // An overlong line is read whole and then dropped, and the callers treat that like a failed
    // read.
    if (length <= kLongestLine) read = std::string(line, length);
    g_free(line);
    return read;
}

bool fromThisUser(GSocketConnection* connection) {
    GCredentials* credentials =
        g_socket_get_credentials(g_socket_connection_get_socket(connection), nullptr);
    if (!credentials) return false;
    // Compares the peer's user as the socket reports it with this process's real user ID.
    const bool same = g_credentials_get_unix_user(credentials, nullptr) == getuid();
    g_object_unref(credentials);
    return same;
}

}  // namespace

InstanceSocket::InstanceSocket(std::filesystem::path path) : path_(std::move(path)) {}

InstanceSocket::~InstanceSocket() {
    // Without a service this object never listened, so another instance's socket file at the same
    // path is left alone.
    if (!service_) return;
    g_socket_service_stop(service_);
    g_socket_listener_close(G_SOCKET_LISTENER(service_));
    // Disconnected before the last reference is dropped, so the service can no longer call back
    // into this object.
    g_signal_handlers_disconnect_by_data(service_, this);
    g_object_unref(service_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::filesystem::path InstanceSocket::pathFor(const std::string& applicationId) {
    // For an identifier "app" this gives "<runtime dir>/app.socket".
    return std::filesystem::path(g_get_user_runtime_dir()) / (applicationId + ".socket");
}

bool InstanceSocket::handOver(const std::vector<std::string>& urls) const {
    GSocketConnection* connection = connectTo(path_);
    if (!connection) return false;
    // Read and write timeouts for the exchange, so a listener that accepts but never answers is
    // given up after kTimeoutSeconds.
    g_socket_set_timeout(g_socket_connection_get_socket(connection), kTimeoutSeconds);
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    bool written = true;
    // Once a write fails, the short-circuit skips the remaining writes.
    for (const auto& url : urls) written = written && writeLine(out, url);
    // The empty line ends the list; when there are no URLs it is the only line sent.
    written = written && writeLine(out, "");
    GDataInputStream* in =
        g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(connection)));
    // A closed stream (nullopt) or any other answer compares unequal, so both count as not taken.
    const bool taken = written && readLine(in) == kTaken;
    g_object_unref(in);
    g_object_unref(connection);
    return taken;
}

bool InstanceSocket::listen(UrlsHandler handler) {
    std::error_code error;
    // The error is ignored here; a missing folder shows up below, when the address cannot be
    // added.
    std::filesystem::create_directories(path_.parent_path(), error);
    // A socket file nobody listens on was left by an instance that ended without removing it.
    if (std::filesystem::exists(path_, error)) {
        // Connecting works only while some process accepts on the socket, which tells a live
        // instance from a leftover file.
        if (GSocketConnection* listening = connectTo(path_)) {
            g_object_unref(listening);
            ns::log("desktop: another instance listens on " + path_.string());
            return false;
        }
        std::filesystem::remove(path_, error);
    }
    service_ = g_socket_service_new();
    GSocketAddress* address = g_unix_socket_address_new(path_.c_str());
    GError* failure = nullptr;
    const bool added =
        g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address, G_SOCKET_TYPE_STREAM,
                                      G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &failure);
    g_object_unref(address);
    if (!added) {
        ns::log("desktop: cannot listen on " + path_.string() + ": " + failure->message);
        g_error_free(failure);
        g_object_unref(service_);
        service_ = nullptr;
        return false;
    }
    handler_ = std::move(handler);
    // Connected only after the address is bound and the handler stored, so the first incoming
    // connection already finds a handler.
    g_signal_connect(service_, "incoming", G_CALLBACK(onIncoming), this);
    g_socket_service_start(service_);
    return true;
}

gboolean InstanceSocket::onIncoming(GSocketService*, GSocketConnection* connection, GObject*,
                                    gpointer self) {
    static_cast<InstanceSocket*>(self)->take(connection);
    return TRUE;
}

void InstanceSocket::take(GSocketConnection* connection) {
    // A peer of another user gets no answer, so its handOver returns false.
    if (!fromThisUser(connection)) {
        ns::log("desktop: refused URLs from another user's process");
        return;
    }
    g_socket_set_timeout(g_socket_connection_get_socket(connection), kTimeoutSeconds);
    GDataInputStream* in =
        g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(connection)));
    std::vector<std::string> urls;
    std::optional<std::string> line;
    while ((line = readLine(in)) && !line->empty()) urls.push_back(*line);
    g_object_unref(in);
    // A list that stopped early is dropped whole, so no partial set of URLs reaches the handler.
    if (!line) {
        ns::log("desktop: an instance's URLs came incomplete; none taken");
        return;
    }
    // The answer is sent before the handler runs, so the later instance does not wait on the URLs'
    // handling; the write's result is not checked.
    writeLine(g_io_stream_get_output_stream(G_IO_STREAM(connection)), kTaken);
    handler_(std::move(urls));
}

}  // namespace desktop
