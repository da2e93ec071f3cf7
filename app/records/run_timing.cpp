// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/run_timing.h"

#include <cstdlib>

namespace {

// Holds a replay against its ticket and against real time. TimingFault compares format, skill and
// starting board first, then walks the batches to set calendar reads against the run's own clock,
// and last sets the arrival time against the whole span. It returns at the first rule broken, so
// the order of the tests decides which message is given.
std::string Seconds(long long ms) {
    return std::to_string(ms / 1000) + "." + std::to_string(std::llabs(ms % 1000) / 100) + " s";
}

}  // namespace

unsigned long long ReplaySpanMs(const Replay& replay) {
    unsigned long long span = 0;
    for (const ReplayBatch& batch : replay.batches) span += batch.clockDelta;
    return span;
}

std::optional<std::string> TimingFault(const Replay& replay, const Ticket& ticket,
                                       long long arrivedMs, const TimingRules& rules) {
    if (replay.format != kReplayBatchFormat) return "only recorded games are ranked, not scripts";
    if (replay.skill != ticket.skill) return "the run is not of its ticket's skill";
    if (replay.calendar != ticket.boardSecond)
        return "the run does not start on its ticket's board (calendar " +
               std::to_string(replay.calendar) + ", the ticket's " +
               std::to_string(ticket.boardSecond) + ")";
    long long positionMs = 0;
    for (const ReplayBatch& batch : replay.batches) {
        positionMs += batch.clockDelta;
        if (!batch.calendar) continue;
        // In ms, so that a read just past a second's change is not
        // counted a whole second off.
        const long long offMs = (*batch.calendar - ticket.boardSecond) * 1000 - positionMs;
        // The 999 ms make up for reads in whole seconds. With a tolerance of 2, a read 5 s after
        // the ticket's second passes at 7999 ms into the run (off by -2999) and fails at 8000.
        if (std::llabs(offMs) > rules.calendarToleranceSeconds * 1000 + 999)
            return "a calendar read " + Seconds(positionMs) + " into the run is " + Seconds(offMs) +
                   " off the run's clock";
    }
    const long long span = (long long)ReplaySpanMs(replay);
    const long long taken = arrivedMs - ticket.issuedMs;
    // A span of 60000 ms with 30000 ms of slack passes at 90000 ms after the ticket and fails at
    // 90001.
    if (taken > span + rules.uploadSlackMs)
        return "the run arrived " + Seconds(taken) + " after its ticket, more than its " +
               Seconds(span) + " of play and " + Seconds(rules.uploadSlackMs) + " to send it";
    return std::nullopt;
}
