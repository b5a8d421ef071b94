/*
 * Answers with a stat check and then a real open attempt, and does not throw on filesystem errors.
 */
#include "platform/media/ReadableFile.h"

#include <fstream>

namespace media {

bool isReadableFile(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) return false;
    return std::ifstream(file, std::ios::binary).is_open();
}

}  // namespace media
