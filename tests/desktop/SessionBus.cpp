#include "tests/desktop/SessionBus.h"

namespace testing_support {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

std::optional<std::string> environmentValue(const char* name) {
    const char* value = g_getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

SessionBus::SessionBus()
    : formerAddress_(environmentValue(kAddressVariable)), bus_(g_test_dbus_new(G_TEST_DBUS_NONE)) {
    // Starting the bus unsets DISPLAY, which the window and the engine's processes need.
    const auto display = environmentValue("DISPLAY");
    g_test_dbus_up(bus_);
    if (display) g_setenv("DISPLAY", display->c_str(), TRUE);
}

SessionBus::~SessionBus() {
    if (GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        // The bus goes before the process does; that must not end the process.
        g_dbus_connection_set_exit_on_close(connection, FALSE);
        g_object_unref(connection);
    }
    // Stopped but not released: releasing waits for every connection to the bus to end,
    // and the engine keeps one for the life of the process.
    g_test_dbus_stop(bus_);
    if (formerAddress_) {
        g_setenv(kAddressVariable, formerAddress_->c_str(), TRUE);
    } else {
        g_unsetenv(kAddressVariable);
    }
}

}  // namespace testing_support
