// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The game as a client of a world records server: a ticket as each game
// starts, its replay sent when it ends, from threads of their own so that
// no frame of the game waits for the server after the start; and on the
// terminal, what became of each run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/WorldPlay.h"
#include "app/WorldSettings.h"
#include "game/GameStart.h"
#include "replay/recorder.h"

namespace httplib {
class Client;
}

class WorldClient {
public:
    // What a game start waits for its ticket at most: the one round trip
    // a player does not notice.
    static constexpr std::chrono::milliseconds kTicketWait = kWorldTicketWait;
    // What the program's end waits at most for the runs not yet answered.
    static constexpr std::chrono::milliseconds kEndWait{3000};

    // name: the name a run is sent under when the player entered none for
    // a record in it (may be empty: such a run is then not sent). report:
    // where each run's fate is written, a line each. ticketWait: kTicketWait
    // but for tests on a machine too busy for any promise of time.
    WorldClient(WorldAddress address, std::string name, std::FILE* report,
                std::chrono::milliseconds ticketWait = kTicketWait);
    // Finish(kEndWait), unless done already.
    ~WorldClient();
    WorldClient(const WorldClient&) = delete;
    WorldClient& operator=(const WorldClient&) = delete;

    // The game window's start hook: the ticket's calendar second, or none
    // when the server gave none within the ticket wait (the game is played
    // offline then).
    std::optional<long long> GameStarts(const GameStart& start);
    // The recorder's watchers: the game begun takes the last ticket; the
    // game ended is sent with it in the background.
    GameWatchers Watchers();
    // Waits at most `most` for what is being sent, then says of each run
    // left that it was not sent, or sent without an answer.
    void Finish(std::chrono::milliseconds most);

private:
    struct Ticket;
    struct TicketRequest;
    struct Run {
        unsigned long number;
        std::string ticket;
        std::string body;  // the request's JSON
    };

    void GameBegun();
    void GameEnded(const EndedGame& game);
    void Send();
    void Say(const std::string& line);

    WorldAddress address_;
    std::string name_;
    std::FILE* report_;
    std::chrono::milliseconds ticketWait_;

    // The game thread's alone: the last start's ticket and that of the game
    // being recorded, or why there is none.
    std::shared_ptr<const Ticket> lastTicket_, gameTicket_;
    std::string lastWhyNone_, gameWhyNone_ = "no ticket was asked for";
    unsigned long games_ = 0;
    // Ticket requests that outlived their wait, ended when the client is.
    std::vector<std::shared_ptr<TicketRequest>> lateTickets_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Run> runs_;  // to be sent, in order
    std::optional<Run> sending_;
    bool ending_ = false;
    bool finished_ = false;
    httplib::Client* inFlight_ = nullptr;  // the sender's, while it sends
    std::thread sender_;
};
