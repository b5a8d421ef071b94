#pragma once

#include <filesystem>

namespace ns {

// The application's private folders. The home defaults to $XDG_DATA_HOME/dizuvodova (or
// ~/.local/share/dizuvodova); tests and `--home` set another. Documents/ and Library/ are
// created private (0700) when first asked for.
class Sandbox {
public:
    static Sandbox& shared();

    void setHome(std::filesystem::path home);
    const std::filesystem::path& home();
    std::filesystem::path documents();
    std::filesystem::path library();

    // Creates the folder and its missing parents, each private (0700).
    static void createPrivateFolder(const std::filesystem::path& folder);

private:
    std::filesystem::path home_;
};

}  // namespace ns
