#include "platform/web/ContainerConfig.h"

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"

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

}  // namespace
