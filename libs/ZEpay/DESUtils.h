#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/HardwareAddress.h"

// Class-level helpers of the pay library: the building blocks of the pay-server envelope (sorted
// parameter string, MD5 text, DES and Base64), the web cashier address, and a few device and
// bundle look-ups. Main thread only; nothing here keeps state.
class DESUtils {
public:
    using Dictionary = std::map<std::string, std::string>;

    DESUtils() = delete;

    // Standard padded Base64 of the plain text's bytes, DES-CBC with PKCS#7 padding under the
    // first 8 bytes of the key. Nothing (and the log line "DES加密失败") when the cipher refuses.
    static std::optional<std::string> encryptUseDES(std::string_view plainText,
                                                    std::string_view key, std::string_view iv);
    // Base64-decodes and DES-ECB-decrypts with the first 8 bytes of the key; the UTF-8 text, or
    // nothing when the text is not Base64, the cipher refuses or the bytes are not UTF-8.
    static std::optional<std::string> decryptUseDES(std::string_view cipherText,
                                                    std::string_view key);

    // MD5 as 32 upper-case hexadecimal digits.
    static std::string getMD5(std::string_view text);
    static std::string getMD5ForData(std::string_view bytes);

    // The keys in ascending order, each pair key=value with the value unescaped, joined by "&".
    static std::string getMD5Str(const Dictionary& parameters);

    // UTF-8 percent escapes, with every reserved character escaped as well.
    static std::string encodeToPercentEscapeString(std::string_view text);

    // The web cashier address of an order that still holds its "sign"; the query carries "sign"
    // twice, the order's own in its sorted place and a second sign last.
    static std::string getPay(const Dictionary& order, std::string_view payServerBaseAddress);

    // The hardware address standing for "en0" as "XX-XX-XX-XX-XX-XX"; "" (and a log line) on error.
    static std::string macaddress();
    // The address's text; without one, "" after the fixed log line of its failure.
    static std::string macaddress(const ns::HardwareAddress& address);
    // The advertising identifier on system versions 6 and 7, "" on every other.
    static std::string getDeviceIDFA();
    static std::string getSystemUdid();
    static std::string getDeviceFileUdid();
    static std::string getChannel();
    static std::string getAppid();
    static std::string getSelfMd5();
    static bool isExistFile(const std::string& path);
};
