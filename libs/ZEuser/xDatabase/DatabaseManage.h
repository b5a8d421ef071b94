#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// A thin wrapper around one SQLite file in the sandbox's Documents folder. Every operation opens
// the file, runs one statement and closes it again, so no connection outlives an operation.
// Values are always bound to placeholders; table and column names must be the saved-login
// store's fixed names, anything else is refused. Main thread only.
class DatabaseManage {
public:
    using Row = std::map<std::string, std::string>;   // column name -> text; NULL columns left out
    using Columns = std::map<std::string, std::string>;
    using Values = std::vector<std::string>;

    // Remembers the name and opens the file once, which creates it (private) when missing.
    explicit DatabaseManage(std::string dbName);
    ~DatabaseManage();
    DatabaseManage(const DatabaseManage&) = delete;
    DatabaseManage& operator=(const DatabaseManage&) = delete;

    bool openOrCreateDatabase(const std::string& dbName);
    void closeDatabase();

    bool createTable(const std::string& statement);
    bool executeSQL(const std::string& statement, const Values& values);
    bool InsertTable(const std::string& table, const Columns& columns);
    // Without a name (nothing or "") every row of the table goes.
    bool DeleteTableByCallBack(const std::string& table, const std::optional<std::string>& userName);
    bool UpdataTable(const std::string& table, const Columns& columns, const std::string& userName);
    // The rows in the order the statement gives them; nothing when the file cannot be opened.
    std::optional<std::vector<Row>> querryTableByCallBack(const std::string& query, const Values& values);

    enum class SchemaCheck {
        Fits,          // each store table the file holds is a table with the store's columns
        Differs,       // a store name is a view or has other columns, or the file holds a view
                       // or a trigger: reading or writing it could run anything
        NotADatabase,  // SQLite finds no database, or a damaged one
        Unreadable,    // cannot be opened or read now (a lock): nothing is known
    };
    // Missing tables fit: they are created afterwards.
    SchemaCheck checkSchema();
    // Renames the file, with any journal beside it, to "<name>.unreadable" (or "-2", "-3", ...),
    // logged; the next operation starts a new file.
    void setAside();

private:
    struct Outcome;
    std::filesystem::path path() const;
    SchemaCheck checkIntegrity();
    SchemaCheck checkColumns(const std::string& table);
    static SchemaCheck failedCheck(const Outcome& outcome);
    // Opens, runs one statement and closes; nothing when the file cannot be opened.
    std::optional<Outcome> runOnce(const std::string& statement, const Values& values);
    Outcome execute(const std::string& statement, const Values& values);

    sqlite3* m_sql = nullptr;
    std::string m_dbName;
};
