/*
 * Runs single-DES CBC encryption and CBC or ECB decryption through OpenSSL's EVP cipher calls. The
 * two ciphers are fetched once into a function-local static, after the legacy and default
 * providers are loaded. Each public function passes the CBC or ECB pointer to runDes. runDes
 * checks the cipher, key, IV and length, logging and answering nothing on any refusal. Otherwise
 * it runs init, update and final on a fresh context. loadDesCiphers only triggers that static
 * early.
 */
#include "platform/crypto/Des.h"

#include <limits>
#include <memory>
#include <string>

#include "platform/crypto/CryptoLibrary.h"
#include "platform/foundation/Log.h"

namespace crypto {

namespace {

constexpr std::size_t kDesBytes = 8;
// EVP takes int lengths and may add one block of padding.
constexpr std::size_t kMaxInputBytes = std::numeric_limits<int>::max() - kDesBytes;

struct DesCiphers {
    EVP_CIPHER* cbc = nullptr;
    EVP_CIPHER* ecb = nullptr;
};

// OpenSSL 3 keeps single DES in its legacy provider. Loading one provider by hand stops the
// default one from loading by itself, so both are loaded. They, and the fetched ciphers, stay
// for the life of the process.
const DesCiphers& desCiphers() {
    static const DesCiphers ciphers = [] {
        const auto* openssl = CryptoLibrary::get();
        // Without the library both pointers stay null, so every later call logs that DES is
        // unavailable.
        if (!openssl) return DesCiphers{};
        openssl->providerLoad(nullptr, "legacy");
        openssl->providerLoad(nullptr, "default");
        // A failed fetch leaves only that mode null; the error queue is cleared so the failure
        // does not surface in an unrelated call.
        DesCiphers fetched{openssl->cipherFetch(nullptr, "DES-CBC", nullptr),
                           openssl->cipherFetch(nullptr, "DES-ECB", nullptr)};
        openssl->errClearError();
        return fetched;
    }();
    return ciphers;
}

// The values are EVP_CipherInit_ex2's enc argument: 1 encrypts, 0 decrypts.
enum class Direction { decrypt = 0, encrypt = 1 };

// unique_ptr calls this only for a non-null context, which exists only once the library was
// opened, so get() is non-null here.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const {
        CryptoLibrary::get()->cipherContextFree(context);
    }
};

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// `operation` names the call in log lines, e.g. "DES-CBC encryption".
std::optional<std::string> runDes(const EVP_CIPHER* cipher, std::string_view operation,
                                  Direction direction, std::string_view input, std::string_view key,
                                  std::optional<std::string_view> iv) {
    const std::string refused = std::string(operation) + " refused: ";
    if (!cipher) {
        ns::log(refused + "single DES is unavailable (OpenSSL legacy provider)");
        return std::nullopt;
    }
    if (key.size() < kDesBytes) {
        ns::log(refused + "the key is shorter than 8 bytes");
        return std::nullopt;
    }
    if (iv && iv->size() < kDesBytes) {
        ns::log(refused + "the initialisation vector is shorter than 8 bytes");
        return std::nullopt;
    }
    if (input.size() > kMaxInputBytes) {
        ns::log(refused + "the input is too long");
        return std::nullopt;
    }

    // There is a cipher only if the library is there.
    const auto& openssl = *CryptoLibrary::get();
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(openssl.cipherContextNew());
    // One extra block leaves room for the padding that encryption adds: 5 plain bytes give 8
    // cipher bytes, and 8 give 16.
    std::string output(input.size() + kDesBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int updated = 0;
    int finished = 0;
    // The chain stops at the first step that does not return 1; for ECB the IV is null, and that
    // mode does not read one.
    const bool ok = context &&
                    openssl.cipherInit(context.get(), cipher, bytes(key), iv ? bytes(*iv) : nullptr,
                                       static_cast<int>(direction), nullptr) == 1 &&
                    openssl.cipherUpdate(context.get(), out, &updated, bytes(input),
                                         static_cast<int>(input.size())) == 1 &&
                    openssl.cipherFinal(context.get(), out + updated, &finished) == 1;
    // Cleared whether or not the steps succeeded, so nothing queued here reaches another caller.
    openssl.errClearError();
    if (!ok) {
        ns::log(std::string(operation) +
                (direction == Direction::decrypt
                     ? " failed: the cipher text is not whole blocks or its padding is wrong"
                     : " failed"));
        return std::nullopt;
    }
    // The sum counts every byte actually written; decrypting 16 bytes whose last block carries 3
    // padding bytes keeps 13.
    output.resize(static_cast<std::size_t>(updated + finished));
    return output;
}

}  // namespace

void loadDesCiphers() {
    desCiphers();
}

std::optional<std::string> desCbcEncrypt(std::string_view plain, std::string_view key,
                                         std::string_view iv) {
    return runDes(desCiphers().cbc, "DES-CBC encryption", Direction::encrypt, plain, key, iv);
}

std::optional<std::string> desCbcDecrypt(std::string_view cipher, std::string_view key,
                                         std::string_view iv) {
    return runDes(desCiphers().cbc, "DES-CBC decryption", Direction::decrypt, cipher, key, iv);
}

std::optional<std::string> desEcbDecrypt(std::string_view cipher, std::string_view key) {
    return runDes(desCiphers().ecb, "DES-ECB decryption", Direction::decrypt, cipher, key,
                  std::nullopt);
}

}  // namespace crypto
