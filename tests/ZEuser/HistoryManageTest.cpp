/*
 * Tests the login history store, kept in SQLite at Documents/ZE_user.sqlite under a temporary
 * sandbox home. A first start creates the file as 0600 in a 0700 folder, with a login table and a
 * removed-names table. A file the store cannot use is moved aside as .unreadable and replaced by
 * an empty store, and looser permissions are narrowed with the rows kept. Other cases cover exact
 * name matching, left-out tokens, duplicate names, partial updates, a file that cannot be opened,
 * and DatabaseManage refusing names outside its schema. The fixture's helpers read and write the
 * file through sqlite3 directly, around the store.
 */
#include "libs/ZEuser/xDatabase/HistoryManage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/File.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Row = HistoryManage::Row;

class HistoryManageTest : public ::testing::Test {
protected:
    // Runs before any store is built, so every test opens its own new file; home is a member and
    // so already exists here.
    HistoryManageTest() { ns::Sandbox::shared().setHome(home.path()); }

    fs::path databasePath() const { return home.path() / "Documents" / "ZE_user.sqlite"; }

    // Opens read-only, so checking never creates or changes the file. It lists in sorted order the
    // tables whose names match ze_%, and gives an empty list when the file cannot be opened.
    std::vector<std::string> tableNames() const {
        sqlite3* db = nullptr;
        std::vector<std::string> names;
        if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'ze_%' ORDER BY name",
                [](void* out, int, char** values, char**) {
                    // values[0] is the name column; returning 0 lets sqlite go on to the next row.
                    static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
                    return 0;
                },
                &names, nullptr);
        }
        // Also runs when the open failed, since sqlite can hand back a handle in that case too.
        sqlite3_close(db);
        return names;
    }

    // Opens read-write and creates the file when missing, so a test can build a malformed file
    // before any store sees it.
    void runSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    // Reads from the source tree; a missing fixture reads as an empty string.
    static std::string readFixture(const std::string& name) {
        return ns::File::read(fs::path(DIZUVODOVA_SOURCE_DIR) / "tests/ZEuser/fixtures" / name)
            .value_or("");
    }

    static unsigned modeOf(const fs::path& path) {
        struct stat info {};
        // Keeps only the permission bits. A missing path gives 0, so it can never pass for 0600 or
        // 0700.
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    testing_support::TemporaryFolder home;
};

// Listed in the sorted order tableNames returns.
const std::vector<std::string> kBothTables{"ze_userdelete_table", "ze_userlogin_table"};

// The inner scope ends the first store, so the second opens the existing file anew. Rows come back
// as maps of strings, with _id starting at 1.
TEST_F(HistoryManageTest, FirstStartCreatesAPrivateFileWithBothTablesAndASecondStartKeepsTheRows) {
    {
        HistoryManage store;
        EXPECT_EQ(tableNames(), kBothTables);
        EXPECT_EQ(modeOf(databasePath()), 0600u);
        EXPECT_EQ(modeOf(databasePath().parent_path()), 0700u);
        ASSERT_TRUE(store.addLoginUser("alice", "6", "t1"));
        ASSERT_TRUE(store.addDeleteUser("bob"));
    }
    HistoryManage again;
    EXPECT_EQ(again.getAllLoginUserPwd(),
              (std::vector<Row>{{{"_id", "1"}, {"user_name", "alice"}, {"pwd_length", "6"}, {"uesr_token", "t1"}}}));
    EXPECT_EQ(again.getDeleteUserName(), (std::vector<Row>{{{"_id", "1"}, {"user_name", "bob"}}}));
}

// A zero-byte file, as a start cut short could leave, must get both tables without being set
// aside.
TEST_F(HistoryManageTest, AFileLeftWithoutTablesIsHealedOnTheNextStart) {
    fs::create_directories(databasePath().parent_path());
    std::ofstream(databasePath()).close();
    HistoryManage store;
    EXPECT_EQ(tableNames(), kBothTables);
    EXPECT_TRUE(store.addLoginUser("alice", "6", "t1"));
}

// Each once hung the store on its first read, failed every operation for good, or ran code of
// the file's own on every write.
TEST_F(HistoryManageTest, AFileThatIsNotTheStoresIsSetAsideAndTheStoreStartsEmpty) {
    // Each case either copies a fixture file in or runs sql on a new file, and never both.
    struct Case {
        std::string name;
        std::string fixture;  // copied in as the file
        std::string sql;      // or run on a new file
    };
    const std::vector<Case> cases = {
        {"login table is a view over an endless query", "login-table-is-an-endless-view.sqlite",
         ""},
        {"login table has other columns", "", "CREATE TABLE ze_userlogin_table (name TEXT)"},
        {"removed-names table lacks a column", "",
         "CREATE TABLE ze_userdelete_table (_id INTEGER PRIMARY KEY)"},
        {"removed-names table is an index", "",
         "CREATE TABLE other (a); CREATE INDEX ze_userdelete_table ON other (a)"},
        {"a trigger on the login table", "",
         "CREATE TABLE ze_userlogin_table (_id INTEGER PRIMARY KEY AUTOINCREMENT, user_name, "
         "pwd_length, uesr_token); CREATE TABLE copied (a); CREATE TRIGGER t AFTER INSERT ON "
         "ze_userlogin_table BEGIN INSERT INTO copied VALUES (new.uesr_token); END"},
        {"not a database", "half-a-file.sqlite", ""},
        {"sound schema over damaged tables", "damaged-tables.sqlite", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the whole Documents folder, so neither the previous case's file nor its
        // .unreadable copy remains.
        fs::remove_all(databasePath().parent_path());
        fs::create_directories(databasePath().parent_path());
        if (!c.sql.empty()) runSql(c.sql);
        // The original bytes are kept so the set-aside copy can be compared with them: read back
        // from sqlite's own file, or taken from the fixture and written in binary.
        const std::string original =
            c.sql.empty() ? readFixture(c.fixture) : ns::File::read(databasePath()).value_or("");
        if (c.sql.empty()) std::ofstream(databasePath(), std::ios::binary) << original;

        ns::LogCapture log;
        HistoryManage store;
        EXPECT_TRUE(log.contains("kept as"));
        // The set-aside copy must hold the original bytes exactly, while the store's own path now
        // holds an empty, working store.
        EXPECT_EQ(ns::File::read(databasePath().string() + ".unreadable"), original);
        EXPECT_EQ(tableNames(), kBothTables);
        EXPECT_TRUE(store.getAllLoginUserPwd().empty());
        EXPECT_FALSE(store.getLoginUserPwd("alice"));
        ASSERT_TRUE(store.addLoginUser("alice", "6", "t1"));
        EXPECT_EQ(store.getAllLoginUserPwd().size(), 1u);
    }
}

TEST_F(HistoryManageTest, AFileAndFolderOpenToOthersAreNarrowedAndKeepTheirRows) {
    {
        HistoryManage store;
        ASSERT_TRUE(store.addLoginUser("alice", "6", "t1"));
    }
    // Loosens both modes after a normal start, so the next start has to narrow them.
    fs::permissions(databasePath(), fs::perms(0644));
    fs::permissions(databasePath().parent_path(), fs::perms(0755));
    ns::LogCapture log;
    HistoryManage store;
    EXPECT_EQ(modeOf(databasePath()), 0600u);
    EXPECT_EQ(modeOf(databasePath().parent_path()), 0700u);
    EXPECT_TRUE(log.contains("narrowed"));
    EXPECT_EQ(store.getLoginUserPwd("alice")->at("uesr_token"), "t1");
}

// A quote in a name is stored and found as given. A change of case misses, and a name shaped like
// SQL finds nothing.
TEST_F(HistoryManageTest, NamesAreMatchedExactlyWithQuotesAndCaseKept) {
    HistoryManage store;
    ASSERT_TRUE(store.addLoginUser("o'neil", "5", "tq"));
    ASSERT_TRUE(store.addLoginUser("carol", "7", "tc"));
    ASSERT_TRUE(store.getLoginUserPwd("o'neil"));
    EXPECT_EQ(store.getLoginUserPwd("o'neil")->at("uesr_token"), "tq");
    EXPECT_FALSE(store.getLoginUserPwd("Carol"));
    EXPECT_FALSE(store.getLoginUserPwd("o'neil' OR '1'='1"));

    ASSERT_TRUE(store.addDeleteUser("o'neil"));
    ASSERT_TRUE(store.addDeleteUser("carol"));
    ASSERT_TRUE(store.deleteDeleteLogUser("o'neil"));
    // Deleting o'neil leaves carol with the _id 2 it was given; the ids are not renumbered.
    EXPECT_EQ(store.getDeleteUserName(), (std::vector<Row>{{{"_id", "2"}, {"user_name", "carol"}}}));
}

TEST_F(HistoryManageTest, AMissingTokenIsLeftOutOfTheRowReadBack) {
    HistoryManage store;
    ASSERT_TRUE(store.addLoginUser("dave", "8", std::nullopt));
    // With no token, the column is missing from the row rather than present and empty.
    EXPECT_EQ(store.getLoginUserPwd("dave"), (Row{{"_id", "1"}, {"user_name", "dave"}, {"pwd_length", "8"}}));
}

// The same name may be added twice, and a lookup answers with the row added first.
TEST_F(HistoryManageTest, TheRowWithTheSmallerIdAnswersForADuplicatedName) {
    HistoryManage store;
    ASSERT_TRUE(store.addLoginUser("erin", "6", "first"));
    ASSERT_TRUE(store.addLoginUser("erin", "9", "second"));
    EXPECT_EQ(store.getLoginUserPwd("erin")->at("uesr_token"), "first");
    EXPECT_EQ(store.getAllLoginUserPwd().size(), 2u);
}

// A length of 0 or less is never written. With no token as well, nothing is written and the call
// answers false. A token alone writes only the token, and -1 behaves like 0. Both frank rows
// change, and grace's row never does.
TEST_F(HistoryManageTest, UpdateWritesOnlyTheGivenTokenAndAPositiveLengthOnEveryRowOfTheName) {
    struct Case {
        std::optional<std::string> token;
        int length;
        bool written;
        std::string expectedToken;
        std::string expectedLength;
    };
    const std::vector<Case> cases{
        {std::nullopt, 0, false, "old", "6"},
        {"new", 0, true, "new", "6"},
        {std::nullopt, 12, true, "old", "12"},
        {"new", 12, true, "new", "12"},
        {"new", -1, true, "new", "6"},
    };
    for (const auto& c : cases) {
        HistoryManage store;
        ASSERT_TRUE(store.addLoginUser("frank", "6", "old"));
        ASSERT_TRUE(store.addLoginUser("frank", "6", "old"));
        ASSERT_TRUE(store.addLoginUser("grace", "6", "old"));
        EXPECT_EQ(store.updateLoginUserInfo("frank", c.length, c.token), c.written);
        auto rows = store.getAllLoginUserPwd();
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(rows[i].at("uesr_token"), c.expectedToken) << c.length;
            EXPECT_EQ(rows[i].at("pwd_length"), c.expectedLength) << c.length;
        }
        EXPECT_EQ(rows[2].at("uesr_token"), "old");
        // Removes the file before the next case builds its store, so the ids and rows start over.
        fs::remove(databasePath());
    }
}

TEST_F(HistoryManageTest, DeletingRemovedNamesWithoutANameEmptiesTheTable) {
    // An empty name and no name both clear the whole table.
    for (const auto& name : std::vector<std::optional<std::string>>{std::string(), std::nullopt}) {
        HistoryManage store;
        ASSERT_TRUE(store.addDeleteUser("a"));
        ASSERT_TRUE(store.addDeleteUser("b"));
        EXPECT_TRUE(store.deleteDeleteLogUser(name));
        EXPECT_TRUE(store.getDeleteUserName().empty());
    }
}

TEST_F(HistoryManageTest, AFileThatCannotBeOpenedAnswersNoAndNothing) {
    // A folder at the file's path makes opening fail, so every call below answers false or empty
    // and the failure is logged.
    fs::create_directories(databasePath());  // a folder where the file should be
    ns::LogCapture log;
    HistoryManage store;
    EXPECT_FALSE(store.addLoginUser("alice", "6", "t1"));
    EXPECT_FALSE(store.updateLoginUserInfo("alice", 6, "t1"));
    EXPECT_FALSE(store.getLoginUserPwd("alice"));
    EXPECT_TRUE(store.getAllLoginUserPwd().empty());
    EXPECT_FALSE(store.addDeleteUser("alice"));
    EXPECT_TRUE(log.contains("cannot open"));
}

// Uses DatabaseManage directly. Bad SQL and queries on missing tables are logged and answer false
// or an empty list. Table or column names that are not in the schema, sqlite_master among them,
// are refused before anything runs, and an update with no values answers false. The last query
// shows that none of the refused calls inserted a row.
TEST_F(HistoryManageTest, FailingStatementsAreLoggedAndNamesOutsideTheSchemaRefused) {
    DatabaseManage database("ZE_user.sqlite");
    ns::LogCapture log;
    EXPECT_FALSE(database.createTable("CREATE TABLE broken ("));
    EXPECT_TRUE(log.contains("创建数据表失败:"));
    EXPECT_EQ(database.querryTableByCallBack("SELECT * FROM missing_table", {}), std::vector<Row>{});
    EXPECT_TRUE(log.contains("查询出错:no such table: missing_table"));

    ASSERT_TRUE(database.createTable("CREATE TABLE ze_userdelete_table (_id INTEGER PRIMARY KEY, user_name varchar(100))"));
    EXPECT_FALSE(database.InsertTable("ze_userdelete_table; DROP TABLE x", {{"user_name", "a"}}));
    EXPECT_FALSE(database.InsertTable("ze_userdelete_table", {{"user_name) VALUES ('x'); --", "a"}}));
    EXPECT_FALSE(database.UpdataTable("ze_userdelete_table", {}, "a"));
    EXPECT_FALSE(database.DeleteTableByCallBack("sqlite_master", std::nullopt));
    EXPECT_TRUE(log.contains("outside the schema"));
    EXPECT_EQ(database.querryTableByCallBack("SELECT * FROM ze_userdelete_table", {}), std::vector<Row>{});
}

}  // namespace
