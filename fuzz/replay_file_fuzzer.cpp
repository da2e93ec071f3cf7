// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Any bytes given as a replay must be read without a crash, a hang, a leak
// or a read past the text, and be either refused at a line the file has or
// accepted with nothing in it that the check could not play or compare.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "replay/replay_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "replay file fuzzer: %s\n", what);
    std::abort();
}

int LineCount(std::string_view text) {
    int lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

void CheckAccepted(const Replay& replay) {
    if (replay.game.empty()) Fail("accepted without the game that recorded it");
    int previous = 0;
    for (const ReplayScoreLine& score : replay.scores) {
        if (score.line <= previous || score.line > 660) Fail("a score line out of order or range");
        if (score.text.find_first_of("\n") != std::string::npos) Fail("a line end in a record");
        previous = score.line;
    }
    for (const ReplayLevelWon& won : replay.won)
        if (ReplaySkillName(won.skill) == nullptr || won.level == 0)
            Fail("a won level of no skill");
    for (const ReplayTopScore& top : replay.top20)
        if (ReplaySkillName(top.skill) == nullptr || top.levels == 0) Fail("a score of no skill");
    if (ReplaySkillName(replay.end.skill) == nullptr || replay.end.state.empty() ||
        replay.end.level == 0)
        Fail("an end of no state or skill");
    if (ReplaySkillName(replay.skill) == nullptr) Fail("a start at no skill");
    if (replay.format != kReplayBatchFormat && !replay.batches.empty())
        Fail("batches in a script replay");
    std::size_t events = 0;
    for (const ReplayBatch& batch : replay.batches) {
        events += batch.events.size();
        for (const pm::DisplayEvent& event : batch.events) {
            // Expose only redraws: it is never recorded, so never played.
            if (event.kind == pm::DisplayEvent::Expose) Fail("an Expose in a batch");
            if (event.kind == pm::DisplayEvent::Text &&
                (event.text.empty() || event.text.size() > kMostReplayTypedBytes))
                Fail("typed text empty or past its limit");
        }
    }
    if (replay.batches.size() + events > kMostReplayEvents) Fail("more events than the limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReplayError error{-1, ""};
    const std::optional<Replay> replay = ReadReplay(text, &error);
    if (replay) {
        CheckAccepted(*replay);
    } else {
        if (error.message.empty()) Fail("refused without a reason");
        if (error.line < 0 || error.line > LineCount(text))
            Fail("refused at a line it does not have");
    }
    return 0;
}
