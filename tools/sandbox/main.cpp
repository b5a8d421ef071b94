// The local servers of `make run`: one HTTP server on 127.0.0.1 that answers for the channel's
// update and pay servers (and, as it is built, the account server).
#include <httplib.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "settings/AppSettings.h"
#include "tools/sandbox/PayServer.h"
#include "tools/sandbox/UpdateServer.h"

namespace {

struct Options {
    int port = 47810;
    std::string version = "1.0.1";
    std::string installAddress = "https://example.invalid/install/dizuvodova.plist";
    PayServer::Options pay;
};

void printUsage() {
    std::cout << "usage: sandbox-servers [--port N] [--version TEXT] [--install-url URL]\n"
                 "                       [--pay-whole-order-cashier] [--pay-server-check]\n"
                 "  --version                  the version the update server calls current\n"
                 "  --install-url              the install address it hands out\n"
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
        } else {
            return false;
        }
    }
    return options.port > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage();
        return 2;
    }
    httplib::Server server;
    const UpdateServer updateServer(options.installAddress, options.version);
    updateServer.mount(server);
    PayServer payServer(buildSettings(), options.pay);
    payServer.mount(server);
    if (!server.bind_to_port("127.0.0.1", options.port)) {
        std::cerr << "sandbox servers: cannot listen on port " << options.port << '\n';
        return 1;
    }
    // One line on standard output once the port takes connections: `make run` waits for it
    // before it starts the application, whose version check comes at once.
    std::cout << "ready http://127.0.0.1:" << options.port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
