// The local servers of `make run`: one HTTP server on 127.0.0.1 that answers for the channel's
// update, account and pay servers.
//
// The account server keeps its accounts in a SQLite file in the folder given by --data, or in
// a temporary folder that goes when the servers stop. SMS texts are written to standard output,
// one line each after the "ready" line; everything else the servers log goes to standard error.
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/foundation/Clock.h"
#include "settings/AppSettings.h"
#include "tools/sandbox/AccountServer.h"
#include "tools/sandbox/AccountStore.h"
#include "tools/sandbox/PayServer.h"
#include "tools/sandbox/UpdateServer.h"

namespace {

struct Options {
    int port = 47810;
    std::string version = "1.0.1";
    std::string installAddress = "https://example.invalid/install/dizuvodova.plist";
    PayServer::Options pay;
    std::optional<std::filesystem::path> dataFolder;
};

void printUsage() {
    std::cout << "usage: sandbox-servers [--port N] [--version TEXT] [--install-url URL] [--data DIR]\n"
                 "                       [--pay-whole-order-cashier] [--pay-server-check]\n"
                 "  --version                  the version the update server calls current\n"
                 "  --install-url              the install address it hands out\n"
                 "  --data                     the account server's folder (kept); without it a temporary one\n"
                 "  --pay-whole-order-cashier  the pay server answers orders with the web cashier\n"
                 "  --pay-server-check         the pay server checks Alipay results itself\n";
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            options.port = std::atoi(argv[++i]);
        } else if (arg == "--version" && hasValue) {
            options.version = argv[++i];
        } else if (arg == "--install-url" && hasValue) {
            options.installAddress = argv[++i];
        } else if (arg == "--pay-whole-order-cashier") {
            options.pay.wholeOrderCashier = true;
        } else if (arg == "--pay-server-check") {
            options.pay.serverCheck = true;
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = argv[++i];
        } else {
            return false;
        }
    }
    return options.port > 0;
}

// A fresh private folder under the system's temporary folder; nothing when none can be made.
std::optional<std::filesystem::path> makeTemporaryFolder() {
    std::error_code error;
    const auto pattern = (std::filesystem::temp_directory_path(error) / "sandbox-accounts-XXXXXX").string();
    std::string name = pattern;
    if (error || !mkdtemp(name.data())) return std::nullopt;
    return std::filesystem::path(name);
}

// SIGINT and SIGTERM (`make run` ends the servers with the latter) stop the server, so that
// main can clean up. Called before any thread starts, so every thread inherits the mask.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

int serve(const Options& options, const std::filesystem::path& dataFolder, const sigset_t& stopSignals) {
    auto store = AccountStore::open(dataFolder);
    if (!store) {
        std::cerr << "sandbox servers: cannot open the account store in " << dataFolder << '\n';
        return 1;
    }
    httplib::Server server;
    const UpdateServer updateServer(options.installAddress, options.version);
    updateServer.mount(server);
    AccountServer accountServer(buildSettings(), *store, std::make_shared<ns::SystemClock>(),
                                [](const std::string& line) { std::cout << line << std::endl; });
    accountServer.mount(server);
    PayServer payServer(buildSettings(), options.pay);
    payServer.mount(server);
    if (!server.bind_to_port("127.0.0.1", options.port)) {
        std::cerr << "sandbox servers: cannot listen on port " << options.port << '\n';
        return 1;
    }
    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    // One line on standard output once the port takes connections: `make run` waits for it
    // before it starts the application, whose version check comes at once.
    std::cout << "ready http://127.0.0.1:" << options.port << std::endl;
    const bool ended = server.listen_after_bind();
    // The stopper still waits when the server ended on its own.
    kill(getpid(), SIGTERM);
    stopper.join();
    return ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage();
        return 2;
    }
    const auto stopSignals = blockStopSignals();
    const auto temporaryFolder = options.dataFolder ? std::nullopt : makeTemporaryFolder();
    if (!options.dataFolder && !temporaryFolder) {
        std::cerr << "sandbox servers: cannot make a temporary folder for the accounts\n";
        return 1;
    }
    const int status = serve(options, options.dataFolder.value_or(temporaryFolder.value_or("")), stopSignals);
    if (temporaryFolder) {
        std::error_code error;
        std::filesystem::remove_all(*temporaryFolder, error);
    }
    return status;
}
