#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/xDatabase/HistoryManage.h"

// What the sign-in screen makes of the "data" of a successful answer. Values tested against
// "0" or "1" are compared in their text form, so the number 1 and the text "1" count alike.
// Class-level operations only.
class SignInAnswer {
public:
    enum class QuickPlayOutcome {
        SuggestRegistration,   // "force_registe_warn" 0: the trial prompt, the trial account kept
        InsistOnRegistration,  // 1: the forced-registration prompt
        PlayAtOnce,            // anything else, absent included: the host is told at once
    };

    // A value in its text form; nothing when "data" lacks it.
    static std::optional<std::string> text(const nlohmann::json& data, const std::string& key);

    // The current-account map after a sign-in of the name (as sent, lower-cased): "user_name",
    // then the answer's "token", "guid" and "tel_binded_status" as the server sent them, up to
    // the first one missing.
    static nlohmann::json accountAfterSignIn(const std::string& userName,
                                             const nlohmann::json& data);
    // The map of a trial account the player may still register: "guid", then "token_key".
    static nlohmann::json trialAccount(const nlohmann::json& data);
    static QuickPlayOutcome quickPlayOutcome(const nlohmann::json& data);
    // Whether "CheckVistorExist" found a trial account of the device.
    static bool deviceHasTrialAccount(const nlohmann::json& data);

    // The drop-down's names: the device's account names ("list"), then every saved login's name
    // not among them yet, sorted by plain case-sensitive comparison (upper case first).
    static std::vector<std::string> dropDownNames(
        const nlohmann::json& data, const std::vector<HistoryManage::Row>& savedLogins);
};
