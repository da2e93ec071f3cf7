// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim --verify: a replay played from the records it started with,
// what it achieved set against what it claims, and the files it refuses.
#include <gtest/gtest.h>

#include "sim_expect.h"
#include "sim_program.h"

namespace {

// A whole game, started at kTrappedSeed: level 1 won in 12345 ms, a best time when the records
// allow it, then caught on the first step of level 2, one level completed
// for the top 20.
std::string GameBody(const Capture& capture, bool bestTimeDialog) {
    // The first tick finds level 1 cleared and the second ends it, so the 12345 ms between them
    // become the level's time: with the clock starting at 1000 the win comes at 13345. The
    // calendar has to change before that second tick, because that is when level 2 is generated
    // and it must be the board on which the capture is known.
    std::string body =
        "key up\ntick\nadvance 12345\ncalendar " + std::to_string(capture.seed) + "\ntick\n";
    // These two lines answer the best-time dialog. The flag must agree with the records the run
    // starts with: if the dialog opens unanswered, the capture key below goes to it and not to the
    // hero.
    if (bestTimeDialog) body += "type Ann\nkey enter\n";
    // The tick after the key finds the capture. The first enter gives the name for the top 20, the
    // second closes the high scores shown after it.
    return body + "key " + capture.key + "\ntick\ntype Ann\nkey enter\nkey enter\n";
}

std::string Header(const std::string& scores, const std::string& claims) {
    return "# pmskreel replay 1\n# game pmSkreel " PMSKREEL_VERSION "\n# start calendar " +
           std::to_string(kTrappedSeed) + " clock 1000\n" + scores + claims;
}

// What GameBody achieves from kTrappedSeed. The game ends on level 2, yet the top 20 line says 1,
// since only completed levels count.
const std::string kGameClaims =
    "# won beginner 1 12345\n# top20 beginner 1\n# end Caught beginner 2\n";

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Claims as the check prints them: the header's lines without their "# ".
std::string WithoutMarks(std::string claims) {
    // Erasing moves the rest of the text down to the same position, so the search goes on from
    // there without a step forward. It takes out each "# " wherever it stands, which suits claims
    // that have it only at the start of a line.
    for (std::size_t at = 0; (at = claims.find("# ", at)) != std::string::npos;)
        claims.erase(at, 2);
    return claims;
}

TEST(SimReplay, AWholeGameVerifiesAndGivesTheTimeItsRecordKeeps) {
    const Capture capture = FindLevelTwoCapture();
    const std::string body = GameBody(capture, true);
    // The player's own score file, which the check must leave alone.
    const std::string players = ScoreFileWith({{61, "7 Zed"}});
    // The header lists no scores, so the replay starts from empty records. Zed's 7 ms in the
    // player's file beats 12345; had the check read that file, no best-time dialog would open and
    // the body would no longer fit.
    RunResult run = VerifyReplay(Header("", kGameClaims) + body, {.scoreFile = players});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "won beginner 1 12345\ntop20 beginner 1\nend Caught beginner 2\nmatch\n");
    EXPECT_EQ(run.scoreFile, players);

    // Played as a plain script from the same start, the game keeps in its
    // score file the very time the check reported.
    RunResult played = RunSim(
        body, {.arguments = {"--calendar", std::to_string(kTrappedSeed), "--clock", "1000"}});
    EXPECT_EQ(played.status, 0) << played.err;
    // Entry 1 is the first top 20 place and holds the number of completed levels; entry 61 is the
    // best time of beginner level 1.
    EXPECT_EQ(played.scoreFile, ScoreFileWith({{1, "1 Ann"}, {61, "12345 Ann"}}));
}

TEST(SimReplay, AnotherVersionOfTheGameIsNamed) {
    const Capture capture = FindLevelTwoCapture();
    std::string replay = Header("", kGameClaims) + GameBody(capture, true);
    const std::string ours = "# game pmSkreel " PMSKREEL_VERSION "\n";
    // Only the version line is swapped, so the claims still hold. A replay from another version is
    // still played and can match: the difference is told on the error stream and leaves the status
    // at 0.
    replay.replace(replay.find(ours), ours.size(), "# game pmSkreel 0.99\n");
    RunResult run = VerifyReplay(replay);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("/dev/stdin: recorded by pmSkreel 0.99, checked by pmSkreel "),
              std::string::npos)
        << run.err;
}

TEST(SimReplay, TheRecordsItStartedWithDecideWhichDialogsOpen) {
    // A faster best time in the records: no name is asked for level 1, and
    // the run goes straight on to level 2.
    const Capture capture = FindLevelTwoCapture();
    // Bob's 100 ms beats 12345, so the body leaves out the name for level 1. The win is still
    // reported with its own time, record or not, and the claims stay the same.
    RunResult run =
        VerifyReplay(Header("# score 61 100 Bob\n", kGameClaims) + GameBody(capture, false));
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out, "won beginner 1 12345\ntop20 beginner 1\nend Caught beginner 2\nmatch\n");
}

TEST(SimReplay, ClaimsTheRunDoesNotAchieveAreAMismatch) {
    const Capture capture = FindLevelTwoCapture();
    // Each set of claims departs from kGameClaims in a single line, changed, added or left out,
    // while the body played is the same. A mismatch can therefore come only from that line.
    const struct {
        const char* name;
        std::string claims;
    } cases[] = {
        {"a faster time", "# won beginner 1 12344\n# top20 beginner 1\n# end Caught beginner 2\n"},
        {"a level never won",
         "# won beginner 1 12345\n# won beginner 2 5\n"
         "# top20 beginner 1\n# end Caught beginner 2\n"},
        {"a won level left out", "# top20 beginner 1\n# end Caught beginner 2\n"},
        {"another skill", "# won expert 1 12345\n# top20 beginner 1\n# end Caught beginner 2\n"},
        {"a higher score", "# won beginner 1 12345\n# top20 beginner 2\n# end Caught beginner 2\n"},
        {"another end", "# won beginner 1 12345\n# top20 beginner 1\n# end Playing beginner 2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run = VerifyReplay(Header("", c.claims) + GameBody(capture, true));
        // Status 1 means the file was played and did not match; a file that cannot be played gives
        // 2.
        EXPECT_EQ(run.status, 1) << run.err;
        // Only the tail of the output is compared, so what is printed ahead of the mismatch line
        // is left open here.
        EXPECT_TRUE(run.out.ends_with("mismatch: the file claims\n" + WithoutMarks(c.claims)))
            << run.out;
        EXPECT_NE(run.err.find("the run does not achieve what the file claims"), std::string::npos);
    }
}

TEST(SimReplay, AMalformedFileIsRefusedAtTheLineAtFault) {
    const std::string header = Header("", "# end Ready beginner 1\n");
    const struct {
        const char* name;
        std::string replay;
        std::string message;
    } cases[] = {
        {"an empty file", "", "/dev/stdin: not a pmSkreel replay"},
        {"a plain script", "key up\ntick\n", "line 1: not a pmSkreel replay"},
        {"a later format", "# pmskreel replay 3\n", "line 1: a replay of another format version"},
        {"a header cut short", header.substr(0, 60), "line 3: start: needs"},
        {"no end to the header", Header("", "key up\n"),
         "line 4: the header ends before its 'end' line"},
        {"an unknown header line", Header("# colour red\n", "# end Ready beginner 1\n"),
         "line 4: unknown header line 'colour'"},
        {"scores out of order",
         Header("# score 5 1 A\n# score 4 1 B\n", "# end Ready beginner 1\n"),
         "line 5: score: lines must come in order"},
        {"a test aid in the body", header + "level 5\n", "line 5: 'level' is no part"},
        {"a bad command of play", header + "tick 0\n", "line 5: tick: needs a count"},
        {"too many ticks", header + "tick 1000000\ntick 999999\nkey up\ntick\n",
         "line 8: more than 2000000 ticks, commands and typed characters"},
        {"too many menu choices", header + Repeated("menu 101\n", 10001),
         "line 10005: more than 10000 menu choices in all"},
        {"too much text", header + Repeated("type " + std::string(250, 'a') + "\n", 8001),
         "line 8005: more than 2000000 ticks, commands and typed characters in all"},
        {"too long a text", header + "type " + std::string(257, 'a') + "\n",
         "line 5: type: more than 256 bytes of text in one line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run = VerifyReplay(c.replay);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Nothing is printed even when the fault lies thousands of lines down, so a refused file
        // never shows part of a result.
        EXPECT_EQ(run.out, "");
    }
}

TEST(SimReplay, TheCheckTakesOneReadableFile) {
    // A wrong number of files also brings the usage text; a file that cannot be read brings only
    // its reason. For the directory the message is matched just up to that reason, whose wording
    // is the system's.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--verify"}, "--verify takes one replay file and nothing else\nusage:"},
        {{"--verify", "a", "b"}, "--verify takes one replay file and nothing else\nusage:"},
        {{"--verify", "no-such.replay"}, "cannot read no-such.replay: No such file"},
        {{"--verify", "."}, "cannot read .: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        RunResult run = RunSim("", {.arguments = c.arguments});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
