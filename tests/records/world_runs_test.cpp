// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Whole games of skreel-sim --world, the game's own client in the path:
// against the records server of this build (ranked, refused with its
// reason, offline when it is down), and against a stand-in that answers
// late or never, for the game's waits (at most 500 ms for a ticket, at
// most 3 s at the end for the runs in flight).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "records_fixture.h"
#include "sim_expect.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Seconds(std::uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", ms / 1000.0);
    return text;
}

// A loopback port that refuses every connection: bound, never listening,
// and held so that nothing else takes it meanwhile.
class RefusingPort {
public:
    RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port to refuse on");
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_;
    int port_ = 0;
};

// Answers tickets and runs as told, on a free loopback port: at once, or
// only once the test lets it (or after half a minute), to be late.
class StandIn {
public:
    StandIn(bool holdTickets, bool holdRuns) {
        server_.Post("/api/v1/tickets", [this, holdTickets](const auto&, auto& res) {
            ++tickets_;
            if (holdTickets) Hold();
            res.status = 201;
            res.set_content(R"({"ticket": "a1", "calendar": 231171})", "application/json");
        });
        server_.Post("/api/v1/runs", [this, holdRuns](const auto& req, auto& res) {
            {
                std::lock_guard lock(mutex_);
                runs_.push_back(json::parse(req.body, nullptr, false));
            }
            if (holdRuns) Hold();
            res.status = 201;
            res.set_content(R"({"id": 1, "ranks": []})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~StandIn() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int tickets() const { return tickets_; }
    std::vector<json> runs() {
        std::lock_guard lock(mutex_);
        return runs_;
    }

private:
    void Hold() {
        std::unique_lock lock(mutex_);
        release_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> tickets_ = 0;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::vector<json> runs_;
};

struct SimRun {
    Ending ending;
    std::string errors;  // its standard error: the client's report
    double seconds;      // from start to end
};

class WorldRuns : public testing::Test {
protected:
    // skreel-sim --world on the script, its settings file written first
    // when `settings` is given, in a folder of its own. The records server
    // of this build is given all the time a busy machine may need for a
    // ticket: the waits are the stand-in's tests'.
    SimRun Play(const std::string& world, const std::string& script,
                const std::optional<std::string>& settings = "name = Cfg Name\n") {
        if (settings) {
            fs::create_directories(config_.path() / "pmskreel");
            std::ofstream(config_.path() / "pmskreel" / "pmskreel.conf") << *settings;
        }
        const fs::path errors = play_.path() / "stderr";
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::string> command = {SKREEL_SIM_PATH, "--calendar", "5", "--world", world};
        if (patient_) command.insert(command.end(), {"--ticket-wait", "60000"});
        ChildProcess sim(
            Launch{command, play_.path(), {"XDG_CONFIG_HOME=" + config_.path().string()}, errors});
        sim.Write(script);
        const Ending ending = sim.Wait(120);
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        return {ending, Read(errors), taken.count()};
    }

    // The replays the run left, oldest game first.
    std::vector<std::string> Replays() const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(play_.path() / "replays", error))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            return fs::last_write_time(a) < fs::last_write_time(b);
        });
        std::vector<std::string> texts;
        for (const fs::path& file : files) texts.push_back(Read(file));
        return texts;
    }

    TempFolder play_{"world-play-"};
    TempFolder config_{"world-config-"};
    bool patient_ = false;  // set by the tests of the records server
};

// Level 1 of the trapped board won in `levelMs` and named Ann, caught on
// the first step of level 2 and named again; then a restarted game whose
// level 1 is won slower, ended by the program's end. The settings file
// names a server that is down: the command line wins.
TEST_F(WorldRuns, GenuineGamesAreRankedAndTheTerminalSaysWhere) {
    TestDatabase database(Backend::Sqlite);
    RecordsServer server(database, {"--fixed-board", std::to_string(kTrappedSeed)});
    patient_ = true;
    const WinningRun run = WinAndCatch();
    const std::uint32_t slowerMs = run.levelMs + 5000;
    const RefusingPort down;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    const SimRun sim = Play(url,
                            "tick 3\nkey up\ntick\nadvance " + std::to_string(run.levelMs) +
                                "\ntick\ntype Ann\nkey enter\nkey " + run.key +
                                "\ntick\ntype Ann\nkey enter\nkey enter\n"
                                "menu 101\nkey left\ntick\nadvance " +
                                std::to_string(slowerMs) + "\ntick\n",
                            "world = " + down.Url() + "\nname = Cfg Name\n");
    ASSERT_TRUE(sim.ending.exited && sim.ending.status == 0) << Describe(sim.ending) << "\n"
                                                             << sim.errors;

    const std::string said = "pmskreel: world records: ";
    EXPECT_NE(sim.errors.find(said + "entering the games at " + url + "/ as Cfg Name\n"),
              std::string::npos)
        << sim.errors;
    EXPECT_NE(sim.errors.find(said + "game 1 ranked "), std::string::npos) << sim.errors;
    EXPECT_NE(sim.errors.find("#1 of the beginner top 20 (1 level)"), std::string::npos)
        << sim.errors;
    EXPECT_NE(sim.errors.find("#1 for beginner level 1 (" + Seconds(run.levelMs) + ")"),
              std::string::npos)
        << sim.errors;
    EXPECT_NE(sim.errors.find("; its replay: " + url + "/api/v1/runs/1/replay\n"),
              std::string::npos)
        << sim.errors;
    EXPECT_NE(
        sim.errors.find(said + "game 2 ranked #2 for beginner level 1 (" + Seconds(slowerMs) + ")"),
        std::string::npos)
        << sim.errors;

    const Answer levels = server.Get("/api/v1/levels/beginner");
    ASSERT_EQ(levels.status, 200) << levels.text;
    ASSERT_FALSE(levels.body["entries"].empty()) << levels.text;
    EXPECT_EQ(levels.body["entries"][0]["name"], "Ann");
    EXPECT_EQ(levels.body["entries"][0]["ms"], run.levelMs);
    const Answer top20 = server.Get("/api/v1/top20/beginner");
    ASSERT_EQ(top20.body["entries"].size(), 1u) << top20.text;
    EXPECT_EQ(top20.body["entries"][0]["name"], "Ann");
    // What the server keeps is what the game recorded.
    const std::vector<std::string> replays = Replays();
    ASSERT_EQ(replays.size(), 2u);
    EXPECT_EQ(server.Get("/api/v1/runs/1/replay").text, replays[0]);
    EXPECT_EQ(server.Get("/api/v1/runs/2/replay").text, replays[1]);
}

// With the server down the games are played offline, as without --world:
// their boards from the display's calendar, each said not sent.
TEST_F(WorldRuns, WithTheServerDownTheGamesArePlayedOfflineAndSaidNotSent) {
    const RefusingPort down;
    const SimRun sim =
        Play(down.Url(), "key up\ntick\nadvance 1000\ntick\nmenu 101\nkey up\ntick\n");
    ASSERT_TRUE(sim.ending.exited && sim.ending.status == 0) << Describe(sim.ending) << "\n"
                                                             << sim.errors;
    for (const char* game : {"game 1", "game 2"})
        EXPECT_NE(sim.errors.find(std::string("pmskreel: world records: ") + game +
                                  " not sent: no ticket: cannot connect to the server\n"),
                  std::string::npos)
            << sim.errors;
    const std::vector<std::string> replays = Replays();
    ASSERT_EQ(replays.size(), 2u);
    for (const std::string& replay : replays)
        EXPECT_NE(replay.find("# start calendar 5 "), std::string::npos) << replay;
}

// A ticket later than 500 ms is none: the game is played offline, and
// neither it nor the program's end waits for the late answer.
TEST_F(WorldRuns, ATicketLaterThanHalfASecondLeavesTheGameOffline) {
    StandIn late(true, false);
    const SimRun sim = Play(late.Url(), "key up\ntick\n");
    ASSERT_TRUE(sim.ending.exited && sim.ending.status == 0) << Describe(sim.ending) << "\n"
                                                             << sim.errors;
    EXPECT_EQ(late.tickets(), 1);
    EXPECT_NE(sim.errors.find("game 1 not sent: no ticket: the server gave none within 500 ms\n"),
              std::string::npos)
        << sim.errors;
    const std::vector<std::string> replays = Replays();
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_NE(replays[0].find("# start calendar 5 "), std::string::npos) << replays[0];
    // The answer would have taken half a minute.
    EXPECT_LT(sim.seconds, 15) << sim.errors;
    EXPECT_TRUE(late.runs().empty());
}

// A run whose answer is late holds up neither the game (the next one is
// played meanwhile) nor the program's end by more than 3 s; the run left
// behind it is said not sent. A game without a record's name goes under
// the settings file's.
TEST_F(WorldRuns, TheEndWaitsAtMostThreeSecondsForTheRunsInFlight) {
    StandIn slow(false, true);
    const SimRun sim = Play(slow.Url(), "key up\ntick\nmenu 101\nkey up\ntick\n");
    ASSERT_TRUE(sim.ending.exited && sim.ending.status == 0) << Describe(sim.ending) << "\n"
                                                             << sim.errors;
    EXPECT_NE(sim.errors.find("game 1 sent, but the program ended before the server answered "
                              "(it waited 3 s): it may be ranked\n"),
              std::string::npos)
        << sim.errors;
    EXPECT_NE(sim.errors.find("game 2 not sent: the program ended first (it waited 3 s for "
                              "the runs before it)\n"),
              std::string::npos)
        << sim.errors;
    EXPECT_GE(sim.seconds, 2.9);
    EXPECT_LT(sim.seconds, 15) << sim.errors;
    const std::vector<json> runs = slow.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["ticket"], "a1");
    EXPECT_EQ(runs[0]["name"], "Cfg Name");
    const std::vector<std::string> replays = Replays();
    ASSERT_EQ(replays.size(), 2u);
    EXPECT_EQ(runs[0]["replay"], replays[0]);
    EXPECT_NE(replays[0].find("# start calendar 231171 "), std::string::npos) << replays[0];
}

struct Refusal {
    const char* what;
    std::vector<std::string> options;
    const char* script;
    const char* said;
};

class RefusedRuns : public WorldRuns, public testing::WithParamInterface<Refusal> {};

// The server's own reason, on the terminal.
TEST_P(RefusedRuns, AreSaidWithTheServersReason) {
    TestDatabase database(Backend::Sqlite);
    RecordsServer server(database, GetParam().options);
    patient_ = true;
    const SimRun sim = Play("http://127.0.0.1:" + std::to_string(server.port()), GetParam().script);
    ASSERT_TRUE(sim.ending.exited) << Describe(sim.ending) << "\n" << sim.errors;
    EXPECT_NE(sim.errors.find(std::string("pmskreel: world records: game 1 refused ") +
                              GetParam().said + "\n"),
              std::string::npos)
        << sim.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRuns,
    testing::Values(
        // The ticket is the minute's one request.
        Refusal{"RateLimited",
                {"--requests-per-minute", "1"},
                "key up\ntick\n",
                "(429): too many requests from this address; try again in a minute"},
        // skreel-sim's test aid sets up a level that no input of the
        // replay asks for: its claims do not play back.
        Refusal{"ClaimsNotTrue",
                {"--fixed-board", std::to_string(kTrappedSeed)},
                "key up\ntick\nlevel 3\nkey left\ntick\n",
                "(422): the run does not achieve what the file claims"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.what; });

// A settings file that cannot be used is said, and none of it is: here
// the name is missing, so the run is not sent. An https address is refused
// before any game, never sent in the clear.
TEST_F(WorldRuns, SettingsThatCannotBeUsedAreSaidAndPassedOver) {
    TestDatabase database(Backend::Sqlite);
    RecordsServer server(database);
    patient_ = true;
    const SimRun sim = Play("http://127.0.0.1:" + std::to_string(server.port()), "key up\ntick\n",
                            "name = Cfg Name\nwrold = x\n");
    ASSERT_TRUE(sim.ending.exited && sim.ending.status == 0) << Describe(sim.ending) << "\n"
                                                             << sim.errors;
    const std::string file = (config_.path() / "pmskreel" / "pmskreel.conf").string();
    EXPECT_NE(sim.errors.find("pmskreel: " + file +
                              ": line 2: unknown setting \"wrold\" (known: world, name); its "
                              "settings are not used"),
              std::string::npos)
        << sim.errors;
    EXPECT_NE(sim.errors.find("game 1 not sent: no name to send it under"), std::string::npos)
        << sim.errors;

    const SimRun https = Play("https://127.0.0.1:1/", "key up\ntick\n");
    EXPECT_TRUE(https.ending.exited && https.ending.status == 2) << Describe(https.ending);
    EXPECT_NE(https.errors.find("pmskreel: --world: https:// is not supported"), std::string::npos)
        << https.errors;
}

}  // namespace
