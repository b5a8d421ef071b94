/*
 * Drives the sandbox account server's security routes through the fixture's ask helper: password
 * change and check, phone binding by SMS code, user-name recovery and password reset by phone. The
 * constructor registers one account and keeps its guid and token, which the helpers send; tests
 * swap the token field to act for another or a renewed session. SMS codes are read back from the
 * gateway's log with lastSmsCode, and the fixture's clock is advanced to cross a code's lifetime,
 * the daily limit and the ten-minute reset window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sandbox/AccountServerFixture.h"
#include "tools/sandbox/SmsGateway.h"

namespace {

using nlohmann::json;

// Eleven digits starting with 1; the tests show a ten-digit number and one starting with 2 refused
// with code 9, so this is the accepted shape.
constexpr const char* kPhone = "13912345678";

class SecurityRoutesTest : public AccountServerFixture {
protected:
    // The server stores the name lower-cased, which is why the helpers send guard01; the token
    // kept here is the one they send.
    SecurityRoutesTest() {
        const auto registered = registerAccount("Guard01", "pass-01");
        guid = registered.data["guid"];
        token = registered.data["token"];
    }
    // Passwords are escaped before sending; the name defaults to the fixture's account so the case
    // table can try an unknown one.
    Answer changePassword(const std::string& current, const std::string& next, const std::string& name = "guard01") {
        return ask("ModifyUserPassword", {{"user_name", name}, {"user_password", escaped(current)},
                                          {"new_password", escaped(next)}, {"token", token},
                                          {"current_app_id", "a"}});
    }
    Answer verifyPassword(const std::string& password) {
        return ask("VerifyUserPassword", {{"user_name", "guard01"}, {"user_password", escaped(password)},
                                          {"token", token}, {"current_app_id", "a"}});
    }
    // Act 1 asks a code for binding and is the only act that sends the user name and token; act 2
    // asks one for a reset by phone alone.
    Answer askCode(const std::string& phone, const std::string& act, const std::string& name = "guard01") {
        Parameters parameters{{"phone_num", phone}, {"act", act}, {"current_app_id", "a"}};
        if (act == "1") parameters.merge(Parameters{{"user_name", name}, {"token", token}});
        return ask("SendPhoneVerifyCode", parameters);
    }
    Answer bind(const std::string& phone, const std::string& code) {
        return ask("bindtelephone", {{"user_name", "guard01"}, {"phone_num", phone}, {"token", token},
                                     {"current_app_id", "a"}, {"verify_code", code}, {"act", "1"}});
    }
    Answer recoverName(const std::string& phone) {
        return ask("getbackusername", {{"phone_num", phone}, {"act", "3"}});
    }
    Answer checkCode(const std::string& phone, const std::string& code) {
        return ask("verifyphoneverifycode", {{"phone_num", phone}, {"verify_code", code}, {"act", "2"}});
    }
    Answer resetPassword(const std::string& phone, const std::string& password) {
        return ask("getbackuserpassword", {{"phone_num", phone}, {"new_password", escaped(password)},
                                           {"act", "2"}, {"current_app_id", "a"}, {"channel_name", "c"}});
    }

    json guid;
    std::string token;
};

TEST_F(SecurityRoutesTest, APasswordChangeNeedsTheSessionAndTheCurrentPasswordAndRenewsTheToken) {
    const std::string signedInToken = token;
    // A well-formed token the server never issued: both routes answer 3 before any password is
    // looked at.
    token = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(changePassword("pass-01", "pass-02").code, 3);
    EXPECT_EQ(verifyPassword("pass-01").code, 3);
    token = signedInToken;

    struct Case {
        std::string name;
        std::string current;
        std::string next;
        int code;
    };
    // Unknown user 6, wrong current password 4, new equal to current 5, new too short or holding a
    // blank 10; none of these changes the password, as the checks after it show.
    for (const Case& c : std::vector<Case>{{"nobody01", "pass-01", "pass-02", 6},
                                           {"guard01", "pass-0x", "pass-02", 4},
                                           {"guard01", "pass-01", "pass-01", 5},
                                           {"guard01", "pass-01", "abc", 10},
                                           {"guard01", "pass-01", "pass 02", 10}})
        EXPECT_EQ(changePassword(c.current, c.next, c.name).code, c.code) << c.name << " " << c.next;
    EXPECT_EQ(verifyPassword("pass-0x").code, 4);
    EXPECT_EQ(verifyPassword("pass-01").code, 1);

    const auto changed = changePassword("pass-01", "pass-02");
    ASSERT_EQ(changed.code, 1);
    // A successful change issues a new token and ends the old one, so the next check with the old
    // token gets 3.
    EXPECT_NE(changed.data["token"], token);
    EXPECT_EQ(verifyPassword("pass-02").code, 3) << "the old token ended";
    token = changed.data["token"];
    EXPECT_EQ(verifyPassword("pass-02").code, 1);
    // The old password no longer signs in (4); the new one does (1).
    EXPECT_EQ(login("guard01", "pass-01").code, 4);
    EXPECT_EQ(login("guard01", "pass-02").code, 1);
}

TEST_F(SecurityRoutesTest, APhoneIsBoundByAFreshSmsCodeToOneAccountOnly) {
    EXPECT_EQ(askCode("1391234567", "1").code, 9);
    EXPECT_EQ(askCode("23912345678", "1").code, 9);
    // Binding before any code was sent gives 18, the same code as an expired or used code below.
    EXPECT_EQ(bind(kPhone, "000000").code, 18) << "no code was sent";

    ASSERT_EQ(askCode(kPhone, "1").code, 1);
    const auto code = lastSmsCode(kPhone);
    ASSERT_EQ(code.size(), 6u) << testing::PrintToString(smsLines());
    // A second request while the first code is still pending is refused with 17.
    EXPECT_EQ(askCode(kPhone, "1").code, 17);
    // The guess is picked to differ from the real code, so 11 can only mean a wrong code.
    EXPECT_EQ(bind(kPhone, code == "000000" ? "111111" : "000000").code, 11);
    // One second past the code's lifetime the real code gives 18.
    clock->advance(SmsGateway::kCodeLifetimeSeconds + 1);
    EXPECT_EQ(bind(kPhone, code).code, 18) << "expired";

    ASSERT_EQ(askCode(kPhone, "1").code, 1);
    const auto bound = bind(kPhone, lastSmsCode(kPhone));
    EXPECT_EQ(bound.code, 1);
    EXPECT_EQ(bound.data["tel_binded_status"], 1);
    EXPECT_EQ(bind(kPhone, lastSmsCode(kPhone)).code, 18) << "a code is used once";
    EXPECT_EQ(login("guard01", "pass-01").data["tel_binded_status"], 1);

    // A second account asking a binding code for the phone already bound to guard01 gets 12.
    const auto other = registerAccount("Other01", "pass-01");
    token = other.data["token"];
    EXPECT_EQ(askCode(kPhone, "1", "other01").code, 12);
}

TEST_F(SecurityRoutesTest, TheUserNameGoesToTheBoundPhoneAtMostFiveTimesADay) {
    EXPECT_EQ(recoverName("1391234567x").code, 9);
    EXPECT_EQ(recoverName(kPhone).code, 13);
    ASSERT_EQ(bindPhone("guard01", token, kPhone).code, 1);

    // Five recoveries succeed and the last one sends the user name, as the gateway's log line
    // shows; the sixth within the day gets 20.
    for (int time = 0; time < 5; ++time) EXPECT_EQ(recoverName(kPhone).code, 1);
    EXPECT_EQ(smsLines().back(), std::string("sms to ") + kPhone + ": user name guard01");
    EXPECT_EQ(recoverName(kPhone).code, 20);
    // A full day later recovery is allowed again.
    clock->advance(24 * 60 * 60);
    EXPECT_EQ(recoverName(kPhone).code, 1);
}

TEST_F(SecurityRoutesTest, APasswordResetNeedsACheckedCodeForTheBoundPhoneWithinTenMinutes) {
    // A reset code for a phone bound to no account gets 13.
    EXPECT_EQ(askCode(kPhone, "2").code, 13);
    ASSERT_EQ(bindPhone("guard01", token, kPhone).code, 1);

    EXPECT_EQ(resetPassword(kPhone, "pass-02").code, 18) << "no code was checked";
    ASSERT_EQ(askCode(kPhone, "2").code, 1);
    const auto code = lastSmsCode(kPhone);
    EXPECT_EQ(checkCode(kPhone, code == "000000" ? "111111" : "000000").code, 11);
    // The right code sent with a phone bound to no account gets 13.
    EXPECT_EQ(checkCode("13900000000", code).code, 13);
    ASSERT_EQ(checkCode(kPhone, code).code, 1);
    EXPECT_EQ(checkCode(kPhone, code).code, 18) << "a code is used once";

    // A reset to the current password (5) or a too-short one (10) fails without using up the
    // check, since the next reset succeeds.
    EXPECT_EQ(resetPassword(kPhone, "pass-01").code, 5);
    EXPECT_EQ(resetPassword(kPhone, "abc").code, 10);
    EXPECT_EQ(resetPassword(kPhone, "pass-02").code, 1);
    EXPECT_EQ(resetPassword(kPhone, "pass-03").code, 18) << "the check allowed one reset";
    EXPECT_EQ(verifyPassword("pass-02").code, 3) << "the reset ended the session";
    EXPECT_EQ(login("guard01", "pass-02").code, 1);

    clock->advance(60);
    ASSERT_EQ(askCode(kPhone, "2").code, 1);
    ASSERT_EQ(checkCode(kPhone, lastSmsCode(kPhone)).code, 1);
    // More than ten minutes after the check the reset gets 19 once; the check is then gone, so the
    // retry gets 18.
    clock->advance(10 * 60 + 1);
    EXPECT_EQ(resetPassword(kPhone, "pass-03").code, 19);
    EXPECT_EQ(resetPassword(kPhone, "pass-03").code, 18);
}

}  // namespace
