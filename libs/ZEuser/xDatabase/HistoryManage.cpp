/*
 * Keeps the process's single saved-login store in "ZE_user.sqlite", made on the first instance()
 * call and dropped by resetInstance(). Its constructor checks the file, moves a damaged or foreign
 * one aside, then creates both tables if they are missing. Each method turns its arguments into a
 * column map or a bound query for DatabaseManage, which opens the file for every statement.
 */
#include "libs/ZEuser/xDatabase/HistoryManage.h"

#include <memory>

namespace {

constexpr const char* kDatabaseName = "ZE_user.sqlite";
constexpr const char* kLoginTable = "ze_userlogin_table";
constexpr const char* kDeleteTable = "ze_userdelete_table";

}  // namespace

namespace {

// A function-local static, so the store is built on the first call and not at program start.
std::unique_ptr<HistoryManage>& processStore() {
    static std::unique_ptr<HistoryManage> store;
    return store;
}

}  // namespace

HistoryManage& HistoryManage::instance() {
    auto& store = processStore();
    if (!store) store = std::make_unique<HistoryManage>();
    return *store;
}

void HistoryManage::resetInstance() {
    // Destroying the store closes its DatabaseManage.
    processStore().reset();
}

// The tables are asked for on every start, so a file left without them by an interrupted first
// start is healed instead of failing every later operation. A file that is no database, or
// whose tables are not the store's, is set aside first: a view under a table's name could run
// for ever on the first read.
HistoryManage::HistoryManage() : database_(kDatabaseName) {
    // Unreadable leaves the file alone: a lock says nothing about its content.
    const auto check = database_.checkSchema();
    if (check == DatabaseManage::SchemaCheck::Differs ||
        check == DatabaseManage::SchemaCheck::NotADatabase) {
        database_.setAside();
    }
    // IF NOT EXISTS makes these no-ops on a healthy file; a failure is logged by createTable and
    // does not stop construction.
    database_.createTable(
        "CREATE TABLE IF NOT EXISTS ze_userlogin_table (_id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_name varchar(100), pwd_length varchar(100), uesr_token varchar(100))");
    database_.createTable(
        "CREATE TABLE IF NOT EXISTS ze_userdelete_table (_id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_name varchar(100))");
}

bool HistoryManage::addLoginUser(const std::string& userName, const std::string& userPwdLength,
                                 const std::optional<std::string>& token) {
    DatabaseManage::Columns columns{{"user_name", userName}, {"pwd_length", userPwdLength}};
    // Without a token the column is left out of the insert, so SQLite stores NULL.
    if (token) columns["uesr_token"] = *token;
    return database_.InsertTable(kLoginTable, columns);
}

bool HistoryManage::updateLoginUserInfo(const std::string& userName, int passwordLength,
                                        const std::optional<std::string>& token) {
    DatabaseManage::Columns columns;
    if (token) columns["uesr_token"] = *token;
    // A length of 0 or below keeps the stored length: (name, 0, "t") writes only the token. The
    // update touches every row with that name.
    if (passwordLength > 0) columns["pwd_length"] = std::to_string(passwordLength);
    if (columns.empty()) return false;
    return database_.UpdataTable(kLoginTable, columns, userName);
}

std::optional<HistoryManage::Row> HistoryManage::getLoginUserPwd(const std::string& userName) {
    // When a name was saved more than once, ORDER BY _id makes the oldest row the answer.
    auto rows = database_.querryTableByCallBack(
        "SELECT * FROM ze_userlogin_table WHERE user_name = ? ORDER BY _id", {userName});
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front();
}

std::vector<HistoryManage::Row> HistoryManage::getAllLoginUserPwd() {
    // A file that cannot be opened gives an empty list, the same as a store with no saved logins.
    return database_.querryTableByCallBack("SELECT * FROM ze_userlogin_table ORDER BY _id", {})
        .value_or(std::vector<Row>{});
}

bool HistoryManage::addDeleteUser(const std::string& userName) {
    // Nothing checks for an earlier row, so a name can be listed more than once.
    return database_.InsertTable(kDeleteTable, {{"user_name", userName}});
}

bool HistoryManage::deleteDeleteLogUser(const std::optional<std::string>& userName) {
    return database_.DeleteTableByCallBack(kDeleteTable, userName);
}

std::vector<HistoryManage::Row> HistoryManage::getDeleteUserName() {
    return database_.querryTableByCallBack("SELECT * FROM ze_userdelete_table ORDER BY _id", {})
        .value_or(std::vector<Row>{});
}
