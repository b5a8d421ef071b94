#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace net {

// The process's URL cache settings. Our own requests are not cached (they are POSTs); the
// cache keeps its capacities and a private folder that the web engine stores its cache in.
// Main thread only.
class URLCache {
public:
    // Empty until the start-up code installs one.
    static std::shared_ptr<URLCache> sharedURLCache();
    static void setSharedURLCache(std::shared_ptr<URLCache> cache);

    // A relative disk path names a folder under the sandbox's Library/Caches; the folder is
    // created (private) at once.
    URLCache(std::uint64_t memoryCapacity, std::uint64_t diskCapacity,
             const std::filesystem::path& diskPath);

    std::uint64_t memoryCapacity() const { return memoryCapacity_; }
    std::uint64_t diskCapacity() const { return diskCapacity_; }
    const std::filesystem::path& diskPath() const { return diskPath_; }

    // Empties the disk folder and keeps the folder itself.
    void removeAllCachedResponses();

private:
    std::uint64_t memoryCapacity_;
    std::uint64_t diskCapacity_;
    std::filesystem::path diskPath_;
};

}  // namespace net
