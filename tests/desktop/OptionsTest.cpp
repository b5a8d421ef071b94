/*
 * Tests Options::parse, which turns command-line arguments into either Options or an OptionsError
 * carrying a message, read out of a std::variant. One test passes every option plus trailing URLs.
 * One checks the defaults with no arguments, and --help. One walks through bad argument lists that
 * must each be refused.
 */
#include <gtest/gtest.h>

#include "platform/desktop/Options.h"

namespace {

using desktop::DeviceClass;
using desktop::Options;
using desktop::OptionsError;

TEST(OptionsTest, ReadsEveryOptionAndTakesTheRestAsUrls) {
    // --deliver-reminders takes no value, so the URL after it goes to urls.
    const auto parsed = Options::parse({"--device", "tablet", "--scale", "3", "--home", "/tmp/h", "--bundle", "res",
                                        "--screenshot", "shot.png", "--exit-after", "2.5", "--wechat-client", "wc",
                                        "--deliver-reminders", "dizuvodova://safepay/?a=1",
                                        "wx123://pay"});
    const auto* options = std::get_if<Options>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->device, DeviceClass::Tablet);
    EXPECT_EQ(options->scale, 3);
    EXPECT_EQ(options->home, std::filesystem::path("/tmp/h"));
    EXPECT_EQ(options->bundle, std::filesystem::path("res"));
    EXPECT_EQ(options->screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(options->exitAfterSeconds, 2.5);
    EXPECT_EQ(options->wechatClient, std::filesystem::path("wc"));
    EXPECT_TRUE(options->deliverReminders);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(options->urls, (std::vector<std::string>{"dizuvodova://safepay/?a=1", "wx123://pay"}));
}

TEST(OptionsTest, WithoutOptionsAPhoneAtItsOwnScale) {
    const auto options = std::get<Options>(Options::parse({}));
    EXPECT_EQ(options.device, DeviceClass::Phone);
    // With no --scale, the scale stays unset rather than defaulting to a number.
    EXPECT_FALSE(options.scale.has_value());
    EXPECT_FALSE(options.screenshot.has_value());
    EXPECT_FALSE(options.wechatClient.has_value());
    EXPECT_FALSE(options.deliverReminders);
    EXPECT_TRUE(options.urls.empty());
    EXPECT_TRUE(std::get<Options>(Options::parse({"--help"})).help);
}

TEST(OptionsTest, RefusesWhatMakesNoSense) {
    // Refused here: an unknown device, a missing value, scales 0, 5, -1 and one with a suffix (3
    // passes in the first test), a zero, non-numeric, NaN or very large delay, empty paths, a
    // screenshot asked for on its own, and unknown long or short options.
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "watch"},
        {"--device"},
        {"--scale", "0"},
        {"--scale", "5"},
        {"--scale", "2x"},
        {"--scale", "-1"},
        {"--exit-after", "0"},
        {"--exit-after", "soon"},
        {"--exit-after", "nan"},
        {"--exit-after", "1e9"},
        {"--home", ""},
        {"--wechat-client", ""},
        {"--screenshot", "shot.png"},
        {"--verbose"},
        {"-x"},
    };
    for (const auto& arguments : cases) {
        const auto parsed = Options::parse(arguments);
        const auto* error = std::get_if<OptionsError>(&parsed);
        // Every case has a first argument, which names it on failure; the assert stops at the
        // first case that is accepted.
        ASSERT_NE(error, nullptr) << arguments.front();
        EXPECT_FALSE(error->message.empty());
    }
}

}  // namespace
