/*
 * Interprets a sign-in answer's "data" through OrderedEntries. Member lookups yield optional
 * values, text forms come from ns::Value::description, and maps are built by
 * OrderedEntries::values from key/value pairs kept in a fixed order. The quick-play and visitor
 * tests compare text forms, and the drop-down list merges the server's names with the saved
 * logins.
 */
#include "libs/ZEuser/screens/SignInAnswer.h"

#include <algorithm>

#include "libs/ZEuser/OrderedEntries.h"
#include "platform/foundation/Value.h"

using nlohmann::json;

std::optional<std::string> SignInAnswer::text(const json& data, const std::string& key) {
    const auto value = OrderedEntries::member(data, key);
    if (!value) return std::nullopt;
    return ns::Value::description(*value);
}

json SignInAnswer::accountAfterSignIn(const std::string& userName, const json& data) {
    // The name is wrapped as a JSON value so it can share the pair list with the answer's optional
    // members.
    const json name = userName;
    // The "uesr_" keys must keep this spelling: SignInRequest::savedToken reads "uesr_token" back
    // from a saved row.
    return OrderedEntries::values(
        {{"user_name", name},
         {"uesr_token", OrderedEntries::member(data, "token")},
         {"uesr_guid", OrderedEntries::member(data, "guid")},
         {"uesr_tel_stat", OrderedEntries::member(data, "tel_binded_status")}});
}

json SignInAnswer::trialAccount(const json& data) {
    return OrderedEntries::values({{"guid", OrderedEntries::member(data, "guid")},
                                   {"token_key", OrderedEntries::member(data, "token_key")}});
}

SignInAnswer::QuickPlayOutcome SignInAnswer::quickPlayOutcome(const json& data) {
    const auto warning = text(data, "force_registe_warn");
    // An absent key gives nothing, which equals neither text, so it falls through to PlayAtOnce.
    if (warning == "0") return QuickPlayOutcome::SuggestRegistration;
    if (warning == "1") return QuickPlayOutcome::InsistOnRegistration;
    return QuickPlayOutcome::PlayAtOnce;
}

bool SignInAnswer::deviceHasTrialAccount(const json& data) {
    return text(data, "exist") == "1";
}

std::vector<std::string> SignInAnswer::dropDownNames(
    const json& data, const std::vector<HistoryManage::Row>& savedLogins) {
    std::vector<std::string> names;
    // A missing or non-array "list" adds no names. Inside the list, entries that are neither
    // strings nor numbers (null, booleans, objects, arrays) are skipped.
    if (const auto list = OrderedEntries::member(data, "list"); list && list->is_array()) {
        for (const auto& name : *list) {
            if (name.is_string() || name.is_number()) names.push_back(ns::Value::description(name));
        }
    }
    for (const auto& row : savedLogins) {
        const auto name = row.find("user_name");
        // The duplicate test covers names collected so far, so two saved rows with the same name
        // add it only once. Rows without "user_name" are skipped.
        if (name != row.end() && std::find(names.begin(), names.end(), name->second) == names.end())
            names.push_back(name->second);
    }
    // Sorting after the merge discards the server's order: "bob", "Zed", "alice" come out as
    // "Zed", "alice", "bob".
    std::sort(names.begin(), names.end());
    return names;
}
