// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Every game played is recorded into replays/ beside the score file: one
// file a game with the header of what it achieved, names that cannot lead
// out of the folder, the games that are kept, and a folder that refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "game/MainWindow.h"
#include "pm/headless.h"
#include "sim_expect.h"
#include "tests/support/temp_folder.h"
#include "tools/sim/verify.h"

namespace fs = std::filesystem;

namespace {

using Step = std::function<void()>;

USHORT VirtualKeyNamed(const std::string& name) {
    static const std::pair<const char*, USHORT> kKeys[] = {
        {"up", VK_UP},     {"down", VK_DOWN},   {"left", VK_LEFT}, {"right", VK_RIGHT},
        {"home", VK_HOME}, {"pgup", VK_PAGEUP}, {"end", VK_END},   {"pgdn", VK_PAGEDOWN}};
    for (const auto& [n, vk] : kKeys)
        if (name == n) return vk;
    return 0;
}

void Type(const std::string& utf8) {
    const auto characters = pm::headless::Utf8Characters(utf8);
    ASSERT_TRUE(characters.has_value());
    for (uint32_t c : *characters) pm::headless::PressChar(c);
    pm::headless::PressKey(VK_NEWLINE);
}

// Level 1 of the trapped board won in `ms`, a best time named `name` (the
// records allow it), and on to level 2.
std::vector<Step> WinLevelOne(ULONG ms, std::string name) {
    return {[] {
                pm::headless::PressKey(VK_UP);
                pm::headless::QueueTicks(1);
            },
            [ms] {
                pm::headless::AdvanceClock(ms);
                pm::headless::QueueTicks(1);
            },
            [name] { Type(name); }};
}

// Caught on the first step of level 2: one level for the top 20, named
// `name`, then the High Scores dialog closed.
std::vector<Step> CaughtOnLevelTwo(const Capture& capture, std::string name) {
    return {[] {},
            [capture] {
                pm::headless::PressKey(VirtualKeyNamed(capture.key));
                pm::headless::QueueTicks(1);
            },
            [name] { Type(name); }, [] { pm::headless::PressKey(VK_NEWLINE); }};
}

Step Restart(long long calendar) {
    return [calendar] {
        pm::headless::SetCalendar(calendar);
        pm::headless::PressKey(VK_F2);
    };
}

class RecordedGames : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        back_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(back_, 0);
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(fchdir(back_), 0);
        close(back_);
    }

    void Then(const std::vector<Step>& steps) {
        steps_.insert(steps_.end(), steps.begin(), steps.end());
    }
    void Then(const Step& step) { steps_.push_back(step); }

    // The program from start to end, recorded, in a process of its own (the
    // records and the game window are the process's own); its standard
    // error kept.
    // `killed`: a step kills it outright, so that only what is on disk
    // by then is left.
    void Run(bool recorded = true, bool killed = false) {
        const fs::path errors = logs_.path() / "stderr";
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (std::freopen(errors.c_str(), "w", stderr) == nullptr) _exit(3);
            // Tests before this one may have made the game window in this
            // process: the class is not registered in this session yet.
            MainWindow::initialized = 0;
            pm::headless::Use(1000, calendar_);
            MainWindow::StartHook = startHook_;
            pm::headless::SetIdleHandler([this] {
                if (steps_.empty()) return false;
                const Step step = steps_.front();
                steps_.pop_front();
                step();
                return true;
            });
            const int status =
                recorded ? RecordedSkreelMain("pmSkreel test", mostEvents_) : SkreelMain();
            std::fflush(nullptr);
            _exit(status);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Its exit status is not ours to judge: an earlier test of this
        // process may have left the program's abort behind.
        if (killed)
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << Read(errors);
        else
            ASSERT_TRUE(WIFEXITED(status)) << Read(errors);
        steps_.clear();
        err_ = Read(errors);
    }

    // skreel-sim --verify on a recorded file, in a process of its own: its
    // exit status and what it printed.
    std::pair<int, std::string> Verify(const fs::path& file) {
        const fs::path out = logs_.path() / "verify";
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            if (std::freopen(out.c_str(), "w", stdout) == nullptr) _exit(3);
            MainWindow::initialized = 0;
            const int status = VerifyReplay(file.c_str(), stdout);
            std::fflush(nullptr);
            _exit(status);
        }
        int status = -1;
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out)};
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder_.path() / "replays", error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A file of the run's folder, or any other by its whole path.
    std::string Read(const fs::path& path) const {
        std::ifstream in(folder_.path() / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder_{"recorded-games"};
    TempFolder logs_{"recorded-games-logs"};
    int back_ = -1;
    std::deque<Step> steps_;
    std::string err_;
    std::uint64_t mostEvents_ = kMostReplayEvents;
    long long calendar_ = kTrappedSeed;  // the headless display's at the start
    GameStartHook startHook_;            // the run's, set in its process
};

// 231171 s after the epoch is 1970-01-03 16:12:51 UTC.
constexpr const char* kGameStamp = "1970-01-03_16-12-51";

TEST_F(RecordedGames, AWholeGameIsOneFileWithWhatItAchieved) {
    const Capture capture = FindLevelTwoCapture();
    Then([seed = capture.seed] { pm::headless::SetCalendar(seed); });
    Then(WinLevelOne(12345, "Ann"));
    Then(CaughtOnLevelTwo(capture, "Ann"));
    Run();

    const std::string name =
        std::string(kGameStamp) + "_beginner_level-2_best-12.345s_top20_Ann.pmreplay";
    ASSERT_EQ(Files(), std::vector<std::string>{name});
    const std::string text = Read(fs::path("replays") / name);
    const std::string header =
        "# pmskreel replay 2\n"
        "# game pmSkreel test\n"
        "# start calendar 231171 clock 1000 skill beginner\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    // The time the claim gives is the one the record keeps.
    EXPECT_NE(text.find("\n# won beginner 1 12345\n# top20 beginner 1\n# end Caught beginner 2\n"
                        "b 0\nc 231171\n"),
              std::string::npos)
        << text;
    // Level 1's time and the three seconds of the congratulation.
    EXPECT_NE(text.find("\n# length "), std::string::npos);
    EXPECT_NE(text.find(" 15345\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("# score"), std::string::npos) << "the records were empty at the start";
    EXPECT_EQ(err_, "");
}

TEST_F(RecordedGames, AGameBegunLaterStartsFromItsOwnClockCalendarAndRecords) {
    Then(WinLevelOne(12345, "Ann"));
    Then([] { pm::headless::AdvanceClock(500); });
    Then(Restart(kTrappedSeed + 60));
    Then([] { pm::headless::PressKey(VK_LEFT); });
    Run();

    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], "1970-01-03_16-13-51_beginner_level-1.pmreplay");
    const std::string text = Read(fs::path("replays") / files[1]);
    // Won at 13345, three seconds of congratulation, half a second more.
    EXPECT_NE(text.find("# start calendar 231231 clock 16845 skill beginner\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("# score 61 12345 Ann\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# end Playing beginner 1\nb 0\nc 231231\nb 0\nk "), std::string::npos)
        << text;
}

// The first game, left before the hero's first step, leaves no replay.
TEST_F(RecordedGames, ASkillChosenFromTheMenuBeginsAGameAtThatSkill) {
    Then([] {
        pm::headless::SetCalendar(kTrappedSeed + 60);
        pm::headless::PressKey(VK_F10);
        for (char c : std::string("ole")) pm::headless::PressChar(uint32_t(c));
    });
    Then([] { pm::headless::PressKey(VK_LEFT); });
    Run();
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files, std::vector<std::string>{"1970-01-03_16-13-51_expert_level-1.pmreplay"});
    const std::string text = Read(fs::path("replays") / files[0]);
    EXPECT_NE(text.find("# start calendar 231231 clock 1000 skill expert\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("# end Playing expert 1\n"), std::string::npos) << text;
}

// Opened and closed, restarted, a skill chosen: no step, so nothing to watch.
TEST_F(RecordedGames, GamesWithoutAStepLeaveNoReplay) {
    Then(Restart(kTrappedSeed + 60));
    Then([] {
        pm::headless::PressKey(VK_F10);
        for (char c : std::string("ole")) pm::headless::PressChar(uint32_t(c));
    });
    Then([] { pm::headless::QueueTicks(100); });
    Run();
    EXPECT_EQ(Files(), std::vector<std::string>{});
    EXPECT_EQ(err_, "");
}

TEST_F(RecordedGames, EachGamePlaysBackToWhatItsHeaderClaims) {
    const Capture capture = FindLevelTwoCapture();
    // A best time and a top-20 entry; a level won slower than the record,
    // then a restart; a skill chosen from the menu and a step taken there,
    // ended by the program's end.
    Then([seed = capture.seed] { pm::headless::SetCalendar(seed); });
    Then(WinLevelOne(12345, "Ann"));
    Then(CaughtOnLevelTwo(capture, "Ann"));
    Then(Restart(kTrappedSeed));
    Then({[] {
              pm::headless::PressKey(VK_UP);
              pm::headless::QueueTicks(1);
          },
          [] {
              pm::headless::AdvanceClock(20000);
              pm::headless::QueueTicks(1);
          },
          [] { pm::headless::AdvanceClock(40); }});
    Then([] {
        pm::headless::SetCalendar(kTrappedSeed + 60);
        pm::headless::PressKey(VK_F10);
        for (char c : std::string("ole")) pm::headless::PressChar(uint32_t(c));
    });
    Then([] {
        pm::headless::AdvanceClock(16);
        pm::headless::PressKey(VK_LEFT);
        pm::headless::QueueTicks(3);
    });
    Run();
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 3u);
    for (const std::string& file : files) {
        const auto [status, out] = Verify(folder_.path() / "replays" / file);
        EXPECT_EQ(status, 0) << file << "\n" << out << Read(fs::path("replays") / file);
        EXPECT_TRUE(out.ends_with("match\n")) << file << "\n" << out;
    }
    // A claim the game did not make is found out.
    const fs::path best = folder_.path() / "replays" / files[1];
    std::string text = Read(best);
    const std::size_t claim = text.find("# won beginner 1 12345\n");
    ASSERT_NE(claim, std::string::npos) << text;
    text.replace(claim, 22, "# won beginner 1 12344");
    std::ofstream(best, std::ios::binary) << text;
    EXPECT_EQ(Verify(best).first, 1);
}

TEST_F(RecordedGames, KeepsTheLastTwentyAndTheGamesWhoseRecordsStand) {
    const Capture capture = FindLevelTwoCapture();
    // 1: a best time, later beaten, and a top-20 entry that stands.
    Then([seed = capture.seed] { pm::headless::SetCalendar(seed); });
    Then(WinLevelOne(12345, "Ann"));
    Then(CaughtOnLevelTwo(capture, "Ann"));
    // 2: a faster best time, beaten by 3.
    Then(Restart(kTrappedSeed));
    Then([seed = capture.seed] { pm::headless::SetCalendar(seed); });
    Then(WinLevelOne(12000, "Bob"));
    Then(Restart(kTrappedSeed));
    Then([seed = capture.seed] { pm::headless::SetCalendar(seed); });
    Then(WinLevelOne(11000, "Cid"));
    // 4 to 25: a restart and one step each, a minute apart.
    for (int game = 4; game <= 25; ++game) {
        Then(Restart(kTrappedSeed + 60 * game));
        Then([] { pm::headless::PressKey(VK_LEFT); });
    }
    // Files of others in the folder are no games of ours to let go.
    fs::create_directory("replays");
    std::ofstream("replays/notes.txt") << "mine";
    std::ofstream("replays/mine.pmreplay") << "mine";
    Run();

    std::vector<std::string> files = Files();
    for (const char* other : {"mine.pmreplay", "notes.txt"}) {
        const auto at = std::find(files.begin(), files.end(), other);
        ASSERT_NE(at, files.end()) << other;
        files.erase(at);
    }
    ASSERT_EQ(files.size(), 22u);
    // Named in the order of ls, which puts the third game of a second first.
    EXPECT_EQ(files[0], std::string(kGameStamp) + "-3_beginner_level-2_best-11.000s_Cid.pmreplay");
    EXPECT_EQ(files[1],
              std::string(kGameStamp) + "_beginner_level-2_best-12.345s_top20_Ann.pmreplay");
    EXPECT_EQ(files[2], "1970-01-03_16-18-51_beginner_level-1.pmreplay") << "game 6";
    EXPECT_EQ(files[21], "1970-01-03_16-37-51_beginner_level-1.pmreplay") << "game 25";
    EXPECT_EQ(err_, "");
}

// A game longer than a replay holds is recorded as far as it goes, and
// says so; it plays back to what it claims up to there.
TEST_F(RecordedGames, AGameLongerThanAReplayHoldsEndsItsRecordingAndSaysSo) {
    mostEvents_ = 40;
    Then(WinLevelOne(12345, "Ann"));
    for (int i = 0; i < 30; ++i)
        Then([] {
            pm::headless::AdvanceClock(16);
            pm::headless::QueueTicks(1);
        });
    Run();
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u);
    const fs::path replay = folder_.path() / "replays" / files[0];
    const std::string text = Read(replay);
    EXPECT_NE(text.find("\n# cut\n# end "), std::string::npos) << text;
    EXPECT_NE(text.find("# won beginner 1 12345\n"), std::string::npos) << text;
    const auto [status, out] = Verify(replay);
    EXPECT_EQ(status, 0) << out << text;
}

// A replay written aside by a process that was killed half way is gone at
// the next start; one of a process still running is its own.
TEST_F(RecordedGames, WhatAKilledWriterLeftAsideIsRemovedAtTheStart) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string name = std::string(kGameStamp) + "_beginner_level-1.pmreplay";
    const std::string dead = "." + name + "." + std::to_string(gone) + ".new";
    const std::string alive = "." + name + "." + std::to_string(getpid()) + ".new";
    fs::create_directory(folder_.path() / "replays");
    for (const std::string& file : {dead, alive, std::string(".notes.new")})
        std::ofstream(folder_.path() / "replays" / file) << "half";
    Run();
    EXPECT_EQ(Files(), (std::vector<std::string>{alive, ".notes.new"}));
}

// Killed right after a record's name dialog closed: the record is in the
// score file and its game in a replay that plays back to it.
TEST_F(RecordedGames, ARecordIsOnDiskWithItsReplayTheMomentItIsMade) {
    const Capture capture = FindLevelTwoCapture();
    // Level 1 won, then caught on level 2 and the top-20 name entered:
    // killed with the High Scores open, before the game is over.
    std::vector<Step> caught = WinLevelOne(12345, "Ann");
    const std::vector<Step> capturing = CaughtOnLevelTwo(capture, "Zed");
    caught.insert(caught.end(), capturing.begin(), capturing.end() - 1);
    struct Case {
        const char* name;
        std::vector<Step> play;
        int line;  // of the score file, from 1
        const char* record;
        const char* claim;
    };
    const Case cases[] = {
        {"a best time", WinLevelOne(12345, "Ann"), 61, "12345 Ann", "# won beginner 1 12345\n"},
        {"a top-20 entry", caught, 1, "1 Zed", "# top20 beginner 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.path() / "replays");
        fs::remove(folder_.path() / "pmSkreel.Scr");
        Then([seed = capture.seed] { pm::headless::SetCalendar(seed); });
        Then(c.play);
        Then([] { raise(SIGKILL); });
        Run(true, true);
        std::istringstream scores(Read("pmSkreel.Scr"));
        std::string line;
        for (int i = 0; i < c.line; ++i) std::getline(scores, line);
        EXPECT_EQ(line, std::string(c.record) + "\r");
        const std::vector<std::string> files = Files();
        ASSERT_EQ(files.size(), 1u);
        const fs::path replay = folder_.path() / "replays" / files[0];
        EXPECT_NE(Read(replay).find(c.claim), std::string::npos) << Read(replay);
        const auto [status, out] = Verify(replay);
        EXPECT_EQ(status, 0) << out << Read(replay);
        EXPECT_NE(out.find(c.claim + 2), std::string::npos) << out;
    }
}

struct HostileName {
    const char* typed;
    const char* inFileName;
};

class HostileNames : public RecordedGames, public testing::WithParamInterface<HostileName> {};

TEST_P(HostileNames, StayInsideTheFolder) {
    Then(WinLevelOne(12345, GetParam().typed));
    Run();
    const std::string expected = std::string(kGameStamp) + "_beginner_level-2_best-12.345s_" +
                                 GetParam().inFileName + ".pmreplay";
    EXPECT_EQ(Files(), std::vector<std::string>{expected});
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        top.push_back(entry.path().filename().string());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"pmSkreel.Scr", "replays"}));
}

INSTANTIATE_TEST_SUITE_P(Typed, HostileNames,
                         testing::Values(HostileName{"../../x", "______x"}, HostileName{"/", "_"},
                                         HostileName{"a\\b", "a_b"},
                                         // The dialog keeps 19 characters of the 40.
                                         HostileName{"abcdefghijklmnopqrstuvwxyzabcdefghijklmn",
                                                     "abcdefghijklmnopqrs"},
                                         HostileName{"B\xc3\xb6-\xe2\x82\xac", "B_-_"}));

TEST_F(RecordedGames, AFolderThatRefusesCostsOnlyTheReplayAndOneLine) {
    const auto twoGames = [this] {
        Then(WinLevelOne(12345, "Ann"));
        Then(Restart(kTrappedSeed));
        Then(WinLevelOne(12000, "Bob"));
    };
    twoGames();
    Run(false);
    const std::string unrecorded = Read("pmSkreel.Scr");
    ASSERT_NE(unrecorded.find("12000 Bob"), std::string::npos);
    fs::remove("pmSkreel.Scr");

    const std::string inTheWay = "a file where the folder would be";
    std::ofstream("replays") << inTheWay;
    twoGames();
    Run();
    EXPECT_EQ(Read("pmSkreel.Scr"), unrecorded);
    EXPECT_EQ(Read("replays"), inTheWay);
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    EXPECT_NE(err_.find("replays"), std::string::npos) << err_;
}

}  // namespace

// A game start answered with a second: told before its board, which is the
// second's, with the level boards after it on the game's own clock from
// there; a start answered with none plays on the display's calendar again.
// Each start is written to standard error as the hook hears it.
TEST_F(RecordedGames, AGameStartAnsweredWithASecondIsPlayedAndRecordedFromIt) {
    calendar_ = 7;  // no board of this second is won by one step
    std::vector<std::optional<long long>> answers = {kTrappedSeed, std::nullopt, 900000};
    startHook_ = [answers](const GameStart& start) mutable {
        std::fprintf(stderr, "start %d %ld %lu\n", int(start.cause), long(start.skill),
                     static_cast<unsigned long>(start.level));
        const std::optional<long long> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    // Level 1 of the trapped board won only if it is the ticket's.
    Then(WinLevelOne(12345, "Ann"));
    Then(Restart(kTrappedSeed + 60));
    Then([] { pm::headless::PressKey(VK_LEFT); });
    Then([] {
        pm::headless::PressKey(VK_F10);
        for (char c : std::string("ole")) pm::headless::PressChar(uint32_t(c));
    });
    Then([] {
        pm::headless::AdvanceClock(2500);
        pm::headless::PressKey(VK_LEFT);
    });
    Run();

    EXPECT_EQ(err_, "start 0 211 1\nstart 1 211 1\nstart 2 213 1\n");
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 3u);
    std::string won, offline, expert;
    for (const std::string& file : files) {
        const std::string text = Read(fs::path("replays") / file);
        if (file.find("_best-") != std::string::npos)
            won = text;
        else if (file.find("_expert_") != std::string::npos)
            expert = text;
        else
            offline = text;
        const auto [status, out] = Verify(folder_.path() / "replays" / file);
        EXPECT_EQ(status, 0) << file << "\n" << out << text;
    }
    EXPECT_NE(won.find("# start calendar 231171 clock 1000 skill beginner\n"), std::string::npos)
        << won;
    // Level 2 set up in the batch that began 12.345 s later, after its
    // 3 s of congratulation: the batch's second, not the sleep's.
    EXPECT_NE(won.find("\nc 231183\n"), std::string::npos) << won;
    EXPECT_NE(offline.find("# start calendar 231231 "), std::string::npos) << offline;
    EXPECT_NE(expert.find("# start calendar 900000 "), std::string::npos) << expert;
}
