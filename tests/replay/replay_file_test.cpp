// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The reader of recorded games: the batches a body stands for, and every
// fault refused at its line.
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/display_events.h"
namespace {

// Feeds whole replay texts to ReadReplay and checks what comes back: a Replay with its batches and
// records, or nothing and a ReplayError with a line and a message. Most texts are this header
// followed by a body, where the length gives the number of batches and the sum of their deltas,
// and the records go between the length and the end line. Good bodies are compared batch by batch
// and field by field, bad files by line and by a piece of the message. A replay in the older
// script format has its header read and its body left alone.
std::string Header(const std::string& length, const std::string& records = "") {
    return "# pmskreel replay 2\n# game pmSkreel 1.0.0\n"
           "# start calendar 231171 clock 1000 skill expert\n# length " +
           length + "\n" + records + "# end Caught expert 2\n";
}
constexpr int kHeaderLines = 5;

// Compares the fields an event's kind does not use as well, so a value left over in one of them is
// found.
bool SameEvent(const pm::DisplayEvent& a, const pm::DisplayEvent& b) {
    return a.kind == b.kind && a.flags == b.flags && a.vk == b.vk && a.ch == b.ch &&
           a.scancode == b.scancode && a.text == b.text && a.x == b.x && a.y == b.y &&
           a.wheel == b.wheel;
}

void ExpectBatches(const std::vector<ReplayBatch>& got, const std::vector<ReplayBatch>& want) {
    // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Names the batch in each failure below, since the checks inside the loop do not say which
        // one they concern.
        SCOPED_TRACE("batch " + std::to_string(i));
        EXPECT_EQ(got[i].clockDelta, want[i].clockDelta);
        EXPECT_EQ(got[i].calendar, want[i].calendar);
        EXPECT_EQ(got[i].tick, want[i].tick);
        ASSERT_EQ(got[i].events.size(), want[i].events.size());
        for (std::size_t e = 0; e < got[i].events.size(); ++e)
            EXPECT_TRUE(SameEvent(got[i].events[e], want[i].events[e])) << "event " << e;
    }
}

// The length is written by hand as the count and the span, so it must be changed together with the
// body.
struct GoodBody {
    const char* what;
    std::string length;
    std::string body;
    std::vector<ReplayBatch> batches;
};

TEST(ReplayFileBatches, BodiesReadIntoTheBatchesTheyStandFor) {
    using K = pm::DisplayEvent;
    // In a run of ticks a character's distance from '!' is its delta: '!', '"' and '~' are 0, 1
    // and 93 ms, so the length is "3 94". In a key line the four hex fields are flags, virtual
    // key, character and scan code. Two deltas of 4294967295 make a span of 8589934590, which a
    // 32-bit sum would lose.
    const GoodBody cases[] = {
        {"no batches at all", "0 0", "", {}},
        {"a run of ticks: each character one batch, '!' 0 ms to '~' 93",
         "3 94",
         "t !\"~\n",
         {{0, std::nullopt, {}, true}, {1, std::nullopt, {}, true}, {93, std::nullopt, {}, true}}},
        {"a batch of every event, in the order given",
         "1 4294967295",
         "b 4294967295\nc -5\nk 46 16 0 48\nk 1 0 41 0\nx Bob und Ann\nm 10 -3\nd 1 2\nu 3 4\n"
         "w 5 6 -2\nf 0\nf 1\nq\ntick\n",
         {{4294967295u,
           -5,
           {KeyEvent(0x46, 0x16, 0, 0x48), KeyEvent(1, 0, 0x41, 0), TextEvent("Bob und Ann"),
            PointerEvent(K::MouseMove, 10, -3), PointerEvent(K::MouseDown, 1, 2),
            PointerEvent(K::MouseUp, 3, 4), PointerEvent(K::Wheel, 5, 6, -2),
            PlainEvent(K::FocusLost), PlainEvent(K::FocusGained),
            PlainEvent(pm::DisplayEvent::Close)},
           true}}},
        {"hex in either case, a line end of CR LF",
         "2 7",
         "b 7\r\nk FFFF ffff Ab ff\r\nt !\r\n",
         {{7, std::nullopt, {KeyEvent(0xFFFF, 0xFFFF, 0xAB, 0xFF)}, false},
          {0, std::nullopt, {}, true}}},
        {"text keeps its spaces past the first",
         "1 0",
         "b 0\nx  a \n",
         {{0, std::nullopt, {TextEvent(" a ")}, false}}},
        {"the span counts past 2^32 ms",
         "2 8589934590",
         "b 4294967295\nb 4294967295\n",
         {{4294967295u, std::nullopt, {}, false}, {4294967295u, std::nullopt, {}, false}}},
    };
    for (const GoodBody& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayError error{-1, ""};
        const auto replay = ReadReplay(Header(c.length) + c.body, &error);
        // Ends the test at the first body refused, because the checks below read the replay.
        ASSERT_TRUE(replay) << error.line << ": " << error.message;
        EXPECT_EQ(replay->format, kReplayBatchFormat);
        EXPECT_EQ(replay->calendar, 231171);
        EXPECT_EQ(replay->clock, 1000u);
        // The header names the skill as a word and the reader turns it into this number.
        EXPECT_EQ(replay->skill, 213);
        ExpectBatches(replay->batches, c.batches);
    }
}

// The message is a fragment that must occur in the reader's message, so the rest of the wording
// may change without touching the table.
struct BadFile {
    const char* what;
    std::string text;
    int line;  // 0: the file as a whole
    std::string message;
};

TEST(ReplayFileBatches, FaultsAreRefusedAtTheirLine) {
    // The first body line, 6; body + 1 is the one after it.
    const int body = kHeaderLines + 1;
    // One byte over the limit, the shortest text that must be refused.
    const std::string longText(kMostReplayTypedBytes + 1, 'a');
    const BadFile cases[] = {
        {"an unknown line", Header("1 0") + "b 0\nz 1\n", body + 1, "unknown line 'z'"},
        {"an empty line", Header("1 0") + "b 0\n\n", body + 1, "empty line"},
        {"an event before the first batch", Header("0 0") + "k 0 16 0 48\n", body,
         "before the first batch"},
        {"a tick before the first batch", Header("0 0") + "tick\n", body, "before the first batch"},
        {"an event after a run of ticks", Header("1 0") + "t !\nx a\n", body + 1,
         "after a run of ticks"},
        {"a tick run character below '!'", Header("1 0") + "t  \n", body, "outside '!' to '~'"},
        {"a tick run character above '~'", Header("1 0") + "t \x7f\n", body, "outside '!' to '~'"},
        {"an empty tick run", Header("0 0") + "t\n", body, "one character for each batch"},
        {"a delta past 2^32", Header("1 0") + "b 4294967296\n", body, "0 to 4294967295"},
        {"a negative delta", Header("1 0") + "b -1\n", body, "0 to 4294967295"},
        {"bad hex in a key", Header("1 0") + "b 0\nk 0 1g 0 0\n", body + 1, "in hex"},
        {"a scan code past ff", Header("1 0") + "b 0\nk 0 16 0 100\n", body + 1, "in hex"},
        {"a key with a field missing", Header("1 0") + "b 0\nk 0 16 0\n", body + 1, "in hex"},
        {"empty text", Header("1 0") + "b 0\nx\n", body + 1, "one character at least"},
        {"text past its limit", Header("1 0") + "b 0\nx " + longText + "\n", body + 1,
         "bytes of text in one line"},
        {"a mouse position past 32 bits", Header("1 0") + "b 0\nm 2147483648 0\n", body + 1,
         "whole numbers"},
        {"a wheel without its lines", Header("1 0") + "b 0\nw 1 2\n", body + 1, "X Y LINES"},
        {"a focus neither lost nor regained", Header("1 0") + "b 0\nf 2\n", body + 1, "f: needs 0"},
        {"two calendars in one batch", Header("1 0") + "b 0\nc 1\nc 2\n", body + 2,
         "second calendar"},
        {"two ticks in one batch", Header("1 0") + "b 0\ntick\ntick\n", body + 2, "second tick"},
        {"a close with words after it", Header("1 0") + "b 0\nq now\n", body + 1,
         "nothing after it"},
        {"a body cut short", Header("3 5") + "b 5\nt !\n", 0, "cut short"},
        {"a body whose span differs", Header("1 6") + "b 5\n", 0, "cut short"},
        {"a header without its length",
         "# pmskreel replay 2\n# game g\n# start calendar 1 clock 2 skill beginner\n"
         "# end Caught beginner 1\n",
         4, "lacks its 'length'"},
        {"a header out of order",
         "# pmskreel replay 2\n# game g\n# length 0 0\n# start calendar 1 clock 2 skill beginner\n",
         4, "out of place"},
        {"a start without its skill", "# pmskreel replay 2\n# game g\n# start calendar 1 clock 2\n",
         3, "skill NAME"},
        {"a start of an unknown skill",
         "# pmskreel replay 2\n# game g\n# start calendar 1 clock 2 skill master\n", 3,
         "skill NAME"},
        {"a length line in format 1",
         "# pmskreel replay 1\n# game g\n# start calendar 1 clock 2\n# length 0 0\n", 4,
         "unknown header line 'length'"},
        {"a cut with words after it",
         "# pmskreel replay 2\n# game g\n# start calendar 1 clock 2 skill beginner\n"
         "# length 0 0\n# cut here\n",
         5, "takes nothing after it"},
        {"a cut before a claim",
         "# pmskreel replay 2\n# game g\n# start calendar 1 clock 2 skill beginner\n"
         "# length 0 0\n# cut\n# won beginner 1 5\n",
         6, "out of place"},
        {"a cut in format 1", "# pmskreel replay 1\n# game g\n# start calendar 1 clock 2\n# cut\n",
         4, "unknown header line 'cut'"},
        {"another version", "# pmskreel replay 3\n", 1, "another format version"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayError error{-1, ""};
        EXPECT_FALSE(ReadReplay(c.text, &error));
        EXPECT_EQ(error.line, c.line);
        // Prints the whole message on a failure, as the fragment alone would not show what the
        // reader said.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(ReplayFileBatches, MoreEventsThanTheLimitAreRefused) {
    // One line of ticks past the limit, whatever the header claims.
    const std::string ticks(kMostReplayEvents + 1, '!');
    ReplayError error{-1, ""};
    EXPECT_FALSE(
        ReadReplay(Header(std::to_string(kMostReplayEvents) + " 0") + "t " + ticks + "\n", &error));
    EXPECT_EQ(error.line, kHeaderLines + 1);
    EXPECT_NE(error.message.find("more than"), std::string::npos) << error.message;
}

TEST(ReplayFileBatches, TheRecordsOfTheHeaderAreKept) {
    ReplayError error{-1, ""};
    // No batches are needed: a length of "0 0" with an empty body is a valid replay.
    const auto replay = ReadReplay(
        Header("0 0", "# score 61 7 Zed\n# won expert 1 12345\n# top20 expert 1\n"), &error);
    ASSERT_TRUE(replay) << error.message;
    // The next line reads the first element, so an empty list must stop the test here.
    ASSERT_EQ(replay->scores.size(), 1u);
    // Only the leading 61 is split off as a number; the rest of the line is kept as one text with
    // its space.
    EXPECT_EQ(replay->scores[0].text, "7 Zed");
    // The skill is turned into its number in the records too, the same 213 as in the start line.
    EXPECT_EQ(replay->won, (std::vector<ReplayLevelWon>{{213, 1, 12345}}));
    EXPECT_EQ(replay->top20, (std::vector<ReplayTopScore>{{213, 1}}));
    // Comes from the line that Header adds after the records.
    EXPECT_EQ(replay->end, (ReplayEnd{"Caught", 213, 2}));
}

TEST(ReplayFileScript, AScriptReplayStaysReadableWithItsBodyUnread) {
    ReplayError error{-1, ""};
    // The start line has no skill, which format 1 allows and format 2 refuses. The body would be a
    // fault in format 2 as well: "key up" is no line it knows, and the tick stands before any
    // batch.
    const auto replay = ReadReplay(
        "# pmskreel replay 1\n# game g\n# start calendar 5 clock 6\n# end Ready beginner 1\n"
        "key up\ntick\n",
        &error);
    ASSERT_TRUE(replay) << error.message;
    EXPECT_EQ(replay->format, kReplayScriptFormat);
    // The script is not turned into batches, so a caller has to look at the format before it plays
    // the replay.
    EXPECT_TRUE(replay->batches.empty());
}

}  // namespace
