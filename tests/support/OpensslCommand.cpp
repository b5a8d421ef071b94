/*
 * Runs the openssl command line through a shell for each check: the input goes through a file in a
 * temporary folder, standard error is discarded, and output counts only when the command exits
 * with status 0. The key pair and the signing share private.pem in the given folder, so
 * makeRsaKeyPair must run before signSha1Base64.
 */
#include "tests/support/OpensslCommand.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "tests/support/TemporaryFolder.h"

namespace testing_support {

namespace {

// Two lowercase hex digits per byte, high nibble first: the byte 0x1f gives "1f", the form -K and
// -iv take.
std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Runs the command with the input on its standard input; nothing when it exits with an error.
std::optional<std::string> run(const std::string& command, std::string_view input) {
    testing_support::TemporaryFolder folder;
    const auto inputPath = folder.path() / "input";
    // A pipe opened for reading gives no way to write, so the input reaches the command by
    // redirection from this file.
    std::ofstream(inputPath, std::ios::binary) << input;
    FILE* pipe =
        popen(("(" + command + ") < '" + inputPath.string() + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (const auto count = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

std::string upperDigest(const std::optional<std::string>& output) {
    // dgst -r prints the digest before the name, and an MD5 digest is 32 hex digits; a failed run
    // gives an empty string.
    auto digest = output.value_or("").substr(0, 32);
    for (auto& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}

}  // namespace

std::string OpensslCommand::md5Upper(std::string_view text) {
    return upperDigest(run("openssl dgst -md5 -r", text));
}

std::string OpensslCommand::md5UpperOfFile(const std::filesystem::path& file) {
    return upperDigest(run("openssl dgst -md5 -r '" + file.string() + "'", ""));
}

std::optional<std::string> OpensslCommand::desCbcDecrypt(std::string_view base64Body,
                                                         std::string_view key,
                                                         std::string_view iv) {
    return run("openssl enc -d -des-cbc -provider legacy -provider default -K " + hex(key) +
                   " -iv " + hex(iv) + " -a -A",
               base64Body);
}

std::string OpensslCommand::makeRsaKeyPair(const std::filesystem::path& folder) {
    const auto privateKey = "'" + (folder / "private.pem").string() + "'";
    // This run's result is ignored; a failure shows up as an empty public key from the next
    // command.
    run("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + privateKey, "");
    return run("openssl pkey -pubout -in " + privateKey, "").value_or("");
}

std::string OpensslCommand::signSha1Base64(std::string_view message,
                                           const std::filesystem::path& folder) {
    const auto privateKey = "'" + (folder / "private.pem").string() + "'";
    return run("openssl dgst -sha1 -sign " + privateKey + " | openssl base64 -A", message)
        .value_or("");
}

}  // namespace testing_support
