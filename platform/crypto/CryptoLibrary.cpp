/*
 * Opens libcrypto at run time and binds each CryptoLibrary function pointer by its symbol name, so
 * OpenSSL is used without linking against it. get() hands out the table held in the function-local
 * static in opening(). C++ builds that static once, on the first call, and concurrent callers wait
 * for it. open() yields either a complete table or a failure text, and opening() logs that text a
 * single time.
 */
#include "platform/crypto/CryptoLibrary.h"

#include <dlfcn.h>

#include <optional>

#include "platform/foundation/Log.h"

namespace crypto {

namespace {

constexpr const char* kLibraryFile = "libcrypto.so.3";

}  // namespace

const CryptoLibrary* CryptoLibrary::get() {
    return opening().get();
}

const CryptoLibrary::Opening& CryptoLibrary::opening() {
    static const Opening done = [] {
        Opening opened = open();
        // Said once here; each call that needed the library answers its own failure.
        if (!opened.functions) ns::log("crypto: " + opened.failure);
        return opened;
    }();
    return done;
}

CryptoLibrary::Opening CryptoLibrary::open() {
    // RTLD_NOW resolves all of the library's symbols at load, and RTLD_LOCAL keeps them out of the
    // namespace that later loads search.
    void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    // dlerror() is read straight after the failing dlopen, while its message still describes that
    // failure.
    if (!library) return {std::nullopt, std::string("libcrypto cannot be opened: ") + dlerror()};
    CryptoLibrary openssl{};
    // The && chain stops at the first name that does not resolve, so a partly bound table is never
    // handed out.
    const bool complete =
        Opening::resolve(library, "BIO_new_mem_buf", openssl.bioNewMemBuf) &&
        Opening::resolve(library, "BIO_free", openssl.bioFree) &&
        Opening::resolve(library, "ERR_clear_error", openssl.errClearError) &&
        Opening::resolve(library, "OSSL_PROVIDER_load", openssl.providerLoad) &&
        Opening::resolve(library, "EVP_CIPHER_fetch", openssl.cipherFetch) &&
        Opening::resolve(library, "EVP_CIPHER_CTX_new", openssl.cipherContextNew) &&
        Opening::resolve(library, "EVP_CIPHER_CTX_free", openssl.cipherContextFree) &&
        Opening::resolve(library, "EVP_CipherInit_ex2", openssl.cipherInit) &&
        Opening::resolve(library, "EVP_CipherUpdate", openssl.cipherUpdate) &&
        Opening::resolve(library, "EVP_CipherFinal_ex", openssl.cipherFinal) &&
        Opening::resolve(library, "EVP_EncodeBlock", openssl.encodeBlock) &&
        Opening::resolve(library, "EVP_DecodeBlock", openssl.decodeBlock) &&
        Opening::resolve(library, "EVP_MD_fetch", openssl.digestFetch) &&
        Opening::resolve(library, "EVP_Digest", openssl.digest) &&
        Opening::resolve(library, "EVP_MD_CTX_new", openssl.digestContextNew) &&
        Opening::resolve(library, "EVP_MD_CTX_free", openssl.digestContextFree) &&
        Opening::resolve(library, "EVP_DigestVerifyInit", openssl.digestVerifyInit) &&
        Opening::resolve(library, "EVP_DigestVerify", openssl.digestVerify) &&
        Opening::resolve(library, "EVP_sha1", openssl.sha1) &&
        Opening::resolve(library, "PEM_read_bio_PUBKEY", openssl.pemReadPublicKey) &&
        Opening::resolve(library, "d2i_PUBKEY", openssl.derReadPublicKey) &&
        Opening::resolve(library, "EVP_PKEY_free", openssl.keyFree);
    // One missing symbol makes the whole library count as unavailable; get() then answers nullptr
    // for every caller.
    if (!complete)
        return {std::nullopt, std::string(kLibraryFile) + " lacks a function this program calls"};
    return {openssl, {}};
}

}  // namespace crypto
