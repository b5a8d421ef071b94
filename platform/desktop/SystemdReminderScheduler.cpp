/*
 * Keeps the app's pending local notifications in a JSON file and arranges one systemd user timer,
 * for the earliest of them, whose oneshot service runs the deliver command. `keep` stores the
 * list, removes any timer and service unit written before, writes fresh units for the earliest
 * fireDate, and reloads and enables the timer through the UserServiceManager. `pending` reads the
 * file back: a file that is not a JSON array is renamed aside, and malformed entries are dropped.
 * Unit names come from a hash of the pending file's path, so the timer a run wrote is found again
 * by the next. Failures to reach the service manager are logged once per scheduler.
 */
#include "platform/desktop/SystemdReminderScheduler.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/desktop/PngBytes.h"
#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace desktop {

namespace {

// An absent value is stored as null, which readText reads back as absent.
nlohmann::json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

nlohmann::json toJson(const ui::LocalNotification& notification) {
    return {{"fireDate", notification.fireDate},
            {"timeZone", optionalText(notification.timeZone)},
            {"alertBody", optionalText(notification.alertBody)},
            {"hasAction", notification.hasAction},
            {"alertAction", optionalText(notification.alertAction)},
            {"soundName", optionalText(notification.soundName)},
            {"applicationIconBadgeNumber", notification.applicationIconBadgeNumber}};
}

// The last second systemd's calendar holds: it reads the years 1970 to 2199.
constexpr std::time_t kLatestTimerSecond = 7258118399;  // 2199-12-31 23:59:59 UTC

// The whole second a timer for the date fires at; nothing outside the calendar's years.
std::optional<std::time_t> timerSecond(double fireDate) {
    // Rounding up means the timer never fires before the date: 1700000000.2 becomes 1700000001,
    // while a whole 1700000000.0 stays as it is.
    const double second = std::ceil(fireDate);
    // NaN fails both comparisons.
    if (!(second >= 0 && second <= static_cast<double>(kLatestTimerSecond))) return std::nullopt;
    return static_cast<std::time_t>(second);
}

// Each stored field is read as its own type; one that is missing or null takes its default.
// False when it holds anything else.
bool readText(const nlohmann::json& entry, const char* key, std::optional<std::string>& text) {
    const auto& value = ns::Value::member(entry, key);
    if (value.is_string()) text = value.get<std::string>();
    return value.is_null() || value.is_string();
}

bool readFlag(const nlohmann::json& entry, const char* key, bool& flag) {
    const auto& value = ns::Value::member(entry, key);
    if (value.is_boolean()) flag = value.get<bool>();
    return value.is_null() || value.is_boolean();
}

bool readCount(const nlohmann::json& entry, const char* key, int& count) {
    const auto& value = ns::Value::member(entry, key);
    const auto number = ns::Value::wholeInt(value);
    if (number) count = *number;
    return value.is_null() || number.has_value();
}

// Nothing when the entry is no object, lacks a date a timer can hold, or has a field of a wrong
// type or out of its range.
std::optional<ui::LocalNotification> fromJson(const nlohmann::json& entry) {
    const auto& fireDate = ns::Value::member(entry, "fireDate");
    // The date passes the same range check timerSecond applies, so every entry that is kept can
    // get a timer unit.
    if (!fireDate.is_number() || !timerSecond(fireDate.get<double>())) return std::nullopt;
    ui::LocalNotification notification;
    notification.fireDate = fireDate.get<double>();
    // The && chain stops at the first field of a wrong type, and the whole entry is then dropped.
    const bool read =
        readText(entry, "timeZone", notification.timeZone) &&
        readText(entry, "alertBody", notification.alertBody) &&
        readFlag(entry, "hasAction", notification.hasAction) &&
        readText(entry, "alertAction", notification.alertAction) &&
        readText(entry, "soundName", notification.soundName) &&
        readCount(entry, "applicationIconBadgeNumber", notification.applicationIconBadgeNumber);
    if (!read) return std::nullopt;
    return notification;
}

// One argument of ExecStart in double quotes: the quoting characters escaped, and systemd's
// specifiers (%) and variables ($) doubled so that they stay literal.
std::optional<std::string> quotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        // A control character cannot be written into a unit line, so the whole command is refused;
        // writeTimer then logs this and writes no units.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        if (c == '\\' || c == '"') quoted += '\\';
        // Examples: `50%` becomes `"50%%"`, and `a"b` becomes `"a\"b"`.
        if (c == '%' || c == '$') quoted += c;
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

SystemdReminderScheduler::SystemdReminderScheduler(Places places, std::shared_ptr<UserServiceManager> manager)
    : places_(std::move(places)), manager_(std::move(manager)) {}

std::string SystemdReminderScheduler::unitName() const {
    // The first 12 hex digits of the SHA-256 of the pending file's path give the same name on
    // every launch for the same file.
    gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, places_.pendingFile.c_str(), -1);
    std::string name = "dizuvodova-reminder-" + std::string(digest).substr(0, 12);
    g_free(digest);
    return name;
}

std::filesystem::path SystemdReminderScheduler::timerFile() const { return places_.unitFolder / (unitName() + ".timer"); }

std::filesystem::path SystemdReminderScheduler::serviceFile() const {
    return places_.unitFolder / (unitName() + ".service");
}

std::optional<std::string> SystemdReminderScheduler::timerUnit(double fireDate) {
    const auto second = timerSecond(fireDate);
    if (!second) return std::nullopt;
    // The time is broken down in UTC to match the `UTC` suffix in OnCalendar, so the local time
    // zone cannot shift the instant.
    std::tm utc{};
    gmtime_r(&*second, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
    // Persistent=true makes systemd run the service once the timer is active again if the time
    // passed while it was not.
    return "[Unit]\nDescription=dizuvodova: the next reminder\n\n[Timer]\nOnCalendar=" + std::string(date) +
           "\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n";
}

std::optional<std::string> SystemdReminderScheduler::serviceUnit(const std::vector<std::string>& command) {
    std::string execStart;
    for (const auto& argument : command) {
        const auto quoted = quotedArgument(argument);
        if (!quoted) return std::nullopt;
        execStart += (execStart.empty() ? "" : " ") + *quoted;
    }
    return "[Unit]\nDescription=dizuvodova: shows the reminders that are due\n\n[Service]\nType=oneshot\nExecStart=" +
           execStart + "\n";
}

std::vector<ui::LocalNotification> SystemdReminderScheduler::pending() const {
    std::error_code missing;
    // No file means no reminders; the error_code overload keeps `exists` from throwing.
    if (!std::filesystem::exists(places_.pendingFile, missing)) return {};
    const auto text = ns::File::read(places_.pendingFile, kMaxPendingFileBytes);
    const auto stored =
        text ? ns::Value::parse(*text).value_or(nlohmann::json()) : nlohmann::json();
    if (!stored.is_array()) {
        // Kept aside rather than overwritten by the next change.
        const auto aside = ns::File::asideName(places_.pendingFile);
        std::error_code error;
        // A failed rename is ignored; the log line is written anyway.
        std::filesystem::rename(places_.pendingFile, aside, error);
        ns::log("desktop: pending reminders unreadable; kept as " + aside.string());
        return {};
    }
    std::vector<ui::LocalNotification> pending;
    for (const auto& entry : stored) {
        if (auto notification = fromJson(entry)) pending.push_back(std::move(*notification));
    }
    // One line for them all, however many there are; the next change rewrites the file without
    // them.
    if (pending.size() != stored.size()) {
        // Example: 5 stored entries with 3 read gives "2 of 5".
        ns::log("desktop: " + std::to_string(stored.size() - pending.size()) + " of " +
                std::to_string(stored.size()) +
                " pending reminders have a field of a wrong type or out of range and are dropped");
    }
    return pending;
}

void SystemdReminderScheduler::keep(const std::vector<ui::LocalNotification>& pending) {
    // The list is written first, so the reminders survive even if later timer steps fail.
    storePending(pending);
    // `changed` records that unit files were removed, so systemd is reloaded even when no new
    // timer replaces them.
    bool changed = removeTimer();
    if (pending.empty()) {
        if (changed) run({"daemon-reload"});
        return;
    }
    // A single timer serves the whole list, set for the smallest fireDate.
    const auto earliest = std::ranges::min(pending, {}, &ui::LocalNotification::fireDate).fireDate;
    if (!writeTimer(earliest)) return;
    // The reload comes before `enable` so that systemd sees the new unit files; `--now` also
    // starts the timer right away.
    if (!run({"daemon-reload"}) || !run({"enable", "--now", unitName() + ".timer"})) {
        // Nothing would ever start it; the pending file keeps the reminder for the next launch.
        std::error_code ignored;
        std::filesystem::remove(timerFile(), ignored);
        std::filesystem::remove(serviceFile(), ignored);
    }
}

void SystemdReminderScheduler::storePending(const std::vector<ui::LocalNotification>& pending) {
    std::error_code ignored;
    if (pending.empty()) {
        // An empty list removes the file instead of writing `[]`, and `pending` reads a missing
        // file as no reminders.
        std::filesystem::remove(places_.pendingFile, ignored);
        return;
    }
    auto stored = nlohmann::json::array();
    for (const auto& notification : pending) stored.push_back(toJson(notification));
    // The folder is created first so the write has somewhere to go.
    ns::Sandbox::createPrivateFolder(places_.pendingFile.parent_path());
    PngBytes::writeFile(places_.pendingFile, stored.dump());
}

bool SystemdReminderScheduler::removeTimer() {
    std::error_code error;
    if (!std::filesystem::exists(timerFile(), error)) return false;
    // The result is not checked; the unit files are removed either way.
    run({"disable", "--now", unitName() + ".timer"});
    std::filesystem::remove(timerFile(), error);
    std::filesystem::remove(serviceFile(), error);
    return true;
}

bool SystemdReminderScheduler::writeTimer(double fireDate) {
    const auto service = serviceUnit(places_.deliverCommand);
    if (!service) {
        ns::log("desktop: the reminder's command holds a control character; no timer, the reminder stays in " +
                places_.pendingFile.string());
        return false;
    }
    const auto timer = timerUnit(fireDate);
    if (!timer) {
        ns::log("desktop: the reminder's date lies outside the years a timer holds; no timer");
        return false;
    }
    std::error_code error;
    // Errors here are ignored and show up when the writes fail; the && writes the timer only after
    // the service file was written.
    std::filesystem::create_directories(places_.unitFolder, error);
    return PngBytes::writeFile(serviceFile(), *service) && PngBytes::writeFile(timerFile(), *timer);
}

bool SystemdReminderScheduler::run(const std::vector<std::string>& arguments) {
    // `reportedNoManager_` limits this message to one per scheduler; every caller passes a
    // non-empty list, so `front()` is valid.
    if (manager_->systemctl(arguments)) return true;
    if (!reportedNoManager_) {
        reportedNoManager_ = true;
        ns::log("desktop: no user service manager answers (systemctl --user " + arguments.front() +
                " failed); the reminder stays in " + places_.pendingFile.string() + " for the next launch");
    }
    return false;
}

}  // namespace desktop
