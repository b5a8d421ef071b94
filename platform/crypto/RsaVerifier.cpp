/*
 * Checks an RSA PKCS#1 v1.5 signature made with SHA-1, using OpenSSL's EVP digest-verify calls.
 * verifyRsaSha1 needs the library. checkSignature decodes the Base64 signature, reads the key as
 * PEM or as Base64 DER, and verifies. Each failing step logs one line and answers false. OpenSSL
 * objects sit in unique_ptrs whose deleters call back into CryptoLibrary, so they are released on
 * every return path.
 */
#include "platform/crypto/RsaVerifier.h"

#include <memory>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoLibrary.h"
#include "platform/foundation/Log.h"

namespace crypto {

namespace {

// These hold OpenSSL's objects, which exist only if the library is there.
struct KeyFree {
    // unique_ptr skips the deleter for null, so a key or BIO that was never created never calls
    // into the library.
    void operator()(EVP_PKEY* key) const { CryptoLibrary::get()->keyFree(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

struct BioFree {
    void operator()(BIO* bio) const { CryptoLibrary::get()->bioFree(bio); }
};

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { CryptoLibrary::get()->digestContextFree(context); }
};

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

Key readPemKey(const CryptoLibrary& openssl, std::string_view pem) {
    std::unique_ptr<BIO, BioFree> bio(
        openssl.bioNewMemBuf(pem.data(), static_cast<int>(pem.size())));
    // A null BIO gives no key, which checkSignature reports as an unreadable key.
    if (!bio) return nullptr;
    return Key(openssl.pemReadPublicKey(bio.get(), nullptr, nullptr, nullptr));
}

Key readBase64Key(const CryptoLibrary& openssl, std::string_view text) {
    const auto der = base64Decode(text);
    // Empty DER, for example from empty or all-blank text, is rejected before d2i_PUBKEY is
    // called.
    if (!der || der->empty()) return nullptr;
    // d2i_PUBKEY advances the pointer it is given, so it receives this copy rather than the
    // string's own data pointer.
    const unsigned char* cursor = bytes(*der);
    return Key(openssl.derReadPublicKey(nullptr, &cursor, static_cast<long>(der->size())));
}

Key readPublicKey(const CryptoLibrary& openssl, std::string_view text) {
    // Any text containing "-----BEGIN" is parsed as PEM; everything else is treated as Base64,
    // with its blanks skipped by base64Decode.
    return text.find("-----BEGIN") != std::string_view::npos ? readPemKey(openssl, text)
                                                             : readBase64Key(openssl, text);
}

bool signatureMatches(const CryptoLibrary& openssl, std::string_view message,
                      std::string_view signature, EVP_PKEY* key) {
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(openssl.digestContextNew());
    // Only a result of exactly 1 at each step counts as a match; 0 and negative error results both
    // answer false.
    return context &&
           openssl.digestVerifyInit(context.get(), nullptr, openssl.sha1(), nullptr, key) == 1 &&
           openssl.digestVerify(context.get(), bytes(signature), signature.size(), bytes(message),
                                message.size()) == 1;
}

bool checkSignature(const CryptoLibrary& openssl, std::string_view message,
                    std::string_view signatureBase64, std::string_view publicKey) {
    const auto signature = base64Decode(signatureBase64);
    if (!signature || signature->empty()) {
        ns::log("RSA-SHA1 check refused: the signature is not Base64 text");
        return false;
    }
    const Key key = readPublicKey(openssl, publicKey);
    if (!key) {
        ns::log(
            "RSA-SHA1 check refused: the public key is neither PEM nor Base64 of a "
            "SubjectPublicKeyInfo");
        return false;
    }
    if (!signatureMatches(openssl, message, *signature, key.get())) {
        ns::log("RSA-SHA1 check failed: the signature does not match the message and key");
        return false;
    }
    return true;
}

}  // namespace

bool verifyRsaSha1(std::string_view message, std::string_view signatureBase64,
                   std::string_view publicKey) {
    const auto* openssl = CryptoLibrary::get();
    if (!openssl) {
        ns::log("RSA-SHA1 check refused: OpenSSL cannot be had");
        return false;
    }
    const bool valid = checkSignature(*openssl, message, signatureBase64, publicKey);
    // OpenSSL queues its reasons; drop them so they never surface in someone else's call.
    openssl->errClearError();
    return valid;
}

}  // namespace crypto
