#pragma once

#include <filesystem>
#include <string>

namespace ns {

// The application's read-only resources: a root folder (resources/ of the source tree by
// default; `--bundle` or a test sets another). Paths are relative to the root.
class Bundle {
public:
    static Bundle& main();

    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The file's path when it exists inside the bundle, else an empty path. Refuses paths that
    // would leave the root ("..", absolute).
    std::filesystem::path pathForResource(const std::string& relativePath) const;

private:
    std::filesystem::path root_;
};

}  // namespace ns
