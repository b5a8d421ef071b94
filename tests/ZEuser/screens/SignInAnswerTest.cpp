/*
 * Tests the static helpers of SignInAnswer that read the account server's JSON answers. They
 * decide which quick-play outcome a warning value picks and whether the device has a trial
 * account. They also build the account maps kept after a sign-in or a quick play, and the
 * drop-down name list merged from the server's list and the saved login rows. Each test feeds
 * literal JSON and compares the result with an expected value; no server or screen is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/ZEuser/screens/SignInAnswer.h"

namespace {

using nlohmann::json;
using Outcome = SignInAnswer::QuickPlayOutcome;

// Only 0 or 1, whether written as a number or a string, picks a prompt, and true counts as 1.
// Every other value plays at once, e.g. "00", 2, 0.5 and null, as do a missing key and a null
// document.
TEST(SignInAnswerTest, TheTrialWarningCountsInItsTextFormAndAnythingElsePlaysAtOnce) {
    const struct {
        json data;
        Outcome outcome;
    } cases[] = {
        {{{"force_registe_warn", 0}}, Outcome::SuggestRegistration},
        {{{"force_registe_warn", "0"}}, Outcome::SuggestRegistration},
        {{{"force_registe_warn", 1}}, Outcome::InsistOnRegistration},
        {{{"force_registe_warn", "1"}}, Outcome::InsistOnRegistration},
        {{{"force_registe_warn", true}}, Outcome::InsistOnRegistration},  // reads "1"
        {{{"force_registe_warn", 2}}, Outcome::PlayAtOnce},
        {{{"force_registe_warn", "00"}}, Outcome::PlayAtOnce},
        {{{"force_registe_warn", 0.5}}, Outcome::PlayAtOnce},
        {{{"force_registe_warn", nullptr}}, Outcome::PlayAtOnce},
        {json::object(), Outcome::PlayAtOnce},
        {nullptr, Outcome::PlayAtOnce},
    };
    // The input's dump() is streamed after each check, so a failing case names its own data.
    for (const auto& c : cases) {
        EXPECT_EQ(SignInAnswer::quickPlayOutcome(c.data), c.outcome) << c.data.dump();
    }
    // "exist" counts as 1 whether it is a number or a string. Both 0 and a missing key mean the
    // device has no trial account.
    EXPECT_TRUE(SignInAnswer::deviceHasTrialAccount({{"exist", 1}}));
    EXPECT_TRUE(SignInAnswer::deviceHasTrialAccount({{"exist", "1"}}));
    EXPECT_FALSE(SignInAnswer::deviceHasTrialAccount({{"exist", 0}}));
    EXPECT_FALSE(SignInAnswer::deviceHasTrialAccount(json::object()));
}

// accountAfterSignIn copies token, guid and tel_binded_status, in that order, under its own keys
// after the name, and stops at the first one missing. So an answer without a token keeps only the
// name, even when guid and tel_binded_status are present.
TEST(SignInAnswerTest, TheAccountMapsKeepTheServersValuesUpToTheFirstMissingOne) {
    const json full{{"token", "t1"}, {"guid", "g1"}, {"tel_binded_status", 1}, {"token_key", "k1"}};
    EXPECT_EQ(SignInAnswer::accountAfterSignIn("alice", full), (json{{"user_name", "alice"},
                                                                     {"uesr_token", "t1"},
                                                                     {"uesr_guid", "g1"},
                                                                     {"uesr_tel_stat", 1}}));
    EXPECT_EQ(SignInAnswer::accountAfterSignIn("alice", {{"guid", "g1"}, {"tel_binded_status", 0}}),
              (json{{"user_name", "alice"}}));
    // A token of another type, here the number 42, is copied as it stands; the missing guid then
    // ends the copy before tel_binded_status.
    EXPECT_EQ(SignInAnswer::accountAfterSignIn("alice", {{"token", 42}, {"tel_binded_status", 0}}),
              (json{{"user_name", "alice"}, {"uesr_token", 42}}));

    // trialAccount keeps guid, then token_key, stopping at the first missing one. Without guid the
    // present token_key is dropped too, giving an empty object.
    EXPECT_EQ(SignInAnswer::trialAccount(full), (json{{"guid", "g1"}, {"token_key", "k1"}}));
    EXPECT_EQ(SignInAnswer::trialAccount({{"token_key", "k1"}}), json::object());
    // text gives a number as its decimal string and nullopt when the key is absent.
    EXPECT_EQ(SignInAnswer::text({{"token", 42}}, "token"), "42");
    EXPECT_EQ(SignInAnswer::text(json::object(), "token"), std::nullopt);
}

TEST(SignInAnswerTest, DropDownNamesAreTheDevicesAndTheSavedOnesOnceEachSortedUpperCaseFirst) {
    const std::vector<HistoryManage::Row> saved{
        {{"_id", "1"}, {"user_name", "a"}, {"pwd_length", "6"}},
        {{"_id", "2"}, {"user_name", "b"}},
        {{"_id", "3"}, {"user_name", "a"}},
        {{"_id", "4"}},
    };
    // The server's "b" and the saved "b" become one entry, the two saved "a" rows become one, and
    // row 4 has no name and adds nothing. Sorting by byte puts "A" before "a".
    EXPECT_EQ(SignInAnswer::dropDownNames({{"list", {"b", "A"}}}, saved),
              (std::vector<std::string>{"A", "a", "b"}));
    // The server's own repeats stay; what is no name is left out.
    EXPECT_EQ(SignInAnswer::dropDownNames(
                  {{"list", {"Zed", "Zed", 13800000000, nullptr, json::object()}}}, {}),
              (std::vector<std::string>{"13800000000", "Zed", "Zed"}));
    // A "list" that is not an array adds nothing, so only the saved names remain.
    EXPECT_EQ(SignInAnswer::dropDownNames({{"list", "alice"}}, saved),
              (std::vector<std::string>{"a", "b"}));
    // With neither a list nor saved rows, the result is an empty vector.
    EXPECT_EQ(SignInAnswer::dropDownNames(json::object(), {}), std::vector<std::string>{});
}

}  // namespace
