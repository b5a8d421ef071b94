/*
 * Tests that the advertising identifier is taken from a file under the sandbox home when that file
 * holds a valid identifier, and otherwise is made from a new UUID, written there readable and
 * writable only by the owner, and returned. The fixture points the sandbox at a temporary folder
 * and fixes the UUID source, so an identifier made during a test has one known text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/foundation/AdvertisingIdentifier.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Uuid.h"
#include "tests/support/HostileContents.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

class AdvertisingIdentifierTest : public ::testing::Test {
protected:
    // Each test gets its own fresh home folder, so a file written by one test never reaches
    // another.
    AdvertisingIdentifierTest() { ns::Sandbox::shared().setHome(home.path()); }

    testing_support::TemporaryFolder home;
    // The test expects the identifier made from these bytes, so any UUID made during a test must
    // come from here.
    ns::Uuid::ScopedSource fixedUuid{[] {
        return ns::Uuid::Bytes{0x6f, 0x96, 0x19, 0xff, 0x8b, 0x86, 0xd0, 0x11,
                               0xb4, 0x2d, 0x00, 0xc0, 0x4f, 0xc9, 0x64, 0xff};
    }};
};

TEST_F(AdvertisingIdentifierTest, IsMadeOnceAndKeptPrivately) {
    const auto kept = home.path() / "Library/advertising-identifier";
    const std::string earlier = "0A1B2C3D-0000-4000-8000-000000000001";
    fs::create_directories(kept.parent_path());
    // A valid identifier already in the file is returned as it stands, not replaced.
    std::ofstream(kept) << earlier;
    EXPECT_EQ(ns::AdvertisingIdentifier::current(), earlier);

    // With the file removed, the identifier is made anew and the file must hold exactly its text.
    fs::remove(kept);
    auto made = ns::AdvertisingIdentifier::current();
    EXPECT_EQ(made, "6F9619FF-8B86-4011-B42D-00C04FC964FF");
    std::ifstream file(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), made);
    // Only the permission bits are compared, and they must be the owner's read and write alone,
    // 0600.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Whatever else lies in the file is replaced by a new identifier, however large the file.
TEST_F(AdvertisingIdentifierTest, AFileHoldingNoIdentifierIsReplaced) {
    const auto kept = home.path() / "Library/advertising-identifier";
    const std::string made = "6F9619FF-8B86-4011-B42D-00C04FC964FF";
    // Each case fails to be an identifier in its own way: a character short, bytes that are not
    // UTF-8, no hex, misplaced dashes, or a valid identifier at the start of a file of 64 GiB.
    const std::vector<testing_support::HostileContents> cases = {
        {"one short", std::string(35, 'A')},
        {"not UTF-8, with zero bytes", std::string("\xff\0\xfe", 3) + std::string(33, '\x80')},
        {"no UUID", std::string(36, 'x')},
        {"dashes misplaced", "0A1B2C3D0-000-4000-8000-000000000001"},
        {"64 GiB", "0A1B2C3D-0000-4000-8000-000000000001", std::uintmax_t{64} << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the last one's file; afterwards the made identifier must be all the
        // file holds.
        c.writeTo(kept);
        EXPECT_EQ(ns::AdvertisingIdentifier::current(), made);
        std::ifstream file(kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), made);
    }
}

}  // namespace
