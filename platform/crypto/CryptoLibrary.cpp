#include "platform/crypto/CryptoLibrary.h"

#include <dlfcn.h>

#include <optional>

#include "platform/foundation/Log.h"

namespace crypto {

struct CryptoLibrary::Opening {
    std::optional<CryptoLibrary> library;
    std::string failure;
};

namespace {

constexpr const char* kLibraryFile = "libcrypto.so.3";

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const CryptoLibrary* CryptoLibrary::get() {
    const auto& library = opening().library;
    return library ? &*library : nullptr;
}

const std::string& CryptoLibrary::failure() { return opening().failure; }

const CryptoLibrary::Opening& CryptoLibrary::opening() {
    static const Opening done = [] {
        Opening opened = open();
        // Said once here; each call that needed the library answers its own failure.
        if (!opened.library) ns::log("crypto: " + opened.failure);
        return opened;
    }();
    return done;
}

CryptoLibrary::Opening CryptoLibrary::open() {
    void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) return {std::nullopt, std::string("libcrypto cannot be opened: ") + dlerror()};
    CryptoLibrary openssl{};
    const bool complete = resolve(library, "BIO_new_mem_buf", openssl.bioNewMemBuf) &&
                          resolve(library, "BIO_free", openssl.bioFree) &&
                          resolve(library, "ERR_clear_error", openssl.errClearError) &&
                          resolve(library, "OSSL_PROVIDER_load", openssl.providerLoad) &&
                          resolve(library, "EVP_CIPHER_fetch", openssl.cipherFetch) &&
                          resolve(library, "EVP_CIPHER_CTX_new", openssl.cipherContextNew) &&
                          resolve(library, "EVP_CIPHER_CTX_free", openssl.cipherContextFree) &&
                          resolve(library, "EVP_CipherInit_ex2", openssl.cipherInit) &&
                          resolve(library, "EVP_CipherUpdate", openssl.cipherUpdate) &&
                          resolve(library, "EVP_CipherFinal_ex", openssl.cipherFinal) &&
                          resolve(library, "EVP_EncodeBlock", openssl.encodeBlock) &&
                          resolve(library, "EVP_DecodeBlock", openssl.decodeBlock) &&
                          resolve(library, "EVP_MD_fetch", openssl.digestFetch) &&
                          resolve(library, "EVP_Digest", openssl.digest) &&
                          resolve(library, "EVP_MD_CTX_new", openssl.digestContextNew) &&
                          resolve(library, "EVP_MD_CTX_free", openssl.digestContextFree) &&
                          resolve(library, "EVP_DigestVerifyInit", openssl.digestVerifyInit) &&
                          resolve(library, "EVP_DigestVerify", openssl.digestVerify) &&
                          resolve(library, "EVP_sha1", openssl.sha1) &&
                          resolve(library, "PEM_read_bio_PUBKEY", openssl.pemReadPublicKey) &&
                          resolve(library, "d2i_PUBKEY", openssl.derReadPublicKey) &&
                          resolve(library, "EVP_PKEY_free", openssl.keyFree);
    if (!complete) return {std::nullopt, std::string(kLibraryFile) + " lacks a function this program calls"};
    return {openssl, {}};
}

}  // namespace crypto
