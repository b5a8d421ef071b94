#pragma once

#include <optional>
#include <string>

#include "platform/net/Error.h"

// Told how the version check ended.
class UpdataDelegate {
public:
    virtual ~UpdataDelegate() = default;
    // Whether the server names the installed version, and the version it names.
    virtual void updataCheckResult(bool same, const std::optional<std::string>& serVer) = 0;
    // The check failed: the connection's error, or none when the reply was unusable.
    virtual void updataHappenError(const std::optional<net::Error>& error) = 0;
};
