/*
 * Validates a pay-server answer and lifts its code, token and pay type into a PayAnswer, rejecting
 * the whole answer at the first field of a wrong type. The helpers check a key only when it is
 * present, so an absent field passes while a present field of the wrong type fails. parse then
 * reads the checked fields with no further test.
 */
#include "libs/ZEpay/centre/PayAnswer.h"

#include <charconv>

#include "platform/foundation/Value.h"

namespace {

bool isTextIfPresent(const nlohmann::json& answer, const char* key) {
    return !answer.contains(key) || answer[key].is_string();
}

bool isWholeNumberIfPresent(const nlohmann::json& answer, const char* key) {
    return !answer.contains(key) || PayAnswer::wholeNumber(answer[key]).has_value();
}

bool isListOfObjectsIfPresent(const nlohmann::json& answer, const char* key) {
    if (!answer.contains(key)) return true;
    const auto& list = answer[key];
    if (!list.is_array()) return false;
    for (const auto& item : list) {
        if (!item.is_object()) return false;
    }
    return true;
}

std::optional<std::string> textFor(const nlohmann::json& answer, const char* key) {
    if (!answer.contains(key)) return std::nullopt;
    // get<std::string> cannot throw here, because parse has already passed this key through
    // isTextIfPresent.
    return answer[key].get<std::string>();
}

}  // namespace

std::optional<int> PayAnswer::wholeNumber(const nlohmann::json& value) {
    if (value.is_number()) return ns::Value::wholeInt(value);
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus sign and no blanks, as wanted.
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // Rejects partial and failed reads. For "12a" the read stops at 'a', so end is not last. An
    // empty text, or a number outside int's range, sets error.
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

std::optional<PayAnswer> PayAnswer::parse(const std::optional<std::string>& body) {
    if (!body) return std::nullopt;
    auto json = ns::Value::parse(*body);
    if (!json || !json->is_object()) return std::nullopt;
    auto& answer = *json;
    const auto result = answer.find("result");
    if (result == answer.end() || !result->is_object() || !result->contains("code")) {
        return std::nullopt;
    }
    const auto codeValue = wholeNumber((*result)["code"]);
    if (!codeValue) return std::nullopt;
    for (const char* key : {"token", "paytype", "respdata", "gname", "subject", "fee"}) {
        if (!isTextIfPresent(answer, key)) return std::nullopt;
    }
    if (!isWholeNumberIfPresent(answer, "vd") || !isListOfObjectsIfPresent(answer, "ptype")) {
        return std::nullopt;
    }
    PayAnswer parsed;
    // The code is kept as received beside its value, so a text code such as "007" is still shown
    // as sent while codeValue holds 7.
    parsed.code = (*result)["code"];
    parsed.codeValue = *codeValue;
    parsed.token = textFor(answer, "token");
    parsed.paytype = textFor(answer, "paytype");
    // The whole answer is moved in last, after every read from it is done.
    parsed.fields = std::move(answer);
    return parsed;
}
