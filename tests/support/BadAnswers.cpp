#include "tests/support/BadAnswers.h"

namespace testing_support {

namespace {

constexpr std::size_t kHugeBytes = 10 * 1024 * 1024;
// Far past any answer's nesting, and deep enough that copying such a value would overflow the
// stack.
constexpr std::size_t kDeepNesting = 100000;

}  // namespace

std::vector<BadAnswer> badAnswersOfAnyServer(const std::string& wholeAnswer) {
    const std::size_t half = wholeAnswer.size() / 2;
    return {
        {"an error page", {.status = 502, .body = "<html><body>Bad Gateway</body></html>"},
         AnswerFault::Unreadable},
        {"bytes that are not UTF-8", {.body = "{\"code\":\"\xff\xfe\"}"}, AnswerFault::Unreadable},
        {"an empty body", {.body = ""}, AnswerFault::Unreadable},
        {"a JSON array", {.body = "[1,2]"}, AnswerFault::Unreadable},
        {"10 MB of JSON that is no object",
         {.body = R"([")" + std::string(kHugeBytes, 'x') + R"("])"},
         AnswerFault::Unreadable},
        // A success of either server, were it not for its depth.
        {"a success nested 100,000 deep",
         {.body = R"({"code":1,"result":{"code":0},"token":"tok1","data":{"token":)" +
                  std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']') + "}}"},
         AnswerFault::Unreadable},
        {"an answer that never ends",
         {.body = wholeAnswer, .holdBodyAfter = half},
         AnswerFault::ConnectionLost,
         true},
        {"a connection broken half-way",
         {.body = wholeAnswer, .cutBodyAfter = half},
         AnswerFault::ConnectionLost},
    };
}

}  // namespace testing_support
