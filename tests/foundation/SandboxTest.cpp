/*
 * Checks where ns::Sandbox places its home folder from the HOME and XDG_DATA_HOME environment
 * variables. It also checks that the home and its Documents and Library folders exist with
 * owner-only permissions. ScopedVariable sets a variable for one case and restores the earlier
 * value afterwards, so later cases and tests see the environment as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Sandbox.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // An unset variable is recorded as nullopt, so the destructor unsets it again instead of
        // setting it to an empty string.
        if (const char* old = std::getenv(name)) previous_ = old;
        set(value);
    }
    ~ScopedVariable() { set(previous_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> previous_;
};

fs::perms modeOf(const fs::path& folder) {
    // Masking with perms::all keeps only the nine read, write and execute bits, so set-id and
    // sticky bits cannot upset the comparison with owner_all.
    return fs::status(folder).permissions() & fs::perms::all;
}

TEST(Sandbox, DefaultHomeAndItsFoldersArePrivate) {
    testing_support::TemporaryFolder temporary;
    const auto data = temporary.path() / "data";
    const auto user = temporary.path() / "user";
    // An empty XDG_DATA_HOME is treated like an unset one: both fall back to HOME/.local/share.
    const struct {
        const char* name;
        std::optional<std::string> xdgDataHome;
        fs::path home;
    } cases[] = {
        {"data home set", data.string(), data / "dizuvodova"},
        {"data home empty", "", user / ".local/share/dizuvodova"},
        {"data home unset", std::nullopt, user / ".local/share/dizuvodova"},
    };
    auto& sandbox = ns::Sandbox::shared();
    const ScopedVariable userHome("HOME", user.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable dataHome("XDG_DATA_HOME", c.xdgDataHome);
        // Setting an empty home makes the shared sandbox work out its default from the variables
        // now in force.
        sandbox.setHome({});
        EXPECT_EQ(sandbox.home(), c.home);
        EXPECT_EQ(sandbox.documents(), c.home / "Documents");
        EXPECT_EQ(sandbox.library(), c.home / "Library");
        for (const auto& folder : {c.home, c.home / "Documents", c.home / "Library"}) {
            EXPECT_EQ(modeOf(folder), fs::perms::owner_all) << folder;
        }
    }
}

}  // namespace
