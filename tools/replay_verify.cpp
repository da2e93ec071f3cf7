// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tools/replay_verify.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "pm/headless.h"
#include "shell/CommandLine.h"
#include "shell/Program.h"
#include "shell/RunWatcher.h"
#include "tools/replay_file.h"
#include "tools/sim_script.h"

namespace {

// Plays a replay through the real program and compares two texts: what the run achieved and what
// the file claims. VerifyReplay loads the file, has its claims parsed, copies the same bytes into
// a memory file as the script, and moves into a temporary folder holding the recorded scores. Only
// then does it set the clock and start the program, whose idle handler feeds the script while a
// RunWatcher looks on. Both sides are rendered by the same Won, Top and End functions, so equal
// results give equal strings.
constexpr int kScoreFileLines = 660;

// Returns the exit status for "cannot be checked", so callers can return the call itself.
int CannotCheck(const std::string& why) {
    std::fprintf(stderr, "skreel-sim: %s\n", why.c_str());
    return 2;
}

// The whole file, or nullopt with *why set; one byte beyond the largest
// replay is enough to refuse it.
std::optional<std::string> ReadAll(const char* path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = std::strerror(errno);
        return std::nullopt;
    }
    std::string text(kMostReplayBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is normal here; only bad()
    // means a read error, and gcount tells how much arrived.
    if (in.bad()) {
        *why = "read error";
        return std::nullopt;
    }
    text.resize(std::size_t(in.gcount()));
    return text;
}

// A file in memory holding text, read from its start; -1 with *why set.
int CheckedScript(const std::string& text, std::string* why) {
    const int fd = memfd_create("replay", MFD_CLOEXEC);
    std::size_t done = 0;
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped. With a
    // negative descriptor it is skipped and the test below reports the failure.
    while (fd >= 0 && done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0) break;
        done += std::size_t(written);
    }
    // Writing leaves the offset at the end, where a reader would find nothing; hence the rewind.
    // The caller has to close the descriptor returned.
    if (fd < 0 || done < text.size() || lseek(fd, 0, SEEK_SET) != 0) {
        *why = std::string("cannot hold the replay in memory: ") + std::strerror(errno);
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

std::string ScoreFileText(const Replay& replay) {
    std::string out;
    auto record = replay.scores.begin();
    for (int line = 1; line <= kScoreFileLines; ++line) {
        if (record != replay.scores.end() && record->line == line)
            out += (record++)->text;
        else
            out += "0 ";
        out += "\r\n";
    }
    return out;
}

// A folder of the check's own, so that the run reads the records it
// started with and the player's score file is never touched.
class CheckFolder {
public:
    bool Enter(const std::string& scoreText, std::string* why) {
        std::string pattern = (std::filesystem::temp_directory_path() / "skreel-verify-XXXXXX");
        // mkdtemp replaces the X's in pattern with the name it chose. path_ is set only after that
        // succeeds, so the destructor removes nothing that was not made here.
        if (mkdtemp(pattern.data()) == nullptr) return Failed("cannot make a folder", why);
        path_ = pattern;
        std::ofstream(path_ / "pmSkreel.Scr", std::ios::binary) << scoreText;
        // Opened before chdir, since the descriptor is the way back to the starting folder.
        back_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (back_ < 0 || chdir(path_.c_str()) != 0) return Failed("cannot enter a folder", why);
        return true;
    }
    ~CheckFolder() {
        if (back_ >= 0) {
            if (fchdir(back_) != 0) std::perror("skreel-sim: cannot return to the folder");
            close(back_);
        }
        // The process has left the folder by now. The error_code form reports failure without
        // throwing, which a destructor must not do.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

private:
    bool Failed(const char* what, std::string* why) {
        *why = std::string(what) + " to check in: " + std::strerror(errno);
        return false;
    }
    std::filesystem::path path_;
    int back_ = -1;
};

std::string Won(const ReplayLevelWon& w) {
    return std::string("won ") + ReplaySkillName(w.skill) + " " + std::to_string(w.level) + " " +
           std::to_string(w.ms);
}

std::string Top(const ReplayTopScore& t) {
    return std::string("top20 ") + ReplaySkillName(t.skill) + " " + std::to_string(t.levels);
}

std::string End(const ReplayEnd& e) {
    const char* skill = ReplaySkillName(e.skill);
    // Also keeps a null skill name out of the string addition below.
    if (e.state.empty() || skill == nullptr) return "end none";
    return "end " + e.state + " " + skill + " " + std::to_string(e.level);
}

template <class Item>
std::string Lines(const std::vector<Item>& items, std::string (*show)(const Item&)) {
    std::string out;
    for (const Item& item : items) out += show(item) + "\n";
    return out;
}

}  // namespace

int VerifyReplay(const char* path, std::FILE* out) {
    std::string why;
    const std::optional<std::string> text = ReadAll(path, &why);
    if (!text) return CannotCheck(std::string("cannot read ") + path + ": " + why);
    ReplayError error;
    const std::optional<Replay> replay = ReadReplay(*text, &error);
    if (!replay) {
        const std::string at = error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
        return CannotCheck(std::string(path) + ": " + at + error.message);
    }
    // Another version may play the same keys differently: a mismatch then
    // is no sign of a forged run.
    if (replay->game + "\n" != VersionText())
        std::fprintf(stderr, "skreel-sim: %s: recorded by %s, checked by %s", path,
                     replay->game.c_str(), VersionText().c_str());
    // The bytes just checked are the ones played, read as skreel-sim reads
    // any script, whatever becomes of the file meanwhile.
    const int script = CheckedScript(*text, &why);
    if (script < 0) return CannotCheck(why);
    // Its destructor goes back and cleans up on every return below; script is a plain descriptor
    // and needs its own close on each path.
    CheckFolder folder;
    if (!folder.Enter(ScoreFileText(*replay), &why)) {
        close(script);
        return CannotCheck(why);
    }

    pm::headless::Use(replay->clock, replay->calendar);
    SimScript lines(script, out);
    RunWatcher watcher;
    pm::headless::SetIdleHandler([&] {
        // Looking first lets the watcher see what the previous line led to before the next one
        // changes it.
        watcher.Look();
        return lines.RunNext();
    });
    SkreelMain();
    lines.RefuseLinesAfterTheEnd();
    // The handler refers to locals of this function, so it must not outlive them.
    pm::headless::SetIdleHandler(nullptr);
    close(script);
    // A script that failed proves nothing about the claims, so the answer is 2 even if the texts
    // would agree.
    if (lines.Failed() || lines.InputOrOutputFailed()) return 2;

    const std::string achieved =
        Lines(watcher.won(), Won) + Lines(watcher.scores(), Top) + End(watcher.end()) + "\n";
    const std::string claimed =
        Lines(replay->won, Won) + Lines(replay->top20, Top) + End(replay->end) + "\n";
    std::fputs(achieved.c_str(), out);
    // The order of the entries counts too: the same wins in another order are a mismatch.
    if (achieved == claimed) {
        std::fputs("match\n", out);
        return 0;
    }
    std::fprintf(out, "mismatch: the file claims\n%s", claimed.c_str());
    std::fprintf(stderr, "skreel-sim: %s: the run does not achieve what the file claims\n", path);
    return 1;
}
