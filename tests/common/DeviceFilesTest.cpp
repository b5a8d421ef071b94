/*
 * Tests for DeviceFiles: how it maps device paths into a folder under the test's home, and how it
 * finds a device id. The constructor points the Sandbox at a fresh temporary home for each test.
 * The helpers write three files there: the shared file, whose whole content is a device path; the
 * property list that path names; and a fallback list under Library. deviceIdentifier is expected
 * to take a non-empty devid from the named list first, then the Library list's nested DEVID, and
 * otherwise return nullopt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/DeviceFiles.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/BadPropertyLists.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

class DeviceFilesTest : public ::testing::Test {
protected:
    // The home member is built before this body runs, so DeviceFiles resolves every path under the
    // temporary folder.
    DeviceFilesTest() { ns::Sandbox::shared().setHome(home.path()); }

    void write(const fs::path& path, const std::string& content) {
        // Creates the missing parent folders so deep device paths can be written into an empty
        // home.
        fs::create_directories(path.parent_path());
        // The stream is binary, so bad list bytes and bytes such as \xff are written unchanged.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next call reads it.
        std::ofstream(path, std::ios::binary) << content;
    }
    // Wraps a body in the XML header and plist element, making a minimal well-formed property
    // list.
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
               "</plist>\n";
    }
    // The shared file, naming a property list by its device path.
    void writeSharedFile(const std::string& namedPath) {
        // The shared file holds the raw path text with no trailing newline.
        write(home.path() / "device/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat", namedPath);
    }
    void writeSharedList(const std::string& devicePath, const std::string& devid) {
        // relative_path drops the leading root. Otherwise appending an absolute path with
        // operator/ would replace the whole home prefix instead of nesting under device.
        write(home.path() / "device" / fs::path(devicePath).relative_path(),
              plist("<dict><key>devid</key><string>" + devid + "</string></dict>"));
    }
    void writeLibraryList(const std::string& devid) {
        // This list nests the id as DEVID inside a DEVID dict, unlike the shared list's lowercase
        // devid.
        write(home.path() / "Library/devid.plist",
              plist("<dict><key>DEVID</key><dict><key>DEVID</key><string>" + devid +
                    "</string></dict></dict>"));
    }

    testing_support::TemporaryFolder home;
};

// Only absolute paths without ".." map under home/device. Relative, empty and dotted paths give
// nullopt, even "/tmp/../tmp" which would resolve back to the same folder. "/" maps to the device
// folder itself, with a trailing separator.
TEST_F(DeviceFilesTest, DevicePathsMapIntoTheSandboxAndNeverOutOfIt) {
    struct Case {
        std::string devicePath;
        std::optional<fs::path> expected;
    };
    const std::vector<Case> cases{
        {"/var/mobile/a.plist", home.path() / "device/var/mobile/a.plist"},
        {"/", home.path() / "device/"},
        {"var/mobile/a.plist", std::nullopt},
        {"", std::nullopt},
        {"/var/../etc/passwd", std::nullopt},
        {"/tmp/../tmp/ids.plist", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::DeviceFiles::sandboxPath(c.devicePath), c.expected) << c.devicePath;
}

TEST_F(DeviceFilesTest, WithoutFilesThereIsNoId) {
    EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), std::nullopt);
}

// The same call is repeated after rewriting the file, so each call reads the current contents. An
// empty DEVID and a file that is not a property list both count as no id.
TEST_F(DeviceFilesTest, TheLibraryListAnswersWhenTheSharedFileDoesNot) {
    writeLibraryList("abc");
    EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), "abc");
    writeLibraryList("");
    EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), std::nullopt);
    write(home.path() / "Library/devid.plist", "not a property list");
    EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), std::nullopt);
}

TEST_F(DeviceFilesTest, TheSharedFilesListComesFirstWhenItHoldsAnId) {
    writeLibraryList("fromLibrary");
    struct Case {
        std::string namedPath;
        std::optional<std::string> listedId;  // nothing: no list at the named path
        std::string expected;
    };
    // Only the first case's path is absolute, plain, existing, and names a list with a non-empty
    // id. Every other case falls back to the Library list.
    const std::vector<Case> cases{
        {"/var/mobile/Library/ze/dev.plist", "fromShared", "fromShared"},
        {"/var/mobile/Library/ze/empty.plist", "", "fromLibrary"},
        {"/var/mobile/Library/ze/missing.plist", std::nullopt, "fromLibrary"},
        {"var/mobile/Library/ze/relative.plist", "relative", "fromLibrary"},
        {"/tmp/../tmp/ids.plist", "dotted", "fromLibrary"},
        {"/tmp/\xff.plist", "notUtf8", "fromLibrary"},
        {"/", std::nullopt, "fromLibrary"},
        {"/var/mobile/Library/ze", std::nullopt, "fromLibrary"},
    };
    for (const auto& c : cases) {
        // The list is written at the absolute form of the name. So the relative and dotted cases
        // do have a list on disk, and the fallback shows the name was refused rather than the file
        // being missing.
        if (c.listedId)
            writeSharedList("/" + fs::path(c.namedPath).relative_path().string(), *c.listedId);
        // Each case overwrites the shared file. Lists from earlier cases stay on disk but are no
        // longer named.
        writeSharedFile(c.namedPath);
        EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), c.expected) << c.namedPath;
    }
}

TEST_F(DeviceFilesTest, APathLeavingTheSandboxIsNotRead) {
    writeLibraryList("fromLibrary");
    write(home.path() / "outside.plist",
          plist("<dict><key>devid</key><string>escaped</string></dict>"));
    // This resolves to home/outside.plist, which holds a valid id. Getting "fromLibrary" shows the
    // ".." path is not followed.
    writeSharedFile("/../outside.plist");
    EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), "fromLibrary");
}

// A shared file longer than any path names nothing and is not read whole, however large.
TEST_F(DeviceFilesTest, ASharedFileLongerThanAnyPathNamesNothing) {
    writeLibraryList("fromLibrary");
    writeSharedList("/var/mobile/Library/ze/dev.plist", "fromShared");
    writeSharedFile("/var/mobile/Library/ze/dev.plist");
    // Extends the file with zero bytes to 64 << 30 = 68,719,476,736 bytes. Its start is still a
    // valid path, so only the size causes the refusal and the "not read" log line.
    fs::resize_file(home.path() / "device/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat",
                    std::uintmax_t{64} << 30);
    ns::LogCapture log;
    EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), "fromLibrary");
    EXPECT_TRUE(log.contains("not read"));
}

// Lists that once stopped the launch: the id is read from the next place, or there is none.
TEST_F(DeviceFilesTest, BadListsAreRefusedWhereverTheyLie) {
    for (const auto& bad : testing_support::badPropertyLists()) {
        SCOPED_TRACE(bad.name);
        // Guards the fixture: an empty entry would test nothing beyond the missing-file case.
        ASSERT_FALSE(bad.bytes.empty());
        ns::LogCapture log;
        write(home.path() / "Library/devid.plist", bad.bytes);
        EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), std::nullopt);
        writeLibraryList("fromLibrary");
        writeSharedFile("/var/mobile/Library/ze/dev.plist");
        write(home.path() / "device/var/mobile/Library/ze/dev.plist", bad.bytes);
        EXPECT_EQ(common::DeviceFiles::deviceIdentifier(), "fromLibrary");
        // Removes the shared file so the next entry's first check sees only the Library list.
        fs::remove(home.path() / "device/var/mobile/Media/iTunes_Control/iTunes/zeinfo.dat");
    }
}

}  // namespace
