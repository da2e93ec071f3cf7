// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What a replay must show, beyond the truth of its claims, before its run is
// ranked: that it was played from its ticket's board, in real time. The
// board exists only once the ticket does, so the run began after the
// ticket was issued; a run that arrives later than its span after that,
// plus the time allowed to send it, was played slower than it claims.
// Later boards are made from later calendar reads, which must follow the
// run's own clock from the ticket's second.
#pragma once

#include <optional>
#include <string>

#include "app/records/records_store.h"
#include "replay/replay_file.h"

struct TimingRules {
    long long uploadSlackMs = 30'000;
    long long calendarToleranceSeconds = 2;
};

// The clock's span from the replay's start to its last batch, in ms.
unsigned long long ReplaySpanMs(const Replay& replay);

// Why the run may not be ranked under the ticket, or nullopt when it may.
std::optional<std::string> TimingFault(const Replay& replay, const Ticket& ticket,
                                       long long arrivedMs, const TimingRules& rules);
