/*
 * Parses the script text the bridge writes as one call. It accepts only a name of letters, digits,
 * _, $ and ., then zero or more comma-separated arguments with no spaces, then exactly ");".
 * String arguments are found by closingQuote and unescaped by readLiteral; number arguments are an
 * optional minus followed by decimal digits. Any departure traps, so a fuzz target crashes at the
 * first malformed script, and text and number then give typed access that traps on the wrong kind.
 */
#include "fuzz/ScriptCall.h"

#include <cctype>

#include "platform/foundation/Text.h"

namespace fuzzing {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '.';
}

// Where the literal that opens at `open` closes: the next quote mark not escaped.
std::size_t closingQuote(std::string_view script, std::size_t open) {
    for (std::size_t i = open + 1; i < script.size(); ++i) {
        if (script[i] == '\\') {
            // Skipping the escaped character keeps an escaped quote from closing the literal; a
            // backslash as the last character runs the loop out to the trap.
            ++i;
        } else if (script[i] == '"') {
            return i;
        }
    }
    __builtin_trap();
}

}  // namespace

std::string ScriptCall::readLiteral(std::string_view inside) {
    std::string text;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        // These checks run only at unescaped positions, because the switch consumes the character
        // after a backslash, so \" passes while a bare quote traps.
        if (c == '"' || c == '\n' || c == '\r') __builtin_trap();
        if (inside.substr(i).starts_with("</")) __builtin_trap();
        if (inside.substr(i).starts_with("\xE2\x80\xA8") ||
            inside.substr(i).starts_with("\xE2\x80\xA9"))
            __builtin_trap();
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == inside.size()) __builtin_trap();
        switch (inside[i]) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'u': {
                unsigned point = 0;
                for (int k = 0; k < 4; ++k) {
                    const int digit = i + 1 < inside.size() ? hexValue(inside[++i]) : -1;
                    if (digit < 0) __builtin_trap();
                    point = point * 16 + static_cast<unsigned>(digit);
                }
                ns::Text::appendUtf8(text, point);
                break;
            }
            case '\\':
            case '"':
            case '\'':
            case '/':
                text += inside[i];
                break;
            default:
                __builtin_trap();  // an escape the bridge never writes
        }
    }
    return text;
}

ScriptCall ScriptCall::read(std::string_view script) {
    ScriptCall call;
    const auto open = script.find('(');
    // open == 0 would be an empty function name.
    if (open == 0 || open == std::string_view::npos) __builtin_trap();
    call.function = std::string(script.substr(0, open));
    for (const char c : call.function) {
        if (!isNameCharacter(c)) __builtin_trap();
    }
    std::size_t at = open + 1;
    if (script.substr(at).starts_with(")")) {
        // An empty argument list is accepted only as "()" followed by ";" and nothing else.
        if (script.substr(at) != ");") __builtin_trap();
        return call;
    }
    while (true) {
        if (at >= script.size()) __builtin_trap();
        if (script[at] == '"') {
            const auto close = closingQuote(script, at);
            call.arguments.emplace_back(readLiteral(script.substr(at + 1, close - at - 1)));
            at = close + 1;
        } else {
            const auto start = at;
            if (script[at] == '-') ++at;
            long long number = 0;
            while (at < script.size() && std::isdigit(static_cast<unsigned char>(script[at]))) {
                number = number * 10 + (script[at++] - '0');
            }
            // No digits, or a lone minus, traps; "-12" reads 12 and then negates it to -12, and a
            // space after a comma also lands here and traps.
            if (at == start || (at == start + 1 && script[start] == '-')) __builtin_trap();
            call.arguments.emplace_back(script[start] == '-' ? -number : number);
        }
        if (at < script.size() && script[at] == ',') {
            ++at;
            continue;
        }
        if (script.substr(at) != ");") __builtin_trap();
        return call;
    }
}

const std::string& ScriptCall::text(std::size_t index) const {
    if (index >= arguments.size()) __builtin_trap();
    const auto* value = std::get_if<std::string>(&arguments[index]);
    if (!value) __builtin_trap();
    return *value;
}

long long ScriptCall::number(std::size_t index) const {
    if (index >= arguments.size()) __builtin_trap();
    const auto* value = std::get_if<long long>(&arguments[index]);
    if (!value) __builtin_trap();
    return *value;
}

}  // namespace fuzzing
