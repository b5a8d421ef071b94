/*
 * Writes and checks hostile test files, leaving a sparse hole when a size is set.
 */
#include "tests/support/HostileContents.h"

#include <fstream>

#include "platform/foundation/File.h"

namespace testing_support {

void HostileContents::writeTo(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    // remove_all clears a file, folder or link already at the path, so the write never goes into
    // it.
    std::filesystem::remove_all(file);
    std::ofstream(file, std::ios::binary) << bytes;
    if (size) std::filesystem::resize_file(file, size);
}

bool HostileContents::areHeldBy(const std::filesystem::path& file) const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    if (!size) return ns::File::read(file) == bytes;
    // Only the leading bytes are read, so a file of gigabytes is never read whole.
    std::string start(bytes.size(), '\0');
    std::ifstream(file, std::ios::binary).read(start.data(), std::streamsize(start.size()));
    return std::filesystem::file_size(file, error) == size && start == bytes;
}

}  // namespace testing_support
