/*
 * Keeps the process-wide cache in a function-local shared_ptr that setSharedURLCache() replaces.
 * Each cache fixes its capacities and a private folder under the sandbox's Library/Caches, created
 * when the cache is made. removeAllCachedResponses() lists the folder's entries, removes each one,
 * logs failures and makes the folder again.
 */
#include "platform/net/URLCache.h"

#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

namespace net {

namespace {
std::shared_ptr<URLCache>& installedCache() {
    static std::shared_ptr<URLCache> cache;
    return cache;
}
}  // namespace

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
    return installedCache();
}

void URLCache::setSharedURLCache(std::shared_ptr<URLCache> cache) {
    installedCache() = std::move(cache);
}

URLCache::URLCache(std::uint64_t memoryCapacity, std::uint64_t diskCapacity,
                   const std::filesystem::path& diskPath)
    : memoryCapacity_(memoryCapacity),
      diskCapacity_(diskCapacity),
      diskPath_(ns::Sandbox::shared().library() / "Caches" / diskPath) {
    ns::Sandbox::createPrivateFolder(diskPath_);
}

void URLCache::removeAllCachedResponses() {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> entries;
    // Entries are collected before any removal so that deleting does not disturb the iteration; a
    // read error ends the listing early and leaves the remaining entries in place.
    for (fs::directory_iterator it(diskPath_, error), end; !error && it != end;
         it.increment(error)) {
        entries.push_back(it->path());
    }
    for (const auto& entry : entries) {
        fs::remove_all(entry, error);
        if (error) ns::log("net: cannot remove " + entry.string() + ": " + error.message());
    }
    // Ensures the folder exists afterwards even when it was missing before the listing.
    ns::Sandbox::createPrivateFolder(diskPath_);
}

}  // namespace net
