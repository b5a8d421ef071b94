/*
 * Tests net::URLCache against a temporary home set on the shared sandbox. The cache keeps the
 * capacities it is given and makes its disk folder under Library/Caches with owner-only
 * permissions. Removing all responses empties that folder without removing it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Sandbox.h"
#include "platform/net/URLCache.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

class URLCacheTest : public ::testing::Test {
protected:
    URLCacheTest() { ns::Sandbox::shared().setHome(home.path()); }

    testing_support::TemporaryFolder home;
};

TEST_F(URLCacheTest, KeepsItsCapacitiesAndMakesAPrivateFolderInTheSandboxCaches) {
    // 8388608 bytes is 8 MiB of memory and 33554432 bytes is 32 MiB of disk. The third argument
    // names the folder.
    net::URLCache cache(8388608, 33554432, "nsurlcache");

    EXPECT_EQ(cache.memoryCapacity(), 8388608u);
    EXPECT_EQ(cache.diskCapacity(), 33554432u);
    EXPECT_EQ(cache.diskPath(), home.path() / "Library/Caches/nsurlcache");
    ASSERT_TRUE(fs::is_directory(cache.diskPath()));
    // owner_all alone: the owner has read, write and execute, and group and others have nothing.
    EXPECT_EQ(fs::status(cache.diskPath()).permissions(), fs::perms::owner_all);
}

TEST_F(URLCacheTest, RemovingAllCachedResponsesEmptiesTheFolderAndKeepsIt) {
    net::URLCache cache(8388608, 33554432, "nsurlcache");
    std::ofstream(cache.diskPath() / "entry") << "cached";
    // A nested folder checks that removal also reaches into subfolders.
    fs::create_directories(cache.diskPath() / "WebKit/blobs");
    std::ofstream(cache.diskPath() / "WebKit/blobs/blob") << "cached";

    cache.removeAllCachedResponses();

    ASSERT_TRUE(fs::is_directory(cache.diskPath()));
    EXPECT_TRUE(fs::is_empty(cache.diskPath()));
}

}  // namespace
