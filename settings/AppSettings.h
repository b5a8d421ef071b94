#pragma once

#include <string>

// Values fixed when the application is built. The product reads buildSettings(); tests make
// their own AppSettings so no test depends on the development values.
struct DeviceClassSettings {
    std::string wechatAppId;      // identifier registered with the messaging app
    std::string gameId;           // the channel's game identifier
    std::string orderSignKey;     // 32 letters and digits mixed into an order's sign
    std::string channelAppKey;    // 32 hexadecimal digits handed to the page after sign-in

    friend bool operator==(const DeviceClassSettings&, const DeviceClassSettings&) = default;
};

struct AppSettings {
    std::string updateServerAddress;   // path "interface/appid2plist.php"
    std::string accountBaseAddress;    // path ends in "index.php?r=user/"
    std::string accountDesKey;         // 8 characters
    std::string envelopeIv;            // 8 bytes, shared by the account and pay envelopes
    std::string payServerBaseAddress;  // scheme and host
    std::string payRequestSignKey;     // 20 characters
    std::string payDesKeySuffix;       // 2 characters
    std::string alipayPublicKey;       // Base64 SubjectPublicKeyInfo, blanks allowed
    DeviceClassSettings phone;
    DeviceClassSettings tablet;

    // Device class 1 is a tablet; every other class uses the phone values.
    const DeviceClassSettings& forDeviceClass(int idiom) const { return idiom == 1 ? tablet : phone; }

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

const AppSettings& buildSettings();
