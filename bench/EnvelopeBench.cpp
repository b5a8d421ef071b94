// The account and pay envelopes against bare OpenSSL DES-CBC of the same plain bytes: what the
// sorted parameter string, Base64, the request sign and our checks add to the cipher itself.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <map>
#include <string>
#include <string_view>

#include "libs/ZEpay/DESUtils.h"
#include "libs/ZEpay/PayEnvelope.h"
#include "libs/ZEuser/DESUserUtils.h"
#include "settings/AppSettings.h"

namespace {

using Parameters = std::map<std::string, std::string>;

// A sign-in request as the sign-in screen sends it.
const Parameters& signInParameters() {
    static const Parameters parameters{
        {"username", "player2048"},
        {"password", "secret%21pass"},
        {"token", "3f9c2a7be01d4c55a8e6f1b2c3d4e5f6"},
        {"deviceId", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"},
        {"deviceMac", "02-00-00-00-00-00"},
        {"channelId", "1001"},
        {"appid", "10086"},
        {"timestamp", "1700000000"},
    };
    return parameters;
}

// An order as the game hands it to the payment centre, sign included.
const Parameters& order() {
    static const Parameters parameters{
        {"appid", "10086"},
        {"channelid", "1001"},
        {"gameid", "77"},
        {"serverid", "3"},
        {"roleid", "900123"},
        {"rolename", "勇者"},
        {"orderid", "GO20240101123456789"},
        {"amount", "6.00"},
        {"productname", "60钻石"},
        {"notifyurl", "https://game.example/notify"},
        {"token", "3f9c2a7be01d4c55a8e6f1b2c3d4e5f6"},
        {"sign", "0123456789ABCDEF0123456789ABCDEF"},
    };
    return parameters;
}

// One DES-CBC encryption with a fresh context, as any caller of OpenSSL would write it.
void rawDesCbc(benchmark::State& state, std::string_view plain, std::string_view key,
               std::string_view iv) {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    std::string out(plain.size() + 8, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    for (auto _ : state) {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        int updated = 0;
        int finished = 0;
        EVP_EncryptInit_ex2(context, cipher, reinterpret_cast<const unsigned char*>(key.data()),
                            reinterpret_cast<const unsigned char*>(iv.data()), nullptr);
        EVP_EncryptUpdate(context, outBytes, &updated, in, static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(context, outBytes + updated, &finished);
        EVP_CIPHER_CTX_free(context);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
}

void BM_AccountEnvelope(benchmark::State& state) {
    const auto& settings = buildSettings();
    for (auto _ : state) {
        auto body = DESUserUtils::encryptUserUseDES(
            DESUserUtils::getUserMD5Str(signInParameters()), settings.accountDesKey,
            settings.envelopeIv);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_AccountEnvelope);

void BM_AccountEnvelopeRawDesCbc(benchmark::State& state) {
    const auto& settings = buildSettings();
    rawDesCbc(state, DESUserUtils::getUserMD5Str(signInParameters()), settings.accountDesKey,
              settings.envelopeIv);
}
BENCHMARK(BM_AccountEnvelopeRawDesCbc);

// "sdkps": the order's sorted string under a key cut from its sign.
void BM_PayOrderEnvelope(benchmark::State& state) {
    const auto& settings = buildSettings();
    for (auto _ : state) {
        auto envelope = PayEnvelope::forOrder(order(), settings);
        benchmark::DoNotOptimize(envelope);
    }
}
BENCHMARK(BM_PayOrderEnvelope);

void BM_PayOrderEnvelopeRawDesCbc(benchmark::State& state) {
    const auto& settings = buildSettings();
    auto withoutSign = order();
    withoutSign.erase("sign");
    const auto key = order().at("sign").substr(6, 6) + settings.payDesKeySuffix;
    rawDesCbc(state, DESUtils::getMD5Str(withoutSign), key, settings.envelopeIv);
}
BENCHMARK(BM_PayOrderEnvelopeRawDesCbc);

// "sdkmd": a short text whose key comes from an MD5 request sign.
constexpr std::string_view kMethodToken = "3f9c2a7be01d4c55a8e6f1b2c3d4e5f6";
constexpr std::string_view kMethodPaytype = "alipay";

void BM_PayMethodEnvelope(benchmark::State& state) {
    const auto& settings = buildSettings();
    const std::string token(kMethodToken);
    for (auto _ : state) {
        auto envelope = PayEnvelope::forMethod(token, kMethodPaytype, settings);
        benchmark::DoNotOptimize(envelope);
    }
}
BENCHMARK(BM_PayMethodEnvelope);

void BM_PayMethodEnvelopeRawDesCbc(benchmark::State& state) {
    const auto& settings = buildSettings();
    const std::string plain =
        "token=" + std::string(kMethodToken) + "&paytype=" + std::string(kMethodPaytype);
    const auto key = DESUtils::getMD5(plain + settings.payRequestSignKey).substr(6, 6) +
                     settings.payDesKeySuffix;
    rawDesCbc(state, plain, key, settings.envelopeIv);
}
BENCHMARK(BM_PayMethodEnvelopeRawDesCbc);

}  // namespace
