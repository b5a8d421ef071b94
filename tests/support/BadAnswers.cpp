#include "tests/support/BadAnswers.h"

#include <iterator>

namespace testing_support {

namespace {

constexpr std::size_t kHugeBytes = 10 * 1024 * 1024;
// Far past any answer's nesting, and deep enough that copying such a value would overflow the
// stack.
constexpr std::size_t kDeepNesting = 100000;

// Made in place: a table of cases makes the answers in every process of its test binary, and
// each copy of 10 MB costs a sanitized process noticeably.
std::string hugeJsonArray() {
    std::string body;
    body.reserve(kHugeBytes + 4);
    body.append(R"([")").append(kHugeBytes, 'x').append(R"("])");
    return body;
}

}  // namespace

std::vector<BadAnswer> badAnswersOfAnyServer(const std::string& wholeAnswer) {
    const std::size_t half = wholeAnswer.size() / 2;
    BadAnswer answers[] = {
        {"an error page",
         {.status = 502, .body = "<html><body>Bad Gateway</body></html>"},
         AnswerFault::Unreadable},
        {"bytes that are not UTF-8", {.body = "{\"code\":\"\xff\xfe\"}"}, AnswerFault::Unreadable},
        {"an empty body", {.body = ""}, AnswerFault::Unreadable},
        {"a JSON array", {.body = "[1,2]"}, AnswerFault::Unreadable},
        {"10 MB of JSON that is no object", {.body = hugeJsonArray()}, AnswerFault::Unreadable},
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
    return {std::make_move_iterator(std::begin(answers)),
            std::make_move_iterator(std::end(answers))};
}

std::vector<BadAnswer> badAnswersOfTheAccountServer(const std::string& wholeAnswer,
                                                    const std::vector<std::string>& codes,
                                                    const std::string& noCodeBody) {
    auto answers = badAnswersOfAnyServer(wholeAnswer);
    for (const auto& code : codes) {
        answers.push_back({"code " + code,
                           {.body = R"({"code":)" + code + R"(,"data":{}})"},
                           AnswerFault::Unreadable});
    }
    answers.push_back({"no code", {.body = noCodeBody}, AnswerFault::Unreadable});
    return answers;
}

}  // namespace testing_support
