// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// records_load: the records server over a PostgreSQL cluster of its own,
// filled with stored runs; how fast it answers the tables (median and 99th
// percentile), then a loopback load of many clients reading the tables and
// sending genuine runs at once, after which every run answered 201 must be
// there. Exit status 1 when any request failed or any run was lost.
//
//   records_load [--runs N] [--clients N] [--seconds N] [--samples N]
//
// (defaults 1,000,000 runs, 200 clients, 60 s, 300 timed answers of each
// table: the figures of the README).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/records/database.h"
#include "app/records/schema.h"
#include "replay/numbers.h"
#include "tests/support/child_process.h"
#include "tests/support/postgres_cluster.h"
#include "tests/support/replay_file_builder.h"
#include "tests/support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The defaults hold for each option not given; main admits only values from 1 to 100,000,000.
struct Settings {
    long long runs = 1'000'000;
    int clients = 200;
    int seconds = 60;
    int samples = 300;  // answers timed for each table
};

// Runs of made-up players, each with a level time and a top-20 place, and
// a tenth of them on today's board: what years of play would leave.
void Fill(const std::string& address, long long runs) {
    // One transaction holds all three inserts, so a failure part way leaves no half-filled tables.
    std::unique_ptr<Database> database = OpenDatabase(address);
    MigrateSchema(*database);
    database->Transaction([&](SqlSession& session) {
        // The values follow from g alone, so each filling has the same spread. For g = 10: skill
        // 212, a daily run since 10 % 10 is 0, level 11 reached and 79,190 ms played.
        session.Query(
            "INSERT INTO runs (ticket, name, skill, daily_day, reached_level, played_ms,"
            " submitted_ms, replay) SELECT 'filled-' || g, 'Player ' || g, 211 + g % 3,"
            " CASE WHEN g % 10 = 0 THEN to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD') END,"
            " 1 + g % 30, (g * 7919) % 3600000, 1700000000000 + g, '# filled'"
            " FROM generate_series(1, $1::bigint) g",
            {runs});
        // Reads the rows just inserted, for their ids. A run with id 10 gets level 11 and 1000 +
        // 79,190 = 80,190 ms.
        session.Query(
            "INSERT INTO level_times (run_id, skill, level, ms, submitted_ms)"
            " SELECT id, skill, 1 + id % 200, 1000 + (id * 7919) % 600000, submitted_ms FROM runs",
            {});
        // A run that reached level 1 has finished no level, so it gets no row here; that is each g
        // divisible by 30.
        session.Query(
            "INSERT INTO top_scores (run_id, skill, levels, submitted_ms)"
            " SELECT id, skill, reached_level - 1, submitted_ms FROM runs WHERE reached_level > 1",
            {});
    });
    // Runs once the rows are committed, so that PostgreSQL plans the timed queries from statistics
    // of the full tables.
    database->Transaction([&](SqlSession& session) { session.Query("ANALYZE", {}); });
}

// Each thread makes a client of its own. With these time limits an answer that takes many seconds
// still counts as a slow one, not as a failure.
httplib::Client ClientOf(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    client.set_write_timeout(60, 0);
    client.set_connection_timeout(10, 0);
    return client;
}

// Sorts its own copy and takes the value at share times the count, rounded down: of 300 samples,
// 0.5 gives index 150 and 0.99 index 297. The min keeps a share of 1 inside the vector. There must
// be at least one sample, or size() - 1 wraps round.
double Percentile(std::vector<double> samples, double share) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, std::size_t(share * double(samples.size())))];
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Load picks from these with % 4, so that number must change with the list.
const char* const kTables[] = {"/api/v1/top20/beginner", "/api/v1/levels/intermediate",
                               "/api/v1/daily", "/"};

// Times one client asking for one page at a time, before the load starts, so the figures are those
// of a server with no other work. The first failed answer ends it.
bool Tables(int port, int count) {
    httplib::Client client = ClientOf(port);
    std::printf("%-30s %10s %10s\n", "table (after filling)", "median ms", "p99 ms");
    for (const char* path : kTables) {
        std::vector<double> samples;
        for (int i = 0; i < count; ++i) {
            const auto start = Clock::now();
            const auto answer = client.Get(path);
            if (!answer || answer->status != 200) {
                std::fprintf(stderr, "records_load: %s failed\n", path);
                return false;
            }
            samples.push_back(MsSince(start));
        }
        std::printf("%-30s %10.2f %10.2f\n", path, Percentile(samples, 0.5),
                    Percentile(samples, 0.99));
    }
    return true;
}

// The text is kept next to the id so that the run can be compared byte for byte after the load.
struct Sent {
    long long id;
    std::string replay;
};

bool Load(int port, const Settings& settings) {
    // The clients raise these counters without a lock; failed, sent and latencies are shared too,
    // and are touched only under the mutex while the threads run.
    std::atomic<long long> reads{0}, runs{0}, failures{0};
    std::mutex mutex;
    std::map<std::string, long long> failed;  // by request and status (0: no answer)
    // An answer that never came has no status and is counted under 0, as in "read 0".
    auto fail = [&](const char* what, const httplib::Result& answer) {
        ++failures;
        std::lock_guard<std::mutex> lock(mutex);
        ++failed[std::string(what) + " " + std::to_string(answer ? answer->status : 0)];
    };
    std::vector<Sent> sent;
    std::vector<double> latencies;
    const auto end = Clock::now() + std::chrono::seconds(settings.seconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < settings.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client = ClientOf(port);
            std::vector<double> mine;
            // The end is looked at only between rounds, so a round begun in time is finished and
            // counted.
            for (int round = 0; Clock::now() < end; ++round) {
                const auto start = Clock::now();
                // One request in five sends a run: a ticket, then the run.
                if ((round + c) % 5 != 0) {
                    // Adding c sets the clients out of step: in round 0, clients 0, 5 and 10 send
                    // a run while client 1 reads table 1 and client 2 table 2.
                    const auto answer = client.Get(kTables[(round + c) % 4]);
                    if (!answer || answer->status != 200) fail("read", answer);
                    ++reads;
                } else {
                    const auto ticket = client.Post("/api/v1/tickets", R"({"skill":"beginner"})",
                                                    "application/json");
                    if (!ticket || ticket->status != 201) {
                        fail("ticket", ticket);
                        // Leaves the round without a latency, as does a run that is not ranked.
                        continue;
                    }
                    const json issued = json::parse(ticket->body);
                    // The replay is built on the calendar the ticket was issued with, so each
                    // round needs a new ticket before it can build its run.
                    ReplayFileBuilder game(issued["calendar"].get<long long>(), 1000);
                    game.End("Ready beginner 1")
                        .Calendar(issued["calendar"])
                        .Tick()
                        .Advance(30'000)
                        .Tick();
                    const std::string replay = game.Text();
                    const json body{{"ticket", issued["ticket"]},
                                    {"name", "Load " + std::to_string(c)},
                                    {"replay", replay}};
                    const auto ranked =
                        client.Post("/api/v1/runs", body.dump(), "application/json");
                    if (!ranked || ranked->status != 201) {
                        fail("run", ranked);
                        continue;
                    }
                    // Reached only after a 201, so the check below looks for no run that the
                    // server turned down.
                    ++runs;
                    std::lock_guard<std::mutex> lock(mutex);
                    sent.push_back({json::parse(ranked->body)["id"].get<long long>(), replay});
                }
                // For a sent run this spans both requests and the building of the replay between
                // them.
                mine.push_back(MsSince(start));
            }
            // Each thread hands over its times once, at its end, so that the clients do not wait
            // for one another over them during the load.
            std::lock_guard<std::mutex> lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    // After the joins no other thread is left, so sent and latencies are read without the mutex.
    for (std::thread& client : clients) client.join();

    long long lost = 0;
    httplib::Client client = ClientOf(port);
    for (const Sent& run : sent) {
        const auto answer =
            client.Get(("/api/v1/runs/" + std::to_string(run.id) + "/replay").c_str());
        // A missing answer, another status and a changed text all count as lost.
        if (!answer || answer->status != 200 || answer->body != run.replay) ++lost;
    }
    // A ranked run counts as two requests, its ticket and itself: 800 reads and 200 runs in 10 s
    // give 120 requests/s. With no latencies, 0.0 is printed, as Percentile cannot take an empty
    // vector.
    std::printf(
        "load: %d clients for %d s: %lld table reads and %lld runs ranked (%.0f requests/s),"
        " median %.1f ms, p99 %.1f ms; %lld failed, %lld of the ranked runs lost\n",
        settings.clients, settings.seconds, reads.load(), runs.load(),
        double(reads.load() + 2 * runs.load()) / settings.seconds,
        latencies.empty() ? 0.0 : Percentile(latencies, 0.5),
        latencies.empty() ? 0.0 : Percentile(latencies, 0.99), failures.load(), lost);
    for (const auto& [what, count] : failed)
        std::printf("  failed: %s: %lld\n", what.c_str(), count);
    // A load in which no run was ranked has shown nothing about lost runs, so it does not pass.
    return failures.load() == 0 && lost == 0 && runs.load() > 0;
}

}  // namespace

// Exits with 2 for a bad option, 1 when the server, a request or a stored run failed, and 0
// otherwise.
int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        // The lower bound keeps the sample count and the divisor of the request rate above zero;
        // the upper one lets the casts to int below hold the value.
        const auto value = ParseNumber<long long>(argv[i + 1], 1, 100'000'000);
        if (!value) return std::fprintf(stderr, "records_load: %s needs a number\n", argv[i]), 2;
        if (option == "--runs")
            settings.runs = *value;
        else if (option == "--clients")
            settings.clients = int(*value);
        else if (option == "--seconds")
            settings.seconds = int(*value);
        else if (option == "--samples")
            settings.samples = int(*value);
        else
            return std::fprintf(stderr, "records_load: unknown option %s\n", argv[i]), 2;
    }
    try {
        // Declared before the folder and the server, so it is destroyed after both: the server is
        // gone before its database.
        PostgresCluster cluster;
        const std::string address = cluster.NewDatabase();
        const auto filling = Clock::now();
        Fill(address, settings.runs);
        std::printf("%lld stored runs made in %.1f s\n", settings.runs, MsSince(filling) / 1000);
        TempFolder folder("records-load-");
        // Port 0 lets the system choose a free port, which is then read from the server's output.
        // The 256 threads are more than the default 200 clients.
        ChildProcess server(Launch{{RECORDS_PATH, "--listen", "127.0.0.1:0", "--database", address,
                                    "--requests-per-minute", "0", "--threads", "256"},
                                   folder.path(),
                                   {},
                                   folder.path() / "errors.txt"});
        if (!server.WaitForOutput("listening on", 60)) {
            std::fprintf(stderr, "records_load: the server did not start\n");
            return 1;
        }
        std::smatch port;
        // Needs a name of its own: the match keeps iterators into this string, so a temporary
        // would leave them dangling.
        const std::string output = server.Output();
        std::regex_search(output, port, std::regex(":([0-9]+)/"));
        const int at = std::stoi(port[1]);
        const bool fast = Tables(at, settings.samples);
        // Kept apart from the return so that the load runs, and prints its figures, even when a
        // table failed.
        const bool whole = Load(at, settings);
        return fast && whole ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "records_load: %s\n", e.what());
        return 1;
    }
}
