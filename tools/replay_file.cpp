// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/replay_file.h"

#include <algorithm>
#include <climits>

#include "tools/sim_numbers.h"

namespace {

// Reads a recorded game in one pass: a first line naming the format, header lines of the form "#
// key value" up to 'end', then the script commands. Read drives the pass, taking lines from
// NextLine; HeaderLine stores what it parses in the Replay, while BodyLine stores nothing and only
// checks commands and adds up their cost against the limits. The first fault records its message
// with the current line number and ends the reading. ReadReplay refuses an oversized text before
// any of this starts.
constexpr int kScoreFileLines = 660;

// The script commands a recorded game is made of. `level` (a test aid),
// `dump` and `shot` (output) never come from play.
constexpr std::string_view kPlayCommands[] = {"calendar", "clock", "advance", "tick", "key",
                                              "release",  "type",  "menu",    "close"};

// Splits off the first word of *text (up to one space) and returns it.
std::string_view Word(std::string_view* text) {
    // The rest starts just after that one space, so "calendar 5" gives "calendar" and leaves "5",
    // while two spaces in a row make the next word empty. Without a space the whole text is the
    // word and nothing is left.
    const std::size_t space = text->find(' ');
    const std::string_view word = text->substr(0, space);
    *text = space == std::string_view::npos ? std::string_view() : text->substr(space + 1);
    return word;
}

class Reader {
public:
    Reader(std::string_view text, ReplayError* error) : rest_(text), error_(error) {}

    std::optional<Replay> Read();

private:
    bool NextLine(std::string_view* line);
    // The result is false in every case, so that a check can report and give up in one return
    // statement.
    bool Fail(std::string message) {
        *error_ = {lineNumber_, std::move(message)};
        return false;
    }
    bool HeaderLine(std::string_view key, std::string_view value, Replay* replay, bool* ended);
    bool BodyLine(std::string_view line);

    std::string_view rest_;
    ReplayError* error_;
    int lineNumber_ = 0;
    // Running totals over the whole body, not per line.
    std::uint64_t events_ = 0;
    std::uint64_t menuChoices_ = 0;
};

bool Reader::NextLine(std::string_view* line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    *line = rest_.substr(0, end);
    // A newline at the very end leaves the rest empty, so it does not produce one more blank line.
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    ++lineNumber_;
    return true;
}

bool Reader::HeaderLine(std::string_view key, std::string_view value, Replay* replay, bool* ended) {
    if (key == "game") {
        // The whole value is the name, spaces included; a second 'game' line is refused.
        if (value.empty() || !replay->game.empty()) return Fail("game: one name of the program");
        replay->game = std::string(value);
    } else if (key == "start") {
        // Every Word call takes the next word off value, so the order of these statements is the
        // order of the fields: "calendar 100 clock 5". Whatever is still in value at the end is
        // surplus and a fault.
        if (Word(&value) != "calendar") return Fail("start: needs 'calendar S clock MS'");
        auto calendar = ParseNumber<long long>(Word(&value), LLONG_MIN, LLONG_MAX);
        if (!calendar || Word(&value) != "clock") return Fail("start: needs 'calendar S clock MS'");
        auto clock = ParseNumber<std::uint32_t>(Word(&value), 0, UINT32_MAX);
        if (!clock || !value.empty()) return Fail("start: needs 'calendar S clock MS'");
        replay->calendar = *calendar;
        replay->clock = *clock;
    } else if (key == "score") {
        auto line = ParseNumber<int>(Word(&value), 1, kScoreFileLines);
        if (!line) return Fail("score: needs a line of the score file from 1 to 660");
        if (!replay->scores.empty() && replay->scores.back().line >= *line)
            return Fail("score: lines must come in order, each once");
        // Cut with substr rather than Word, because value must stay whole: for "7 Ann" only "7" is
        // checked, but "7 Ann" is stored.
        std::string_view number = value.substr(0, value.find(' '));
        if (!ParseNumber<std::uint32_t>(number, 0, UINT32_MAX))
            return Fail("score: needs the record's number and name");
        replay->scores.push_back({*line, std::string(value)});
    } else if (key == "won") {
        auto skill = ReplaySkillNamed(Word(&value));
        auto level = ParseNumber<unsigned long>(Word(&value), 1, ULONG_MAX);
        auto ms = ParseNumber<std::uint32_t>(Word(&value), 0, UINT32_MAX);
        if (!skill || !level || !ms || !value.empty()) return Fail("won: needs 'SKILL LEVEL MS'");
        replay->won.push_back({*skill, *level, *ms});
    } else if (key == "top20") {
        auto skill = ReplaySkillNamed(Word(&value));
        auto levels = ParseNumber<unsigned long>(Word(&value), 1, ULONG_MAX);
        if (!skill || !levels || !value.empty()) return Fail("top20: needs 'SKILL LEVELS'");
        replay->top20.push_back({*skill, *levels});
    } else if (key == "end") {
        std::string_view state = Word(&value);
        auto skill = ReplaySkillNamed(Word(&value));
        auto level = ParseNumber<unsigned long>(Word(&value), 1, ULONG_MAX);
        if (state.empty() || !skill || !level || !value.empty())
            return Fail("end: needs 'STATE SKILL LEVEL'");
        replay->end = {std::string(state), *skill, *level};
        *ended = true;
    } else {
        return Fail("unknown header line '" + std::string(key.substr(0, 20)) + "'");
    }
    return true;
}

bool Reader::BodyLine(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Blank lines and comments cost no event.
    if (line.empty() || line.front() == '#') return true;
    std::string_view argument = line;
    const std::string_view command = Word(&argument);
    bool known = false;
    for (std::string_view play : kPlayCommands) known = known || command == play;
    if (!known)
        return Fail("'" + std::string(command.substr(0, 20)) + "' is no part of a recorded game");
    // A command costs one event unless it stands for more: "tick 50" costs 50, "type abc" costs 3.
    std::uint64_t events = 1;
    if (command == "tick") {
        while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
            argument.remove_suffix(1);
        // A bad count is the script's to report; here only the total counts.
        auto count = argument.empty() ? std::optional<std::uint32_t>(1)
                                      : ParseNumber<std::uint32_t>(argument, 1, UINT32_MAX);
        // A count that does not parse is charged as one tick.
        events = count.value_or(1);
    } else if (command == "type") {
        if (argument.size() > kMostReplayTypedBytes)
            return Fail("type: more than " + std::to_string(kMostReplayTypedBytes) +
                        " bytes of text in one line");
        events = std::max<std::uint64_t>(argument.size(), 1);  // each character a key
    } else if (command == "menu" && ++menuChoices_ > kMostReplayMenuChoices) {
        // The counter rises before the comparison, so exactly kMostReplayMenuChoices choices pass
        // and the next is refused.
        return Fail("more than " + std::to_string(kMostReplayMenuChoices) + " menu choices in all");
    }
    // The sum has 64 bits and is tested after every command, while one tick line can add up to
    // UINT32_MAX.
    events_ += events;
    if (events_ > kMostReplayEvents)
        return Fail("more than " + std::to_string(kMostReplayEvents) +
                    " ticks, commands and typed characters in all");
    return true;
}

std::optional<Replay> Reader::Read() {
    std::string_view line;
    const std::string magic = "# pmskreel replay " + std::to_string(kReplayFormatVersion);
    // The line must match in full; NextLine has already dropped a carriage return, so both kinds
    // of line ending pass.
    if (!NextLine(&line) || line != magic) {
        Fail(line.starts_with("# pmskreel replay ") ? "a replay of another format version"
                                                    : "not a pmSkreel replay");
        return std::nullopt;
    }
    Replay replay;
    bool started = false;
    for (bool ended = false; !ended;) {
        if (!NextLine(&line)) {
            Fail("the header ends before its 'end' line");
            return std::nullopt;
        }
        if (!line.starts_with("# ")) {
            Fail("the header ends before its 'end' line");
            return std::nullopt;
        }
        std::string_view value = line.substr(2);
        const std::string_view key = Word(&value);
        if (!HeaderLine(key, value, &replay, &ended)) return std::nullopt;
        // Any calendar and clock values are valid, so neither can show that 'start' was missing;
        // hence a flag, where 'game' can be tested for emptiness.
        started = started || key == "start";
    }
    if (replay.game.empty() || !started) {
        Fail("the header lacks its 'game' or 'start' line");
        return std::nullopt;
    }
    while (NextLine(&line))
        if (!BodyLine(line)) return std::nullopt;
    return replay;
}

}  // namespace

std::optional<Replay> ReadReplay(std::string_view text, ReplayError* error) {
    if (text.size() > kMostReplayBytes) {
        *error = {0, "larger than " + std::to_string(kMostReplayBytes) + " bytes"};
        return std::nullopt;
    }
    return Reader(text, error).Read();
}
