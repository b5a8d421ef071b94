/*
 * Builds the payment centre page that the role tests share. The constructor sets pay settings and
 * writes a small picture for every method button and amount cell, so the grid can lay out. The
 * helpers make method entries, a laid-out page offering them, and a page with one card method
 * already chosen. They also recover the plain text of a sent request, decrypted as the pay server
 * would.
 */
#include "tests/ZEpay/centre/PageRolesTest.h"

#include "libs/ZEpay/centre/PayDialogue.h"
#include "libs/ZEpay/centre/PaymentMethodGrid.h"

#include "tests/support/OpensslCommand.h"
#include "tests/support/PngFile.h"

namespace testing_support {

namespace {

constexpr int kCardMethodPictures = 19;

}  // namespace

PageRolesTest::PageRolesTest() {
    settings.payServerBaseAddress = "http://pay.test";
    settings.payRequestSignKey = "K1k2K3k4K5k6K7k8K9k0";
    settings.payDesKeySuffix = "qz";
    settings.envelopeIv = "Iv8bytes";
    for (const char* name :
         {"paymentType/alipaywap.png", "paymentType/unionpay.png", "paymentType/szx.png",
          "moneySelect.png", "moneyTheSelect.png", "selectbgimg.png", "closeMore.png"}) {
        // A 13 by 7 picture is written under each name the page looks up for its method buttons
        // and amount cells.
        writePng(picture(name), 13, 7);
    }
    // kCardMethodPictures is 19, so the pictures cover codes m0 through m18, which is as many card
    // methods as cardMethods can ask for with a picture behind each.
    for (int index = 0; index < kCardMethodPictures; ++index) {
        writePng(picture("paymentType/m" + std::to_string(index) + ".png"), 13, 7);
    }
}

nlohmann::json PageRolesTest::method(const std::string& code,
                                     std::optional<std::string> faceValues) {
    nlohmann::json item = {{"code", code}};
    if (faceValues) item["cfl"] = *faceValues;
    return item;
}

nlohmann::json PageRolesTest::cardMethods(int count) {
    auto methods = nlohmann::json::array();
    for (int index = 0; index < count; ++index) {
        methods.push_back(method("m" + std::to_string(index)));
    }
    return methods;
}

std::shared_ptr<BottomView> PageRolesTest::makeOrderPage(const std::string& model, ui::Size size,
                                                         const nlohmann::json& methods) {
    auto page = makePage(model, size);
    page->dialogue().dataMap() = {{"token", kToken}, {"dealseq", "d1"}};
    page->dialogue().payTypeList().assign(methods.begin(), methods.end());
    // The grid builds its buttons from the list filled on the line before, so the list must be
    // assigned first. Layout runs last, over those buttons.
    page->methodGrid().initializePayment(page->dialogue().payTypeList());
    page->layoutSubviews2();
    return page;
}

std::shared_ptr<BottomView> PageRolesTest::makeCardPage(const std::string& faceValues,
                                                        const std::string& model, ui::Size size) {
    auto page = makeOrderPage(model, size, nlohmann::json::array({method("szx", faceValues)}));
    // A page offering a single method has exactly one button, so tapping the front one chooses the
    // card method and opens its form.
    player.tap(*page->methodGrid().paymentViewArray().front());
    return page;
}

std::optional<std::string> PageRolesTest::plainText(
    const RecordingServiceRequest::Sent& request) const {
    const auto signAt = request.urlAddress.find("?sign=");
    if (signAt == std::string::npos) return std::nullopt;
    // The DES key is six characters of the signature starting twelve past "?sign=", that is, after
    // the marker and the signature's first six characters, followed by the key suffix. With sign
    // "0123456789abcdef…" and suffix "qz", the key is "6789abqz".
    const auto key = request.urlAddress.substr(signAt + 6 + 6, 6) + settings.payDesKeySuffix;
    return OpensslCommand::desCbcDecrypt(request.body, key, settings.envelopeIv);
}

std::optional<std::string> PageRolesTest::lastPlainText() const {
    // With nothing sent there is nothing to open, so the result is nullopt rather than an error.
    if (client->sent.empty()) return std::nullopt;
    return plainText(client->sent.back());
}

}  // namespace testing_support
