// The saved-login store's operations with 1, 100 and 2,000 saved accounts. Every operation opens
// and closes the file, and every write commits on its own, so the writes wait for the disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "libs/ZEuser/xDatabase/HistoryManage.h"
#include "platform/foundation/Sandbox.h"

namespace {

// A fresh home, the sandbox's while it lives.
class BenchHome {
public:
    BenchHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dizuvodova-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        ns::Sandbox::shared().setHome(path_);
    }
    ~BenchHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A store of `count` saved accounts "player0", "player1", ... in a fresh home.
class StoreOfAccounts {
public:
    explicit StoreOfAccounts(int count) {
        // The store's own writes commit one by one; filling in one transaction keeps set-up short.
        std::string fill = "BEGIN;";
        for (int i = 0; i < count; ++i) {
            fill += "INSERT INTO ze_userlogin_table (user_name, pwd_length, uesr_token) VALUES "
                    "('player" + std::to_string(i) + "', '8', 'token" + std::to_string(i) + "');";
        }
        run(fill + "COMMIT");
    }

    // Runs statements on the store's file outside the store.
    void run(const std::string& statements) {
        sqlite3* db = nullptr;
        const auto file = home.path() / "Documents" / "ZE_user.sqlite";
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::abort();
        }
        sqlite3_close(db);
    }

    BenchHome home;
    HistoryManage store;  // made after the home: it creates the file and its tables
};

std::string middleAccount(int count) { return "player" + std::to_string(count / 2); }

void BM_SavedLoginSave(benchmark::State& state) {
    StoreOfAccounts accounts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!accounts.store.addLoginUser("newcomer", "9", "fresh-token")) {
            state.SkipWithError("save failed");
        }
        state.PauseTiming();  // the store keeps its size
        accounts.run("DELETE FROM ze_userlogin_table WHERE user_name = 'newcomer'");
        state.ResumeTiming();
    }
}

void BM_SavedLoginUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StoreOfAccounts accounts(count);
    const auto name = middleAccount(count);
    int round = 0;
    for (auto _ : state) {
        ++round;
        if (!accounts.store.updateLoginUserInfo(name, 6 + round % 10,
                                                "token-" + std::to_string(round))) {
            state.SkipWithError("update failed");
        }
    }
}

void BM_SavedLoginLookUp(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StoreOfAccounts accounts(count);
    const auto name = middleAccount(count);
    for (auto _ : state) {
        auto row = accounts.store.getLoginUserPwd(name);
        if (!row) state.SkipWithError("look-up found nothing");
        benchmark::DoNotOptimize(row);
    }
}

void BM_SavedLoginList(benchmark::State& state) {
    StoreOfAccounts accounts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto rows = accounts.store.getAllLoginUserPwd();
        if (rows.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("list is short");
        }
        benchmark::DoNotOptimize(rows);
    }
}

// Writes wait for the disk, not the processor: wall time is what a player feels.
void storeSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();
}
BENCHMARK(BM_SavedLoginSave)->Apply(storeSizes);
BENCHMARK(BM_SavedLoginUpdate)->Apply(storeSizes);
BENCHMARK(BM_SavedLoginLookUp)->Apply(storeSizes);
BENCHMARK(BM_SavedLoginList)->Apply(storeSizes);

}  // namespace
