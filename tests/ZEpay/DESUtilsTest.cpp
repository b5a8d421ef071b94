/*
 * Tests the DESUtils helpers: MD5 digests, percent escaping, the cashier address, and DES bodies
 * checked against the openssl command line. Further tests cover hardware-address and file lookups,
 * and identifiers read from the bundle, the home folder and the current device. The lookup tests
 * use a fixture that points the main bundle and the sandbox home at temporary folders. Its
 * destructor puts them back and resets the device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "libs/ZEpay/DESUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"
#include "platform/ui/Device.h"
#include "tests/support/OpensslCommand.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using testing_support::OpensslCommand;

// Eight bytes, the DES key size. The IV is also eight bytes, one DES block.
constexpr std::string_view kKey = "12345678";
constexpr std::string_view kIv = "abcdefgh";

TEST(DESUtilsTest, Md5TextIsThirtyTwoUpperCaseDigitsOfTheBytes) {
    // printf %s <text> | openssl dgst -md5 -r
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"60金币", "8A911AD94F6DEF06C385DC95003CFF88"},
        {std::string("a\0b", 3), "70350F6027BCE3713F6B76473084309B"},
    };
    for (const auto& c : cases) {
        // Both entry points must give the same digest for the same bytes, including UTF-8 text and
        // the three-byte case with an embedded NUL.
        EXPECT_EQ(DESUtils::getMD5(c.text), c.expected) << c.text;
        EXPECT_EQ(DESUtils::getMD5ForData(c.text), c.expected) << c.text;
    }
}

TEST(DESUtilsTest, PercentEscapeEscapesReservedCharactersToo) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"Az09-._~", "Az09-._~"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"a b\"<>\\^`{|}", "a%20b%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"60金币", "60%E9%87%91%E5%B8%81"},
        {"", ""},
    };
    // Only letters, digits and -._~ pass through. UTF-8 text is escaped byte by byte, so each of
    // the two CJK characters becomes three %XX groups.
    for (const auto& c : cases)
        EXPECT_EQ(DESUtils::encodeToPercentEscapeString(c.text), c.expected);
}

TEST(DESUtilsTest, CashierAddressCarriesTheOrderSignInPlaceAndTheSecondSignLast) {
    const std::string sign = "0123456789abcdef0123456789abcdef";
    const DESUtils::Dictionary order = {
        {"uid", "a&b=c"}, {"subject", "60金币"}, {"fee", "6"}, {"sign", sign}};
    // S=0123456789abcdef0123456789abcdef
    // printf %s "${S}fee=6&sign=${S}&subject=60金币&uid=a&b=c" | openssl dgst -md5 -r
    const std::string secondSign = "7fe76e1d6a42e6215876ecf4aa7dd03b";
    // The pairs are sorted by key (fee, sign, subject, uid), their values are escaped, and the
    // order's own sign stays in its sorted place. The second sign is the lower-case MD5 of the
    // order sign followed by the sorted pairs, unescaped and sign included, as the command above
    // shows.
    EXPECT_EQ(DESUtils::getPay(order, "http://pay.test"),
              "http://pay.test/zepay/sdkpay?fee=6&sign=" + sign +
                  "&subject=60%E9%87%91%E5%B8%81&uid=a%26b%3Dc&sign=" + secondSign);
}

TEST(DESUtilsTest, EncryptedBodiesOfAnyLengthDecryptWithTheOpensslCommand) {
    const struct {
        std::size_t plainBytes;
        std::size_t bodyChars;
    } cases[] = {{0, 12}, {7, 12}, {8, 24}, {1016, 1368}, {1023, 1368}, {1024, 1376}, {3000, 4012}};
    for (const auto& c : cases) {
        const std::string plain(c.plainBytes, 'p');
        const auto body = DESUtils::encryptUseDES(plain, kKey, kIv);
        ASSERT_TRUE(body) << c.plainBytes;
        EXPECT_EQ(body->size(), c.bodyChars) << c.plainBytes;
        EXPECT_EQ(OpensslCommand::desCbcDecrypt(*body, kKey, kIv), plain) << c.plainBytes;
    }
}

TEST(DESUtilsTest, EncryptUsesOnlyTheFirstEightBytesOfTheKey) {
    // The key has eleven characters, yet openssl opens the body with kKey, so only the first eight
    // take part.
    const auto body = DESUtils::encryptUseDES("token=t&paytype=unionpay", "12345678zzz", kIv);
    ASSERT_TRUE(body);
    EXPECT_EQ(OpensslCommand::desCbcDecrypt(*body, kKey, kIv), "token=t&paytype=unionpay");
}

TEST(DESUtilsTest, CipherRefusalLogsOnlyTheFixedLine) {
    ns::LogCapture log;
    // The key and IV here are too short: five characters and two characters.
    EXPECT_EQ(DESUtils::encryptUseDES("secret plain", "short", kIv), std::nullopt);
    EXPECT_EQ(DESUtils::encryptUseDES("secret plain", kKey, "iv"), std::nullopt);
    // Each of the two refusals must add one copy of the fixed line.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "DES加密失败"), 2);
}

TEST(DESUtilsTest, DecryptReadsEcbBodiesAndRefusesWhatItCannotRead) {
    // printf %s 'hello, 世界' | openssl enc -des-ecb -provider legacy -provider default
    //     -K 3132333435363738 -a -A
    EXPECT_EQ(DESUtils::decryptUseDES("WQx0VruN/rVYT8iOCiu5OQ==", kKey), "hello, 世界");
    EXPECT_EQ(DESUtils::decryptUseDES("WQx0VruN/rVYT8iOCiu5OQ==", "87654321"), std::nullopt);
    EXPECT_EQ(DESUtils::decryptUseDES("not base64!", kKey), std::nullopt);
    // printf '\xff\xfe' | openssl enc -des-ecb ... -K 3132333435363738 -a -A: not UTF-8
    EXPECT_EQ(DESUtils::decryptUseDES("mONYDfoKvGA=", kKey), std::nullopt);
}

TEST(DESUtilsTest, MacAddressOfAnInterfaceOrEmptyWithTheFixedLogLine) {
    // The loopback interface has an all-zero address, written as six hyphen-separated hex pairs.
    EXPECT_EQ(DESUtils::macaddress(ns::HardwareAddress::ofInterface("lo")), "00-00-00-00-00-00");
    const struct {
        ns::HardwareAddress address;
        std::string line;
    } cases[] = {
        {ns::HardwareAddress::ofInterface("no-such-if"), "Error: if_nametoindex error/n"},
        {ns::HardwareAddress::Failure::InterfaceListUnreadable, "Error: sysctl, take 1/n"},
        {ns::HardwareAddress::Failure::NoLinkAddress, "Error: sysctl, take 2"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so each failure must log exactly its own single line.
        ns::LogCapture log;
        EXPECT_EQ(DESUtils::macaddress(c.address), "");
        EXPECT_EQ(log.lines(), (std::vector<std::string>{c.line}));
    }
}

TEST(DESUtilsTest, SelfMd5IsTheDigestOfTheRunningExecutable) {
    // Compared with openssl's digest of the file that /proc/self/exe links to, so this check needs
    // Linux.
    EXPECT_EQ(DESUtils::getSelfMd5(),
              OpensslCommand::md5UpperOfFile(std::filesystem::read_symlink("/proc/self/exe")));
}

TEST(DESUtilsTest, ExistFileSeesFilesAndFolders) {
    EXPECT_TRUE(DESUtils::isExistFile("/proc/self/exe"));
    EXPECT_TRUE(DESUtils::isExistFile("/proc"));
    EXPECT_FALSE(DESUtils::isExistFile("/proc/no-such-file"));
    // An empty path counts as missing.
    EXPECT_FALSE(DESUtils::isExistFile(""));
}

// A bundle, a home and a device of the test's own, put back afterwards.
class DESUtilsLookupTest : public ::testing::Test {
protected:
    // The old root is read in the initialiser, before the body points the bundle at the temporary
    // folder.
    DESUtilsLookupTest() : previousRoot_(ns::Bundle::main().root()) {
        ns::Bundle::main().setRoot(bundle_.path());
        ns::Sandbox::shared().setHome(home_.path());
    }
    ~DESUtilsLookupTest() override {
        ns::Bundle::main().setRoot(previousRoot_);
        // The home is reset to an empty path, not to an earlier value.
        ns::Sandbox::shared().setHome({});
        ui::Device::current().reset();
    }
    // Writes an XML property list, which is the form the lookups read from the temporary bundle
    // and home.
    static void writePlist(const std::filesystem::path& file, const nlohmann::json& value) {
        std::ofstream(file)
            << ns::PropertyList::serialize(value, ns::PropertyList::Format::Xml).bytes;
    }
    testing_support::TemporaryFolder bundle_;
    testing_support::TemporaryFolder home_;
    std::filesystem::path previousRoot_;
};

TEST_F(DESUtilsLookupTest, ChannelAndAppIdComeFromTheBundleOrAreEmpty) {
    // With no plist files in the fresh bundle, both lookups give empty strings.
    EXPECT_EQ(DESUtils::getChannel(), "");
    EXPECT_EQ(DESUtils::getAppid(), "");
    writePlist(bundle_.path() / "ZE_Channel.plist", {{"channelId", "ch42"}});
    writePlist(bundle_.path() / "Info.plist", {{"CFBundleIdentifier", "com.example.game"}});
    EXPECT_EQ(DESUtils::getChannel(), "ch42");
    EXPECT_EQ(DESUtils::getAppid(), "com.example.game");
}

TEST_F(DESUtilsLookupTest, DeviceFileUdidIsTheDeviceFilesIdElseTheSystemUdid) {
    // With no devid.plist in the Library folder yet, the device-file id falls back to the system
    // udid.
    EXPECT_EQ(DESUtils::getDeviceFileUdid(), DESUtils::getSystemUdid());
    writePlist(ns::Sandbox::shared().library() / "devid.plist",
               {{"DEVID", {{"DEVID", "library-id"}}}});
    EXPECT_EQ(DESUtils::getDeviceFileUdid(), "library-id");
}

TEST_F(DESUtilsLookupTest, SystemUdidIsTheMacAddressBeforeSystemSixElseTheAdvertisingIdentifier) {
    // The expected IDFA is these four bytes, then zeros, with only the UUID version-4 and variant
    // bits set.
    const ns::Uuid::ScopedSource fixedUuid([] { return ns::Uuid::Bytes{0x6f, 0x96, 0x19, 0xff}; });
    const std::string idfa = "6F9619FF-0000-4000-8000-000000000000";
    const auto mac = ns::HardwareAddress::standingForEn0().text();
    const struct {
        std::string version;
        std::string udid;
    } cases[] = {{"5.1", mac}, {"10.0", mac}, {"", mac}, {"6.0", idfa}, {"7.1", idfa}, {"8.0", ""}};
    ns::LogCapture quiet;
    for (const auto& c : cases) {
        ui::Device::current().setSystemVersion(c.version);
        EXPECT_EQ(DESUtils::getSystemUdid(), c.udid) << c.version;
        // The IDFA getter returns text only on the rows whose udid is the IDFA.
        EXPECT_EQ(DESUtils::getDeviceIDFA(), c.udid == idfa ? idfa : "") << c.version;
    }
}

}  // namespace
