// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Recorded games (batches, as the window records them) played again
// headless: skreel-sim --verify sets what they achieve against what they
// claim, and --replay keeps their last picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim_expect.h"
#include "sim_program.h"
#include "tests/support/replay_file_builder.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds recorded games as text, pipes them to skreel-sim and checks its verdict: status 0 when
// the play achieves the claims, 1 when it achieves something else, 2 when the file cannot be
// played as it stands. WholeGame supplies the game for most tests, with level 1 from kTrappedSeed
// and level 2 from the seed that FindLevelTwoCapture finds. These claims go into the header of
// that game, and a successful run prints the same lines back.
const char* const kGameClaims[] = {"won beginner 1 12345", "top20 beginner 1"};

// Level 1 won 12345 ms after its set-up, a name typed for the best time,
// then caught on the first step of level 2: one level for the top 20.
ReplayFileBuilder WholeGame(const Capture& capture, const char* won = kGameClaims[0]) {
    ReplayFileBuilder game(kTrappedSeed, 1000);
    // Only the header takes the claim passed in; the moves below stay the same, so another time
    // here makes a false claim about an unchanged game.
    game.Record(won).Record(kGameClaims[1]).End("Caught beginner 2");
    // The calendar is switched before the tick that ends level 1, so that level 2 is drawn from
    // the capture's seed.
    game.Tick(3).Key("up").Tick().Advance(12345).Calendar(capture.seed).Tick();
    // The first name is for the best time, the second for the top 20, and the last Enter closes
    // the tables shown after it.
    game.Type("Ann").Key("enter").Key(capture.key).Tick().Type("Ann").Key("enter").Key("enter");
    return game;
}

TEST(SimRecordedGame, AWholeGameVerifiesWithoutTouchingTheScoreFile) {
    const Capture capture = FindLevelTwoCapture();
    // Zed's 7 ms is better than the 12345 played, but the replayed game also earns a top-20 place,
    // so an unchanged file shows that nothing was written.
    const std::string players = ScoreFileWith({{61, "7 Zed"}});
    RunResult run = VerifyReplay(WholeGame(capture).Text(), {.scoreFile = players});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "won beginner 1 12345\ntop20 beginner 1\nend Caught beginner 2\nmatch\n");
    EXPECT_EQ(run.scoreFile, players);
}

TEST(SimRecordedGame, AChangedClaimOrALostBatchIsCaught) {
    const Capture capture = FindLevelTwoCapture();
    const ReplayFileBuilder faster = WholeGame(capture, "won beginner 1 12344");
    const ReplayFileBuilder game = WholeGame(capture);
    const int upKey = 3;  // after the three ticks of the start
    // Leaving a batch out gives status 1 if the stated length is adjusted, as the game then plays
    // to its end with another result, and 2 if it is not. The last case uses rfind because "Ann"
    // is typed twice: the cut must fall at the top-20 entry, not at the best time.
    const struct {
        const char* what;
        std::string replay;
        int status;
        const char* found;  // in standard error
    } cases[] = {
        {"a faster time claimed", faster.Text(), 1, "does not achieve what the file claims"},
        {"the winning step taken out, the length made to fit", game.Text(upKey), 1,
         "does not achieve what the file claims"},
        {"the winning step taken out", game.Text(upKey, true), 2, "cut short"},
        {"the file cut after the capture", game.Text().substr(0, game.Text().rfind("b 0\nx Ann")),
         2, "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult run = VerifyReplay(c.replay);
        EXPECT_EQ(run.status, c.status) << run.err << run.out;
        EXPECT_NE(run.err.find(c.found), std::string::npos) << run.err;
    }
}

// The script leaves out the three idle ticks that open the recording, which must make no
// difference to the result. Checking the script's status first keeps two failed runs with equal
// output from passing.
TEST(SimRecordedGame, TheSameGameAsAScriptAchievesTheSame) {
    const Capture capture = FindLevelTwoCapture();
    const std::string script = std::string("# pmskreel replay 1\n# game pmSkreel ") +
                               PMSKREEL_VERSION + "\n# start calendar " +
                               std::to_string(kTrappedSeed) +
                               " clock 1000\n# won beginner 1 12345\n# top20 beginner 1\n"
                               "# end Caught beginner 2\n"
                               "key up\ntick\nadvance 12345\ncalendar " +
                               std::to_string(capture.seed) + "\ntick\ntype Ann\nkey enter\nkey " +
                               capture.key + "\ntick\ntype Ann\nkey enter\nkey enter\n";
    RunResult asScript = VerifyReplay(script);
    RunResult recorded = VerifyReplay(WholeGame(capture).Text());
    EXPECT_EQ(asScript.status, 0) << asScript.err;
    EXPECT_EQ(recorded.out, asScript.out);
}

// Two ticks and no moves: nothing is won, so the end line is the only claim to match.
TEST(SimRecordedGame, AGameAtAnotherSkillStartsByChoosingIt) {
    for (const char* skill : {"beginner", "intermediate", "expert"}) {
        SCOPED_TRACE(skill);
        ReplayFileBuilder game(kTrappedSeed, 1000, skill);
        game.End(std::string("Ready ") + skill + " 1").Tick(2);
        RunResult run = VerifyReplay(game.Text());
        EXPECT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(run.out, std::string("end Ready ") + skill + " 1\nmatch\n");
    }
}

TEST(SimRecordedGame, ReplayedHeadlessItsLastPictureIsSaved) {
    const Capture capture = FindLevelTwoCapture();
    TempFolder folder("sim-recorded-");
    const std::string replay = folder.path() / "game.pmreplay";
    const std::string shot = folder.path() / "last.png";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // skreel-sim opens it.
    std::ofstream(replay) << WholeGame(capture).Text();
    const std::string players = ScoreFileWith({{61, "7 Zed"}});
    RunResult run =
        RunSim("", {.arguments = {"--replay", replay, "--shot", shot}, .scoreFile = players});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_EQ(run.scoreFile, players);

    // A script is for skreel-sim to run, not a recorded game.
    RunResult script = RunSim(
        "# pmskreel replay 1\n# game g\n# start calendar 1 clock 2\n# end Ready beginner 1\n",
        {.arguments = {"--replay", "/dev/stdin"}});
    EXPECT_EQ(script.status, 2);
    EXPECT_NE(script.err.find("a script replay"), std::string::npos) << script.err;
}

}  // namespace
