/*
 * Runs the saved-login store's SQL through runOnce, which opens the file in the Documents folder
 * (made private first), lets execute prepare, bind and step one statement, reads every row as text
 * and closes again. Insert, update and delete build their statements from column maps only after
 * the table and column names pass the fixed schema, and they bind every value. checkSchema runs
 * SQLite's quick check, then walks sqlite_master and each store table's columns, so the caller can
 * move a damaged or foreign file aside with setAside before creating tables.
 */
#include "libs/ZEuser/xDatabase/DatabaseManage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

namespace {

// The saved-login store's tables and their columns. Table and column names are written into
// statements, never bound, so only these pass.
const std::map<std::string, std::set<std::string>>& schema() {
    static const std::map<std::string, std::set<std::string>> tables{
        {"ze_userlogin_table", {"_id", "user_name", "pwd_length", "uesr_token"}},
        {"ze_userdelete_table", {"_id", "user_name"}},
    };
    return tables;
}

bool isSchemaTable(const std::string& name) { return schema().contains(name); }

// A column passes when any store table has it, whichever table the statement names.
bool isSchemaColumn(const std::string& name) {
    return std::any_of(schema().begin(), schema().end(),
                       [&](const auto& table) { return table.second.contains(name); });
}

// The table must be a store table and every key of the map a store column; values are not looked
// at.
bool areSchemaNames(const std::string& table, const DatabaseManage::Columns& columns) {
    if (!isSchemaTable(table)) return false;
    for (const auto& [column, value] : columns) {
        if (!isSchemaColumn(column)) return false;
    }
    return true;
}

void logRefusedNames(const std::string& table) {
    ns::log("saved-login store: refused a statement on \"" + table +
            "\" naming a table or column outside the schema");
}

// lstat keeps a symbolic link from counting as the folder; a mode such as 0755 has group or other
// bits under 077 and becomes 0700, while 0700 is left alone.
void narrowFolder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    if ((info.st_mode & 077) == 0) return;
    if (::chmod(folder.c_str(), 0700) == 0) {
        ns::log("saved-login store: narrowed " + folder.string() + " to its owner");
    }
}

// SQLite would create the file readable by everyone; the store holds tokens, so it is made
// private before SQLite sees it, and a file or folder an earlier start left open to others is
// narrowed. SQLite gives its journal the same mode.
void makePrivateFile(const std::filesystem::path& path) {
    narrowFolder(path.parent_path());
    // O_CREAT makes a missing file with mode 0600 before SQLite opens it; O_NOFOLLOW keeps the
    // fchmod below from reaching through a symbolic link. When the open fails nothing is changed
    // and SQLite's own open reports any error.
    const int fd = ::open(path.c_str(), O_CREAT | O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0 &&
        ::fchmod(fd, 0600) == 0) {
        ns::log("saved-login store: narrowed " + path.string() + " to its owner");
    }
    ::close(fd);
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Reads the current result row into a map keyed by column name, leaving NULL columns out so a
// reader can tell NULL from "".
DatabaseManage::Row readRow(sqlite3_stmt* statement) {
    DatabaseManage::Row row;
    int count = sqlite3_column_count(statement);
    for (int column = 0; column < count; ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) continue;
        // The text is fetched before its byte count, so the count is that of the text form, and
        // the std::string takes exactly that many bytes, embedded zero bytes included.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        int length = sqlite3_column_bytes(statement, column);
        row[sqlite3_column_name(statement, column)] = std::string(text ? text : "", length);
    }
    return row;
}

// A column of a row read back; "" when it was NULL.
std::string field(const DatabaseManage::Row& row, const std::string& column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

// Columns is an ordered map, so names come in ascending order: {user_name, pwd_length} with " = ?"
// gives "pwd_length = ?, user_name = ?".
std::string joined(const DatabaseManage::Columns& columns, const std::string& each) {
    std::string text;
    for (const auto& [column, value] : columns) {
        if (!text.empty()) text += ", ";
        text += column + each;
    }
    return text;
}

// Walks the same map as joined, so the values line up with the placeholders: {pwd_length: "6",
// user_name: "x"} gives {"6", "x"}.
DatabaseManage::Values valuesOf(const DatabaseManage::Columns& columns) {
    DatabaseManage::Values values;
    for (const auto& [column, value] : columns) values.push_back(value);
    return values;
}

}  // namespace

struct DatabaseManage::Outcome {
    std::vector<Row> rows;
    std::optional<std::string> error;  // SQLite's text when the statement failed
    int code = SQLITE_OK;              // and its result code
};

// Opening once creates the private file when it is missing; the handle is closed at once because
// every later operation opens its own.
DatabaseManage::DatabaseManage(std::string dbName) : m_dbName(std::move(dbName)) {
    if (openOrCreateDatabase(m_dbName)) closeDatabase();
}

DatabaseManage::~DatabaseManage() { closeDatabase(); }

bool DatabaseManage::openOrCreateDatabase(const std::string& dbName) {
    // Any earlier handle is closed first, so calling again never leaks a connection.
    closeDatabase();
    m_dbName = dbName;
    const auto path = this->path();
    makePrivateFile(path);
    if (sqlite3_open_v2(path.c_str(), &m_sql, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK) {
        return true;
    }
    // SQLite can hand back a handle even when opening fails, and that handle must still be closed;
    // a null handle means it could not allocate one.
    ns::log("saved-login store: cannot open " + path.string() + ": " +
            (m_sql ? sqlite3_errmsg(m_sql) : "out of memory"));
    closeDatabase();
    return false;
}

void DatabaseManage::closeDatabase() {
    if (!m_sql) return;
    sqlite3_close(m_sql);
    m_sql = nullptr;
}

bool DatabaseManage::createTable(const std::string& statement) {
    // A file that cannot be opened gives false with only the open's log line; a failed statement
    // is logged here as well.
    auto outcome = runOnce(statement, {});
    if (!outcome) return false;
    if (outcome->error) {
        ns::log("创建数据表失败:" + *outcome->error + " ");
        return false;
    }
    return true;
}

bool DatabaseManage::executeSQL(const std::string& statement, const Values& values) {
    auto outcome = runOnce(statement, values);
    return outcome && !outcome->error;
}

bool DatabaseManage::InsertTable(const std::string& table, const Columns& columns) {
    // An empty map is refused and logged the same way as a name outside the schema.
    if (columns.empty() || !areSchemaNames(table, columns)) {
        logRefusedNames(table);
        return false;
    }
    std::string placeholders;
    // One placeholder per column: three columns give "?, ?, ?".
    for (std::size_t i = 0; i < columns.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    return executeSQL("INSERT INTO " + table + " (" + joined(columns, "") + ") VALUES (" +
                          placeholders + ")",
                      valuesOf(columns));
}

bool DatabaseManage::DeleteTableByCallBack(const std::string& table,
                                           const std::optional<std::string>& userName) {
    if (!isSchemaTable(table)) {
        logRefusedNames(table);
        return false;
    }
    if (!userName || userName->empty()) return executeSQL("DELETE FROM " + table, {});
    return executeSQL("DELETE FROM " + table + " WHERE user_name = ?", {*userName});
}

bool DatabaseManage::UpdataTable(const std::string& table, const Columns& columns,
                                 const std::string& userName) {
    if (columns.empty() || !areSchemaNames(table, columns)) {
        logRefusedNames(table);
        return false;
    }
    // The user name is bound last, so it fills the final placeholder, the one in the WHERE clause.
    auto values = valuesOf(columns);
    values.push_back(userName);
    return executeSQL("UPDATE " + table + " SET " + joined(columns, " = ?") + " WHERE user_name = ?",
                      values);
}

std::optional<std::vector<DatabaseManage::Row>> DatabaseManage::querryTableByCallBack(
    const std::string& query, const Values& values) {
    // A statement that fails partway still returns the rows stepped before the failure, after the
    // error is logged; nothing comes back only when the file cannot be opened.
    auto outcome = runOnce(query, values);
    if (!outcome) return std::nullopt;
    if (outcome->error) ns::log("查询出错:" + *outcome->error);
    return std::move(outcome->rows);
}

std::filesystem::path DatabaseManage::path() const {
    return ns::Sandbox::shared().documents() / m_dbName;
}

DatabaseManage::SchemaCheck DatabaseManage::checkSchema() {
    // Integrity comes first: a damaged file can still show a sound sqlite_master.
    if (const auto integrity = checkIntegrity(); integrity != SchemaCheck::Fits) return integrity;
    const auto objects = runOnce("SELECT type, name, sql FROM sqlite_master", {});
    if (!objects) return SchemaCheck::Unreadable;
    if (objects->error) return failedCheck(*objects);
    // Objects whose names are not store tables, such as indexes, are skipped; a store table the
    // file lacks has no row here and so fits.
    for (const auto& object : objects->rows) {
        const auto type = field(object, "type");
        // Views and triggers run statements of the file's own when ours read or write.
        if (type == "view" || type == "trigger") return SchemaCheck::Differs;
        const auto name = field(object, "name");
        if (!isSchemaTable(name)) continue;
        // A store name used by an index or a virtual table gives Differs, like a view.
        if (type != "table" || field(object, "sql").starts_with("CREATE VIRTUAL")) {
            return SchemaCheck::Differs;
        }
        if (const auto columns = checkColumns(name); columns != SchemaCheck::Fits) return columns;
    }
    return SchemaCheck::Fits;
}

// A damaged file can still show a sound schema and then fail every read.
DatabaseManage::SchemaCheck DatabaseManage::checkIntegrity() {
    const auto outcome = runOnce("PRAGMA quick_check", {});
    if (!outcome) return SchemaCheck::Unreadable;
    if (outcome->error) return failedCheck(*outcome);
    // quick_check answers with one row reading "ok" when it finds nothing wrong, and otherwise
    // with rows describing the problems.
    if (outcome->rows.size() != 1 || field(outcome->rows.front(), "quick_check") != "ok") {
        ns::log("saved-login store: the file is damaged");
        return SchemaCheck::NotADatabase;
    }
    return SchemaCheck::Fits;
}

DatabaseManage::SchemaCheck DatabaseManage::checkColumns(const std::string& table) {
    const auto outcome = runOnce("SELECT name FROM pragma_table_info(?)", {table});
    if (!outcome) return SchemaCheck::Unreadable;
    if (outcome->error) return failedCheck(*outcome);
    std::set<std::string> names;
    for (const auto& column : outcome->rows) names.insert(field(column, "name"));
    // Compared as sets, so column order does not matter, but one column too many or too few gives
    // Differs: a login table without "uesr_token" differs.
    return names == schema().at(table) ? SchemaCheck::Fits : SchemaCheck::Differs;
}

DatabaseManage::SchemaCheck DatabaseManage::failedCheck(const Outcome& outcome) {
    ns::log("saved-login store: cannot read the schema: " + outcome.error.value_or(""));
    // Only "not a database" and "corrupt" condemn the file; other failures such as a busy lock
    // give Unreadable, so the caller keeps the file.
    const bool notADatabase = outcome.code == SQLITE_NOTADB || outcome.code == SQLITE_CORRUPT;
    return notADatabase ? SchemaCheck::NotADatabase : SchemaCheck::Unreadable;
}

void DatabaseManage::setAside() {
    // The handle is closed before the rename, so no open connection is left on the moved file.
    closeDatabase();
    const auto file = path();
    const auto aside = ns::File::asideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    // When the rename fails the file stays where it was and the journals are left alone.
    if (error) {
        ns::log("saved-login store: cannot move " + file.string() + " aside: " + error.message());
        return;
    }
    ns::log("saved-login store: unreadable " + file.string() + ", kept as " + aside.string());
    // A journal left beside the file belongs to it; SQLite would play it into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, aside.string() + suffix, error);
        }
    }
}

std::optional<DatabaseManage::Outcome> DatabaseManage::runOnce(const std::string& statement,
                                                               const Values& values) {
    // Each statement opens the file again, so a statement run after setAside creates a new file.
    if (!openOrCreateDatabase(m_dbName)) return std::nullopt;
    Outcome outcome = execute(statement, values);
    closeDatabase();
    return outcome;
}

DatabaseManage::Outcome DatabaseManage::execute(const std::string& statement, const Values& values) {
    Outcome outcome;
    sqlite3_stmt* prepared = nullptr;
    // The byte length is passed so the statement text need not be searched for its end; only the
    // first statement of the text is compiled.
    if (sqlite3_prepare_v2(m_sql, statement.c_str(), static_cast<int>(statement.size()), &prepared,
                           nullptr) != SQLITE_OK) {
        outcome.error = sqlite3_errmsg(m_sql);
        outcome.code = sqlite3_errcode(m_sql);
        return outcome;
    }
    // The handle finalizes the statement on every return below.
    StatementHandle handle(prepared);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Placeholders are numbered from 1, hence i + 1; SQLITE_TRANSIENT makes SQLite copy the
        // text, so the bound strings need not outlive the call. More values than placeholders fail
        // here with SQLite's range error.
        if (sqlite3_bind_text(prepared, static_cast<int>(i + 1), values[i].data(),
                              static_cast<int>(values[i].size()), SQLITE_TRANSIENT) != SQLITE_OK) {
            outcome.error = sqlite3_errmsg(m_sql);
            outcome.code = sqlite3_errcode(m_sql);
            return outcome;
        }
    }
    for (;;) {
        int result = sqlite3_step(prepared);
        if (result == SQLITE_ROW) {
            outcome.rows.push_back(readRow(prepared));
        } else {
            // SQLITE_DONE ends the statement normally; any other result records SQLite's message
            // and code, keeping the rows read so far.
            if (result != SQLITE_DONE) {
                outcome.error = sqlite3_errmsg(m_sql);
                outcome.code = sqlite3_errcode(m_sql);
            }
            return outcome;
        }
    }
}
