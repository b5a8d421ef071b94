/*
 * Checks registration input in a fixed order and returns the first failing message: emptiness
 * first, then the UTF-16 length against the 5-to-20 bounds, then, for names only, the
 * word-character pattern.
 */
#include "libs/ZEuser/screens/RegisterChecks.h"

#include "platform/foundation/Text.h"

namespace {

// Both bounds are inclusive, so a text of 5 units passes and one of 21 fails.
constexpr std::size_t kShortest = 5;
constexpr std::size_t kLongest = 20;

}  // namespace

std::optional<std::string> RegisterChecks::nameProblem(std::string_view name) {
    if (name.empty()) return "用户名不能为空！";
    // Counting UTF-16 units means a character outside the basic plane counts twice, so four such
    // characters make 8 and pass the lower bound.
    const std::size_t length = ns::Text::utf16Length(name);
    if (length < kShortest) return "用户名不能小于5位";
    if (length > kLongest) return "用户名不能大于20位";
    if (!ns::Text::matches(name, R"(\b\w*\b)")) return "用户名格式错误！";
    return std::nullopt;
}

std::optional<std::string> RegisterChecks::passwordProblem(std::string_view password) {
    if (password.empty()) return "密码不能为空！";
    const std::size_t length = ns::Text::utf16Length(password);
    if (length < kShortest) return "密码长度少于5位数";
    if (length > kLongest) return "密码长度大于20位数";
    return std::nullopt;
}

std::optional<std::string> RegisterChecks::againProblem(std::string_view password,
                                                        std::string_view again) {
    // The two texts are compared exactly, with no trimming. An empty repeat of an empty password
    // passes here, and passwordProblem reports that case.
    if (again != password) return "两次密码不相同！";
    return std::nullopt;
}
