/*
 * Checks the resource folder against what the program loads from it. The picture tests decode each
 * PNG with cairo and compare three sources, in both directions: the names the screens load, the
 * drawing table tools/pictures.txt with its pixel sizes, and the files actually present in the
 * three picture bundles. Further tests check that the four sounds look like small MP3 files and
 * that the two property lists hold the keys that are read. Others check that config.xml names the
 * start page, and that the lobby page's command buttons, argument fields and script agree with the
 * commands and functions the shell uses.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/File.h"

namespace {

// The source tree's root, fixed at compile time; every path below is resolved from it, so the
// tests don't depend on the working directory.
const std::filesystem::path kSource(DIZUVODOVA_SOURCE_DIR);
const std::filesystem::path kBundle = kSource / "resources";

// Every picture the account and payment screens load by name, "paymentType/" with the method
// codes the pay server is known to send.
const char* const kPicturesTheScreensName[] = {
    // ZE_userImg.bundle
    "ZE_userImg.bundle/10.png", "ZE_userImg.bundle/16.png", "ZE_userImg.bundle/19.png",
    "ZE_userImg.bundle/20.png", "ZE_userImg.bundle/21.png", "ZE_userImg.bundle/5.png",
    "ZE_userImg.bundle/8.png", "ZE_userImg.bundle/alertBg.png",
    "ZE_userImg.bundle/bindingPhone.png", "ZE_userImg.bundle/bindingYes.png",
    "ZE_userImg.bundle/changePwd.png", "ZE_userImg.bundle/changePwdYes.png",
    "ZE_userImg.bundle/confirmBtn.png", "ZE_userImg.bundle/confirmBtn2.png",
    "ZE_userImg.bundle/fieldName.png", "ZE_userImg.bundle/fieldPhone.png",
    "ZE_userImg.bundle/fieldPwd.png", "ZE_userImg.bundle/find.png", "ZE_userImg.bundle/findYes.png",
    "ZE_userImg.bundle/getCode.png", "ZE_userImg.bundle/goback.png",
    "ZE_userImg.bundle/inputBg.png", "ZE_userImg.bundle/inputError.png",
    "ZE_userImg.bundle/listCellBg.png", "ZE_userImg.bundle/listShadow.png",
    "ZE_userImg.bundle/logo.png", "ZE_userImg.bundle/manageBg.png",
    "ZE_userImg.bundle/mandatoryBg.png", "ZE_userImg.bundle/mandatoryBtnAll.png",
    "ZE_userImg.bundle/mandatoryBtnLeft.png", "ZE_userImg.bundle/mandatoryBtnRight.png",
    "ZE_userImg.bundle/mandatoryClose.png", "ZE_userImg.bundle/mandatoryTop.png",
    "ZE_userImg.bundle/mangeLine.png", "ZE_userImg.bundle/notTip.png",
    "ZE_userImg.bundle/quickBtn.png", "ZE_userImg.bundle/registerBtn.png",
    "ZE_userImg.bundle/registerBtn2.png", "ZE_userImg.bundle/registerYes.png",
    "ZE_userImg.bundle/rightClose.png", "ZE_userImg.bundle/tip.png", "ZE_userImg.bundle/topBg.png",
    "ZE_userImg.bundle/topbg1.png",
    // ZE_userImg_iPad.bundle
    "ZE_userImg_iPad.bundle/1.png", "ZE_userImg_iPad.bundle/2.png", "ZE_userImg_iPad.bundle/3.png",
    "ZE_userImg_iPad.bundle/4.png", "ZE_userImg_iPad.bundle/45.png", "ZE_userImg_iPad.bundle/5.png",
    "ZE_userImg_iPad.bundle/6.png", "ZE_userImg_iPad.bundle/alertBg_iPad.png",
    "ZE_userImg_iPad.bundle/bindingPhone_iPad.png", "ZE_userImg_iPad.bundle/bindingYesiPad.png",
    "ZE_userImg_iPad.bundle/btnallqueding.png", "ZE_userImg_iPad.bundle/changePwdYes_iPad.png",
    "ZE_userImg_iPad.bundle/changePwd_iPad.png", "ZE_userImg_iPad.bundle/confirmBtn_iPad2.png",
    "ZE_userImg_iPad.bundle/fieldName_iPad.png", "ZE_userImg_iPad.bundle/fieldPhone_iPad.png",
    "ZE_userImg_iPad.bundle/fieldPwd_iPad.png", "ZE_userImg_iPad.bundle/findYes_iPad.png",
    "ZE_userImg_iPad.bundle/find_iPad.png", "ZE_userImg_iPad.bundle/getCode_iPad.png",
    "ZE_userImg_iPad.bundle/goback_iPad.png", "ZE_userImg_iPad.bundle/inputError_iPad.png",
    "ZE_userImg_iPad.bundle/ipadwblue.png", "ZE_userImg_iPad.bundle/ipadwblue2.png",
    "ZE_userImg_iPad.bundle/ipadwgreen.png", "ZE_userImg_iPad.bundle/ipadwinput.png",
    "ZE_userImg_iPad.bundle/ipadwred.png", "ZE_userImg_iPad.bundle/ipadwred2.png",
    "ZE_userImg_iPad.bundle/listCellBg_iPad.png", "ZE_userImg_iPad.bundle/listShadow_iPad.png",
    "ZE_userImg_iPad.bundle/logo_iPad.png", "ZE_userImg_iPad.bundle/manageBg_iPad.png",
    "ZE_userImg_iPad.bundle/mandatoryBg_iPad.png",
    "ZE_userImg_iPad.bundle/mandatoryBtnAll_iPad.png",
    "ZE_userImg_iPad.bundle/mandatoryBtnLeft_iPad.png",
    "ZE_userImg_iPad.bundle/mandatoryCloseiPad.png",
    "ZE_userImg_iPad.bundle/mandatorybtnrightipad.png",
    "ZE_userImg_iPad.bundle/mandatorytopipad.png", "ZE_userImg_iPad.bundle/mangeLine_iPad.png",
    "ZE_userImg_iPad.bundle/notTip_iPad.png", "ZE_userImg_iPad.bundle/registerYes_iPad.png",
    "ZE_userImg_iPad.bundle/rightClose_iPad.png", "ZE_userImg_iPad.bundle/tipiPad.png",
    "ZE_userImg_iPad.bundle/topBg_iPad.png",
    // ZE_PayImg.bundle
    "ZE_PayImg.bundle/activeImage.png", "ZE_PayImg.bundle/closeBtn.png",
    "ZE_PayImg.bundle/closeMore.png", "ZE_PayImg.bundle/close_webviewBtn.png",
    "ZE_PayImg.bundle/gobackbtn.png", "ZE_PayImg.bundle/inactiveImage.png",
    "ZE_PayImg.bundle/inputField.png", "ZE_PayImg.bundle/ipad/ipad10.png",
    "ZE_PayImg.bundle/ipad/ipad_infoBackground.png",
    "ZE_PayImg.bundle/ipad/ipad_infoBackground2.png",
    "ZE_PayImg.bundle/ipad/ipad_paymentTypeBg.png", "ZE_PayImg.bundle/ipad/ipad_statebg.png",
    "ZE_PayImg.bundle/ipad/ipadz10.png", "ZE_PayImg.bundle/ipad/payModeTitle.png",
    "ZE_PayImg.bundle/iphone/backgroundimg.png",
    "ZE_PayImg.bundle/iphone/iphone_infoBackground.png",
    "ZE_PayImg.bundle/iphone/iphone_infoBackground2.png",
    "ZE_PayImg.bundle/iphone/iphone_paymentTypeBg.png", "ZE_PayImg.bundle/moneySelect.png",
    "ZE_PayImg.bundle/moneyTheSelect.png", "ZE_PayImg.bundle/paymentType/alipaywap.png",
    "ZE_PayImg.bundle/paymentType/unionpay.png", "ZE_PayImg.bundle/selectbgimg.png",
    "ZE_PayImg.bundle/showMore.png", "ZE_PayImg.bundle/state/notFind.png",
    "ZE_PayImg.bundle/state/payFailed.png", "ZE_PayImg.bundle/state/paySuccess.png",
    "ZE_PayImg.bundle/submit.png", "ZE_PayImg.bundle/topBackground.png",
    "ZE_PayImg.bundle/waitedPayFailed.png", "ZE_PayImg.bundle/waitedPaySuccess.png",
};

// A missing or unreadable file reads as an empty string, which each caller then fails on: too
// small a sound, an unparsable property list, or empty script code.
std::string readFile(const std::filesystem::path& path) {
    return ns::File::read(path).value_or("");
}

// Width and height of a PNG file that decodes completely, or nothing.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& path) {
    // cairo returns an error surface rather than null for a missing or corrupt file. The
    // unique_ptr destroys whichever surface comes back, and the status check turns any failure
    // into nullopt.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return std::pair{cairo_image_surface_get_width(surface.get()),
                     cairo_image_surface_get_height(surface.get())};
}

// One table line: a path relative to the bundle folder, and the expected pixel width and height.
struct TableRow {
    std::string path;
    int width;
    int height;
};

// tools/pictures.txt: the list tools/make-pictures draws from.
std::vector<TableRow> pictureTable() {
    std::vector<TableRow> rows;
    std::istringstream lines(readFile(kSource / "tools/pictures.txt"));
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and lines starting with '#' are skipped. The rest are whitespace-separated,
        // so "a/b.png 40 20" gives path a/b.png, width 40 and height 20.
        if (line.empty() || line[0] == '#') continue;
        TableRow row;
        std::istringstream(line) >> row.path >> row.width >> row.height;
        rows.push_back(row);
    }
    return rows;
}

TEST(BundlePicturesTest, EveryPictureTheScreensNameIsInItsBundleAndDecodes) {
    for (const char* name : kPicturesTheScreensName) {
        const auto size = pngSize(kBundle / name);
        // ASSERT stops the loop at the first picture that is missing or doesn't decode, naming it.
        ASSERT_TRUE(size.has_value()) << name;
        EXPECT_GT(size->first, 0) << name;
        EXPECT_GT(size->second, 0) << name;
    }
}

TEST(BundlePicturesTest, BundlesHoldExactlyThePicturesOfTheDrawingTableAtTheirSizes) {
    std::set<std::string> listed;
    for (const auto& row : pictureTable()) {
        listed.insert(row.path);
        // Comparing the optional with a pair also fails for nullopt, so a listed picture that is
        // absent counts as a wrong size.
        EXPECT_EQ(pngSize(kBundle / row.path), std::pair(row.width, row.height)) << row.path;
    }
    // This is the reverse direction. Every regular file under the three bundles, written relative
    // to the bundle folder as the table writes it, must be a table row, so no unlisted file ships.
    for (const char* bundle : {"ZE_userImg.bundle", "ZE_userImg_iPad.bundle", "ZE_PayImg.bundle"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kBundle / bundle)) {
            if (!entry.is_regular_file()) continue;
            const auto relative = entry.path().lexically_relative(kBundle).string();
            EXPECT_TRUE(listed.contains(relative)) << relative << " is not in tools/pictures.txt";
        }
    }
}

TEST(BundlePicturesTest, PicturesWhoseSizeTheLayoutsReadHaveTheSizeTheirExamplesUse) {
    // These sizes are checked apart from the table, so editing tools/pictures.txt alone can't move
    // the sizes the layouts depend on. Each pixel size is twice the point size noted beside it.
    const TableRow expected[] = {
        {"ZE_userImg.bundle/alertBg.png", 400, 260},  // the busy box of 200 x 130 points
        {"ZE_PayImg.bundle/ipad/ipadz10.png", 800, 2},  // the 400-point separator
    };
    for (const auto& picture : expected) {
        EXPECT_EQ(pngSize(kBundle / picture.path), std::pair(picture.width, picture.height))
            << picture.path;
    }
}

TEST(BundleSoundsTest, TheFourSoundsAreSmallMp3Files) {
    for (const char* name : {"slow1.mp3", "mainSound.mp3", "startSound.mp3", "beginEndSound.mp3"}) {
        const auto bytes = readFile(kBundle / "www-old/Flex/Images" / name);
        // The file must be larger than 128 bytes, which also makes reading the first two bytes
        // below valid; under 16 KiB keeps it small.
        ASSERT_GT(bytes.size(), 128u) << name;
        EXPECT_LT(bytes.size(), 16u * 1024) << name;
        // An MPEG audio frame starts with eleven set bits: 0xFF, then the top three bits of the
        // next byte. A file may instead begin with an ID3 tag.
        const bool frameSync = static_cast<unsigned char>(bytes[0]) == 0xFF &&
                               (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(frameSync || bytes.starts_with("ID3")) << name;
    }
}

// Owns a parsed property-list tree and frees it once; copying is deleted, so no two objects free
// the same root.
class PropertyList {
public:
    explicit PropertyList(const std::filesystem::path& path) {
        const auto text = readFile(path);
        // Every reader checks isDictionary() first, so an empty file, a parse failure or a root of
        // another type yields only empty strings.
        plist_from_memory(text.data(), static_cast<uint32_t>(text.size()), &root_);
    }
    ~PropertyList() {
        if (root_) plist_free(root_);
    }
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    bool isDictionary() const { return root_ && plist_get_node_type(root_) == PLIST_DICT; }

    // Returns "" when the root isn't a dictionary, the key is missing or the value isn't a string.
    // Otherwise it returns a std::string copy of the value, independent of the tree's lifetime.
    std::string string(const char* key) const {
        plist_t item = isDictionary() ? plist_dict_get_item(root_, key) : nullptr;
        if (!item || plist_get_node_type(item) != PLIST_STRING) return {};
        return plist_get_string_ptr(item, nullptr);
    }

private:
    plist_t root_ = nullptr;
};

TEST(BundlePropertyListsTest, InfoAndChannelFilesCarryTheEntriesTheShellReads) {
    const PropertyList info(kBundle / "Info.plist");
    ASSERT_TRUE(info.isDictionary());
    EXPECT_EQ(info.string("CFBundleIdentifier"), "com.dizuvodova.game");
    EXPECT_EQ(info.string("CFBundleVersion"), "1.0.1");

    const PropertyList channel(kBundle / "ZE_Channel.plist");
    ASSERT_TRUE(channel.isDictionary());
    // Only the presence of a channel id is checked, not its value.
    EXPECT_FALSE(channel.string("channelId").empty());
}

TEST(BundleContainerTest, ConfigurationParsesAndNamesTheStartPage) {
    pugi::xml_document document;
    // load_file's result converts to true only when the file parsed.
    ASSERT_TRUE(document.load_file((kBundle / "config.xml").c_str()));
    const auto widget = document.child("widget");
    // pugixml hands back empty nodes and attributes for anything missing, so a missing element
    // fails these checks with an empty value. An attribute converts to true only when it exists.
    EXPECT_STREQ(widget.child("content").attribute("src").value(), "index.html");
    EXPECT_TRUE(widget.child("preference").attribute("name"));
    EXPECT_TRUE(widget.child("access").attribute("origin"));
    EXPECT_TRUE(widget.child("feature").attribute("name"));
    // The start page must also exist as a file in the web folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(kBundle / "www-old/index.html"));
}

// The lobby page is well-formed XHTML so that it can be checked here without a browser.
class LobbyPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(page.load_file((kBundle / "www-old/index.html").c_str()));
        // Buttons are keyed by their data-url; the multimap keeps every button when several share
        // a URL.
        for (const auto& found : page.select_nodes("//button[@data-url]")) {
            buttons.emplace(found.node().attribute("data-url").value(), found.node());
        }
    }

    // The command URLs of the buttons, without their scheme.
    std::set<std::string> commandsOffered() const {
        std::set<std::string> commands;
        for (const auto& [url, button] : buttons) {
            // Only URLs with the app's own scheme count; substr(13) drops that 13-character
            // prefix.
            if (url.starts_with("dizuvodova://")) commands.insert(url.substr(13));
        }
        return commands;
    }

    bool offers(const std::string& prefix) const {
        for (const auto& command : commandsOffered()) {
            // A listed command matches itself or any longer command below it after a slash. So
            // "activity/1" matches "activity/1" and "activity/1/x", but
            // "AudioPalyer/stopPlayAudio" would not match "AudioPalyer/stopPlayAudioNow".
            if (command == prefix || command.starts_with(prefix + "/")) return true;
        }
        return false;
    }

    pugi::xml_document page;
    std::multimap<std::string, pugi::xml_node> buttons;
};

TEST_F(LobbyPageTest, OffersAButtonForEveryPageCommand) {
    const char* const commands[] = {
        "everLaunched", "set.lang", "update", "login", "logout", "iap.prepare", "iap.action",
        "share.wx", "activity/1", "activity/0",
        "AudioPalyer/getSoundStatus", "AudioPalyer/createAudioPlayer/slow1.mp3",
        "AudioPalyer/createAudioPlayer/mainSound.mp3", "AudioPalyer/stopPlayAudio",
        "AudioPalyer/playSystem/false/play/startSound.mp3",
        "AudioPalyer/playSystem/false/play/beginEndSound.mp3",
        "AudioPalyer/playSystem/false/stop/startSound.mp3", "AudioPalyer/clearSystemSound",
        "AudioPalyer/changeSoundStatus/backSound", "AudioPalyer/changeSoundStatus/matchSound",
    };
    for (const char* command : commands) EXPECT_TRUE(offers(command)) << command;
}

TEST_F(LobbyPageTest, ArgumentsComeFromFieldsThatExist) {
    const std::map<std::string, std::size_t> argumentCounts = {{"dizuvodova://iap.action", 4},
                                                              {"dizuvodova://update", 1}};
    for (const auto& [url, count] : argumentCounts) {
        // find returns the first button with the URL; its data-args lists input ids separated by
        // whitespace.
        auto button = buttons.find(url);
        ASSERT_NE(button, buttons.end()) << url;
        std::istringstream ids(button->second.attribute("data-args").value());
        std::size_t fields = 0;
        // Each id must name an input somewhere on the page, and the number of ids must equal the
        // count expected for that command.
        for (std::string id; ids >> id; ++fields) {
            const auto xpath = "//input[@id='" + id + "']";
            EXPECT_TRUE(page.select_node(xpath.c_str())) << url << " reads " << id;
        }
        EXPECT_EQ(fields, count) << url;
    }
}

TEST_F(LobbyPageTest, ScriptDefinesEveryFunctionTheShellCalls) {
    // Only the first script with a src and the first stylesheet link are checked; both paths are
    // relative to the web folder.
    const auto script = page.select_node("//script[@src]").node().attribute("src").value();
    const auto stylesheet = page.select_node("//link[@rel='stylesheet']").node().attribute("href").value();
    EXPECT_TRUE(std::filesystem::is_regular_file(kBundle / "www-old" / stylesheet)) << stylesheet;
    const auto code = readFile(kBundle / "www-old" / script);
    ASSERT_FALSE(code.empty()) << script;
    for (const char* function : {"handleOpenURL", "firstLaunch", "setLanguage", "SetToken",
                                 "PrepareSuccess", "newEnterGame", "zeLoginCall"}) {
        // A plain text search for the declaration "function name(", so a function defined another
        // way, such as by assignment, is not found.
        EXPECT_NE(code.find("function " + std::string(function) + "("), std::string::npos) << function;
    }
    // The script must also mention window.received somewhere.
    EXPECT_NE(code.find("window.received"), std::string::npos);
}

}  // namespace
