#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace media {

// Why an image was not saved, in texts the player can be shown.
struct PhotoAlbumError {
    std::string description;
    std::string failureReason;
};

// The player's photo album. Main thread only; lives in a std::shared_ptr so that completions
// queued on the run loop can tell whether it still exists. A backend writes the image and
// reports with didFinishSaving.
class PhotoAlbum : public std::enable_shared_from_this<PhotoAlbum> {
public:
    using Completion = std::function<void(const std::optional<PhotoAlbumError>& error)>;
    using RequestId = std::uint64_t;

    virtual ~PhotoAlbum() = default;

    // Saves a PNG image. The completion runs once, later on the main run loop, with an error
    // or none. Bytes that are not a PNG image are refused with an error and never written.
    void saveImage(std::string pngBytes, Completion completion);

    // The album's pictures (PNG files) as the image picker offers them, newest first.
    virtual std::vector<std::filesystem::path> pictures() const = 0;

protected:
    virtual void write(RequestId id, std::string pngBytes) = 0;

    // The backend's report on one write.
    void didFinishSaving(RequestId id, std::optional<PhotoAlbumError> error);

private:
    void complete(RequestId id, std::optional<PhotoAlbumError> error);

    std::map<RequestId, Completion> pending_;
    RequestId nextId_ = 1;
};

}  // namespace media
