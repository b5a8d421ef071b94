/*
 * Drives the binding, password-recovery and user-name forms against the fixture's local account
 * server. For each form it reads the server's request count, then submits every breaking pair and
 * runs the loop; the count must not move. It then submits plain digits once, and the count must go
 * up by exactly one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "libs/ZEuser/security/FindPwdViewController.h"
#include "libs/ZEuser/security/FindUserNameViewController.h"
#include "libs/ZEuser/security/ZEuser_bandingPhoneViewController.h"
#include "tests/ZEuser/security/SecurityFormFixture.h"

namespace {

// The SecurityFormFixture constructor signs the account in, and makeScreen gives each form the
// fixture's transport.
class TypedValuesTest : public security_testing::SecurityFormFixture {};

// The envelope joins "key=value" pairs with "&" unescaped, so a typed phone number or SMS code
// holding "&", "=" or "%" would add or bend parameters. Every form that sends one refuses it;
// the same form sends the value once it is plain digits.
TEST_F(TypedValuesTest, NoTypedPhoneOrCodeBreaksTheEnvelope) {
    // A single scripted reply answers every request, so each plain submission is answered and
    // runUntilAnswered can finish.
    reply(code(0));
    const auto binding = makeScreen<ZEuser_bandingPhoneViewController>();
    const auto recovery = makeScreen<FindPwdViewController>();
    const auto userName = makeScreen<FindUserNameViewController>();
    const struct {
        const char* form;
        CustomField* phone;
        CustomField* code;  // null: the form sends no code
        std::function<void()> submit;
    } forms[] = {
        {"binding, code", binding->bpView()->phoneNumberField().get(), nullptr,
         [&] { binding->sendCode(); }},
        {"binding", binding->bpView()->phoneNumberField().get(),
         binding->bpView()->testCodeField().get(), [&] { binding->bindingPhone(); }},
        {"recovery, code", recovery->findPwdView()->phoneNumberField().get(), nullptr,
         [&] { recovery->getCodeAction(); }},
        {"recovery", recovery->findPwdView()->phoneNumberField().get(),
         recovery->findPwdView()->testCodeField().get(), [&] { recovery->nextAction(); }},
        {"user name", userName->findNameView()->phoneNumberField().get(), nullptr,
         [&] { userName->click(); }},
    };
    const std::pair<const char*, const char*> breaking[] = {
        {"1381234&678", "482913"}, {"138123=5678", "482913"}, {"1381234%678", "482913"},
        {"13812345678", "48&913"}, {"13812345678", "48=913"}, {"13812345678", "%34829"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        const auto sentBefore = server.requestCount();
        for (const auto& [phone, code] : breaking) {
            // A form without a code skips the pairs whose phone is already plain, since those
            // pairs differ only in the code, which such a form never sends; submitting one would
            // send a request.
            if (!form.code && std::string(phone) == "13812345678") continue;
            form.phone->setStr(phone);
            if (form.code) form.code->setStr(code);
            form.submit();
        }
        // One pass of the loop lets any request a submit queued reach the server before the count
        // is compared.
        ns::RunLoop::main().runOnce(0);
        EXPECT_TRUE(runUntilAnswered());
        EXPECT_EQ(server.requestCount(), sentBefore) << "a breaking value was sent";

        form.phone->setStr("13812345678");
        if (form.code) form.code->setStr("482913");
        form.submit();
        EXPECT_TRUE(runUntilAnswered());
        // Exactly one more request, so none of the refused submissions was held back and sent
        // together with this one.
        EXPECT_EQ(server.requestCount(), sentBefore + 1) << "the plain value was not sent";
    }
}

}  // namespace
