// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/WorldClient.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "replay/header_fields.h"
#include "resources/ids.h"

using json = nlohmann::json;

namespace {

// How far past the game's wait a ticket request's own limits lie.
constexpr std::chrono::seconds kTicketStopMargin{5};
// A server's answer is small; one that is not is no records server.
constexpr std::size_t kMostAnswerBytes = 64 * 1024;
// The check of a long run takes the server a moment; an answer later than
// this is taken for none.
constexpr time_t kRunAnswerSeconds = 60;

// What a server says goes to the terminal: nothing in it may move the
// cursor, clear the screen or pass for a line of ours.
std::string Printable(std::string_view text) {
    std::string out;
    for (const unsigned char c : text.substr(0, 300)) out += c < 0x20 || c == 0x7f ? '?' : char(c);
    return out;
}

std::string Failure(httplib::Error error) {
    switch (error) {
    case httplib::Error::Connection: return "cannot connect to the server";
    case httplib::Error::ConnectionTimeout: return "no connection to the server in time";
    case httplib::Error::Read: return "no whole answer from the server in time";
    case httplib::Error::Write: return "the server did not take the request";
    case httplib::Error::Canceled: return "an answer too large for a records server";
    default: return "no answer from the server (" + httplib::to_string(error) + ")";
    }
}

struct Answer {
    int status = 0;  // 0: none came
    std::string body;
    std::string failure;  // why none came
};

Answer Post(httplib::Client& client, const std::string& path, const std::string& body) {
    httplib::Request request;
    request.method = "POST";
    request.path = path;
    request.body = body;
    request.set_header("Content-Type", "application/json");
    Answer answer;
    request.content_receiver = [&answer](const char* data, std::size_t size, uint64_t, uint64_t) {
        if (answer.body.size() + size > kMostAnswerBytes) return false;
        answer.body.append(data, size);
        return true;
    };
    const httplib::Result result = client.send(request);
    if (!result) {
        answer.failure = Failure(result.error());
        return answer;
    }
    answer.status = result->status;
    return answer;
}

// The server's reason for a refusal, or the status alone.
std::string Reason(const Answer& answer) {
    const json body = json::parse(answer.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string())
        return Printable(body["error"].get<std::string>());
    return "HTTP status " + std::to_string(answer.status);
}

std::string Seconds(const json& rank) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", double(rank.value("ms", 0L)) / 1000);
    return text;
}

// "#3 of the beginner top 20 (4 levels)", "#1 for beginner level 2 (9.120 s)"
std::string RankText(const json& rank) {
    const std::string table = rank.value("table", std::string());
    const std::string skill = Printable(rank.value("skill", std::string("?")));
    const std::string level = std::to_string(rank.value("level", 0L));
    const std::string place = "#" + std::to_string(rank.value("rank", 0L));
    if (table == "top20") {
        const long levels = rank.value("levels", 0L);
        return place + " of the " + skill + " top 20 (" + std::to_string(levels) +
               (levels == 1 ? " level)" : " levels)");
    }
    if (table == "levels")
        return place + " for " + skill + " level " + level + " (" + Seconds(rank) + ")";
    if (table == "daily")
        return place + " of the day's " + skill + " board (level " + level + ", " + Seconds(rank) +
               ")";
    return place + " of " + Printable(table);
}

std::string Ranks(const json& ranks) {
    std::string text;
    for (const json& rank : ranks) {
        if (!rank.is_object()) continue;
        text += (text.empty() ? "" : ", ") + RankText(rank);
    }
    return text;
}

// What became of a run, as the terminal says it after "game N".
std::string Outcome(const Answer& answer, const WorldAddress& address) {
    if (answer.status == 0) return " not sent: " + answer.failure;
    if (answer.status != 201)
        return " refused (" + std::to_string(answer.status) + "): " + Reason(answer);
    try {
        const json reply = json::parse(answer.body);
        const std::string placed = Ranks(reply.value("ranks", json::array()));
        // The server's path is under the address the client was given.
        const std::string path = Printable(reply.value("replay", std::string()));
        return (placed.empty() ? " taken, in no table (it completed no level)"
                               : " ranked " + placed) +
               (path.starts_with('/') ? "; its replay: " + address.Text() + path.substr(1) : "");
    } catch (const json::exception&) {
        return " taken, but the server's answer could not be read";
    }
}

std::unique_ptr<httplib::Client> ClientFor(const WorldAddress& address,
                                           std::chrono::milliseconds connect,
                                           std::chrono::milliseconds answer) {
    auto client = std::make_unique<httplib::Client>(address.host, address.port);
    const auto usec = [](std::chrono::milliseconds ms) { return time_t(ms.count() % 1000) * 1000; };
    client->set_connection_timeout(time_t(connect.count() / 1000), usec(connect));
    client->set_read_timeout(time_t(answer.count() / 1000), usec(answer));
    client->set_write_timeout(time_t(answer.count() / 1000), usec(answer));
    return client;
}

}  // namespace

struct WorldClient::Ticket {
    std::string id;
    long long calendar;
};

// One ticket asked for on a thread of its own, so that the game's wait
// ends at its time whatever the network does.
struct WorldClient::TicketRequest {
    std::unique_ptr<httplib::Client> client;
    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    std::shared_ptr<const Ticket> ticket;
    std::string whyNone;
    std::thread thread;

    void Ask(const std::string& path, const std::string& body) {
        const Answer answer = Post(*client, path, body);
        std::shared_ptr<const Ticket> got;
        std::string why;
        const json reply = json::parse(answer.body, nullptr, false);
        if (answer.status == 0) {
            why = "no ticket: " + answer.failure;
        } else if (answer.status != 201) {
            why = "no ticket: the server refused it (" + std::to_string(answer.status) +
                  "): " + Reason(answer);
        } else if (!reply.is_object() || !reply.contains("ticket") ||
                   !reply["ticket"].is_string() || !reply.contains("calendar") ||
                   !reply["calendar"].is_number_integer()) {
            why = "no ticket: the server's answer is not one";
        } else {
            got = std::make_shared<Ticket>(
                Ticket{reply["ticket"].get<std::string>(), reply["calendar"].get<long long>()});
        }
        std::lock_guard lock(mutex);
        answered = true;
        ticket = std::move(got);
        whyNone = std::move(why);
        done.notify_all();
    }
};

WorldClient::WorldClient(WorldAddress address, std::string name, std::FILE* report,
                         std::chrono::milliseconds ticketWait)
    : address_(std::move(address)),
      name_(std::move(name)),
      report_(report),
      ticketWait_(ticketWait) {
    sender_ = std::thread([this] { Send(); });
}

WorldClient::~WorldClient() { Finish(kEndWait); }

std::optional<long long> WorldClient::GameStarts(const GameStart& start) {
    json body{{"skill", ReplaySkillName(start.skill)}};
    // The Level menu chooses the skill; the game it begins is at level 1.
    if (start.cause == GameStart::LevelMenu) body["level"] = start.level;
    auto request = std::make_shared<TicketRequest>();
    // The request's own limits lie well past the wait, so that the game's
    // wait is what ends a late one (the request is stopped then), and the
    // player is told so, not of a timeout of the connection's.
    request->client =
        ClientFor(address_, ticketWait_ + kTicketStopMargin, ticketWait_ + kTicketStopMargin);
    request->thread = std::thread(&TicketRequest::Ask, request.get(),
                                  address_.base + "/api/v1/tickets", body.dump());
    std::unique_lock lock(request->mutex);
    if (request->done.wait_for(lock, ticketWait_, [&] { return request->answered; })) {
        lastTicket_ = request->ticket;
        lastWhyNone_ = request->whyNone;
        lock.unlock();
        request->thread.join();
    } else {
        lastTicket_ = nullptr;
        lastWhyNone_ =
            "no ticket: the server gave none within " + std::to_string(ticketWait_.count()) + " ms";
        lock.unlock();
        request->client->stop();
        lateTickets_.push_back(std::move(request));
    }
    if (!lastTicket_) return std::nullopt;
    return lastTicket_->calendar;
}

GameWatchers WorldClient::Watchers() {
    return {[this] { GameBegun(); }, [this](const EndedGame& game) { GameEnded(game); }};
}

void WorldClient::GameBegun() {
    ++games_;
    gameTicket_ = lastTicket_;
    gameWhyNone_ = lastWhyNone_;
    // A ticket is good for one run: a game begun later without asking
    // (none does today) would have to take its own.
    lastTicket_ = nullptr;
    lastWhyNone_ = "no ticket was asked for";
}

void WorldClient::GameEnded(const EndedGame& game) {
    const std::shared_ptr<const Ticket> ticket = std::move(gameTicket_);
    gameTicket_ = nullptr;
    // A game in which the hero never moved is no run.
    if (!game.played) return;
    const std::string number = std::to_string(games_);
    if (!ticket) return Say("game " + number + " not sent: " + gameWhyNone_);
    const std::string& name = AcceptableWorldName(game.player) ? game.player : name_;
    if (name.empty())
        return Say("game " + number +
                   " not sent: no name to send it under (enter one for a record, or set "
                   "name = ... in the settings file)");
    std::string body;
    try {
        body = json{{"ticket", ticket->id}, {"name", name}, {"replay", game.text}}.dump();
    } catch (const json::type_error&) {
        return Say("game " + number +
                   " not sent: its replay holds text that is not UTF-8 (a name of the score "
                   "file), which the server cannot take");
    }
    std::lock_guard lock(mutex_);
    if (finished_) return;
    runs_.push_back({games_, ticket->id, std::move(body)});
    changed_.notify_all();
}

void WorldClient::Send() {
    const std::string path = address_.base + "/api/v1/runs";
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ending_ || !runs_.empty(); });
        if (runs_.empty() || finished_) return;
        sending_ = std::move(runs_.front());
        runs_.pop_front();
        const std::unique_ptr<httplib::Client> client =
            ClientFor(address_, std::chrono::seconds(5), std::chrono::seconds(kRunAnswerSeconds));
        inFlight_ = client.get();
        const std::string body = sending_->body;
        lock.unlock();
        const Answer answer = Post(*client, path, body);
        lock.lock();
        inFlight_ = nullptr;
        const std::string game = "game " + std::to_string(sending_->number);
        sending_.reset();
        changed_.notify_all();
        // Given up on: Finish says what became of it.
        if (finished_) return;
        lock.unlock();
        Say(game + Outcome(answer, address_));
    }
}

void WorldClient::Finish(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    if (finished_ && !sender_.joinable()) return;
    ending_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, most, [this] { return runs_.empty() && !sending_; });
    finished_ = true;
    std::vector<std::string> lines;
    if (sending_)
        lines.push_back("game " + std::to_string(sending_->number) +
                        " sent, but the program ended before the server answered (it waited " +
                        std::to_string(most.count() / 1000) + " s): it may be ranked");
    for (const Run& run : runs_)
        lines.push_back("game " + std::to_string(run.number) +
                        " not sent: the program ended first (it waited " +
                        std::to_string(most.count() / 1000) + " s for the runs before it)");
    runs_.clear();
    changed_.notify_all();
    // A stop that comes before the request has its connection stops
    // nothing: again until the sender has let go of it.
    while (inFlight_ != nullptr) {
        inFlight_->stop();
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    if (sender_.joinable()) sender_.join();
    for (const std::string& line : lines) Say(line);
    // A stop that came before its connection stopped nothing: again
    // until the request has ended.
    for (const auto& request : lateTickets_) {
        std::unique_lock ticket(request->mutex);
        while (!request->answered) {
            request->client->stop();
            request->done.wait_for(ticket, std::chrono::milliseconds(20));
        }
        ticket.unlock();
        request->thread.join();
    }
    lateTickets_.clear();
}

void WorldClient::Say(const std::string& line) {
    std::fprintf(report_, "pmskreel: world records: %s\n", line.c_str());
    std::fflush(report_);
}
