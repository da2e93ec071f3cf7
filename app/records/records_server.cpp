// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/records_server.h"

#include <httplib.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/records/html_page.h"
#include "app/records/rate_limit.h"

namespace {

using nlohmann::json;

// Serves the records over HTTP: it hands out tickets, takes finished runs back against them, and
// shows the tables as JSON and as a page. A ticket request stores a random id together with the
// board it was given; a later run names that id, and passes the timing check and the verifier pool
// before it is stored, which is the step that uses the ticket up. ServeRecords blocks the ending
// signals, binds the port and then listens until one of them arrives. The handlers run on several
// worker threads and share one Site with its store, verifiers and rate limit.
constexpr std::size_t kMostNameBytes = 32;
// Counted in raw bytes: RandomHex writes two digits for each, so an id has 32 characters, the
// length Run tests before it asks the database.
constexpr std::size_t kTicketBytes = 16;

// Wall-clock time, for what is stored or shown as a date. It can jump when the clock is set, so
// spans within the process use SteadyMs.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Never runs backwards, which the rate limit relies on; its zero point is arbitrary, so the value
// must not be stored or shown.
long long SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Day(long long ms) { return IsoDate(ms).substr(0, 10); }

std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    // getrandom may deliver fewer bytes than asked or be interrupted, so the loop asks for the
    // rest until the buffer is full.
    for (std::size_t done = 0; done < bytes;) {
        const ssize_t got = getrandom(raw.data() + done, bytes - done, 0);
        if (got > 0) done += std::size_t(got);
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : raw) {
        // High half first: the byte 0x3f becomes "3f". The unsigned char keeps the shift from
        // giving a negative index.
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// An offset from 0 to 86399, drawn from the system's random source so that a day's board cannot be
// worked out from the date.
long long RandomSecondOfDay() {
    unsigned int value = 0;
    while (getrandom(&value, sizeof value, 0) != sizeof value) {
    }
    return value % 86400;
}

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    Answer(res, status, json{{"error", reason}});
}

std::optional<long> SkillOf(const std::string& name) { return ReplaySkillNamed(name); }

// Shared by three tables whose figure means different things, so the caller names its key:
// "levels" for the top 20, "ms" for the others. The level is left out for the top 20, where the
// store fills in a constant 0.
json Entries(const std::vector<TableEntry>& entries, const char* figure, bool withLevel) {
    json out = json::array();
    for (const TableEntry& entry : entries) {
        json item{{"name", entry.name},
                  {figure, entry.figure},
                  {"date", IsoDate(entry.dateMs)},
                  {"replay", "/api/v1/runs/" + std::to_string(entry.runId) + "/replay"}};
        if (withLevel) item["level"] = entry.level;
        out.push_back(item);
    }
    return out;
}

// A name for the tables: any text a person would type, within bounds.
bool AcceptableName(const std::string& name) {
    if (name.empty() || name.size() > kMostNameBytes) return false;
    // Read as unsigned, so that the bytes of UTF-8 letters (0x80 and up) pass; as signed chars
    // they would count as below 0x20. The length limit is in bytes too: 16 two-byte letters fill
    // it.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

class Site {
public:
    // Keeps references, not copies, and Route's handlers capture this Site: settings, store,
    // verifiers and the Site itself must live until the server has stopped listening.
    Site(const ServerSettings& settings, RecordsStore& store, VerifierPool& verifiers)
        : settings_(settings),
          store_(store),
          verifiers_(verifiers),
          limit_(settings.requestsPerMinute) {}

    void Route(httplib::Server& server) {
        // Bounds the JSON body as sent; Run applies the tighter limit to the replay text once its
        // escapes are decoded.
        server.set_payload_max_length(kMostRequestBytes);
        // Before the body is read, so that a flood costs no more than its
        // headers.
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            // Only POSTs are counted, so reading tables and replays does not use up an address's
            // allowance.
            if (req.method == "POST" && !limit_.Allow(req.remote_addr, SteadyMs())) {
                Refuse(res, 429, "too many requests from this address; try again in a minute");
                return httplib::Server::HandlerResponse::Handled;
            }
            // The page's folder holds a world.json that names no server, so
            // that a plain web host serving it tells the page there are no
            // world records; served from here, the page learns where they
            // are. Answered before the folder is looked in.
            if (req.method == "GET" && req.path == "/play/world.json" &&
                !settings_.pageFolder.empty()) {
                res.set_header("Cache-Control", "no-store");
                Answer(res, 200, json{{"api", "/api/v1"}});
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // Handlers let exceptions from the store or the verifiers pass up to here: the cause goes
        // to standard error, and the client gets a 503 without its details.
        server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "pmskreel-records: %s\n", e.what());
                }
                Refuse(res, 503, "the records are not reachable just now");
            });
        server.Post("/api/v1/tickets", [this](const auto& req, auto& res) { Ticket(req, res); });
        server.Post("/api/v1/runs", [this](const auto& req, auto& res) { Run(req, res); });
        server.Get("/api/v1/top20/([a-z]+)", [this](const auto& req, auto& res) {
            const auto skill = SkillOf(req.matches[1]);
            if (!skill) return Refuse(res, 404, "no such skill");
            Answer(res, 200,
                   json{{"skill", req.matches[1]},
                        {"entries", Entries(store_.Top20(*skill), "levels", false)}});
        });
        server.Get("/api/v1/levels/([a-z]+)", [this](const auto& req, auto& res) {
            const auto skill = SkillOf(req.matches[1]);
            if (!skill) return Refuse(res, 404, "no such skill");
            Answer(res, 200,
                   json{{"skill", req.matches[1]},
                        {"entries", Entries(store_.LevelBests(*skill), "ms", true)}});
        });
        server.Get("/api/v1/daily", [this](const auto&, auto& res) { Daily(res); });
        // The 18-digit limit keeps stoll in range: the largest such number is below the long long
        // maximum of about 9.2e18. A longer id does not match the route at all.
        server.Get(R"(/api/v1/runs/(\d{1,18})/replay)", [this](const auto& req, auto& res) {
            SendReplay(std::stoll(req.matches[1]), res);
        });
        server.Get("/", [this](const auto&, auto& res) { Page(res); });
        if (!settings_.pageFolder.empty()) {
            // The page watches a replay named ?replay=NAME from its own folder.
            server.Get(R"(/play/world-(\d{1,18})\.pmreplay)", [this](const auto& req, auto& res) {
                SendReplay(std::stoll(req.matches[1]), res);
            });
            server.set_mount_point("/play", settings_.pageFolder);
        }
    }

private:
    // Offers the store a random second within the day and returns the one that holds, which is the
    // candidate only if no board was stored before. For "1970-01-02" the day starts at 86400, so a
    // draw of 13600 offers 100000.
    long long DailyBoard(const std::string& day, long skill) {
        const std::tm parts = [&] {
            std::tm tm{};
            strptime(day.c_str(), "%Y-%m-%d", &tm);
            return tm;
        }();
        std::tm copy = parts;
        // timegm reads the fields as UTC whatever the machine's time zone, so servers in different
        // zones get the same start of day.
        const long long dayStart = (long long)timegm(&copy);
        return store_.DailyBoard(day, skill, dayStart + RandomSecondOfDay());
    }

    void Ticket(const httplib::Request& req, httplib::Response& res) {
        // With exceptions turned off, malformed JSON yields a value that is not an object, so it
        // is refused with a 400 below instead of ending in the exception handler's 503. The tests
        // go from object to key to type because reading a missing key of a const json is
        // undefined.
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("skill") || !body["skill"].is_string())
            return Refuse(res, 400, "a ticket needs {\"skill\": \"beginner\"} or another skill");
        const auto skill = SkillOf(body["skill"].get<std::string>());
        if (!skill) return Refuse(res, 400, "no such skill");
        ::Ticket ticket;
        ticket.id = RandomHex(kTicketBytes);
        ticket.skill = *skill;
        ticket.issuedMs = NowMs();
        if (body.contains("level")) {
            if (!body["level"].is_number_integer() || body["level"].get<long long>() < 1 ||
                body["level"].get<long long>() > kMostRankedLevel)
                return Refuse(res, 400, "the level must be a whole number from 1 to 200");
            ticket.level = body["level"].get<long long>();
        }
        const bool daily = body.value("daily", false);
        if (daily) {
            // Taken from the issue time already read rather than a second look at the clock, so
            // day and issue time agree even at midnight.
            ticket.dailyDay = Day(ticket.issuedMs);
            ticket.boardSecond = DailyBoard(*ticket.dailyDay, *skill);
        } else {
            // Whole seconds, rounded down: an issue time of 1999 ms gives second 1. The fixed
            // board applies in this branch; a daily ticket takes its board from the store.
            ticket.boardSecond = settings_.fixedBoard.value_or(ticket.issuedMs / 1000);
        }
        // Stored before the answer is written, so any server on the same database can find a
        // ticket the client has been given.
        store_.AddTicket(ticket);
        json answer{{"ticket", ticket.id},
                    {"calendar", ticket.boardSecond},
                    {"skill", body["skill"]},
                    {"upload_slack_ms", settings_.timing.uploadSlackMs}};
        if (ticket.dailyDay) answer["daily"] = *ticket.dailyDay;
        if (ticket.level) answer["level"] = *ticket.level;
        Answer(res, 201, answer);
    }

    void Run(const httplib::Request& req, httplib::Response& res) {
        // Read first, so that the time spent parsing and verifying here is not charged to the
        // player in the timing check.
        const long long arrived = NowMs();
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("ticket") || !body["ticket"].is_string() ||
            !body.contains("name") || !body["name"].is_string() || !body.contains("replay") ||
            !body["replay"].is_string())
            return Refuse(res, 400, "a run needs {\"ticket\", \"name\", \"replay\"} as text");
        const std::string ticketId = body["ticket"];
        const std::string name = body["name"];
        // A reference into body, to spare a copy of a large text; body must outlive every use of
        // it below.
        const std::string& text = body["replay"].get_ref<const std::string&>();
        if (!AcceptableName(name))
            return Refuse(res, 400, "the name must be 1 to 32 bytes without control characters");
        if (text.size() > kMostReplayBytes) return Refuse(res, 413, "the replay is too large");
        // An id of the wrong length cannot exist, so it gets the same answer without a query. The
        // :: is needed because inside Site the plain name Ticket means the member function.
        const std::optional<::Ticket> ticket =
            ticketId.size() == 2 * kTicketBytes ? store_.FindTicket(ticketId) : std::nullopt;
        if (!ticket) return Refuse(res, 409, "no such ticket");
        if (ticket->used) return Refuse(res, 409, "the ticket has been used");
        ReplayError error;
        const std::optional<Replay> replay = ReadReplay(text, &error);
        if (!replay) {
            const std::string at =
                error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
            return Refuse(res, 400, "the replay is malformed: " + at + error.message);
        }
        // A comparison of times, made before the replay is handed to the verifiers. Neither this
        // check nor the verdict marks the ticket, so a run refused here leaves it unused.
        if (const auto fault = TimingFault(*replay, *ticket, arrived, settings_.timing))
            return Refuse(res, 422, *fault);
        const Verdict verdict = verifiers_.Verify(text);
        switch (verdict.kind) {
        case Verdict::Kind::Match: break;
        case Verdict::Kind::Mismatch:
            return Refuse(res, 422, "the run does not achieve what the file claims");
        case Verdict::Kind::Unplayable:
            return Refuse(res, 422, "the run cannot be played: " + verdict.reasons);
        case Verdict::Kind::OutOfBounds: return Refuse(res, 422, verdict.reasons);
        }
        // These figures are the replay's own claims, which is why nothing but a Match verdict gets
        // this far. The day comes from the ticket, not from the client.
        RunFigures figures;
        figures.name = name;
        figures.skill = replay->skill;
        figures.dailyDay = ticket->dailyDay;
        figures.reachedLevel = replay->end.level;
        figures.won = replay->won;
        figures.top20 = replay->top20;
        // Sums the won levels and nothing else: 20000 and 35000 ms give 55000, and time spent on a
        // level that was not won is not in it.
        for (const ReplayLevelWon& won : replay->won) figures.playedMs += won.ms;
        const auto id = store_.StoreRun(ticketId, figures, text, NowMs());
        // The earlier test of ticket->used is not enough: another request may have claimed the
        // ticket while this one was being verified. StoreRun settles it inside its transaction.
        if (!id) return Refuse(res, 409, "the ticket has been used");
        json ranks = json::array();
        for (const Rank& rank : store_.RanksOf(*id)) {
            json item{
                {"table", rank.table}, {"skill", ReplaySkillName(rank.skill)}, {"rank", rank.rank}};
            // A top-20 rank has no level of its own; "levels" and "daily" ranks carry both a level
            // and a time.
            if (rank.table == "top20")
                item["levels"] = rank.figure;
            else
                item.update({{"level", rank.level}, {"ms", rank.figure}});
            ranks.push_back(item);
        }
        Answer(res, 201,
               json{{"id", *id},
                    {"replay", "/api/v1/runs/" + std::to_string(*id) + "/replay"},
                    {"ranks", ranks}});
    }

    // The day is read once, so all boards belong to the same day even if midnight passes during
    // the loop. Asking can also create them: DailyBoard stores a board for each skill that has
    // none yet.
    void Daily(httplib::Response& res) {
        const std::string day = Day(NowMs());
        json boards = json::array();
        for (const auto& skill : kReplaySkills)
            boards.push_back({{"skill", skill.name},
                              {"calendar", DailyBoard(day, skill.skill)},
                              {"entries", Entries(store_.Daily(day, skill.skill), "ms", true)}});
        Answer(res, 200, json{{"day", day}, {"boards", boards}});
    }

    void SendReplay(long long id, httplib::Response& res) {
        const auto text = store_.ReplayText(id);
        if (!text) return Refuse(res, 404, "no such run");
        res.set_header("Content-Disposition",
                       "attachment; filename=\"world-" + std::to_string(id) + ".pmreplay\"");
        res.set_content(*text, "text/plain; charset=utf-8");
    }

    // Like Daily, this settles the day's boards as it reads them. Each skill takes several
    // separate transactions, so a run stored in between may show in one table and not yet in
    // another.
    void Page(httplib::Response& res) {
        const std::string day = Day(NowMs());
        std::vector<SkillTables> tables;
        for (const auto& skill : kReplaySkills)
            tables.push_back({skill.skill, store_.Top20(skill.skill),
                              store_.LevelBests(skill.skill), DailyBoard(day, skill.skill),
                              store_.Daily(day, skill.skill)});
        // An empty prefix stands for a server without a page folder, where Route mounts nothing
        // under /play.
        res.set_content(TablesPage(tables, day, settings_.pageFolder.empty() ? "" : "/play/"),
                        "text/html; charset=utf-8");
    }

    const ServerSettings& settings_;
    RecordsStore& store_;
    VerifierPool& verifiers_;
    RateLimit limit_;
};

}  // namespace

int ServeRecords(const ServerSettings& settings, RecordsStore& store, VerifierPool& verifiers) {
    // SIGTERM and SIGINT end the server in order, from a thread of their
    // own: the others never see them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    // Must come before any thread is started: threads inherit this mask, and sigwait below needs
    // the signals blocked in all of them.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    httplib::Server server;
    // At least two workers, even if the settings ask for fewer, since an open keep-alive
    // connection holds one. The server takes ownership of the pool made here.
    const int threads = std::max(2, settings.threads);
    server.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    Site site(settings, store, verifiers);
    site.Route(server);
    // Debian's cpp-httplib listens with a backlog of 5, which drops the
    // connections of a crowd arriving at once; listening again on the same
    // socket (which Linux allows) gives it a queue fit for a server.
    int listening = -1;
    // Replaces the library's own socket setup, hence the call to the default first. It runs during
    // the bind below, which is how the descriptor becomes known.
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    int port = settings.port;
    if (port == 0) {
        // Returns the port the system chose, or a negative number on failure; the other branch
        // sets -1 to match, so one test covers both.
        port = server.bind_to_any_port(settings.host);
    } else if (!server.bind_to_port(settings.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "pmskreel-records: cannot listen on %s:%d\n", settings.host.c_str(),
                     settings.port);
        return 1;
    }
    // After the bind, since the socket must have its address first; the system caps the queue at
    // its own limit.
    if (listening >= 0) listen(listening, SOMAXCONN);
    std::printf("pmskreel-records: listening on http://%s:%d/\n", settings.host.c_str(), port);
    // Standard output is buffered when it is not a terminal, so without this a program waiting to
    // read the chosen port would see nothing.
    std::fflush(stdout);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&ending, &signal);
        server.stop();
    });
    server.listen_after_bind();
    // Ended by a signal, or by a failed listen: a signal left pending
    // after the first is never delivered, as all threads block it.
    kill(getpid(), SIGTERM);
    // Returns because the signal just sent wakes sigwait even when listening ended by itself.
    // Destroying the thread unjoined would terminate the process.
    stopper.join();
    return 0;
}
