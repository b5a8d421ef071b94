/*
 * Checks that newString yields distinct lowercase 36-character version-4 UUID text, that format
 * forces the version and variant bits whatever bytes it is given, and that a ScopedSource supplies
 * the bytes only while it exists.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/foundation/Uuid.h"

namespace {

// The third group must begin with 4 and the fourth with 8, 9, a or b.
const std::regex kVersion4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST(Uuid, NewStringsAreDistinctLowerCaseVersion4) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string uuid = ns::Uuid::newString();
        ASSERT_EQ(uuid.size(), 36u);
        EXPECT_TRUE(std::regex_match(uuid, kVersion4)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Uuid, FormatSetsVersionAndVariantBits) {
    ns::Uuid::Bytes ones;
    ones.fill(0xFF);
    // Byte 6 keeps its low nibble under a 4 and byte 8 its low six bits under binary 10, so 0xFF
    // becomes 4f and bf, and zeros become 40 and 80.
    EXPECT_EQ(ns::Uuid::format(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(ns::Uuid::format({}), "00000000-0000-4000-8000-000000000000");
}

TEST(Uuid, ScopedSourceReplacesRandomnessUntilDestroyed) {
    {
        ns::Uuid::ScopedSource fixed([] {
            return ns::Uuid::Bytes{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                   0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
        });
        EXPECT_EQ(ns::Uuid::newString(), "00010203-0405-4607-8809-0a0b0c0d0e0f");
        EXPECT_EQ(ns::Uuid::newString(), "00010203-0405-4607-8809-0a0b0c0d0e0f");
    }
    EXPECT_NE(ns::Uuid::newString(), "00010203-0405-4607-8809-0a0b0c0d0e0f");
}

}  // namespace
