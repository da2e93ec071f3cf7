// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The records server from outside, over HTTP, on SQLite and on a real
// PostgreSQL: genuine runs are ranked, shown and kept through a crash;
// forged, damaged and hostile ones are refused with the answer that says
// why, and leave nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/records/database.h"
#include "records_fixture.h"
#include "sim_expect.h"

using nlohmann::json;

namespace {

// Tests the records server as a client sees it, with every test run once on SQLite and once on
// PostgreSQL. A test makes its own TestDatabase and starts one or more servers over it. The usual
// path is to draw a ticket, play a replay that starts on the ticket's calendar, submit both, and
// then read the tables, the front page or the stored replay. A ticket is good for one ranked run,
// so cases that must not affect one another draw their own. Some tests also run the command line,
// or open the database directly, while a server is using it.
class Records : public testing::TestWithParam<Backend> {};

// Becomes the last part of the test's name, where googletest allows only letters, digits and
// underscores.
std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

INSTANTIATE_TEST_SUITE_P(Databases, Records, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

// Makes ordinary tickets start on the board WinAndCatch plays. Without it the winning run would be
// refused as not starting on its ticket's board.
const std::vector<std::string> kFixedBoard = {"--fixed-board", std::to_string(kTrappedSeed)};

// The names of a table's entries, in order.
std::vector<std::string> Names(const json& table) {
    // The table is const, so looking up "entries" needs the key to be there: pass the body of a
    // table, not of an error.
    std::vector<std::string> names;
    for (const json& entry : table["entries"]) names.push_back(entry["name"]);
    return names;
}

// Follows one run from ticket to front page, with a server killed in between, so that everything
// read afterwards has to come from the database.
TEST_P(Records, AGenuineRunIsRankedShownAndKeptThroughACrash) {
    TestDatabase database(GetParam());
    auto server = std::make_unique<RecordsServer>(database, kFixedBoard);
    const json ticket = server->Ticket();
    EXPECT_EQ(ticket["calendar"], kTrappedSeed);
    const WinningRun run = WinAndCatch();
    // Has the characters HTML gives a meaning to: the tables must return the name unchanged, and
    // the page must show it escaped.
    const std::string name = "<b>Bob</b> & \"co\"";
    const Answer ranked = server->Submit(ticket["ticket"], run.game.Text(), name);
    ASSERT_EQ(ranked.status, 201) << ranked.text;
    // Compared as JSON values, so the order of the keys does not matter. The one run enters two
    // tables, first in both.
    EXPECT_EQ(ranked.body["ranks"],
              json::parse(R"([{"table":"levels","skill":"beginner","level":1,"rank":1,"ms":)" +
                          std::to_string(run.levelMs) +
                          R"(},{"table":"top20","skill":"beginner","levels":1,"rank":1}])"));
    // The same replay again gets 409: what is used up is the ticket, whatever is sent with it.
    EXPECT_EQ(server->Submit(ticket["ticket"], run.game.Text()).status, 409) << "used twice";

    // SIGKILL leaves the server no chance to write anything more, so what the next one shows was
    // stored by the time the 201 was sent.
    server->process().Signal(SIGKILL);
    // Waits for the process to be gone. The assignment below starts the new server before it
    // destroys the old object, so the old process would otherwise overlap with it.
    server->process().Wait(30);
    server = std::make_unique<RecordsServer>(database, kFixedBoard);

    const Answer top20 = server->Get("/api/v1/top20/beginner");
    ASSERT_EQ(top20.status, 200) << top20.text;
    ASSERT_EQ(Names(top20.body), std::vector<std::string>{name});
    EXPECT_EQ(top20.body["entries"][0]["levels"], 1);
    const Answer levels = server->Get("/api/v1/levels/beginner");
    ASSERT_EQ(Names(levels.body), std::vector<std::string>{name});
    EXPECT_EQ(levels.body["entries"][0]["level"], 1);
    EXPECT_EQ(levels.body["entries"][0]["ms"], run.levelMs);
    // The table and the answer to the submission must give the same link, and following it must
    // return the very text that was sent.
    const std::string link = top20.body["entries"][0]["replay"];
    EXPECT_EQ(link, ranked.body["replay"]);
    EXPECT_EQ(server->Get(link).text, run.game.Text());
    // The win counts for its own skill only.
    EXPECT_EQ(Names(server->Get("/api/v1/top20/expert").body), std::vector<std::string>{});

    const Answer page = server->Get("/");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.text.find("&lt;b&gt;Bob&lt;/b&gt; &amp; &quot;co&quot;"), std::string::npos);
    EXPECT_EQ(page.text.find("<b>Bob"), std::string::npos);
    EXPECT_EQ(page.text.find("<script"), std::string::npos);
    EXPECT_NE(page.text.find("href=\"" + link + "\""), std::string::npos);
}

// A run of 1,999,000 frame ticks, each 0 ms after the one before: within
// the format's limits, and far more play than the check's second of CPU.
std::string EndlessRun(long long calendar) {
    // Has to be a multiple of 100, as the loop writes 100 ticks to a line: 1,999,000 / 100 =
    // 19,990 lines. Any other number would write more ticks than the header announces.
    const int ticks = 1'999'000;
    std::string text = "# pmskreel replay 2\n# game pmSkreel " PMSKREEL_VERSION
                       "\n# start calendar " +
                       std::to_string(calendar) + " clock 0 skill beginner\n# length " +
                       std::to_string(ticks + 1) + " 0\n# end Ready beginner 1\nb 0\n";
    for (int done = 0; done < ticks; done += 100) text += "t " + std::string(100, '!') + "\n";
    return text;
}

// Sends one server replays that are each wrong in one way, then requests that are wrong before any
// replay is looked at, and at the end checks that the tables are empty and an untouched ticket
// still works.
TEST_P(Records, ForgedAndHostileRunsAreRefusedAndLeaveNothing) {
    TestDatabase database(GetParam());
    std::vector<std::string> options = kFixedBoard;
    // One second of CPU is plenty for the short runs here and stops the endless one soon.
    options.insert(options.end(), {"--verifier-cpu-seconds", "1"});
    const RecordsServer server(database, options);
    const WinningRun run = WinAndCatch();
    const int upKey = 3;  // the batch after the three ticks of the start
    // The clock advances 1000 ms while the calendar jumps 5 seconds, so the second board comes
    // from a moment the run had not reached.
    ReplayFileBuilder offTheClock(kTrappedSeed, 1000);
    offTheClock.Calendar(kTrappedSeed).Tick().Advance(1000).Calendar(kTrappedSeed + 5).Tick();
    // Differs from a recording in its first line, which says replay 1 where EndlessRun has replay
    // 2, and it has no play after its header.
    const std::string script = "# pmskreel replay 1\n# game pmSkreel " PMSKREEL_VERSION
                               "\n# start calendar " +
                               std::to_string(kTrappedSeed) + " clock 0\n# end Ready beginner 1\n";
    // The status separates a file that cannot be read (400) from one that is read and then refused
    // (422); the reason is a part of the text the sender gets.
    const struct {
        const char* what;
        std::string skill;
        std::string replay;
        int status;
        const char* reason;
    } cases[] = {
        {"a level's time claimed 1 ms faster", "beginner", WinAndCatch(run.levelMs - 1).game.Text(),
         422, "does not achieve what the file claims"},
        {"the winning step taken out", "beginner", run.game.Text(upKey), 422,
         "does not achieve what the file claims"},
        {"the board of another ticket", "beginner", StandingRun(kTrappedSeed - 60).Text(), 422,
         "does not start on its ticket's board"},
        {"a later board read off the clock", "beginner", offTheClock.Text(), 422,
         "off the run's clock"},
        {"a run of another skill", "expert", run.game.Text(), 422, "not of its ticket's skill"},
        {"a script instead of a recording", "beginner", script, 422, "only recorded games"},
        {"the file cut short", "beginner", run.game.Text().substr(0, run.game.Text().size() / 2),
         400, "malformed"},
        {"a run that plays for hours", "beginner", EndlessRun(kTrappedSeed), 422,
         "ran out of its time or memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ticket for each case, so no refusal can come from a ticket already used.
        const Answer answer = server.Submit(server.Ticket(c.skill)["ticket"], c.replay);
        EXPECT_EQ(answer.status, c.status) << answer.text;
        EXPECT_NE(answer.text.find(c.reason), std::string::npos) << answer.text;
    }

    // One ticket for all the requests below: since none of them may use it up, the good run at the
    // end can still be sent with it.
    const json ticket = server.Ticket();
    const struct {
        const char* what;
        std::string body;
        int status;
    } requests[] = {
        {"not JSON", "{\"ticket\": ", 400},
        {"no replay", json{{"ticket", ticket["ticket"]}, {"name", "Ann"}}.dump(), 400},
        {"a name with a line break",
         json{{"ticket", ticket["ticket"]}, {"name", "A\nB"}, {"replay", run.game.Text()}}.dump(),
         400},
        {"a name too long",
         json{{"ticket", ticket["ticket"]},
              {"name", std::string(33, 'a')},
              {"replay", run.game.Text()}}
             .dump(),
         400},
        {"an unknown ticket",
         json{{"ticket", std::string(32, 'a')}, {"name", "Ann"}, {"replay", run.game.Text()}}
             .dump(),
         409},
        {"a body of 100 MB", std::string(100 << 20, ' '), 413},
    };
    // A client of its own, because RecordsServer::Post sends a JSON value and could not send the
    // body that is not JSON.
    httplib::Client client("127.0.0.1", server.port());
    client.set_write_timeout(60, 0);
    client.set_read_timeout(60, 0);
    for (const auto& r : requests) {
        SCOPED_TRACE(r.what);
        const auto answer = client.Post("/api/v1/runs", r.body, "application/json");
        // Even the body of 100 MB must get a proper answer and not just a closed connection.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, r.status) << answer->body;
    }

    // Nothing that was refused above may have left an entry, in either table.
    EXPECT_EQ(Names(server.Get("/api/v1/top20/beginner").body), std::vector<std::string>{});
    EXPECT_EQ(Names(server.Get("/api/v1/levels/beginner").body), std::vector<std::string>{});
    EXPECT_EQ(server.Get("/api/v1/runs/1/replay").status, 404);
    // The ticket the refused requests named is still good for its run.
    EXPECT_EQ(server.Submit(ticket["ticket"], run.game.Text()).status, 201);
}

// The time from ticket to submission may not be longer than the run's own play plus the slack,
// here 0. After 400 ms, 30,000 ms of play is enough, while 100 ms or 0 ms is not; a run longer
// than the wait is accepted.
TEST_P(Records, ARunSlowerThanItClaimsIsRefused) {
    TestDatabase database(GetParam());
    const RecordsServer server(database, {"--upload-slack", "0"});
    const struct {
        const char* what;
        std::uint32_t spanMs;
        int status;
    } cases[] = {
        {"30 s of play, sent at once", 30'000, 201},
        {"100 ms of play sent 400 ms after its ticket: played slowly", 100, 422},
        {"a run of no time sent 400 ms after its ticket: past its slack", 0, 422},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ticket is drawn before the sleep, as its time starts there. There is no fixed board
        // here, so the run takes its calendar from the ticket.
        const json ticket = server.Ticket();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const Answer answer =
            server.Submit(ticket["ticket"], StandingRun(ticket["calendar"], c.spanMs).Text());
        EXPECT_EQ(answer.status, c.status) << answer.text;
        if (c.status == 422) {
            EXPECT_NE(answer.text.find("after its ticket"), std::string::npos) << answer.text;
        }
    }
}

TEST_P(Records, OneAddressAskingTooOftenIsToldToWait) {
    TestDatabase database(GetParam());
    const RecordsServer server(database, {"--requests-per-minute", "3"});
    // Uses Post and not Ticket, which would throw on the 429 expected for the fourth request.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.Post("/api/v1/tickets", {{"skill", "beginner"}}).status, 201);
    EXPECT_EQ(server.Post("/api/v1/tickets", {{"skill", "beginner"}}).status, 429);
    // Sent after the limit was reached, so it shows that reading neither counts nor is held back.
    EXPECT_EQ(server.Get("/api/v1/top20/beginner").status, 200) << "reading is not limited";
}

// Both servers get the same ticket at about the same time. Only the database they share can decide
// which of them ranks it, so this fails if a server trusts its own memory of used tickets.
TEST_P(Records, TwoServersShareTicketsAndRankEachTicketOnce) {
    TestDatabase database(GetParam());
    std::vector<std::string> options = kFixedBoard;
    options.insert(options.end(), {"--verifiers", "2"});
    const RecordsServer first(database, options), second(database, options);
    const std::string replay = WinAndCatch().game.Text();
    const int tickets = 4;
    for (int i = 0; i < tickets; ++i) {
        SCOPED_TRACE(i);
        // The servers take turns at giving out the ticket, so each must also accept tickets the
        // other gave.
        const json ticket = (i % 2 == 0 ? first : second).Ticket();
        Answer answers[2];
        // Each thread writes its own element, and the join comes before either is read.
        std::thread racer([&] { answers[0] = first.Submit(ticket["ticket"], replay); });
        answers[1] = second.Submit(ticket["ticket"], replay);
        racer.join();
        // Either server may win the race. The smaller status being 201 and the larger 409 says
        // that exactly one did.
        EXPECT_EQ(std::min(answers[0].status, answers[1].status), 201);
        EXPECT_EQ(std::max(answers[0].status, answers[1].status), 409);
    }
    // The replay and the name are the same all four times, yet there are four entries: runs are
    // told apart by ticket, not by content.
    EXPECT_EQ(Names(first.Get("/api/v1/top20/beginner").body).size(), std::size_t(tickets));
    EXPECT_EQ(second.Get("/api/v1/top20/beginner").text, first.Get("/api/v1/top20/beginner").text);
}

// Uses no fixed board, so both servers must arrive at the day's boards by themselves and agree on
// them.
TEST_P(Records, TheDaysBoardRanksItsOwnRuns) {
    TestDatabase database(GetParam());
    const RecordsServer server(database), other(database);
    const Answer daily = server.Get("/api/v1/daily");
    ASSERT_EQ(daily.status, 200) << daily.text;
    ASSERT_EQ(daily.body["boards"].size(), 3u);
    EXPECT_EQ(daily.body["boards"], other.Get("/api/v1/daily").body["boards"])
        << "one board for all";
    const long long board = daily.body["boards"][0]["calendar"];
    // Two runs that reach level 1 in no time: the one sent first leads.
    const json first = server.Ticket("beginner", true), second = other.Ticket("beginner", true);
    EXPECT_EQ(first["calendar"], board);
    EXPECT_EQ(second["calendar"], board);
    // Plays 500 ms against the other's 20 and still leads: both are ranked with level 1 and 0 ms,
    // so the order of sending decides, not the length of play.
    const Answer slow = server.Submit(first["ticket"], StandingRun(board, 500).Text(), "Slow");
    ASSERT_EQ(slow.status, 201) << slow.text;
    EXPECT_EQ(slow.body["ranks"],
              json::parse(R"([{"table":"daily","skill":"beginner","level":1,"ms":0,"rank":1}])"));
    const Answer fast = other.Submit(second["ticket"], StandingRun(board, 20).Text(), "Later");
    ASSERT_EQ(fast.status, 201) << fast.text;
    EXPECT_EQ(fast.body["ranks"][0]["rank"], 2);
    const Answer table = server.Get("/api/v1/daily");
    EXPECT_EQ(Names(table.body["boards"][0]), (std::vector<std::string>{"Slow", "Later"}));
    // A run on the day's board is ranked there and stays out of the ordinary top 20.
    EXPECT_EQ(Names(server.Get("/api/v1/top20/beginner").body), std::vector<std::string>{});
    // The day's board is not the one an ordinary ticket starts on.
    EXPECT_NE(server.Ticket()["calendar"], board);
}

TEST_P(Records, OperatorsCheckAndRemoveRunsFromTheCommandLine) {
    TestDatabase database(GetParam());
    const RecordsServer server(database, kFixedBoard);
    const Answer ranked = server.Submit(server.Ticket()["ticket"], WinAndCatch().game.Text());
    ASSERT_EQ(ranked.status, 201) << ranked.text;
    const std::string id = std::to_string(ranked.body["id"].get<long long>());

    // Runs as a process of its own while the server has the database open, and reports through
    // both its exit status and its output.
    CommandResult check = RunRecordsCommand({"check", "--database", database.address()});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("1 runs checked, 0 do not match"), std::string::npos)
        << check.output;

    // A stored claim changed behind the server's back is found.
    std::unique_ptr<Database> direct = OpenDatabase(database.address());
    // Swaps in a replay with the same play that claims 1 ms for level 1. It is still a readable
    // file, so the claim is found false only by playing it again.
    direct->Transaction([&](SqlSession& session) {
        session.Query("UPDATE runs SET replay = $1 WHERE id = $2",
                      {WinAndCatch(1).game.Text(), std::stoll(id)});
    });
    check = RunRecordsCommand({"check", "--database", database.address()});
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("run " + id + ": does not match"), std::string::npos)
        << check.output;

    // The running server must stop showing the run without a restart.
    const CommandResult removed =
        RunRecordsCommand({"remove", id, "--database", database.address()});
    EXPECT_EQ(removed.status, 0) << removed.output;
    EXPECT_EQ(Names(server.Get("/api/v1/top20/beginner").body), std::vector<std::string>{});
    EXPECT_EQ(server.Get("/api/v1/runs/" + id + "/replay").status, 404);
    // Removing a run that is already gone is reported as a failure.
    EXPECT_EQ(RunRecordsCommand({"remove", id, "--database", database.address()}).status, 1);
}

// With --page the server offers the game's page under /play/, serves stored replays beside it, and
// links to them from the front page.
TEST_P(Records, ServesTheBrowserPageAndItsReplaysWhenGivenOne) {
    TestDatabase database(GetParam());
    const std::filesystem::path page = database.folder() / "page";
    std::filesystem::create_directory(page);
    // The unnamed stream closes at the end of this statement, so the page is complete before the
    // server starts.
    std::ofstream(page / "index.html") << "<title>the game's page</title>";
    const RecordsServer server(
        database, {"--page", page.string(), "--fixed-board", std::to_string(kTrappedSeed)});
    EXPECT_EQ(server.Get("/play/").text, "<title>the game's page</title>");
    const std::string replay = WinAndCatch().game.Text();
    const Answer ranked = server.Submit(server.Ticket()["ticket"], replay);
    ASSERT_EQ(ranked.status, 201) << ranked.text;
    // The name is built from the run's id, and under /play/ it gives back the replay exactly as
    // submitted.
    const std::string name =
        "world-" + std::to_string(ranked.body["id"].get<long long>()) + ".pmreplay";
    EXPECT_EQ(server.Get("/play/" + name).text, replay);
    EXPECT_NE(server.Get("/").text.find("href=\"/play/?replay=" + name + "\""), std::string::npos);
    // A skill that does not exist gets 404, unlike a known one without runs, whose table is empty.
    EXPECT_EQ(server.Get("/api/v1/top20/nobody").status, 404);
}

// A program that meets a schema version above its own must stop with an error and change nothing.
TEST_P(Records, ADatabaseOfANewerSchemaIsLeftAlone) {
    TestDatabase database(GetParam());
    // This first check also creates the schema, so the update below has a version to change.
    EXPECT_EQ(RunRecordsCommand({"check", "--database", database.address()}).status, 0)
        << "an empty database is made and checked";
    // The unnamed database is closed at the end of the statement, before the command opens the
    // same one.
    OpenDatabase(database.address())->Transaction([](SqlSession& session) {
        session.Query("UPDATE schema_version SET version = 99", {});
    });
    const CommandResult check = RunRecordsCommand({"check", "--database", database.address()});
    EXPECT_EQ(check.status, 1);
    std::unique_ptr<Database> direct = OpenDatabase(database.address());
    direct->Transaction([](SqlSession& session) {
        // Still 99, so the failed check did not write its own version over it.
        EXPECT_EQ(FirstNumber(session.Query("SELECT version FROM schema_version", {})), 99);
    });
}

}  // namespace
