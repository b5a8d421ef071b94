#include "platform/crypto/Digest.h"

#include <string>

#include "platform/crypto/CryptoLibrary.h"
#include "platform/foundation/Log.h"

namespace crypto {

namespace {

// OpenSSL 3 looks a digest up by name on every call unless it was fetched first; fetched once,
// a method stays for the life of the process. Nothing (and a failing digest) when unavailable.
const EVP_MD* fetch(const char* name) {
    const auto* openssl = CryptoLibrary::get();
    return openssl ? openssl->digestFetch(nullptr, name, nullptr) : nullptr;
}

const EVP_MD* md5Method() {
    static const EVP_MD* method = fetch("MD5");
    return method;
}

const EVP_MD* sha1Method() {
    static const EVP_MD* method = fetch("SHA1");
    return method;
}

std::string digest(const EVP_MD* method, std::string_view name, std::string_view data) {
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const auto* openssl = CryptoLibrary::get();
    if (!openssl ||
        openssl->digest(data.data(), data.size(), value, &length, method, nullptr) != 1) {
        if (openssl) openssl->errClearError();
        ns::log(std::string(name) + " digest failed");
        return {};
    }
    return std::string(reinterpret_cast<const char*>(value), length);
}

std::string upperHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        hex.push_back(kDigits[value >> 4]);
        hex.push_back(kDigits[value & 0x0F]);
    }
    return hex;
}

}  // namespace

std::string md5Hex(std::string_view data) {
    return upperHex(digest(md5Method(), "MD5", data));
}

std::string sha1(std::string_view data) {
    return digest(sha1Method(), "SHA-1", data);
}

}  // namespace crypto
