#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The parameters of one account request, as the envelope carried them.
class RouteParameters {
public:
    explicit RouteParameters(std::map<std::string, std::string> values);

    bool hasAll(std::initializer_list<std::string_view> keys) const;
    // The value as sent; "" when absent.
    const std::string& text(const std::string& key) const;
    // The value percent-decoded (passwords travel escaped); nothing when it is absent or its
    // escapes are broken.
    std::optional<std::string> decoded(const std::string& key) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
};
