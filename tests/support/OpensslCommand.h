#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// The openssl command line as an independent check of the envelopes' crypto.
class OpensslCommand {
public:
    // printf %s <text> | openssl dgst -md5 -r  (upper-cased)
    static std::string md5Upper(std::string_view text);
    // openssl dgst -md5 -r <file>  (upper-cased)
    static std::string md5UpperOfFile(const std::filesystem::path& file);

    // openssl enc -d -des-cbc -provider legacy -provider default -K <key> -iv <iv> -a -A
    // Nothing when the command fails (bad padding, wrong key).
    static std::optional<std::string> desCbcDecrypt(std::string_view base64Body,
                                                    std::string_view key, std::string_view iv);

    // A fresh 1024-bit RSA key pair in the folder:
    //   openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out private.pem
    //   openssl pkey -in private.pem -pubout
    // Answers the public key's PEM text; the private key stays in the folder.
    static std::string makeRsaKeyPair(const std::filesystem::path& folder);

    // printf %s <message> | openssl dgst -sha1 -sign private.pem | openssl base64 -A
    static std::string signSha1Base64(std::string_view message,
                                      const std::filesystem::path& folder);
};

}  // namespace testing_support
