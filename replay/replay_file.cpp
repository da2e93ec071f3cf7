// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/replay_file.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "replay/numbers.h"
#include "scores/ScoreFile.h"

namespace {

// The script commands a recorded game is made of. `level` (a test aid),
// `dump` and `shot` (output) never come from play.
constexpr std::string_view kPlayCommands[] = {"calendar", "clock", "advance", "tick", "key",
                                              "release",  "type",  "menu",    "close"};

// Splits off the first word of *text (up to one space) and returns it.
std::string_view Word(std::string_view* text) {
    // With no space left, find gives npos, substr(0, npos) is the whole text, and *text becomes
    // empty. Two spaces in a row yield an empty word between them: "a  b" gives "a", "" and "b".
    const std::size_t space = text->find(' ');
    const std::string_view word = text->substr(0, space);
    *text = space == std::string_view::npos ? std::string_view() : text->substr(space + 1);
    return word;
}

// Works through one text from front to back and serves for a single Read, since the position, the
// line number and the totals are not reset. Header lines go through HeaderLine, body lines through
// BatchLine or BodyLine depending on format_, and the first fault ends the reading.
class Reader {
public:
    Reader(std::string_view text, ReplayError* error) : rest_(text), error_(error) {}

    std::optional<Replay> Read();

private:
    bool NextLine(std::string_view* line);
    // Returns false so that a check can report and leave in one statement. The line named is the
    // one NextLine took last, which is 0 while nothing has been read.
    bool Fail(std::string message) {
        *error_ = {lineNumber_, std::move(message)};
        return false;
    }
    bool HeaderLine(std::string_view key, std::string_view value, Replay* replay, bool* ended);
    bool LengthLine(std::string_view key, std::string_view* value);
    bool InOrder(std::string_view key);
    bool Counted(std::uint64_t events);
    bool BodyLine(std::string_view line);
    bool BatchLine(std::string_view line, std::vector<ReplayBatch>* batches);
    bool BatchEvent(char kind, std::string_view argument, ReplayBatch* batch);
    bool CheckLength(const Replay& replay);

    // A view into the caller's text, which must outlive the Reader. NextLine shortens it from the
    // front.
    std::string_view rest_;
    ReplayError* error_;
    int lineNumber_ = 0;
    int format_ = kReplayScriptFormat;
    // Running total of the body's work, kept by Counted. What a line adds depends on the format
    // and the command.
    std::uint64_t events_ = 0;
    std::uint64_t menuChoices_ = 0;
    // Format 2: the header's place reached, its length line, and whether
    // the batch being read is a run of ticks, which holds nothing more.
    int lastHeaderRank_ = -1;
    // What the 'length' line promised. CheckLength compares both numbers with the batches really
    // read.
    std::uint64_t lengthBatches_ = 0;
    std::uint64_t lengthMs_ = 0;
    // Set by a `t` line and cleared by a `b` line. While set, the last batch belongs to a run and
    // takes no further lines.
    bool inTickRun_ = false;
};

// Takes the next line without its line break, whether "\n" or "\r\n". A final line break does not
// yield one more empty line, but an empty line in the middle does: "a\n\nb\n" gives "a", "" and
// "b".
bool Reader::NextLine(std::string_view* line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    *line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    ++lineNumber_;
    return true;
}

// Takes the value apart word by word, each Word call removing what it returns, so the order of the
// calls is the order of the fields. An 'end' line sets *ended, which stops the header loop in
// Read; a key not named here falls to LengthLine.
bool Reader::HeaderLine(std::string_view key, std::string_view value, Replay* replay, bool* ended) {
    if (key == "game") {
        // An empty name is refused, so a game that is already filled in means a second 'game'
        // line.
        if (value.empty() || !replay->game.empty()) return Fail("game: one name of the program");
        replay->game = std::string(value);
    } else if (key == "start") {
        if (Word(&value) != "calendar") return Fail("start: needs 'calendar S clock MS'");
        auto calendar = ParseNumber<long long>(Word(&value), LLONG_MIN, LLONG_MAX);
        if (!calendar || Word(&value) != "clock") return Fail("start: needs 'calendar S clock MS'");
        auto clock = ParseNumber<std::uint32_t>(Word(&value), 0, UINT32_MAX);
        if (!clock) return Fail("start: needs 'calendar S clock MS'");
        replay->calendar = *calendar;
        replay->clock = *clock;
        if (format_ == kReplayBatchFormat) {
            // The condition of ?: is evaluated first, so the word "skill" is taken off before the
            // name. With another word there, the name is not read and the line is refused below.
            auto skill = Word(&value) == "skill" ? ReplaySkillNamed(Word(&value)) : std::nullopt;
            if (!skill || !value.empty())
                return Fail("start: needs 'calendar S clock MS skill NAME'");
            replay->skill = *skill;
        } else if (!value.empty()) {
            return Fail("start: needs 'calendar S clock MS'");
        }
    } else if (key == "score") {
        auto line = ParseNumber<int>(Word(&value), 1, kScoreFileRecords);
        if (!line)
            return Fail("score: needs a line of the score file from 1 to " +
                        std::to_string(kScoreFileRecords));
        if (!replay->scores.empty() && replay->scores.back().line >= *line)
            return Fail("score: lines must come in order, each once");
        std::string_view number = value.substr(0, value.find(' '));
        if (!ParseNumber<std::uint32_t>(number, 0, UINT32_MAX))
            return Fail("score: needs the record's number and name");
        replay->scores.push_back({*line, std::string(value)});
    } else if (key == "won") {
        // The words are taken off before the results are tested, so value is empty afterwards only
        // if nothing follows the third field. What is stored is a claim; CheckReplayText later
        // compares it with the run.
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
        // The state may be any word that is not empty; it is not compared with a list of known
        // states here.
        replay->end = {std::string(state), *skill, *level};
        *ended = true;
    } else if (!LengthLine(key, &value)) {
        return false;
    }
    return true;
}

// Format 2's header has one order, so that a file cut or pasted together
// is refused rather than read as something nobody wrote.
bool Reader::InOrder(std::string_view key) {
    // A key's index here is its rank: game 0, start 1, length 2, up to end 6. Moving an entry also
    // changes what kFirstRecord refers to.
    constexpr std::string_view kOrder[] = {"game", "start", "length", "score",
                                           "won",  "top20", "end"};
    constexpr int kFirstRecord = 3;  // "score": what follows needs the lines before
    int rank = 0;
    while (rank < int(std::size(kOrder)) && kOrder[rank] != key) ++rank;
    // A key outside the list leaves lastHeaderRank_ alone and passes, so that LengthLine reports
    // it as unknown.
    if (rank == int(std::size(kOrder))) return true;  // the line's own check refuses it
    const bool repeatable = key == "score" || key == "won" || key == "top20";
    // Ranks may not fall, and an equal rank is allowed just for the record lines. After 'won' (4),
    // another 'won' or a 'top20' (5) passes, but a 'score' (3) does not.
    if (rank < lastHeaderRank_ || (rank == lastHeaderRank_ && !repeatable))
        return Fail("'" + std::string(key) +
                    "' out of place: the header goes game, start, length, score, won, top20, end");
    // The rank before the records is that of 'length', 2. With 'game' and 'start' read,
    // lastHeaderRank_ is 1, so a 'score' is refused. A missing 'game' or 'start' is not noticed
    // here but at the end of the header in Read.
    if (rank >= kFirstRecord && lastHeaderRank_ < kFirstRecord - 1)
        return Fail("the header lacks its 'length' line before '" + std::string(key) + "'");
    lastHeaderRank_ = rank;
    return true;
}

// Last in HeaderLine's chain, so it also refuses unknown keys. In format 1 'length' itself is one
// of these. The message quotes at most 20 characters of the key.
bool Reader::LengthLine(std::string_view key, std::string_view* value) {
    if (format_ != kReplayBatchFormat || key != "length")
        return Fail("unknown header line '" + std::string(key.substr(0, 20)) + "'");
    // The limit on batches matches Counted, where each batch adds at least one to the total, so a
    // higher claim could not be met by a body that passes.
    auto batches = ParseNumber<std::uint64_t>(Word(value), 0, kMostReplayEvents);
    auto ms = ParseNumber<std::uint64_t>(Word(value), 0, UINT64_MAX);
    if (!batches || !ms || !value->empty())
        return Fail("length: needs 'BATCHES MS', at most " + std::to_string(kMostReplayEvents) +
                    " batches");
    lengthBatches_ = *batches;
    lengthMs_ = *ms;
    return true;
}

// Adds first and tests afterwards: a total of exactly kMostReplayEvents passes. The sum cannot
// wrap, because reading stops once the limit is passed and the largest single addition, a format 1
// tick count, fits in 32 bits.
bool Reader::Counted(std::uint64_t events) {
    events_ += events;
    if (events_ > kMostReplayEvents)
        return Fail("more than " + std::to_string(kMostReplayEvents) +
                    (format_ == kReplayBatchFormat
                         ? " batches, events and typed characters in all"
                         : " ticks, commands and typed characters in all"));
    return true;
}

// Reads bare hex digits and wants the whole word used. "1f" gives 31, "0x1f" fails because parsing
// stops at the x, and "10000" fails against a highest of ffff. The test against highest comes
// before the cast, which would otherwise cut off the upper bits.
template <class Number>
std::optional<Number> Hex(std::string_view text, Number highest) {
    unsigned long value = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || problem != std::errc() || end != text.data() + text.size() ||
        value > highest)
        return std::nullopt;
    return Number(value);
}

pm::DisplayEvent EventOf(pm::DisplayEvent::Kind kind) {
    pm::DisplayEvent event;
    event.kind = kind;
    return event;
}

// Adds one line's event to the open batch. BatchLine passes only the letters c, k, x, m, d, u, w
// and q, which is why the code after the switch can take what remains as 'q'.
bool Reader::BatchEvent(char kind, std::string_view argument, ReplayBatch* batch) {
    using pm::DisplayEvent;
    // The typed text is used unsplit, so spaces inside it and at its ends are kept.
    const std::string_view whole = argument;
    switch (kind) {
    case 'c': {
        auto seconds = ParseNumber<long long>(argument, LLONG_MIN, LLONG_MAX);
        if (!seconds) return Fail("c: needs the calendar second, a whole number");
        // The calendar is a property of the batch and not an event, so it is held once and not
        // counted.
        if (batch->calendar) return Fail("c: a second calendar in one batch");
        batch->calendar = *seconds;
        return true;
    }
    case 'k': {
        // The fields are hex in a fixed order: "k 0 41 61 1e" gives flags 0, vk 65, ch 97 and
        // scancode 30.
        auto flags = Hex<USHORT>(Word(&argument), 0xFFFF);
        auto vk = Hex<USHORT>(Word(&argument), 0xFFFF);
        auto ch = Hex<USHORT>(Word(&argument), 0xFFFF);
        auto scancode = Hex<UCHAR>(Word(&argument), 0xFF);
        if (!flags || !vk || !ch || !scancode || !argument.empty())
            return Fail("k: needs 'FLAGS VK CHAR SCANCODE' in hex, up to ffff ffff ffff ff");
        DisplayEvent event = EventOf(DisplayEvent::Key);
        event.flags = *flags;
        event.vk = *vk;
        event.ch = *ch;
        event.scancode = *scancode;
        batch->events.push_back(event);
        return Counted(1);
    }
    case 'x': {
        if (whole.empty()) return Fail("x: needs the text typed, one character at least");
        if (whole.size() > kMostReplayTypedBytes)
            return Fail("x: more than " + std::to_string(kMostReplayTypedBytes) +
                        " bytes of text in one line");
        DisplayEvent event = EventOf(DisplayEvent::Text);
        event.text = std::string(whole);
        batch->events.push_back(event);
        // Text counts by its bytes and not as one event: "x Ann" adds 3.
        return Counted(whole.size());
    }
    case 'm':
    case 'd':
    case 'u':
    case 'w': {
        // The limits are those of 32 bits whatever the width of LONG, so a file is accepted or
        // refused alike on each platform.
        auto x = ParseNumber<LONG>(Word(&argument), INT32_MIN, INT32_MAX);
        auto y = ParseNumber<LONG>(Word(&argument), INT32_MIN, INT32_MAX);
        // Starts as a valid 0 so that the check shared by the four kinds passes for m, d and u,
        // which have no third number. Their event then carries wheel 0.
        std::optional<int> lines = 0;
        if (kind == 'w') lines = ParseNumber<int>(Word(&argument), INT32_MIN, INT32_MAX);
        if (!x || !y || !lines || !argument.empty())
            return Fail(kind == 'w' ? "w: needs 'X Y LINES', whole numbers"
                                    : std::string(1, kind) + ": needs 'X Y', whole numbers");
        DisplayEvent event = EventOf(kind == 'm'   ? DisplayEvent::MouseMove
                                     : kind == 'd' ? DisplayEvent::MouseDown
                                     : kind == 'u' ? DisplayEvent::MouseUp
                                                   : DisplayEvent::Wheel);
        event.x = *x;
        event.y = *y;
        event.wheel = *lines;
        batch->events.push_back(event);
        return Counted(1);
    }
    default: break;
    }
    if (!argument.empty()) return Fail("'q' takes nothing after it");
    batch->events.push_back(EventOf(DisplayEvent::Close));
    return Counted(1);
}

// Reads one line of format 2. A `t` line adds a batch for each character, a `b` line opens one
// batch, and the other lines fill the batch opened last. Unlike in a script, empty lines and
// comments are refused.
bool Reader::BatchLine(std::string_view line, std::vector<ReplayBatch>* batches) {
    if (line.empty()) return Fail("an empty line, which is no part of a batch");
    std::string_view argument = line;
    const std::string_view command = Word(&argument);
    if (command == "t") {
        if (argument.empty()) return Fail("t: needs one character for each batch");
        for (char c : argument) {
            if (c < kTickRunFirst || c > kTickRunLast)
                return Fail("t: a character outside '!' to '~'");
            // The character's distance from kTickRunFirst is the batch's step in ms. With '!' (33)
            // as the first, '1' (49) stands for 16 ms, so "t 111" is three batches, each with a
            // step of 16 ms and a tick.
            batches->push_back({std::uint32_t(c - kTickRunFirst), std::nullopt, {}, true});
        }
        inTickRun_ = true;
        return Counted(argument.size());
    }
    if (command == "b") {
        auto delta = ParseNumber<std::uint32_t>(argument, 0, UINT32_MAX);
        if (!delta) return Fail("b: needs the ms since the previous batch, 0 to 4294967295");
        // The batch starts without a tick; a later `tick` line sets it.
        batches->push_back({*delta, std::nullopt, {}, false});
        inTickRun_ = false;
        return Counted(1);
    }
    const bool event = command.size() == 1 &&
                       std::string_view("ckxmduwq").find(command[0]) != std::string_view::npos;
    if (!event && command != "tick")
        return Fail("unknown line '" + std::string(command.substr(0, 20)) + "'");
    // Without this check, batches->back() below would be called on an empty vector.
    if (batches->empty()) return Fail("'" + std::string(command) + "' before the first batch");
    if (inTickRun_)
        return Fail("'" + std::string(command) +
                    "' after a run of ticks, which holds nothing more");
    // The reference holds because nothing is added to batches while it is in use.
    ReplayBatch& batch = batches->back();
    if (command != "tick") return BatchEvent(command[0], argument, &batch);
    if (!argument.empty()) return Fail("'tick' takes nothing after it");
    if (batch.tick) return Fail("tick: a second tick in one batch");
    batch.tick = true;
    return true;
}

bool Reader::CheckLength(const Replay& replay) {
    std::uint64_t ms = 0;
    // The sum stays far below 64 bits: at most 2,000,000 batches of at most 4294967295 ms each,
    // about 8.6e15.
    for (const ReplayBatch& batch : replay.batches) ms += batch.clockDelta;
    if (replay.batches.size() != lengthBatches_ || ms != lengthMs_) {
        *error_ = {0, "the body holds " + std::to_string(replay.batches.size()) + " batches over " +
                          std::to_string(ms) + " ms, the header says " +
                          std::to_string(lengthBatches_) + " over " + std::to_string(lengthMs_) +
                          ": the file is cut short or pieced together"};
        return false;
    }
    return true;
}

// Checks one line of a format 1 script for a permitted command and for its share of the total.
// Nothing is stored, and most arguments are left to the script's own reading.
bool Reader::BodyLine(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') return true;
    std::string_view argument = line;
    const std::string_view command = Word(&argument);
    bool known = false;
    for (std::string_view play : kPlayCommands) known = known || command == play;
    if (!known)
        return Fail("'" + std::string(command.substr(0, 20)) + "' is no part of a recorded game");
    std::uint64_t events = 1;
    if (command == "tick") {
        while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
            argument.remove_suffix(1);
        // A bad count is the script's to report; here only the total counts.
        auto count = argument.empty() ? std::optional<std::uint32_t>(1)
                                      : ParseNumber<std::uint32_t>(argument, 1, UINT32_MAX);
        // "tick 500" adds 500. A count that does not parse adds 1, so the line passes here and is
        // left to the script.
        events = count.value_or(1);
    } else if (command == "type") {
        if (argument.size() > kMostReplayTypedBytes)
            return Fail("type: more than " + std::to_string(kMostReplayTypedBytes) +
                        " bytes of text in one line");
        events = std::max<std::uint64_t>(argument.size(), 1);  // each character a key
    } else if (command == "menu" && ++menuChoices_ > kMostReplayMenuChoices) {
        // The count goes up in the condition above, and only when the command is `menu`, so choice
        // number 10,001 is the first one refused.
        return Fail("more than " + std::to_string(kMostReplayMenuChoices) + " menu choices in all");
    }
    return Counted(events);
}

std::optional<Replay> Reader::Read() {
    std::string_view line;
    constexpr std::string_view kMagic = "# pmskreel replay ";
    if (!NextLine(&line) || !line.starts_with(kMagic)) {
        Fail("not a pmSkreel replay");
        return std::nullopt;
    }
    // The rest of the line must be exactly the version, so "2" with a space after it is refused.
    // format_ has to be set before the header loop, as InOrder, HeaderLine and LengthLine depend
    // on it.
    const std::string_view version = line.substr(kMagic.size());
    if (version == "2")
        format_ = kReplayBatchFormat;
    else if (version != "1") {
        Fail("a replay of another format version");
        return std::nullopt;
    }
    Replay replay;
    replay.format = format_;
    bool started = false;
    for (bool ended = false; !ended;) {
        // Until 'end' each line must begin with "# ". A blank line, a script command or the end of
        // the text stops the reading here.
        if (!NextLine(&line) || !line.starts_with("# ")) {
            Fail("the header ends before its 'end' line");
            return std::nullopt;
        }
        std::string_view value = line.substr(2);
        const std::string_view key = Word(&value);
        if (format_ == kReplayBatchFormat && !InOrder(key)) return std::nullopt;
        if (!HeaderLine(key, value, &replay, &ended)) return std::nullopt;
        // Remembered apart from the values, because a calendar and clock of 0 are valid and cannot
        // show that the line was missing.
        started = started || key == "start";
    }
    if (replay.game.empty() || !started) {
        Fail("the header lacks its 'game' or 'start' line");
        return std::nullopt;
    }
    if (format_ == kReplayBatchFormat) {
        while (NextLine(&line))
            if (!BatchLine(line, &replay.batches)) return std::nullopt;
        // Possible only after the last line, when the body's totals are known.
        if (!CheckLength(replay)) return std::nullopt;
        return replay;
    }
    // Format 1 returns with batches empty: the body is checked here, and RunScript plays it from
    // the same text.
    while (NextLine(&line))
        if (!BodyLine(line)) return std::nullopt;
    return replay;
}

}  // namespace

// On success the Replay owns copies of its strings, so the text may go away afterwards. *error is
// written only on a fault.
std::optional<Replay> ReadReplay(std::string_view text, ReplayError* error) {
    if (text.size() > kMostReplayBytes) {
        *error = {0, "larger than " + std::to_string(kMostReplayBytes) + " bytes"};
        return std::nullopt;
    }
    return Reader(text, error).Read();
}
