// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/display_events.h"
namespace {

// Checks the text a recorded game is written as, and that the reader takes it back. Batches go
// into a ReplayBodyWriter through Add, which returns false once the body is full; the writer also
// keeps the number of batches and their span, which the header's length line needs.
// ReplayHeaderText makes the header from a ReplayHeader, and header and body joined are a whole
// replay file. The last test joins them for full bodies and passes the result to ReadReplay, so
// the limits of writer and reader are held against each other.
ReplayBatch Tick(std::uint32_t delta) { return ReplayBatch{delta, std::nullopt, {}, true}; }

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct BodyCase {
    const char* name;
    std::vector<ReplayBatch> batches;
    std::string text;
};

// Holds nothing itself; TEST_P needs a class that carries the parameter.
class BodyText : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyText, IsWrittenAsTheGrammarSays) {
    ReplayBodyWriter writer;
    for (const ReplayBatch& batch : GetParam().batches) writer.Add(batch);
    EXPECT_EQ(writer.Text(), GetParam().text);
    // Counts batches, not lines: a run of four ticks is one line but four batches.
    EXPECT_EQ(writer.batches(), GetParam().batches.size());
}

// The parentheses matter: they choose the constructor that repeats one batch count times.
std::vector<ReplayBatch> Ticks(int count, std::uint32_t delta) {
    return std::vector<ReplayBatch>(std::size_t(count), Tick(delta));
}

const std::string kHundredTicks(100, '0');  // '0' is 15 ms after '!'

// A delta of 16 is written as '1', 16 places after '!'. A batch joins a run only with a tick,
// nothing else in it and a delta of at most 93, so 94 gets lines of its own and the next tick
// starts a new run. An Expose event is left out, yet its batch is still written in the long form.
// Of 101 equal ticks, 100 fill one line and the last starts another.
INSTANTIATE_TEST_SUITE_P(
    Batches, BodyText,
    testing::Values(
        BodyCase{"Nothing", {}, ""},
        BodyCase{"TickRunHoldsDeltasZeroTo93", {Tick(0), Tick(1), Tick(16), Tick(93)}, "t !\"1~\n"},
        BodyCase{"LargeDeltaEndsTheRun", {Tick(16), Tick(94), Tick(17)}, "t 1\nb 94\ntick\nt 2\n"},
        BodyCase{"EmptyBatchIsKept", {ReplayBatch{5, std::nullopt, {}, false}}, "b 5\n"},
        BodyCase{"CalendarComesFirstAndTickLast",
                 {ReplayBatch{16, -42, {KeyEvent(0x41, 0x16, 0, 0x48)}, true}},
                 "b 16\nc -42\nk 41 16 0 48\ntick\n"},
        BodyCase{"KeyFieldsInHex",
                 {ReplayBatch{0, std::nullopt, {KeyEvent(0xffff, 0xabcd, 0x20ac, 0xff)}, false}},
                 "b 0\nk ffff abcd 20ac ff\n"},
        BodyCase{"MultibyteTextAsIs",
                 {ReplayBatch{3, std::nullopt, {TextEvent("B\xc3\xb6 \xe2\x82\xac")}, false}},
                 "b 3\nx B\xc3\xb6 \xe2\x82\xac\n"},
        BodyCase{"MouseAndWheelWithSigns",
                 {ReplayBatch{0,
                              std::nullopt,
                              {PointerEvent(pm::DisplayEvent::MouseMove, 10, -2),
                               PointerEvent(pm::DisplayEvent::MouseDown, 10, 20),
                               PointerEvent(pm::DisplayEvent::MouseUp, 11, 21),
                               PointerEvent(pm::DisplayEvent::Wheel, 5, 6, -3)},
                              false}},
                 "b 0\nm 10 -2\nd 10 20\nu 11 21\nw 5 6 -3\n"},
        BodyCase{"Close",
                 {ReplayBatch{7, std::nullopt, {PlainEvent(pm::DisplayEvent::Close)}, false}},
                 "b 7\nq\n"},
        BodyCase{"FocusLostAndRegained",
                 {ReplayBatch{2,
                              std::nullopt,
                              {PlainEvent(pm::DisplayEvent::FocusLost),
                               PlainEvent(pm::DisplayEvent::FocusGained)},
                              false}},
                 "b 2\nf 0\nf 1\n"},
        BodyCase{"ExposeLeavesNoLine",
                 {ReplayBatch{7, std::nullopt, {PlainEvent(pm::DisplayEvent::Expose)}, true}},
                 "b 7\ntick\n"},
        BodyCase{"DeltaUpToTheWrap", {Tick(4294967295u)}, "b 4294967295\ntick\n"},
        BodyCase{"LongRunIsCut", Ticks(101, 15), "t " + kHundredTicks + "\nt 0\n"}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// A break inside a text would end its line early and the rest would be read
// as a line of its own; each piece goes on a line of its own instead.
TEST(BodyTextLine, BreaksAndNulsCannotStartALine) {
    ReplayBodyWriter writer;
    // The length 8 is given because the text holds a NUL, at which a plain C string would end. The
    // lone break must leave no line at all, since the reader refuses an "x" without text.
    writer.Add(
        {0, std::nullopt, {TextEvent(std::string("a\nq\r\nb\0c", 8)), TextEvent("\n")}, false});
    // The 'q' shows the danger: on a line without its "x" it would be read as the close action.
    EXPECT_EQ(writer.Text(), "b 0\nx a\nx q\nx b\nx c\n");
}

TEST(BodyTextSpan, SumsTheDeltasPastTwoToThe32) {
    ReplayBodyWriter writer;
    writer.Add(Tick(4294967295u));
    writer.Add(Tick(10));
    // A 32-bit sum would wrap round to 9.
    EXPECT_EQ(writer.spanMs(), 4294967305u);
}

TEST(HeaderText, HoldsEveryLineInOrder) {
    ReplayHeader h;
    h.game = "pmSkreel 1.0.0";
    h.calendar = 1798100103;
    h.clock = 4000;
    // Given as a number and written as the word "expert", here and in the records.
    h.skill = 213;
    h.batches = 12;
    h.spanMs = 345;
    h.scores = {{1, "3 Ann"}, {61, "100 Bob"}};
    h.won = {{213, 1, 12345}, {213, 2, 999}};
    h.top20 = {{213, 2}};
    h.end = {"Caught", 213, 3};
    // The cut mark is not set, so no line for it appears.
    EXPECT_EQ(ReplayHeaderText(h),
              "# pmskreel replay 2\n"
              "# game pmSkreel 1.0.0\n"
              "# start calendar 1798100103 clock 4000 skill expert\n"
              "# length 12 345\n"
              "# score 1 3 Ann\n"
              "# score 61 100 Bob\n"
              "# won expert 1 12345\n"
              "# won expert 2 999\n"
              "# top20 expert 2\n"
              "# end Caught expert 3\n");
}

}  // namespace

// A body the writer calls full is one the reader still takes: the writer
// stops at the reader's bound of events (typed text), where the reader
// refuses one more batch, or before its bound of bytes (mouse lines),
// leaving the header its room.
TEST(BodyBounds, TheWriterStopsWhereTheReaderDoes) {
    // A mouse line with these positions takes 26 bytes, so a batch of 100 with its "b 0" takes
    // 2604. That makes the bytes run out before the events do.
    const struct {
        const char* fill;
        ReplayBatch batch;
        bool fullOfEvents;  // else of bytes
    } fills[] = {
        {"typed text", {0, std::nullopt, {TextEvent(std::string(255, 'a'))}, false}, true},
        {"mouse moves",
         {0, std::nullopt,
          std::vector<pm::DisplayEvent>(
              100, PointerEvent(pm::DisplayEvent::MouseMove, -2147483647, -2147483647)),
          false},
         false},
    };
    for (const auto& fill : fills) {
        SCOPED_TRACE(fill.fill);
        ReplayBodyWriter writer;
        // Add does the work in the condition and returns false for the batch that no longer fits.
        while (writer.Add(fill.batch)) {
        }
        // What room is left, filled with the smallest batch there is.
        while (writer.Add(Tick(0))) {
        }
        // All deltas are 0, so only the number of batches has to be set for the length line to
        // match the body.
        ReplayHeader header;
        header.game = "pmSkreel test";
        header.batches = writer.batches();
        // Marks the game as cut, which the reader must give back below.
        header.cut = true;
        header.end = {"Ready", 211, 1};
        const std::string text = ReplayHeaderText(header) + writer.Text();
        ReplayError error;
        const std::optional<Replay> replay = ReadReplay(text, &error);
        ASSERT_TRUE(replay.has_value()) << error.line << ": " << error.message;
        EXPECT_TRUE(replay->cut);
        EXPECT_EQ(replay->batches.size(), writer.batches());
        EXPECT_LE(text.size(), kMostReplayBytes);
        // The count has to follow the added tick; otherwise the reader could refuse the text for
        // its length and the bound would go untested. The tick's delta is 0, so the span still
        // fits.
        header.batches += 1;
        const std::string more = ReplayHeaderText(header) + writer.Text() + "t !\n";
        // A body full of events leaves no room for one more batch. One full of bytes was stopped
        // short of the reader's limit, so a few bytes more are still accepted.
        EXPECT_EQ(ReadReplay(more, &error).has_value(), !fill.fullOfEvents) << error.message;
        if (fill.fullOfEvents) {
            EXPECT_NE(error.message.find("more than 2000000 batches"), std::string::npos)
                << error.message;
        }
    }
}
