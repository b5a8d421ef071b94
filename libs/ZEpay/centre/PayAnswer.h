#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A pay-server answer read into typed fields before the page acts on it. An answer is readable
// only as one JSON object whose "result" is an object holding a whole-number "code" (a number,
// or a text of digits with an optional minus sign), and whose fields the page reads have their
// types: texts for "token", "paytype", "respdata", "gname", "subject" and "fee", a whole number
// (number or text) for "vd", an array of objects for "ptype". Anything else, an answer nested
// deeper than ns::Value reads included, is unreadable, never a success.
struct PayAnswer {
    // "code" as the answer holds it, number or text, and its value.
    nlohmann::json code;
    int codeValue = 0;
    std::optional<std::string> token;
    std::optional<std::string> paytype;
    // The whole answer, for the entries the page keeps.
    nlohmann::json fields;

    // Nothing for a missing body (not UTF-8) and for every unreadable answer.
    static std::optional<PayAnswer> parse(const std::optional<std::string>& body);
    // The value of a whole number held as a number or a text; nothing for anything else.
    static std::optional<int> wholeNumber(const nlohmann::json& value);
};
