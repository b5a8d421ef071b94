/*
 * Checks that ContainerConfig turns a widget XML document into a start page, preferences, allowed
 * origins in document order, and a plugin map. parse takes text and read takes a file path. A bare
 * document gets defaults. Broken, unreadable or oversized input gives an empty result and at least
 * one log line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/web/ContainerConfig.h"
#include "tests/support/HostileContents.h"
#include "tests/support/TemporaryFolder.h"

namespace {

TEST(ContainerConfig, ReadsStartPagePreferencesOriginsAndPlugins) {
    const auto config = web::ContainerConfig::parse(R"(<?xml version="1.0"?>
        <widget>
          <content src="game.html"/>
          <preference name="DisallowOverscroll" value="true"/>
          <access origin="http://127.0.0.1:47810"/>
          <access origin="https://*.example.com"/>
          <feature name="Device"><param name="package" value="DevicePlugin"/></feature>
        </widget>)");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->startPage, "game.html");
    EXPECT_EQ(config->preferences.at("DisallowOverscroll"), "true");
    EXPECT_EQ(config->allowedOrigins,
              (std::vector<std::string>{"http://127.0.0.1:47810", "https://*.example.com"}));
    EXPECT_EQ(config->plugins.at("Device"), "DevicePlugin");
}

// Without a content element the start page falls back to index.html. The two failures below leave
// exactly two log lines between them.
TEST(ContainerConfig, StartPageDefaultsToIndexAndBrokenFilesAreRefused) {
    const auto bare = web::ContainerConfig::parse("<widget/>");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->startPage, "index.html");
    EXPECT_TRUE(bare->allowedOrigins.empty());

    ns::LogCapture log;
    EXPECT_FALSE(web::ContainerConfig::parse("<widget><content src="));
    EXPECT_FALSE(web::ContainerConfig::read("/nonexistent/config.xml"));
    EXPECT_EQ(log.lines().size(), 2u);
}

// Files a tampered bundle might hold: each is refused, so the container keeps its defaults.
TEST(ContainerConfig, HostileFilesAreRefused) {
    testing_support::TemporaryFolder folder;
    const auto file = folder.path() / "config.xml";
    const std::string good = "<widget><content src=\"game.html\"/></widget>";
    // The cases are half a file, invalid bytes (the length-10 constructor keeps the bytes after
    // the embedded zero), a valid file padded past kMaxFileBytes, and a file whose size is set by
    // the third field to 64 << 30 bytes, which is 64 GiB.
    const std::vector<testing_support::HostileContents> cases = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not UTF-8 with zero bytes", std::string("<widget\xff\0\xfe", 10)},
        {"past the size of a configuration",
         good + std::string(web::ContainerConfig::kMaxFileBytes, ' ')},
        {"64 GiB", good, std::uintmax_t{64} << 30},
    };
    // The same path is rewritten for each case, and SCOPED_TRACE labels any failure with the case
    // name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.writeTo(file);
        ns::LogCapture log;
        EXPECT_FALSE(web::ContainerConfig::read(file).has_value());
        EXPECT_FALSE(log.lines().empty());
    }
}

}  // namespace
