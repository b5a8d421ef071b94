/*
 * Drives the sandbox account server's sign-in routes: name check and registration, login by name
 * or bound phone, saved-account sign-in with seven blank characters and a token, logout, device
 * trial accounts and the per-device name list. The helpers wrap ask with fixed game, app and
 * channel values, and each test reads the numeric code and data of the answers. Tokens and guids
 * are carried from one answer into the next request, and the fixture's clock is advanced to age a
 * token past its lifetime.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/sandbox/AccountServerFixture.h"
#include "tools/sandbox/AccountSessions.h"

namespace {

using nlohmann::json;

class SignInRoutesTest : public AccountServerFixture {
protected:
    // Checks the type before get, so a number or null gives false instead of throwing; only
    // exactly 32 lower-case hex digits match.
    static bool isHex32(const json& value) {
        return value.is_string() && std::regex_match(value.get<std::string>(), std::regex("[0-9a-f]{32}"));
    }
    // Code 1 means the name is free, 2 taken and 8 malformed, as the table below expects.
    Answer nameExists(const std::string& name) { return ask("getusernameexist", {{"user_name", name}}); }
    // Signs a device in to its trial account, which the first call makes.
    Answer quickPlay(const std::string& device) {
        return ask("fastlogin", {{"game_id", "123"}, {"udid", device}, {"current_app_id", "a"}, {"channel_name", "c"}});
    }
    Answer visitorExists(const std::string& device) {
        return ask("CheckVistorExist", {{"game_id", "123"}, {"udid", device}});
    }
    json namesOn(const std::string& device) {
        return ask("GetUserNameListByDevice", {{"udid", device}}).data["list"];
    }
    // Takes the JSON values straight from earlier answers; get throws if either is not a string.
    Answer logout(const json& guid, const json& token) {
        return ask("logout", {{"user_guid", guid.get<std::string>()},
                              {"token", token.get<std::string>()},
                              {"current_app_id", "a"}});
    }
};

TEST_F(SignInRoutesTest, RegistrationTakesAFreeWellFormedNameAndAPasswordOfFiveToTwentyWithoutBlanks) {
    EXPECT_EQ(nameExists("Player01").code, 1);
    const auto registered = registerAccount("Player01", "pass-01");
    ASSERT_EQ(registered.code, 1);
    // The name comes back lower-cased.
    EXPECT_EQ(registered.data["user_name"], "player01");
    // The guid must be a version-4 UUID in lower-case hex.
    EXPECT_TRUE(std::regex_match(registered.data["guid"].get<std::string>(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_TRUE(isHex32(registered.data["token"]));
    EXPECT_TRUE(isHex32(registered.data["token_key"]));

    struct Case {
        std::string name;
        int nameCheck;
    };
    // Names must begin with a letter and hold 5 to 20 ASCII letters or digits: abcd (4) and the
    // 21-character name are refused, the 20-character one accepted; a taken name clashes in any
    // case.
    for (const Case& c : std::vector<Case>{{"PLAYER01", 2}, {"player01", 2}, {"Player02", 1}, {"1player", 8},
                                           {"abcd", 8}, {"a23456789012345678901", 8}, {"ab cde", 8},
                                           {"玩家abcde", 8}, {"ab-cde", 8}, {"a2345678901234567890", 1}}) {
        EXPECT_EQ(nameExists(c.name).code, c.nameCheck) << c.name;
        // Only refused names are registered, so the free ones stay free.
        if (c.nameCheck != 1) {
            EXPECT_EQ(registerAccount(c.name, "pass-01").code, c.nameCheck) << c.name;
        }
    }

    struct PasswordCase {
        std::string escapedPassword;
        int code;
    };
    // Escaped passwords of 4 characters, with a blank or of 21 characters get 10, as does abc%zz,
    // sent raw with an escape that does not decode. Five non-ASCII characters, 15 bytes in UTF-8,
    // pass, so length is counted in characters.
    for (const PasswordCase& c : std::vector<PasswordCase>{{escaped("abcd"), 10},
                                                           {escaped("ab cde"), 10},
                                                           {escaped(std::string(21, 'x')), 10},
                                                           {"abc%zz", 10},
                                                           {escaped("密码密码密"), 1}}) {
        const auto answer = ask("register", {{"is_upgrade", "0"}, {"user_name", "Player03"},
                                             {"user_password", c.escapedPassword}, {"udid", kDevice}});
        EXPECT_EQ(answer.code, c.code) << c.escapedPassword;
    }
}

TEST_F(SignInRoutesTest, SignInFindsTheAccountByNameInAnyCaseOrByItsBoundPhone) {
    // The password holds &, =, % and a non-ASCII letter, so it matches only if escaping and
    // decoding round-trip.
    ASSERT_EQ(registerAccount("Alice01", "p&=%é1x").code, 1);
    struct Case {
        std::string name;
        std::string password;
        int code;
    };
    // The name matches in any case, the password only exactly; an empty password gives 4, an
    // unknown name 6 and a phone bound to no account 13.
    const std::vector<Case> cases{
        {"ALICE01", "p&=%é1x", 1},  {"alice01", "p&=%é1X", 4}, {"alice01", "", 4},
        {"bob01", "p&=%é1x", 6},    {"13800000001", "p&=%é1x", 13},
    };
    for (const auto& c : cases) EXPECT_EQ(login(c.name, c.password).code, c.code) << c.name << " " << c.password;

    const auto signedIn = login("Alice01", "p&=%é1x");
    EXPECT_EQ(signedIn.data["user_name"], "alice01");
    EXPECT_EQ(signedIn.data["tel_binded_status"], 0);
    ASSERT_EQ(bindPhone("alice01", signedIn.data["token"], "13800000001").code, 1);

    // Once bound, the phone signs in as the account with the same password.
    const auto byPhone = login("13800000001", "p&=%é1x");
    EXPECT_EQ(byPhone.code, 1);
    EXPECT_EQ(byPhone.data["user_name"], "alice01");
    EXPECT_EQ(byPhone.data["tel_binded_status"], 1);
}

TEST_F(SignInRoutesTest, TheBlanksOfASavedAccountSignInOnlyWithTheCurrentToken) {
    const auto registered = registerAccount("Saved01", "pass-01");
    // Seven blanks in place of a password ask for a saved-account sign-in; without a token, or
    // with one never issued, they get 3.
    const std::string blanks(7, ' ');
    EXPECT_EQ(login("saved01", blanks).code, 3);
    EXPECT_EQ(login("saved01", blanks, "0123456789abcdef0123456789abcdef").code, 3);

    // With the current token they sign in again, issuing a fresh token and token_key for the same
    // guid.
    const auto again = login("saved01", blanks, registered.data["token"]);
    ASSERT_EQ(again.code, 1);
    EXPECT_NE(again.data["token"], registered.data["token"]);
    EXPECT_NE(again.data["token_key"], registered.data["token_key"]);
    EXPECT_EQ(again.data["guid"], registered.data["guid"]);
    EXPECT_EQ(login("saved01", blanks, registered.data["token"]).code, 3) << "a newer sign-in replaced it";
    EXPECT_EQ(login("saved01", blanks, again.data["token"]).code, 1);
}

TEST_F(SignInRoutesTest, LogoutEndsTheSessionWhileTheSavedTokenSignsInAgain) {
    const auto registered = registerAccount("Leaver01", "pass-01");
    const auto& guid = registered.data["guid"];
    const std::string blanks(7, ' ');

    // Logout answers 1 with the guid; a second logout with the same token gets 3 but still echoes
    // the guid.
    const auto out = logout(guid, registered.data["token"]);
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.data["guid"], guid);
    const auto twice = logout(guid, registered.data["token"]);
    EXPECT_EQ(twice.code, 3);
    EXPECT_EQ(twice.data["guid"], guid);
    EXPECT_EQ(bindPhone("leaver01", registered.data["token"], "13800000002").code, 3) << "signed out";
    // An unknown guid gets 6.
    EXPECT_EQ(logout(json("no-such-guid"), registered.data["token"]).code, 6);

    // The logged-out token still works for the saved-account sign-in, and the new token serves
    // other routes.
    const auto again = login("leaver01", blanks, registered.data["token"]);
    ASSERT_EQ(again.code, 1) << "the saved account signs in after the logout";
    EXPECT_EQ(bindPhone("leaver01", again.data["token"], "13800000002").code, 1);
}

TEST_F(SignInRoutesTest, ASavedTokenOutlivesALogoutButNotAPasswordChangeOrItsAge) {
    // Each case registers an account, acts on it, then tries the saved-account sign-in with the
    // registration token: after a logout it works (1); after a password change, or a logout
    // followed by the token's lifetime plus one second, it gets 3.
    const struct {
        const char* name;
        std::function<void(const Answer& registered)> after;
        int savedSignIn;
    } cases[] = {
        {"keeper01", [&](const Answer& r) { ASSERT_EQ(logout(r.data["guid"], r.data["token"]).code, 1); }, 1},
        {"changer01",
         [&](const Answer& r) {
             ASSERT_EQ(ask("ModifyUserPassword", {{"user_name", "changer01"}, {"user_password", escaped("pass-01")},
                                                  {"new_password", escaped("pass-02")},
                                                  {"token", r.data["token"].get<std::string>()}})
                           .code,
                       1);
         },
         3},
        {"ager01",
         [&](const Answer& r) {
             ASSERT_EQ(logout(r.data["guid"], r.data["token"]).code, 1);
             clock->advance(AccountSessions::kTokenLifetimeSeconds + 1);
         },
         3},
    };
    for (const auto& c : cases) {
        const auto registered = registerAccount(c.name, "pass-01");
        ASSERT_EQ(registered.code, 1) << c.name;
        c.after(registered);
        EXPECT_EQ(login(c.name, std::string(7, ' '), registered.data["token"]).code, c.savedSignIn) << c.name;
    }
}

TEST_F(SignInRoutesTest, ADeviceKeepsOneTrialAccountUntilARegistrationUpgradesIt) {
    EXPECT_EQ(visitorExists(kDevice).data["exist"], 0);
    std::vector<int> warnings;
    json trialGuid;
    // Six starts on one device return one trial guid and record each start's registration warning.
    for (int start = 0; start < 6; ++start) {
        const auto played = quickPlay(kDevice);
        ASSERT_EQ(played.code, 1);
        EXPECT_TRUE(isHex32(played.data["token_key"]));
        if (start == 0) trialGuid = played.data["guid"];
        EXPECT_EQ(played.data["guid"], trialGuid);
        warnings.push_back(played.data["force_registe_warn"].get<int>());
    }
    // Warning 2 on the first start, 0 on the second to fourth, 1 from the fifth on.
    EXPECT_EQ(warnings, (std::vector<int>{2, 0, 0, 0, 1, 1}));
    EXPECT_EQ(visitorExists(kDevice).data["exist"], 1);
    EXPECT_NE(quickPlay("device-2").data["guid"], trialGuid);

    // An upgrade registration (last argument 1) keeps the trial guid and removes the trial
    // account, so the next start makes a new one.
    const auto upgraded = registerAccount("Trial01", "pass-01", kDevice, "1");
    ASSERT_EQ(upgraded.code, 1);
    EXPECT_EQ(upgraded.data["guid"], trialGuid);
    EXPECT_EQ(visitorExists(kDevice).data["exist"], 0);
    EXPECT_EQ(quickPlay(kDevice).data["force_registe_warn"], 2) << "a new trial account";

    // A plain registration on device-2 gets its own guid and leaves the trial account that the
    // quick play above made there.
    const auto fresh = registerAccount("Fresh01", "pass-01", "device-2", "0");
    EXPECT_NE(fresh.data["guid"], trialGuid);
    EXPECT_EQ(visitorExists("device-2").data["exist"], 1) << "a new account leaves the trial account alone";
}

TEST_F(SignInRoutesTest, TheDeviceListNamesTheAccountsRegisteredOnTheDeviceSorted) {
    registerAccount("Zed0001", "pass-01", kDevice);
    registerAccount("Amy0001", "pass-01", kDevice);
    registerAccount("Other01", "pass-01", "device-2");
    // Names come lower-cased and sorted; an unknown device gives an empty array.
    EXPECT_EQ(namesOn(kDevice), json({"amy0001", "zed0001"}));
    EXPECT_EQ(namesOn("device-3"), json::array());
}

}  // namespace
