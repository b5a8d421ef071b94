// A writer process opens the store as a new start would, tells the test on a pipe every login
// it finds there, then saves and updates logins in a loop, telling what it is about to write and
// what the store answered. The test kills it with SIGKILL at a random moment and checks, through
// the next writer's opening (and its own at the end), that every login the store answered saved
// is there: with its last saved values, or with those of the one write under way at the kill.
// The test process itself opens the store only once, so it stays small and each fork is cheap.
#include "libs/ZEuser/xDatabase/HistoryManage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Sandbox.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

struct Login {
    std::string length;
    std::string token;
    bool operator==(const Login&) const = default;
};
using Logins = std::map<std::string, Login>;

// One line of the pipe: "<kind> <name> <length> <token>". Kinds: 'H' (held at opening),
// 'R' (opened; writing starts), 'W' (about to write), 'S' (answered saved), 'F' (answered
// failed).
struct Report {
    char kind = 0;
    std::string name;
    Login login;
};

void send(int fd, char kind, const std::string& name, const Login& login) {
    const std::string line =
        std::string(1, kind) + " " + name + " " + login.length + " " + login.token + "\n";
    // Shorter than PIPE_BUF, so the line arrives whole or not at all.
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(2);
}

Logins loginsOf(const std::vector<HistoryManage::Row>& rows) {
    Logins logins;
    for (const auto& row : rows) {
        const auto token = row.find("uesr_token");
        logins[row.at("user_name")] = {row.at("pwd_length"),
                                       token == row.end() ? "-" : token->second};
    }
    return logins;
}

// Runs in the forked writer until it is killed; never returns.
[[noreturn]] void writeLogins(int fd, int round, unsigned seed) {
    std::mt19937 random(seed);
    HistoryManage store;
    std::vector<std::string> names;
    for (const auto& [name, login] : loginsOf(store.getAllLoginUserPwd())) {
        send(fd, 'H', name, login);
        names.push_back(name);
    }
    send(fd, 'R', "-", {"-", "-"});
    for (int i = 0;; ++i) {
        const Login login{std::to_string(6 + random() % 11),
                          "t" + std::to_string(round) + "-" + std::to_string(i)};
        const bool add = names.empty() || random() % 2 == 0;
        const std::string name = add ? "r" + std::to_string(round) + "n" + std::to_string(i)
                                     : names[random() % names.size()];
        send(fd, 'W', name, login);
        const bool saved =
            add ? store.addLoginUser(name, login.length, login.token)
                : store.updateLoginUserInfo(name, std::stoi(login.length), login.token);
        send(fd, saved ? 'S' : 'F', name, login);
        if (!saved) ::_exit(1);
        if (add) names.push_back(name);
    }
}

std::optional<Report> parse(const std::string& line) {
    std::istringstream in(line);
    Report report;
    if (!(in >> report.kind >> report.name >> report.login.length >> report.login.token)) {
        return std::nullopt;
    }
    return report;
}

// What the store answered, and so what the next opening must find.
class Expectation {
public:
    void take(const Report& report) {
        if (report.kind == 'W') {
            underWay_ = report;
        } else if (report.kind == 'S') {
            saved_[report.name] = report.login;
            underWay_.reset();
            ++saves_;
        }
    }

    // Checks what an opening found, which then is the truth: the one interrupted write may or
    // may not have landed.
    void check(const Logins& held, int round) {
        for (const auto& [name, login] : saved_) {
            const auto found = held.find(name);
            ASSERT_NE(found, held.end()) << "round " << round << ": lost " << name;
            const bool interrupted =
                underWay_ && underWay_->name == name && found->second == underWay_->login;
            EXPECT_TRUE(found->second == login || interrupted)
                << "round " << round << ": " << name << " holds " << found->second.token
                << " instead of " << login.token;
        }
        saved_ = held;
        underWay_.reset();
    }

    int saves() const { return saves_; }

private:
    Logins saved_;
    std::optional<Report> underWay_;
    int saves_ = 0;
};

// Reads the writer's lines until it is gone; kills it at once when `killAfter` is 0, else after
// that many lines of writing.
void runWriter(pid_t writer, int fd, int killAfter, int round, Expectation& expectation) {
    if (killAfter == 0) ::kill(writer, SIGKILL);
    FILE* in = ::fdopen(fd, "r");
    Logins held;
    int written = 0;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, in)) {
        const auto report = parse(buffer);
        if (!report) continue;
        EXPECT_NE(report->kind, 'F') << "round " << round << ": " << report->name;
        if (report->kind == 'H') held[report->name] = report->login;
        if (report->kind == 'R') expectation.check(held, round);
        if (report->kind == 'W' || report->kind == 'S') {
            expectation.take(*report);
            if (++written == killAfter) ::kill(writer, SIGKILL);
        }
    }
    std::fclose(in);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
}

TEST(HistoryManageKillTest, EveryLoginReportedSavedOutlivesAKillAtARandomMoment) {
    testing_support::TemporaryFolder home;
    ns::Sandbox::shared().setHome(home.path());
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Expectation expectation;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const unsigned writerSeed = random();
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(pipeEnds[0]);
            writeLogins(pipeEnds[1], round, writerSeed);
        }
        ::close(pipeEnds[1]);
        runWriter(writer, pipeEnds[0], static_cast<int>(random() % 9), round, expectation);
    }
    HistoryManage store;
    expectation.check(loginsOf(store.getAllLoginUserPwd()), kRounds);
    EXPECT_GT(expectation.saves(), kRounds);
    for (const auto& entry : fs::directory_iterator(home.path() / "Documents")) {
        EXPECT_EQ(entry.path().string().find(".unreadable"), std::string::npos)
            << "the store was set aside: " << entry.path();
    }
}

}  // namespace
