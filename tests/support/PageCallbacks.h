/*
 * Lists the page call-backs as test cases: each pairs the script JavaScript::call builds with the
 * exact text expected, and with the function name and JSON arguments that a page evaluating that
 * text should receive.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/web/JavaScript.h"

namespace testing_support {

// One call into the page: the script as built, the text it must be, and the function with the
// arguments the page must receive from it.
struct PageCallback {
    // What JavaScript::call answered, to be compared with text.
    std::string script;
    std::string text;
    std::string function;
    // A JSON array in every case, empty for a call without arguments.
    nlohmann::json arguments;
};

// Every call-back the page receives, with texts that would break a hand-made literal.
inline std::vector<PageCallback> pageCallbacks() {
    using nlohmann::json;
    using web::JavaScript;
    const std::string openedUrl = R"(dizuvodova://safepay/?a="1"&b='2')";
    const std::string guid = "11000000-0000-4000-8000-000000000000";
    // Expected escaped as "<\/script>", so the literal cannot end an enclosing script element.
    const std::string closesScript = "</script><script>alert(1)</script>";
    const std::string templateText = "`${alert(1)}`\\";
    const std::string lines = "it's\n\r\u2028\u2029end";
    const std::string controls = std::string("\x01\x1b[0m\x7f", 6) + "金币 é";
    return {
        {JavaScript::call("handleOpenURL", openedUrl),
         R"(handleOpenURL("dizuvodova://safepay/?a=\"1\"&b=\'2\'");)", "handleOpenURL",
         json::array({openedUrl})},
        {JavaScript::call("firstLaunch", 1), "firstLaunch(1);", "firstLaunch", json::array({1})},
        {JavaScript::call("firstLaunch", 0), "firstLaunch(0);", "firstLaunch", json::array({0})},
        {JavaScript::call("setLanguage", 1), "setLanguage(1);", "setLanguage", json::array({1})},
        {JavaScript::call("SetToken", guid), R"(SetToken("11000000-0000-4000-8000-000000000000");)",
         "SetToken", json::array({guid})},
        {JavaScript::call("SetToken", closesScript),
         R"(SetToken("<\/script><script>alert(1)<\/script>");)", "SetToken",
         json::array({closesScript})},
        {JavaScript::call("SetToken", templateText), R"(SetToken("`${alert(1)}`\\");)", "SetToken",
         json::array({templateText})},
        {JavaScript::call("PrepareSuccess"), "PrepareSuccess();", "PrepareSuccess", json::array()},
        {JavaScript::call("newEnterGame", 1, 0), "newEnterGame(1,0);", "newEnterGame",
         json::array({1, 0})},
        {JavaScript::call("zeLoginCall", lines, controls, "", 0),
         R"(zeLoginCall("it\'s\n\r\u2028\u2029end","\u0001\u001b[0m\u007f金币 é","",0);)",
         "zeLoginCall", json::array({lines, controls, "", 0})},
    };
}

}  // namespace testing_support
