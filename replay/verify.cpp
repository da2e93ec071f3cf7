// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "replay/verify.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "pm/headless.h"
#include "replay/replay_file.h"
#include "replay/run_watcher.h"

namespace {

int CannotCheck(const std::string& why) {
    std::fprintf(stderr, "skreel-sim: %s\n", why.c_str());
    return 2;
}

// A file in memory holding text, read from its start; -1 with *why set.
int CheckedScript(const std::string& text, std::string* why) {
    const int fd = memfd_create("replay", MFD_CLOEXEC);
    std::size_t done = 0;
    while (fd >= 0 && done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0) break;
        done += std::size_t(written);
    }
    if (fd < 0 || done < text.size() || lseek(fd, 0, SEEK_SET) != 0) {
        *why = std::string("cannot hold the replay in memory: ") + std::strerror(errno);
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

// Format 1: the script played as skreel-sim plays any, the watcher
// looking whenever it waits for the next command. 2 when it cannot be.
int RunScript(const std::string& text, const Replay& replay, const CheckedProgram& program,
              RunWatcher* watcher, std::FILE* out) {
    std::string why;
    // The bytes just checked are the ones played, read as skreel-sim reads
    // any script, whatever becomes of the file meanwhile.
    const int script = CheckedScript(text, &why);
    if (script < 0) return CannotCheck(why);
    ReplayScoreFolder folder;
    if (!folder.Enter(replay, &why)) {
        close(script);
        return CannotCheck(why);
    }
    pm::headless::Use(replay.clock, replay.calendar);
    const bool played = program.runScript(script, out, [watcher] { watcher->Look(); });
    close(script);
    return played ? 0 : 2;
}

std::string Won(const ReplayLevelWon& w) {
    return std::string("won ") + ReplaySkillName(w.skill) + " " + std::to_string(w.level) + " " +
           std::to_string(w.ms);
}

std::string Top(const ReplayTopScore& t) {
    return std::string("top20 ") + ReplaySkillName(t.skill) + " " + std::to_string(t.levels);
}

std::string End(const ReplayEnd& e) {
    const char* skill = ReplaySkillName(e.skill);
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

int CheckReplay(const char* path, std::FILE* out, const CheckedProgram& program) {
    std::string why;
    const std::optional<std::string> text = ReadReplayText(path, &why);
    if (!text) return CannotCheck(why);
    return CheckReplayText(*text, path, out, program);
}

int CheckReplayText(const std::string& text, const char* path, std::FILE* out,
                    const CheckedProgram& program) {
    std::string why;
    ReplayError error;
    std::optional<Replay> replay = ReadReplay(text, &error);
    if (!replay) {
        const std::string at = error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
        return CannotCheck(std::string(path) + ": " + at + error.message);
    }
    // Another version may play the same keys differently: a mismatch then
    // is no sign of a forged run.
    if (replay->game + "\n" != program.version)
        std::fprintf(stderr, "skreel-sim: %s: recorded by %s, checked by %s", path,
                     replay->game.c_str(), program.version.c_str());
    const std::string claimed =
        Lines(replay->won, Won) + Lines(replay->top20, Top) + End(replay->end) + "\n";
    RunWatcher watcher(program.look);
    if (replay->format == kReplayBatchFormat) {
        pm::headless::Use(replay->clock, replay->calendar);
        // The answer is the game's state as each batch ends, never a pixel.
        pm::headless::DrawPixels(false);
        const int status = PlayRecordedGame(
            std::move(*replay), program.run, ReplayDisplay::Pacing::Immediate,
            [&watcher](const ReplayDisplay&) { watcher.Look(); }, &why);
        pm::headless::DrawPixels(true);
        if (!why.empty()) return CannotCheck(why);
        if (status != 0) return CannotCheck(std::string(path) + ": the game did not start");
    } else if (RunScript(text, *replay, program, &watcher, out) != 0) {
        return 2;
    }

    const std::string achieved =
        Lines(watcher.won(), Won) + Lines(watcher.scores(), Top) + End(watcher.end()) + "\n";
    std::fputs(achieved.c_str(), out);
    if (achieved == claimed) {
        std::fputs("match\n", out);
        return 0;
    }
    std::fprintf(out, "mismatch: the file claims\n%s", claimed.c_str());
    std::fprintf(stderr, "skreel-sim: %s: the run does not achieve what the file claims\n", path);
    return 1;
}
