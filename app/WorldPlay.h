// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The recorded program, its games entered in the world records when a
// server is set: on the command line (`world`, which wins) or in the
// settings file.
#pragma once

#include <chrono>
#include <string>

// What a game start waits for its ticket at most (WorldClient).
inline constexpr std::chrono::milliseconds kWorldTicketWait{500};

// RecordedSkreelMain, with a world records client when a server is set.
// A bad address on the command line is refused before the game starts
// (status 2); a settings file that cannot be used is said and passed over.
// ticketWait: kWorldTicketWait but for tests on a busy machine.
int PlayRecorded(const std::string& game, const std::string& world,
                 std::chrono::milliseconds ticketWait = kWorldTicketWait);
