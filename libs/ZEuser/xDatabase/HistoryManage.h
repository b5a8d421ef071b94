#pragma once

#include <optional>
#include <string>
#include <vector>

#include "libs/ZEuser/xDatabase/DatabaseManage.h"

// The saved logins of the device ("ze_userlogin_table": user name, password length, token;
// never a password) and the names the player removed from the drop-down list
// ("ze_userdelete_table"), in "ZE_user.sqlite" in the sandbox's Documents folder. Names are
// compared exactly; rows come back in ascending "_id" order. Main thread only.
class HistoryManage {
public:
    using Row = DatabaseManage::Row;

    // The store of the process, created on first use.
    static HistoryManage& instance();
    // Closes the store of the process; the next instance() opens it again in the sandbox home
    // of then (a test's process starts each case afresh).
    static void resetInstance();

    // Opens (or creates) the file and makes sure both tables exist. A file that is no database,
    // or whose tables are not the store's, is set aside (logged) and the store starts empty.
    HistoryManage();

    // A missing token leaves "uesr_token" NULL.
    bool addLoginUser(const std::string& userName, const std::string& userPwdLength,
                      const std::optional<std::string>& token);
    // Sets the token when one is given and the length when it is above 0; with neither nothing
    // is written and the answer is false.
    bool updateLoginUserInfo(const std::string& userName, int passwordLength,
                             const std::optional<std::string>& token);
    std::optional<Row> getLoginUserPwd(const std::string& userName);
    std::vector<Row> getAllLoginUserPwd();

    bool addDeleteUser(const std::string& userName);
    // Without a name (nothing or "") every removed name goes.
    bool deleteDeleteLogUser(const std::optional<std::string>& userName);
    std::vector<Row> getDeleteUserName();

private:
    DatabaseManage database_;
};
