#include "platform/crypto/RsaVerifier.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/foundation/Log.h"

namespace crypto {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

Key readPemKey(std::string_view pem) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    return Key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

Key readBase64Key(std::string_view text) {
    const auto der = base64Decode(text);
    if (!der || der->empty()) return nullptr;
    const unsigned char* cursor = bytes(*der);
    return Key(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
}

Key readPublicKey(std::string_view text) {
    return text.find("-----BEGIN") != std::string_view::npos ? readPemKey(text)
                                                             : readBase64Key(text);
}

bool signatureMatches(std::string_view message, std::string_view signature, EVP_PKEY* key) {
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key) == 1 &&
           EVP_DigestVerify(context.get(), bytes(signature), signature.size(), bytes(message),
                            message.size()) == 1;
}

bool checkSignature(std::string_view message, std::string_view signatureBase64,
                    std::string_view publicKey) {
    const auto signature = base64Decode(signatureBase64);
    if (!signature || signature->empty()) {
        ns::log("RSA-SHA1 check refused: the signature is not Base64 text");
        return false;
    }
    const Key key = readPublicKey(publicKey);
    if (!key) {
        ns::log(
            "RSA-SHA1 check refused: the public key is neither PEM nor Base64 of a "
            "SubjectPublicKeyInfo");
        return false;
    }
    if (!signatureMatches(message, *signature, key.get())) {
        ns::log("RSA-SHA1 check failed: the signature does not match the message and key");
        return false;
    }
    return true;
}

}  // namespace

bool verifyRsaSha1(std::string_view message, std::string_view signatureBase64,
                   std::string_view publicKey) {
    const bool valid = checkSignature(message, signatureBase64, publicKey);
    // OpenSSL queues its reasons; drop them so they never surface in someone else's call.
    ERR_clear_error();
    return valid;
}

}  // namespace crypto
