#pragma once

#include <string>
#include <vector>

#include "tests/support/ScriptedReply.h"

namespace testing_support {

// How an answer that a screen cannot use goes wrong: its bytes cannot be read as an answer,
// or the connection never delivers it whole and the request fails.
enum class AnswerFault { Unreadable, ConnectionLost };

struct BadAnswer {
    std::string name;
    ScriptedReply reply;
    AnswerFault fault;
    // The answer stops half-way and the connection stays open: only the request's 30-second
    // time-out ends it, so the test advances the clock.
    bool endsByTimeout = false;
};

// The bad answers any of the channel's servers may give, whatever the screen: an error page,
// bytes that are not UTF-8, nothing, JSON that is no object (10 MB of it too), an object nested
// far deeper than any answer, an answer that never ends and one whose connection breaks
// half-way. The last two begin to send `wholeAnswer`, a good answer of the server concerned.
std::vector<BadAnswer> badAnswersOfAnyServer(const std::string& wholeAnswer);

// The account server's bad answers: those of any server, then for each of `codes` (JSON of any
// type but a number or a numeric text) an answer with that code, then `noCodeBody`, an answer
// without a code.
std::vector<BadAnswer> badAnswersOfTheAccountServer(const std::string& wholeAnswer,
                                                    const std::vector<std::string>& codes,
                                                    const std::string& noCodeBody);

}  // namespace testing_support
