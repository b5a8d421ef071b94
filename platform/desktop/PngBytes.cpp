/*
 * Encodes a cairo surface as PNG bytes in memory and writes bytes to a file through a temporary
 * one.
 */
#include "platform/desktop/PngBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/foundation/Log.h"

namespace desktop {

namespace {

// Each chunk cairo streams is added to the string passed as the closure; this callback never
// reports failure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped until all
    // are out or one call fails.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> PngBytes::fromSurface(cairo_surface_t* surface) {
    std::string png;
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return png;
}

bool PngBytes::writeFile(const std::filesystem::path& file, const std::string& bytes) {
    auto temporary = file;
    temporary += ".partial";
    // O_TRUNC clears a .partial left by an earlier failed attempt; the file is created readable
    // only by its owner.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        ns::log("desktop: cannot write " + file.string());
        return false;
    }
    // fsync before the rename, so the name points at the new bytes only once they are on disk.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // On any failure the temporary file is removed and the target keeps whatever it held before.
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        ns::log("desktop: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace desktop
