#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// One named account. Secrets are kept as hashes and digests (AccountSecrets).
struct Account {
    std::string guid;
    std::string name;            // lower case
    std::string passwordHash;
    std::string tokenDigest;     // of the last sign-in's token; "" once it is revoked
    std::string tokenKeyDigest;  // of the last sign-in's token key
    std::string phone;           // "" while no phone is bound
    std::string device;          // the "udid" it was registered on
    bool sessionOpen = false;    // signed in and not logged out since
    double tokenIssuedAt = 0;    // seconds since 1970
};

// The trial account of one device.
struct TrialAccount {
    std::string device;
    std::string guid;
    std::string tokenKeyDigest;
    int starts = 0;  // quick plays so far
};

// An SMS code and when it went out (seconds since 1970).
struct SentCode {
    std::string code;
    double sentAt = 0;
};

// The account server's SQLite file "accounts.sqlite" in a folder: accounts, trial accounts per
// device, SMS codes, password resets allowed by a checked code, and name recoveries sent. Every
// value is bound to a placeholder. A write that fails answers false and leaves the file as it
// was. Not thread-safe: the account server calls it under its own lock.
class AccountStore {
public:
    // Nothing (logged) when the folder or the file cannot be opened or set up.
    static std::unique_ptr<AccountStore> open(const std::filesystem::path& folder);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    std::optional<Account> accountNamed(const std::string& name) const;
    std::optional<Account> accountWithGuid(const std::string& guid) const;
    std::optional<Account> accountWithPhone(const std::string& phone) const;
    // Sorted.
    std::vector<std::string> namesRegisteredOn(const std::string& device) const;
    bool addAccount(const Account& account);
    // The device's trial account becomes the named account, in one transaction.
    bool upgradeTrial(const std::string& device, const Account& account);
    bool saveAccount(const Account& account);

    std::optional<TrialAccount> trialOn(const std::string& device) const;
    bool saveTrial(const TrialAccount& trial);

    std::optional<SentCode> codeFor(const std::string& phone, int purpose) const;
    bool saveCode(const std::string& phone, int purpose, const SentCode& code);
    bool removeCode(const std::string& phone, int purpose);

    std::optional<double> resetAllowedSince(const std::string& phone) const;
    bool allowReset(const std::string& phone, double at);
    bool removeReset(const std::string& phone);

    int nameRecoveriesSince(const std::string& phone, double since) const;
    bool addNameRecovery(const std::string& phone, double at);

private:
    using Row = std::map<std::string, std::string>;

    explicit AccountStore(sqlite3* database);
    bool execute(const std::string& statement, const std::vector<std::string>& values) const;
    std::vector<Row> query(const std::string& statement, const std::vector<std::string>& values) const;
    std::optional<Account> firstAccount(const std::string& where, const std::string& value) const;
    // Runs the writes in one transaction; all of them or none.
    bool inTransaction(const std::vector<std::pair<std::string, std::vector<std::string>>>& writes);

    sqlite3* database_;
};
