#include "platform/ui/Image.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

namespace ui {

namespace {

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The size from the PNG's header chunk, which every PNG starts with: building a screen must not
// decode its pictures (the painter decodes them when they are first drawn).
std::optional<Size> pngSize(const std::filesystem::path& file) {
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 8;  // signature, chunk length and type, size
    std::ifstream in(file, std::ios::binary);
    std::array<char, kHeaderEnd> header{};
    if (!in.read(header.data(), header.size())) return std::nullopt;
    const std::string_view bytes(header.data(), header.size());
    const auto* raw = reinterpret_cast<const unsigned char*>(header.data());
    if (!Image::looksLikePng(bytes) || bigEndian32(raw + 8) != 13 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = bigEndian32(raw + 16);
    const std::uint32_t height = bigEndian32(raw + 20);
    // The format caps each side at 2^31 - 1; zero is not a picture.
    constexpr std::uint32_t kLargest = 0x7fffffff;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return Size{static_cast<double>(width), static_cast<double>(height)};
}

}  // namespace

Image::Image(Key, std::filesystem::path file, Size size, double leftCapWidth, double topCapHeight)
    : file_(std::move(file)),
      size_(size),
      leftCapWidth_(leftCapWidth),
      topCapHeight_(topCapHeight) {}

std::shared_ptr<Image> Image::named(const std::string& bundlePath) {
    // A missing picture is an ordinary case (the screens show nothing), so it is not logged.
    auto file = ns::Bundle::main().pathForResource(bundlePath);
    if (file.empty()) return nullptr;
    return fromPngFile(file);
}

std::shared_ptr<Image> Image::fromPngFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    auto size = pngSize(file);
    if (!size) {
        ns::log("image: not a readable PNG: " + file.string());
        return nullptr;
    }
    return std::make_shared<Image>(Key{}, file, *size, 0, 0);
}

bool Image::looksLikePng(std::string_view bytes) {
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    return bytes.size() > signature.size() && bytes.starts_with(signature);
}

Size Image::sizeOf(const std::shared_ptr<Image>& image) {
    return image ? image->size() : Size{};
}

std::shared_ptr<Image> Image::stretchable(double leftCapWidth, double topCapHeight) const {
    return std::make_shared<Image>(Key{}, file_, size_, leftCapWidth, topCapHeight);
}

}  // namespace ui
