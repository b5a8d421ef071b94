/*
 * Makes random tokens, SMS codes and password hashes with OpenSSL, and checks them. A stored
 * password is four '$'-separated fields: scheme, iteration count, hex salt and hex PBKDF2 hash.
 * passwordMatches splits a stored text back into those fields and recomputes the hash with the
 * same salt. Tokens are compared only through their SHA-256 hex digest.
 */
#include "tools/sandbox/AccountSecrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <random>
#include <vector>

#include "platform/foundation/Uuid.h"

namespace {

constexpr int kIterations = 10000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kTokenBytes = 16;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // If RAND_bytes reports failure, the bytes come from std::random_device instead, one call per
    // byte, keeping only the low eight bits.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<char>(device());
    }
    return bytes;
}

// Writes two lowercase digits per byte, high nibble first: byte 0x3F becomes "3f", so the output
// is twice the input length.
std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string pbkdf2(std::string_view password, std::string_view salt, int iterations) {
    std::string hash(kHashBytes, '\0');
    const int done = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                       reinterpret_cast<const unsigned char*>(salt.data()),
                                       static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                       static_cast<int>(hash.size()),
                                       reinterpret_cast<unsigned char*>(hash.data()));
    // Returns "" instead of a hash when OpenSSL fails. passwordMatches treats an empty recomputed
    // hash as no match.
    return done == 1 ? hex(hash) : std::string();
}

// Reads only lowercase digits, as hex writes them. An odd length or any other character gives "",
// so "3F" gives "".
std::string unhex(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    if (text.size() % 2 != 0) return bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const int high = value(text[at]);
        const int low = value(text[at + 1]);
        if (high < 0 || low < 0) return {};
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Splits at every '$' and keeps empty fields: "a$$b" gives "a", "", "b", and a text with no '$'
// gives one field.
std::vector<std::string_view> fieldsOf(std::string_view stored) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto end = stored.find('$');
        fields.push_back(stored.substr(0, end));
        if (end == std::string_view::npos) return fields;
        stored.remove_prefix(end + 1);
    }
}

}  // namespace

std::string AccountSecrets::newGuid() {
    return ns::Uuid::newString();
}

std::string AccountSecrets::newToken() {
    return hex(randomBytes(kTokenBytes));
}

std::string AccountSecrets::newSmsCode() {
    std::string code;
    // Each random byte becomes one digit by its value modulo 10; for example, byte 200 gives '0'
    // and byte 37 gives '7'.
    for (unsigned char byte : randomBytes(6)) code += static_cast<char>('0' + byte % 10);
    return code;
}

std::string AccountSecrets::hashPassword(std::string_view password) {
    const auto salt = randomBytes(kSaltBytes);
    return std::string(kScheme) + '$' + std::to_string(kIterations) + '$' + hex(salt) + '$' +
           pbkdf2(password, salt, kIterations);
}

bool AccountSecrets::passwordMatches(std::string_view password, std::string_view stored) {
    const auto fields = fieldsOf(stored);
    // Only a text with exactly the current scheme and iteration count is hashed and compared; any
    // other form returns false at once.
    if (fields.size() != 4 || fields[0] != kScheme || fields[1] != std::to_string(kIterations))
        return false;
    const auto expected = fields[3];
    const auto actual = pbkdf2(password, unhex(fields[2]), kIterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ. The length check before it
    // keeps it within both buffers.
    return !actual.empty() && actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

std::string AccountSecrets::digest(std::string_view token) {
    if (token.empty()) return {};
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), bytes, &length, EVP_sha256(), nullptr) != 1) return {};
    return hex(std::string_view(reinterpret_cast<const char*>(bytes), length));
}
