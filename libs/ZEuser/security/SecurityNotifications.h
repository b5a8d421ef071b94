#pragma once

// What the security and recovery screens tell the account facade. None carries an object but
// "NOTF_TIMEOUT", whose object is an nlohmann::json dictionary with "uesr_guid" and "user_name".
namespace security_notifications {

// A back button: the facade pops one level on each of its stacks.
inline constexpr const char* kGoBack = "NOTF_GOBACK";
// The server said the sign-in expired (code 3): the facade reports the logout and closes.
inline constexpr const char* kTimeout = "NOTF_TIMEOUT";
// A success screen's button: the facade pops every stack to its root.
inline constexpr const char* kReview = "NOTF_REVIEW";
// The user-name-sent screen's button: the facade closes the account overlay.
inline constexpr const char* kCloseView = "NOTF_CLOSEVIEW";

}  // namespace security_notifications
