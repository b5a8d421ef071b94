/*
 * Drives the sandbox account server through the fixture's request helpers and checks three things.
 * Only the `/index.php?r=user/<route>` addresses are answered, and a body that does not open to
 * parameters gets code 14. Every route refuses a request that lacks its parameters or carries an
 * act it does not take. An account survives `restart()`, and the stored file keeps the name but
 * not the password, token or token key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "libs/ZEuser/DESUserUtils.h"
#include "tests/sandbox/AccountServerFixture.h"

namespace {

using AccountServerTest = AccountServerFixture;

// Table-driven: each 200 case must match its JSON reply exactly, while a 404 case is checked only
// by status.
TEST_F(AccountServerTest, AnswersOnlyTheBaseAddressRoutesAndRefusesEnvelopesThatDoNotOpen) {
    struct Case {
        std::string target;
        std::string body;
        int status;
        std::string reply;
    };
    // Sealed under a key other than `settings.accountDesKey`, so the body is well-formed
    // ciphertext that the server's key cannot open; if sealing fails, `value_or("")` turns the
    // case into the empty-body one, which still expects code 14.
    const auto otherKey = DESUserUtils::encryptUserUseDES("user_name=alice", "other!!k", settings.envelopeIv);
    // Opens under the right key and IV, but the plain text holds no `key=value` pairs.
    const auto notParameters = DESUserUtils::encryptUserUseDES("just text", settings.accountDesKey, settings.envelopeIv);
    const std::vector<Case> cases{
        {"/index.php?r=user/GetUserNameListByDevice", envelope({{"udid", kDevice}}), 200,
         R"({"code":1,"data":{"list":[]}})"},
        {"/index.php?r=user/nothing", envelope({{"udid", kDevice}}), 404, ""},
        {"/index.php?r=pay/login", envelope({{"udid", kDevice}}), 404, ""},
        {"/index.php", envelope({{"udid", kDevice}}), 404, ""},
        {"/other.php?r=user/login", envelope({{"udid", kDevice}}), 404, ""},
        {"/index.php?r=user/login", "", 200, R"({"code":14,"data":{}})"},
        {"/index.php?r=user/login", "not Base64 at all!", 200, R"({"code":14,"data":{}})"},
        {"/index.php?r=user/login", otherKey.value_or(""), 200, R"({"code":14,"data":{}})"},
        {"/index.php?r=user/login", notParameters.value_or(""), 200, R"({"code":14,"data":{}})"},
    };
    for (const auto& c : cases) {
        const auto [status, reply] = post(c.target, c.body);
        EXPECT_EQ(status, c.status) << c.target;
        // A 404 reply body is never compared.
        if (c.status == 200) {
            EXPECT_EQ(reply, c.reply) << c.target << " " << c.body;
        }
    }
}

// Each case either leaves out a parameter the route needs or gives an `act` value the route does
// not take; every case must come back as code 14.
TEST_F(AccountServerTest, EveryRouteRefusesARequestWithoutItsParametersOrWithAnotherAct) {
    struct Case {
        std::string route;
        Parameters parameters;
    };
    const std::vector<Case> cases{
        {"GetUserNameListByDevice", {}},
        {"login", {{"user_name", "alice"}}},
        {"fastlogin", {{"udid", kDevice}}},
        {"CheckVistorExist", {{"game_id", "123"}}},
        {"getusernameexist", {}},
        {"register", {{"is_upgrade", "0"}, {"user_name", "alice1"}, {"udid", kDevice}}},
        {"logout", {{"user_guid", "g"}}},
        {"ModifyUserPassword", {{"user_name", "alice"}, {"user_password", "x"}, {"token", "t"}}},
        {"SendPhoneVerifyCode", {{"phone_num", "13800000000"}}},
        {"SendPhoneVerifyCode", {{"phone_num", "13800000000"}, {"act", "3"}}},
        {"SendPhoneVerifyCode", {{"phone_num", "13800000000"}, {"act", "1"}}},
        {"bindtelephone", {{"user_name", "a"}, {"phone_num", "13800000000"}, {"token", "t"}, {"act", "1"}}},
        {"bindtelephone",
         {{"user_name", "a"}, {"phone_num", "13800000000"}, {"token", "t"}, {"verify_code", "1"}, {"act", "2"}}},
        {"VerifyUserPassword", {{"user_name", "alice"}, {"token", "t"}}},
        {"getbackusername", {{"phone_num", "13800000000"}, {"act", "2"}}},
        {"verifyphoneverifycode", {{"phone_num", "13800000000"}, {"act", "2"}}},
        {"getbackuserpassword", {{"phone_num", "13800000000"}, {"act", "2"}}},
    };
    // One expectation per case, tagged with the route, so every route that wrongly passes is
    // reported rather than only the first.
    for (const auto& c : cases) EXPECT_EQ(ask(c.route, c.parameters).code, 14) << c.route;
}

// Registers as "Keeper01" and signs in as "keeper01", so the sign-in must match the name without
// regard to case.
TEST_F(AccountServerTest, AccountsOutliveARestartAndTheFileHoldsNoSecretInTheClear) {
    const auto registered = registerAccount("Keeper01", "secret-77");
    ASSERT_EQ(registered.code, 1);
    // The sign-in after the restart can only succeed from what was stored, so a matching guid
    // shows the account was kept.
    restart();
    const auto signedIn = login("keeper01", "secret-77");
    ASSERT_EQ(signedIn.code, 1);
    EXPECT_EQ(signedIn.data["guid"], registered.data["guid"]);

    // Scans the file's raw bytes rather than querying it, so a secret stored anywhere in the file
    // is caught.
    std::ifstream file(folder.path() / "accounts.sqlite", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // The lower-case name must be found; this proves the scan is reading the real data and that
    // the absence checks below mean something.
    ASSERT_NE(bytes.find("keeper01"), std::string::npos);
    // Checks the password, plus the token and token key issued by the sign-in after the restart.
    for (const auto& secret : {std::string("secret-77"), signedIn.data["token"].get<std::string>(),
                               signedIn.data["token_key"].get<std::string>()})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

}  // namespace
