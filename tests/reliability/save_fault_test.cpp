// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The score file against everything that can go wrong at the save: the
// records a player already has are never lost, whatever the disk, the
// folder or the file itself does, and the game still ends in order.
//
// The tests run as root, for whom rights do not stop a write: rights are
// made to count by running the game without the capabilities that override
// them; full and read-only disks are real mounts in a namespace of their
// own; other failures are injected into the system calls of the save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_runs.h"
#include "tests/support/sim_runner.h"

namespace fs = std::filesystem;

namespace {

// Records the player had before the run, and the best time the run sets.
const std::string kOldScores = ScoreFileWith({{1, "5 Old Timer"}, {61, "9000 Bob"}});
const std::string kNewScores = ScoreFileWith({{1, "5 Old Timer"}, {61, "4321 Ann"}});
const std::string kRun = WinLevelOne(4321, "Ann") + "dump\n";

// Where rights count even for root; nothing is needed as anyone else.
std::vector<std::string> WithoutOverridingRights() {
    if (geteuid() != 0) return {};
    return {"setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search", "--"};
}

std::vector<std::string> InMount(const RunArea& area, const char* fault) {
    return {IN_MOUNT_SCRIPT, fault, area.game().string(), (area.root() / "kept").string()};
}

// What the game says on standard error when the run's records are lost.
const std::string kNotSaved = "the records of this game are not saved\n";
const std::string kCannotBeWritten = "pmSkreel: pmSkreel.Scr cannot be written: " + kNotSaved;

// `reported`: the one line on standard error, if any; the record is saved
// as it is made and again at the end, and the player is told once. A run
// that ends with records it could not save says so by its status, and in
// the window with the file's whole path and the reason.
void ExpectOrderlyEnd(const Finished& run, const RunArea& area, const std::string& reported = "",
                      const std::string& reason = "") {
    EXPECT_TRUE(run.ending.exited && run.ending.status == (reported.empty() ? 0 : 1))
        << Describe(run.ending);
    EXPECT_EQ(area.errors(), reported) << "a lost record is reported, and nothing else";
    const std::string notice =
        "notice \"pmSkreel - records not saved: " + (area.game() / "pmSkreel.Scr").string() + " ";
    if (reported.empty()) {
        EXPECT_EQ(run.output.find("notice "), std::string::npos) << run.output;
    } else {
        EXPECT_NE(run.output.find(notice), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(reason + "\"\n"), std::string::npos) << run.output;
    }
    EXPECT_NE(run.output.find("state Ready skill 211 level 2"), std::string::npos)
        << "the run did not win its level:\n"
        << run.output;
}

TEST(SaveFaults, WithoutAFaultTheRunsRecordIsSaved) {
    RunArea area;
    WriteBytes(area.scoreFile(), kOldScores);
    const Finished run = RunScript(SimLaunch(area), kRun);
    ExpectOrderlyEnd(run, area);
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), kNewScores), "");
    EXPECT_EQ(area.entries(), std::vector<std::string>{"pmSkreel.Scr"});
}

struct Fault {
    const char* name;
    const char* injected;  // SKREEL_SAVE_FAULT, or null
    const char* mount;     // a fault of in_mount.sh, or null
    std::string reported;  // on standard error
    std::string reason;    // told in the window
};

// Each row: the old file stays byte for byte, nothing is left beside it,
// and the game ends as usual.
void ExpectOldFileKept(const Fault& fault) {
    SCOPED_TRACE(fault.name);
    RunArea area;
    WriteBytes(area.scoreFile(), kOldScores);
    std::vector<std::string> wrapper, environment;
    if (fault.injected)
        environment =
            Preloaded(SAVE_FAULT_SHIM, {std::string("SKREEL_SAVE_FAULT=") + fault.injected});
    if (fault.mount) wrapper = InMount(area, fault.mount);
    const Finished run = RunScript(SimLaunch(area, wrapper, environment), kRun);
    if (fault.mount && run.ending.exited && run.ending.status == 97)
        GTEST_SKIP() << "no mount namespace here for " << fault.name << ": " << area.errors();

    ExpectOrderlyEnd(run, area, fault.reported, fault.reason);
    const fs::path left = fault.mount ? area.root() / "kept" : area.game();
    EXPECT_EQ(ScoreFileDifference(ReadBytes(left / "pmSkreel.Scr"), kOldScores), "");
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(left))
        if (entry.path().filename() != "filler")
            entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"pmSkreel.Scr"})
        << "the attempt left something behind";
}

TEST(SaveFaults, AFailedSaveKeepsTheOldFileByteForByte) {
    const Fault faults[] = {
        {"a write fails half-way, the disk full", "write-enospc", nullptr, kCannotBeWritten,
         "cannot be written: No space left on device"},
        {"the sync fails", "fsync-eio", nullptr, kCannotBeWritten,
         "cannot be written: Input/output error"},
        {"the close fails", "close-eio", nullptr, kCannotBeWritten,
         "cannot be written: Input/output error"},
        {"the rename fails", "rename-eio", nullptr, kCannotBeWritten,
         "cannot be written: Input/output error"},
    };
    for (const Fault& fault : faults) ExpectOldFileKept(fault);
}

TEST(SaveFaults, AReadOnlyDiskKeepsTheOldFileByteForByte) {
    ExpectOldFileKept({"a read-only disk", nullptr, "read-only",
                       "pmSkreel: pmSkreel.Scr is not writable: " + kNotSaved,
                       "is not writable: Read-only file system"});
}

TEST(SaveFaults, AFullDiskKeepsTheOldFileByteForByte) {
    ExpectOldFileKept({"a full disk", nullptr, "full", kCannotBeWritten,
                       "cannot be written: No space left on device"});
}

// The file itself may be written where no new file can be made beside it:
// it is rewritten where it stands.
TEST(SaveFaults, AFolderThatTakesNoNewFileHasTheFileWrittenInPlace) {
    RunArea area;
    WriteBytes(area.scoreFile(), kOldScores);
    fs::permissions(area.game(), fs::perms(0555));
    const Finished run = RunScript(SimLaunch(area, WithoutOverridingRights()), kRun);
    ExpectOrderlyEnd(run, area);
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), kNewScores), "");
    EXPECT_EQ(area.entries(), std::vector<std::string>{"pmSkreel.Scr"});
}

// A file the game cannot read holds records it never saw: writing the
// run's tables over it would lose them all.
TEST(LoadFaults, AnUnreadableFileIsNotReplaced) {
    RunArea area;
    WriteBytes(area.scoreFile(), kOldScores);
    fs::permissions(area.scoreFile(), fs::perms::none);
    const Finished run = RunScript(SimLaunch(area, WithoutOverridingRights()), kRun);
    ExpectOrderlyEnd(run, area, "pmSkreel: pmSkreel.Scr cannot be read: " + kNotSaved,
                     "cannot be read: Permission denied");
    fs::permissions(area.scoreFile(), fs::perms::owner_read);
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), kOldScores), "");
    EXPECT_EQ(area.entries(), std::vector<std::string>{"pmSkreel.Scr"});
}

// Opening a named pipe for reading waits for a writer that never comes.
TEST(LoadFaults, ANamedPipeAtTheFilesNameDoesNotHoldUpTheStart) {
    RunArea area;
    ASSERT_EQ(mkfifo(area.scoreFile().c_str(), 0644), 0);
    Launch launch = SimLaunch(area);
    ChildProcess game(launch);
    game.Write(kRun);
    EXPECT_TRUE(game.WaitForOutput("dialog none", 5)) << "the game did not start";
    const Ending ending = game.Wait(5);
    // The pipe is no file to add the run's record to.
    EXPECT_TRUE(ending.exited && ending.status == 1) << Describe(ending);
}

TEST(SaveFaults, AFolderAtTheFilesNameIsLeftAsItIs) {
    RunArea area;
    fs::create_directory(area.scoreFile());
    WriteBytes(area.scoreFile() / "inside", kOldScores);
    const Finished run = RunScript(SimLaunch(area), kRun);
    ExpectOrderlyEnd(run, area, "pmSkreel: pmSkreel.Scr cannot be read: " + kNotSaved,
                     "cannot be read: it is not a plain file");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(area.scoreFile())));
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile() / "inside"), kOldScores), "");
    EXPECT_EQ(area.entries(), std::vector<std::string>{"pmSkreel.Scr"});
}

// The save replaces a link with a file of its own, as a rename does, and
// nothing is ever written through a link to where it points.
TEST(SaveFaults, ALinkAtTheFilesNameIsReplacedAndItsTargetNeverWritten) {
    struct LinkCase {
        const char* name;
        bool targetExists;
        std::string saved;  // the file at the name after the run
    };
    const LinkCase cases[] = {
        // The records are read through the link, and saved beside it.
        {"a link to a score file", true, kNewScores},
        {"a dangling link", false, ScoreFileWith({{61, "4321 Ann"}})},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunArea area;
        const fs::path target = area.root() / "elsewhere.Scr";
        if (c.targetExists) WriteBytes(target, kOldScores);
        fs::create_symlink(target, area.scoreFile());
        const Finished run = RunScript(SimLaunch(area), kRun);
        ExpectOrderlyEnd(run, area);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(area.scoreFile())));
        EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), c.saved), "");
        if (c.targetExists)
            EXPECT_EQ(ScoreFileDifference(ReadBytes(target), kOldScores), "");
        else
            EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    }
}

// Another program puts a link at the very name the save is about to
// create: the save must not open it, and still lands under a fresh name.
TEST(SaveFaults, ANameTakenJustBeforeTheSaveIsNeverWrittenThrough) {
    RunArea area;
    WriteBytes(area.scoreFile(), kOldScores);
    const fs::path target = area.root() / "victim";
    WriteBytes(target, "not a score file");
    const Finished run =
        RunScript(SimLaunch(area, {},
                            Preloaded(SAVE_FAULT_SHIM, {"SKREEL_SAVE_FAULT=plant-link",
                                                        "SKREEL_PLANT_TARGET=" + target.string()})),
                  kRun);
    ExpectOrderlyEnd(run, area);
    EXPECT_EQ(ReadBytes(target), "not a score file");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(area.scoreFile())));
    EXPECT_EQ(ScoreFileDifference(ReadBytes(area.scoreFile()), kNewScores), "");
}

}  // namespace
