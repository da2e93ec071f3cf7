// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "records_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "board_model.h"
#include "sim_expect.h"

// Gives a test its database, pmskreel-records processes running over it, and replays to send them.
// The database is separate from the servers, so one server can be killed and another started on
// the same data, or two can run at once. A RecordsServer is usable as soon as it is constructed,
// because the constructor waits for the printed address and takes the port from it. Requests come
// back as an Answer, and the replays are built so that their claims match what the game does,
// unless a test asks for a false time.
TestDatabase::TestDatabase(Backend backend) {
    if (backend == Backend::Sqlite) {
        address_ = "sqlite:" + (folder_.path() / "records.db").string();
    } else {
        // One cluster for the test program, a database for each test.
        static PostgresCluster cluster;
        // The cluster is started by the first test that needs PostgreSQL and lives to the end of
        // the program; SQLite tests alone never start it.
        address_ = cluster.NewDatabase();
    }
}

// Port 0 lets the system pick a free port, so servers can run side by side. The test's options
// come last, after the defaults.
RecordsServer::RecordsServer(const TestDatabase& database, std::vector<std::string> options) {
    std::vector<std::string> command = {RECORDS_PATH, "--listen",         "127.0.0.1:0",
                                        "--database", database.address(), "--verifiers",
                                        "1"};
    command.insert(command.end(), options.begin(), options.end());
    process_ = std::make_unique<ChildProcess>(
        Launch{command, folder_.path(), {}, folder_.path() / "errors.txt"});
    const std::string said = "listening on http://127.0.0.1:";
    if (!process_->WaitForOutput(said, 60))
        throw std::runtime_error("the records server did not start: " + process_->Output());
    std::smatch port;
    // The match keeps iterators into this string, so it is held by name for as long as port is
    // read.
    const std::string& output = process_->Output();
    if (!std::regex_search(output, port, std::regex("127\\.0\\.0\\.1:([0-9]+)/")))
        throw std::runtime_error("no port in: " + output);
    port_ = std::stoi(port[1]);
}

namespace {

// A failed request leaves status at 0, which no HTTP answer has, so comparing the status is enough
// to notice it.
Answer Of(const httplib::Result& result) {
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.text = result->body;
    // Parsing without exceptions: a page or a replay is not JSON and leaves a discarded value in
    // body, while text still has it whole.
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    return answer;
}

// Made anew for each request, so threads can call one server at once. The long timeouts leave room
// for a submitted run to be checked before its answer comes.
httplib::Client ClientOf(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    client.set_write_timeout(60, 0);
    return client;
}

}  // namespace

Answer RecordsServer::Post(const std::string& path, const nlohmann::json& body) const {
    return Of(ClientOf(port_).Post(path.c_str(), body.dump(), "application/json"));
}

Answer RecordsServer::Get(const std::string& path) const {
    return Of(ClientOf(port_).Get(path.c_str()));
}

// Throws on anything but 201, so a test stops here and not at a missing field later. A test that
// expects a refusal calls Post itself.
nlohmann::json RecordsServer::Ticket(const std::string& skill, bool daily) const {
    nlohmann::json request{{"skill", skill}};
    if (daily) request["daily"] = true;
    const Answer answer = Post("/api/v1/tickets", request);
    if (answer.status != 201) throw std::runtime_error("no ticket: " + answer.text);
    return answer.body;
}

Answer RecordsServer::Submit(const std::string& ticket, const std::string& replay,
                             const std::string& name) const {
    return Post("/api/v1/runs", {{"ticket", ticket}, {"name", name}, {"replay", replay}});
}

CommandResult RunRecordsCommand(const std::vector<std::string>& arguments) {
    TempFolder folder("records-command-");
    std::vector<std::string> command = {RECORDS_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess process(Launch{command, folder.path(), {}, folder.path() / "errors.txt"});
    const Ending ending = process.Wait(120);
    // A process that did not exit by itself gives -1, which no exit status can equal.
    return {ending.exited ? ending.status : -1, process.Output()};
}

// Two ticks `ms` apart make up the whole play, so `ms` is also the time the run spans.
ReplayFileBuilder StandingRun(long long calendar, std::uint32_t ms) {
    ReplayFileBuilder game(calendar, 1000);
    game.End("Ready beginner 1").Calendar(calendar).Tick().Advance(ms).Tick();
    return game;
}

WinningRun WinAndCatch(long long claimedMs) {
    // Level 2's board comes from the calendar second of its set-up: the
    // first second after the start whose board lets the first step be caught.
    for (std::uint32_t seconds = 1;; ++seconds) {
        const model::Board level2 = model::Generate(kTrappedSeed + seconds, 211, 2);
        for (const DirectionKey& key : kDirectionKeys) {
            // A fresh copy for each key, since MoveHero changes the board it is tried on.
            model::Board board = level2;
            // Passes over steps the board does not allow, steps that trap all the creatures and so
            // win the level, and steps the hero survives.
            if (!board.MoveHero(key.dx, key.dy) ||
                board.CheckTrapped() == int(board.creatures.size()) || !board.HeroCaught())
                continue;
            // A quarter of a second past the whole second, so the clock and the calendar agree:
            // with seconds = 1, 1250 ms have gone by and the calendar reads one second later.
            const std::uint32_t levelMs = seconds * 1000 + 250;
            // Any negative value means the true time; 0 is taken as a claim of its own.
            const long long claimed = claimedMs >= 0 ? claimedMs : levelMs;
            ReplayFileBuilder game(kTrappedSeed, 1000);
            game.Record("won beginner 1 " + std::to_string(claimed))
                .Record("top20 beginner 1")
                .End("Caught beginner 2");
            // The calendar reading here sets up level 1, which the single step up wins; the one
            // below, after the advance, sets up level 2.
            game.Calendar(kTrappedSeed).Tick(3).Key("up").Tick();
            game.Advance(levelMs).Calendar(kTrappedSeed + seconds).Tick();
            // The name is entered twice, after the win and after the catch, with the step that
            // gets the hero caught in between.
            game.Type("Ann").Key("enter").Key(key.name).Tick().Type("Ann").Key("enter").Key(
                "enter");
            return {game, levelMs, key.name};
        }
    }
}
