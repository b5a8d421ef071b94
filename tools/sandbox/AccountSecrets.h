#pragma once

#include <string>
#include <string_view>

// Tokens, identifiers and password hashes of the account server. Passwords are kept as salted
// PBKDF2-SHA256 hashes and tokens as SHA-256 digests, so the store holds neither in the clear.
class AccountSecrets {
public:
    static std::string newGuid();
    // 32 hexadecimal digits from OpenSSL's random source.
    static std::string newToken();
    // Six decimal digits.
    static std::string newSmsCode();

    // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh salt.
    static std::string hashPassword(std::string_view password);
    // False also for a stored text of another form.
    static bool passwordMatches(std::string_view password, std::string_view stored);

    // SHA-256 in hexadecimal; "" for "" so that an empty token never matches a stored one.
    static std::string digest(std::string_view token);
};
