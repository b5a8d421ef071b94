#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "settings/AppSettings.h"

// The account server's request envelope and result texts; class-level operations only, no
// state. Main thread only (failures are logged).
class DESUserUtils {
public:
    // The keys in ascending byte order, each pair "key=value" with the value unescaped, joined
    // by "&". No digest is taken despite the name.
    static std::string getUserMD5Str(const std::map<std::string, std::string>& parameters);

    // The plain text DES-CBC encrypted (PKCS#7, first 8 bytes of the key) and Base64-encoded;
    // nothing when the cipher fails, which logs "DES加密失败".
    static std::optional<std::string> encryptUserUseDES(
        std::string_view plain, std::string_view key,
        std::string_view iv = buildSettings().envelopeIv);

    // UTF-8 percent escaping of everything but letters, digits and "-._~"; for passwords.
    static std::string encodeToPercentEscapeStringUser(std::string_view text);

    // The "channelId" of the bundle's "ZE_Channel.plist": "" without the file, nothing when the
    // file has no such entry.
    static std::optional<std::string> getChannelUser();

    // The player's text for a result code; "" for a code the server does not define.
    static std::string getCodeStr(int code);
};
