// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/writer.h"

#include <cstdio>
#include <string_view>

#include "replay/replay_file.h"

namespace {

// Long runs are cut so that the file stays readable in an editor.
constexpr std::size_t kMostTickRunCharacters = 100;

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string Point(const pm::DisplayEvent& e) {
    return std::to_string(e.x) + " " + std::to_string(e.y);
}

// A line break inside the text would end the `x` line early, and the reader
// would take the rest as a line of its own: each piece between the breaks
// goes on a line of its own, the breaks (and NULs) left out.
std::string TextLines(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\n' && text[at] != '\r' && text[at] != '\0') continue;
        if (at > start) {
            out += "x ";
            out += text.substr(start, at - start);
            out += '\n';
        }
        start = at + 1;
    }
    return out;
}

std::string EventLines(const pm::DisplayEvent& e) {
    switch (e.kind) {
    case pm::DisplayEvent::Key:
        return "k " + Hex(e.flags) + " " + Hex(e.vk) + " " + Hex(e.ch) + " " + Hex(e.scancode) +
               "\n";
    case pm::DisplayEvent::Text: return TextLines(e.text);
    case pm::DisplayEvent::MouseMove: return "m " + Point(e) + "\n";
    case pm::DisplayEvent::MouseDown: return "d " + Point(e) + "\n";
    case pm::DisplayEvent::MouseUp: return "u " + Point(e) + "\n";
    case pm::DisplayEvent::Wheel: return "w " + Point(e) + " " + std::to_string(e.wheel) + "\n";
    case pm::DisplayEvent::Close: return "q\n";
    case pm::DisplayEvent::Expose: break;  // only redraws: nothing of the game
    }
    return "";
}

bool TickOnly(const ReplayBatch& batch) {
    return batch.tick && !batch.calendar && batch.events.empty() &&
           batch.clockDelta <= std::uint32_t(kTickRunLast - kTickRunFirst);
}

// The game always names a skill; a header must still hold a word there.
std::string SkillWord(long skill) {
    const char* name = ReplaySkillName(skill);
    return name ? name : "beginner";
}

}  // namespace

std::string ReplayHeaderText(const ReplayHeader& h) {
    std::string out = "# pmskreel replay " + std::to_string(kReplayBatchFormat) + "\n";
    out += "# game " + h.game + "\n";
    out += "# start calendar " + std::to_string(h.calendar) + " clock " + std::to_string(h.clock) +
           " skill " + SkillWord(h.skill) + "\n";
    out += "# length " + std::to_string(h.batches) + " " + std::to_string(h.spanMs) + "\n";
    for (const ReplayScoreLine& s : h.scores)
        out += "# score " + std::to_string(s.line) + " " + s.text + "\n";
    for (const ReplayLevelWon& w : h.won)
        out += "# won " + SkillWord(w.skill) + " " + std::to_string(w.level) + " " +
               std::to_string(w.ms) + "\n";
    for (const ReplayTopScore& t : h.top20)
        out += "# top20 " + SkillWord(t.skill) + " " + std::to_string(t.levels) + "\n";
    out += "# end " + h.end.state + " " + SkillWord(h.end.skill) + " " +
           std::to_string(h.end.level) + "\n";
    return out;
}

void ReplayBodyWriter::Add(const ReplayBatch& batch) {
    ++batches_;
    spanMs_ += batch.clockDelta;
    if (TickOnly(batch)) {
        if (tickRun_.size() == kMostTickRunCharacters) {
            text_ += "t " + tickRun_ + "\n";
            tickRun_.clear();
        }
        tickRun_ += char(kTickRunFirst + batch.clockDelta);
        return;
    }
    if (!tickRun_.empty()) {
        text_ += "t " + tickRun_ + "\n";
        tickRun_.clear();
    }
    text_ += "b " + std::to_string(batch.clockDelta) + "\n";
    if (batch.calendar) text_ += "c " + std::to_string(*batch.calendar) + "\n";
    for (const pm::DisplayEvent& e : batch.events) text_ += EventLines(e);
    if (batch.tick) text_ += "tick\n";
}

std::string ReplayBodyWriter::Text() const {
    return tickRun_.empty() ? text_ : text_ + "t " + tickRun_ + "\n";
}
