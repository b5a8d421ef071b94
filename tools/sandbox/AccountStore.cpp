/*
 * Keeps accounts, trial accounts, SMS codes, password-reset grants and name-recovery records in
 * one SQLite file. open builds the folder and tables and adds columns that older files lack. All
 * other methods go through query, which returns every column as text in a row keyed by name, or
 * execute, which runs one statement with text parameters. accountOf and valuesOf convert account
 * rows and follow the column order of kAccountColumns. inTransaction makes a group of writes
 * succeed or fail together.
 */
#include "tools/sandbox/AccountStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/foundation/Log.h"

namespace {

constexpr const char* kFileName = "accounts.sqlite";

// IF NOT EXISTS lets the schema run again on an existing file. The partial unique index lets many
// accounts share phone '' but keeps non-empty phones unique. sms_codes holds one code per phone
// and purpose.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    guid TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    token_digest TEXT NOT NULL DEFAULT '',
    token_key_digest TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    device TEXT NOT NULL DEFAULT '',
    session_open INTEGER NOT NULL DEFAULT 0,
    token_issued_at REAL NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_by_phone ON accounts(phone) WHERE phone <> '';
CREATE TABLE IF NOT EXISTS trials (
    device TEXT PRIMARY KEY,
    guid TEXT NOT NULL UNIQUE,
    token_key_digest TEXT NOT NULL,
    starts INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sms_codes (
    phone TEXT NOT NULL,
    purpose INTEGER NOT NULL,
    code TEXT NOT NULL,
    sent_at REAL NOT NULL,
    PRIMARY KEY (phone, purpose));
CREATE TABLE IF NOT EXISTS password_resets (
    phone TEXT PRIMARY KEY,
    allowed_at REAL NOT NULL);
CREATE TABLE IF NOT EXISTS name_recoveries (
    phone TEXT NOT NULL,
    sent_at REAL NOT NULL);
)";

// valuesOf, kInsertAccount and the UPDATE in saveAccount all bind values in this column order.
constexpr const char* kAccountColumns =
    "guid, name, password_hash, token_digest, token_key_digest, phone, device, session_open, token_issued_at";

// Columns that accounts of older stores lack, with their definitions.
constexpr std::pair<const char*, const char*> kLaterAccountColumns[] = {
    {"session_open", "INTEGER NOT NULL DEFAULT 0"},
    {"token_issued_at", "REAL NOT NULL DEFAULT 0"},
};

// A column missing from the row reads as "". This includes an SQL NULL, which query leaves out.
std::string textOf(const std::map<std::string, std::string>& row, const std::string& column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

double secondsOf(const std::string& text) {
    // Text that does not start with a number, including "", gives 0.
    return std::strtod(text.c_str(), nullptr);
}

std::string textOf(double seconds) {
    return std::to_string(seconds);
}

Account accountOf(const std::map<std::string, std::string>& row) {
    // session_open is true only for the text "1", which is what valuesOf writes.
    return {textOf(row, "guid"),         textOf(row, "name"),
            textOf(row, "password_hash"), textOf(row, "token_digest"),
            textOf(row, "token_key_digest"), textOf(row, "phone"),
            textOf(row, "device"),       textOf(row, "session_open") == "1",
            secondsOf(textOf(row, "token_issued_at"))};
}

std::vector<std::string> valuesOf(const Account& account) {
    return {account.guid,           account.name,  account.passwordHash, account.tokenDigest,
            account.tokenKeyDigest, account.phone, account.device, account.sessionOpen ? "1" : "0",
            textOf(account.tokenIssuedAt)};
}

const std::string kInsertAccount = std::string("INSERT INTO accounts (") + kAccountColumns +
                                   ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// A store made before a column existed gets it with its default.
bool addLaterColumns(sqlite3* database) {
    for (const auto& [column, definition] : kLaterAccountColumns) {
        // A SELECT of the column with LIMIT 0 fails only when the column is missing, so it tests
        // for the column without reading rows.
        const std::string probe = std::string("SELECT ") + column + " FROM accounts LIMIT 0";
        if (sqlite3_exec(database, probe.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) continue;
        const std::string add = std::string("ALTER TABLE accounts ADD COLUMN ") + column + " " + definition;
        if (sqlite3_exec(database, add.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AccountStore> AccountStore::open(const std::filesystem::path& folder) {
    std::error_code error;
    // Errors land in error instead of being thrown; a folder that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    const auto path = folder / kFileName;
    sqlite3* database = nullptr;
    if (error || sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr) != SQLITE_OK) {
        ns::log("account store: cannot open " + path.string());
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed here;
        // sqlite3_close accepts null.
        sqlite3_close(database);
        return nullptr;
    }
    // The schema runs first and the added columns second. A failure in either closes the handle
    // and yields no store.
    if (sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !addLaterColumns(database)) {
        ns::log("account store: cannot set up " + path.string() + ": " + sqlite3_errmsg(database));
        sqlite3_close(database);
        return nullptr;
    }
    return std::unique_ptr<AccountStore>(new AccountStore(database));
}

AccountStore::AccountStore(sqlite3* database) : database_(database) {}

AccountStore::~AccountStore() {
    sqlite3_close(database_);
}

// Binds the values as text to placeholders 1 to n in order. A prepare failure is logged and gives
// no rows, the same result as a query that matches nothing.
std::vector<AccountStore::Row> AccountStore::query(const std::string& statement,
                                                   const std::vector<std::string>& values) const {
    std::vector<Row> rows;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database_, statement.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
        ns::log(std::string("account store: ") + sqlite3_errmsg(database_));
        return rows;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(prepared, static_cast<int>(i + 1), values[i].c_str(),
                          static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row row;
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            const auto* text = sqlite3_column_text(prepared, column);
            // A NULL value has no text, so its column is left out of the row.
            if (text)
                row[sqlite3_column_name(prepared, column)] =
                    std::string(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(sqlite3_column_bytes(prepared, column)));
        }
        rows.push_back(std::move(row));
    }
    // A step that ends in anything but SQLITE_DONE is logged, but the rows read before it are
    // still returned.
    if (step != SQLITE_DONE) ns::log(std::string("account store: ") + sqlite3_errmsg(database_));
    sqlite3_finalize(prepared);
    return rows;
}

bool AccountStore::execute(const std::string& statement, const std::vector<std::string>& values) const {
    sqlite3_stmt* prepared = nullptr;
    bool done = sqlite3_prepare_v2(database_, statement.c_str(), -1, &prepared, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; done && i < values.size(); ++i)
        sqlite3_bind_text(prepared, static_cast<int>(i + 1), values[i].c_str(),
                          static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
    // Succeeds only when the statement finishes in one step. That holds for writes and transaction
    // commands, not for a SELECT that returns a row.
    done = done && sqlite3_step(prepared) == SQLITE_DONE;
    if (!done) ns::log(std::string("account store: ") + sqlite3_errmsg(database_));
    sqlite3_finalize(prepared);
    return done;
}

bool AccountStore::inTransaction(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& writes) {
    // BEGIN IMMEDIATE takes the write lock at once, so a lock conflict fails here before any write
    // runs.
    if (!execute("BEGIN IMMEDIATE", {})) return false;
    for (const auto& [statement, values] : writes) {
        if (!execute(statement, values)) {
            // The first failing write stops the batch and undoes the writes before it.
            execute("ROLLBACK", {});
            return false;
        }
    }
    if (execute("COMMIT", {})) return true;
    // A failed COMMIT is followed by ROLLBACK so the connection does not stay in the transaction.
    execute("ROLLBACK", {});
    return false;
}

std::optional<Account> AccountStore::firstAccount(const std::string& where, const std::string& value) const {
    // where is pasted in as a column name, while value is bound. The three callers here pass
    // "name", "guid" or "phone", all unique columns, so the first row is the only one.
    const auto rows =
        query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + where + " = ?", {value});
    if (rows.empty()) return std::nullopt;
    return accountOf(rows.front());
}

std::optional<Account> AccountStore::accountNamed(const std::string& name) const {
    return firstAccount("name", name);
}

std::optional<Account> AccountStore::accountWithGuid(const std::string& guid) const {
    return firstAccount("guid", guid);
}

std::optional<Account> AccountStore::accountWithPhone(const std::string& phone) const {
    // An empty phone is turned away because many accounts share phone '' and the lookup would
    // return any one of them.
    if (phone.empty()) return std::nullopt;
    return firstAccount("phone", phone);
}

std::vector<std::string> AccountStore::namesRegisteredOn(const std::string& device) const {
    std::vector<std::string> names;
    for (const auto& row : query("SELECT name FROM accounts WHERE device = ? ORDER BY name", {device}))
        names.push_back(textOf(row, "name"));
    return names;
}

bool AccountStore::addAccount(const Account& account) {
    return execute(kInsertAccount, valuesOf(account));
}

bool AccountStore::upgradeTrial(const std::string& device, const Account& account) {
    // If the insert fails, for example on a taken name, the rollback keeps the trial row.
    return inTransaction({{"DELETE FROM trials WHERE device = ?", {device}},
                          {kInsertAccount, valuesOf(account)}});
}

bool AccountStore::saveAccount(const Account& account) {
    auto values = valuesOf(account);
    // This last value fills the WHERE placeholder, so the row is found by the Account's guid. A
    // guid with no row updates nothing and still returns true.
    values.push_back(account.guid);
    return execute(
        "UPDATE accounts SET guid = ?, name = ?, password_hash = ?, token_digest = ?, "
        "token_key_digest = ?, phone = ?, device = ?, session_open = ?, token_issued_at = ? WHERE guid = ?",
        values);
}

std::optional<TrialAccount> AccountStore::trialOn(const std::string& device) const {
    const auto rows = query("SELECT device, guid, token_key_digest, starts FROM trials WHERE device = ?", {device});
    if (rows.empty()) return std::nullopt;
    const auto& row = rows.front();
    return TrialAccount{textOf(row, "device"), textOf(row, "guid"), textOf(row, "token_key_digest"),
                        std::atoi(textOf(row, "starts").c_str())};
}

bool AccountStore::saveTrial(const TrialAccount& trial) {
    // INSERT OR REPLACE overwrites the earlier trial of the same device.
    return execute("INSERT OR REPLACE INTO trials (device, guid, token_key_digest, starts) VALUES (?, ?, ?, ?)",
                   {trial.device, trial.guid, trial.tokenKeyDigest, std::to_string(trial.starts)});
}

std::optional<SentCode> AccountStore::codeFor(const std::string& phone, int purpose) const {
    const auto rows = query("SELECT code, sent_at FROM sms_codes WHERE phone = ? AND purpose = ?",
                            {phone, std::to_string(purpose)});
    if (rows.empty()) return std::nullopt;
    return SentCode{textOf(rows.front(), "code"), secondsOf(textOf(rows.front(), "sent_at"))};
}

bool AccountStore::saveCode(const std::string& phone, int purpose, const SentCode& code) {
    // Replacing keeps only the latest code per phone and purpose, so a new code makes the earlier
    // one useless.
    return execute("INSERT OR REPLACE INTO sms_codes (phone, purpose, code, sent_at) VALUES (?, ?, ?, ?)",
                   {phone, std::to_string(purpose), code.code, textOf(code.sentAt)});
}

bool AccountStore::removeCode(const std::string& phone, int purpose) {
    return execute("DELETE FROM sms_codes WHERE phone = ? AND purpose = ?", {phone, std::to_string(purpose)});
}

std::optional<double> AccountStore::resetAllowedSince(const std::string& phone) const {
    const auto rows = query("SELECT allowed_at FROM password_resets WHERE phone = ?", {phone});
    if (rows.empty()) return std::nullopt;
    return secondsOf(textOf(rows.front(), "allowed_at"));
}

bool AccountStore::allowReset(const std::string& phone, double at) {
    return execute("INSERT OR REPLACE INTO password_resets (phone, allowed_at) VALUES (?, ?)",
                   {phone, textOf(at)});
}

bool AccountStore::removeReset(const std::string& phone) {
    return execute("DELETE FROM password_resets WHERE phone = ?", {phone});
}

int AccountStore::nameRecoveriesSince(const std::string& phone, double since) const {
    // Counts rows strictly after since; the bound text is compared as a number because sent_at is
    // REAL. With rows at 100 and 200 and since 100, the count is 1.
    return static_cast<int>(
        query("SELECT sent_at FROM name_recoveries WHERE phone = ? AND sent_at > ?", {phone, textOf(since)})
            .size());
}

bool AccountStore::addNameRecovery(const std::string& phone, double at) {
    return execute("INSERT INTO name_recoveries (phone, sent_at) VALUES (?, ?)", {phone, textOf(at)});
}
