#pragma once

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <string>

#include "platform/foundation/OpenedLibrary.h"

namespace crypto {

// OpenSSL's libcrypto, opened the first time something here needs it instead of when the
// program starts: loaded and bound before `main` it would sit on the way to the game's first
// page, which needs none of it. Only OpenSSL's headers are compiled in; its functions are
// called through these.
struct CryptoLibrary {
    // The process's libcrypto, opened by the first caller on any thread; nullptr where it
    // cannot be opened, which is logged once. Another caller meanwhile waits for it.
    static const CryptoLibrary* get();

    decltype(&::BIO_new_mem_buf) bioNewMemBuf;
    decltype(&::BIO_free) bioFree;
    decltype(&::ERR_clear_error) errClearError;
    decltype(&::OSSL_PROVIDER_load) providerLoad;
    decltype(&::EVP_CIPHER_fetch) cipherFetch;
    decltype(&::EVP_CIPHER_CTX_new) cipherContextNew;
    decltype(&::EVP_CIPHER_CTX_free) cipherContextFree;
    decltype(&::EVP_CipherInit_ex2) cipherInit;
    decltype(&::EVP_CipherUpdate) cipherUpdate;
    decltype(&::EVP_CipherFinal_ex) cipherFinal;
    decltype(&::EVP_EncodeBlock) encodeBlock;
    decltype(&::EVP_DecodeBlock) decodeBlock;
    decltype(&::EVP_MD_fetch) digestFetch;
    decltype(&::EVP_Digest) digest;
    decltype(&::EVP_MD_CTX_new) digestContextNew;
    decltype(&::EVP_MD_CTX_free) digestContextFree;
    decltype(&::EVP_DigestVerifyInit) digestVerifyInit;
    decltype(&::EVP_DigestVerify) digestVerify;
    decltype(&::EVP_sha1) sha1;
    decltype(&::PEM_read_bio_PUBKEY) pemReadPublicKey;
    decltype(&::d2i_PUBKEY) derReadPublicKey;
    decltype(&::EVP_PKEY_free) keyFree;

private:
    using Opening = ns::OpenedLibrary<CryptoLibrary>;
    static const Opening& opening();
    static Opening open();
};

}  // namespace crypto
