// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

// Turns the program's argument words into a CommandLine and holds the texts for help, version and
// a refused line. ParseCommandLine reads the words from left to right and fills one result, which
// it returns by value; nothing is printed here. Help, version or a word it cannot use ends the
// reading at once, so the order of the words matters.
const char* const kUsageLine =
    "usage: pmskreel [--scale N] [--world URL] [--replay FILE] [--help] [--version]\n";

const char* const kHelpText =
    "usage: pmskreel [--scale N] [--world URL] [--replay FILE] [--help] [--version]\n"
    "Push whole lines of blocks to trap every Skreel before one reaches you.\n"
    "\n"
    "  --scale N   show the window N times enlarged, N from 1 to 8; without it\n"
    "              the scale follows GDK_SCALE, then the X server's Xft.dpi,\n"
    "              then the screen's density (96 dpi is 1 times)\n"
    "  --replay FILE  watch a recorded game (a .pmreplay file) again instead of\n"
    "              playing: Space pauses and resumes, Right arrow or . shows one\n"
    "              step while paused, 1 2 4 set the speed, Esc or q end; the\n"
    "              score file is neither read nor written\n"
    "  --world URL enter each game in the world records of the server at URL\n"
    "              (http://HOST:PORT/): a ticket as each game starts, its replay\n"
    "              sent when it ends, what became of it said here; also the\n"
    "              world setting of ~/.config/pmskreel/pmskreel.conf\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Keys: the arrow keys and Home, PgUp, End, PgDn (or the keypad) move the\n"
    "hero; F2 restarts; F10 or Alt opens the menu. The scores are kept in\n"
    "pmSkreel.Scr in the current directory, each record written the moment\n"
    "its name is entered; the games played, in replays/ beside it, to watch\n"
    "with --replay. More in the game's Help menu, in the manual page\n"
    "pmskreel(6) (man pmskreel, once the game is installed) and in README.md\n"
    "in the game's source.\n";

std::string VersionText() { return "pmSkreel " PMSKREEL_VERSION "\n"; }

namespace {

// Starts from a fresh CommandLine, so a scale, replay or world read before the bad word is
// dropped.
CommandLine Refused(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.problem = std::move(problem);
    return line;
}

// A whole number 1 to 8, nothing else: 0 when the text is not one.
int ScaleFrom(std::string_view text) {
    // The size is tested first because an empty text has no text[0]. "4" gives 4; "0", "9", "08"
    // and "+4" give 0.
    if (text.size() != 1 || text[0] < '1' || text[0] > '8') return 0;
    return text[0] - '0';
}

}  // namespace

// When an option is repeated, the last value stays. Without arguments the defaults stand: Play,
// scale 0, empty strings.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Later words are not looked at: "--help --scale 9" shows the help, but "--scale 9 --help"
        // is refused.
        if (word == "--help" || word == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (word == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (word == "--scale") {
            if (i + 1 >= argc) return Refused("--scale needs a number from 1 to 8");
            // Stepping i here uses up the value, so the loop does not read it as an option, and
            // argv[i] in the message below is the value.
            line.scale = ScaleFrom(argv[++i]);
            if (line.scale == 0)
                return Refused("--scale takes a whole number from 1 to 8, not \"" +
                               std::string(argv[i]) + "\"");
            continue;
        }
        if (word == "--replay") {
            // The count is tested before argv[i + 1] is read. The value is taken as it stands,
            // even if it begins with dashes.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Refused("--replay needs a file");
            line.action = CommandLine::Action::Replay;
            line.replay = argv[++i];
            continue;
        }
        if (word == "--world") {
            // The action is left alone, so --world and --replay may stand together in either
            // order.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return Refused("--world needs the address of a records server");
            line.world = argv[++i];
            continue;
        }
        return Refused("unknown argument \"" + std::string(word) + "\"");
    }
    return line;
}
