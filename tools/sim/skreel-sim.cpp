// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// skreel-sim: the whole program on the headless display, driven by a script
// on standard input. Standard output carries only what `dump` prints.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>

#include "app/Program.h"
#include "app/WorldPlay.h"
#include "pm/headless.h"
#include "replay/numbers.h"
#include "replay/picture.h"
#include "tools/sim/script.h"
#include "tools/sim/verify.h"

namespace {

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "skreel-sim: %s\nusage: skreel-sim [--calendar S] [--clock MS] [--world URL "
                 "[--ticket-wait MS]] < script\n"
                 "       skreel-sim --verify REPLAY\n"
                 "       skreel-sim --replay REPLAY [--shot PNG]\n",
                 problem);
    return 2;
}

// A standard stream started closed is held by /dev/null opened the wrong
// way round, so that its reads and writes still fail: else the first file
// the program opens (a font cache that fontconfig writes, the score file)
// would take its number, and the dumps would go into that file.
void HoldClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held != -1 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    if (argc > 1 && std::string(argv[1]) == "--verify") {
        if (argc != 3) return Usage("--verify takes one replay file and nothing else");
        return VerifyReplay(argv[2], stdout);
    }
    if (argc > 1 && std::string(argv[1]) == "--replay") {
        const bool shot = argc == 5 && std::string(argv[3]) == "--shot";
        if (argc != 3 && !shot)
            return Usage("--replay takes one replay file and at most --shot PNG");
        return PlayReplayHeadless(argv[2], shot ? argv[4] : nullptr,
                                  [](USHORT firstCommand) { return SkreelMain(firstCommand); });
    }
    long long calendar = 0;
    ULONG clock = 0;
    std::string world;
    std::chrono::milliseconds ticketWait = kWorldTicketWait;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option != "--calendar" && option != "--clock" && option != "--world" &&
            option != "--ticket-wait")
            return Usage(("unknown option " + option).c_str());
        if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
        const char* value = argv[++i];
        if (option == "--ticket-wait") {
            // A test aid: a server on a busy machine may take longer than
            // a player would wait.
            auto ms = ParseNumber<ULONG>(value, 1, 600000);
            if (!ms) return Usage("--ticket-wait needs milliseconds from 1 to 600000");
            ticketWait = std::chrono::milliseconds(*ms);
        } else if (option == "--world") {
            if (value[0] == '\0') return Usage("--world needs the address of a records server");
            world = value;
        } else if (option == "--calendar") {
            auto seconds = ParseNumber<long long>(value, LLONG_MIN, LLONG_MAX);
            if (!seconds) return Usage("--calendar needs a number of seconds");
            calendar = *seconds;
        } else {
            auto ms = ParseNumber<ULONG>(value, 0, 0xFFFFFFFFu);
            if (!ms) return Usage("--clock needs milliseconds from 0 to 4294967295");
            clock = *ms;
        }
    }
    pm::headless::Use(clock, calendar);
    SimScript script(STDIN_FILENO, stdout);
    pm::headless::SetIdleHandler([&script] { return script.RunNext(); });
    // Entered in the world records, the games are recorded as the game
    // records them, and their calendar is the tickets'.
    const int status = world.empty() ? SkreelMain()
                                     : PlayRecorded("pmSkreel " PMSKREEL_VERSION " (skreel-sim)",
                                                    world, ticketWait);
    script.RefuseLinesAfterTheEnd();
    if (script.Failed()) return 2;
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written && !script.InputOrOutputFailed())
        std::fprintf(stderr, "skreel-sim: cannot write standard output\n");
    return script.InputOrOutputFailed() || !written ? 1 : status;
}
