#pragma once

#include <string_view>

namespace crypto {

// Whether `signatureBase64` (Base64 text of the signature) is an RSA PKCS#1 v1.5 signature with
// SHA-1 over the raw bytes of `message`. `publicKey` is either PEM text ("BEGIN PUBLIC KEY") or
// the Base64 of an X.509 SubjectPublicKeyInfo, in which blanks and line breaks are skipped.
// A malformed signature or key answers false and logs one line; a well-formed signature that
// does not match answers false and logs one line too. Main thread only (results are logged).
bool verifyRsaSha1(std::string_view message, std::string_view signatureBase64,
                   std::string_view publicKey);

}  // namespace crypto
