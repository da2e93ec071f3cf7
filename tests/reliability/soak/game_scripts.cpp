// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "game_scripts.h"

#include <sstream>

namespace {

constexpr const char* kDirections[] = {"up",   "down", "left", "right",
                                       "home", "pgup", "end",  "pgdn"};
constexpr const char* kSkills[] = {"211", "212", "213"};

class Writer {
public:
    explicit Writer(std::mt19937& random) : random_(random) {}

    unsigned Below(unsigned n) { return unsigned(random_() % n); }
    const char* Direction() { return kDirections[Below(8)]; }

    void Line(const std::string& line) {
        script_.text += line + "\n";
        ++script_.lines;
    }
    void Name() {
        std::string name;
        for (unsigned n = 1 + Below(22); n > 0; --n) name += char('A' + Below(26));
        if (Below(4) == 0) name[Below(unsigned(name.size()))] = ' ';
        Line("type " + name);
    }
    void Skill() {
        Line(std::string("menu ") + kSkills[Below(3)]);
        ++script_.skillChanges;
    }
    void Restart() {
        Line("menu 101");
        ++script_.restarts;
    }

    // Level 1 of Beginner on the trapped board: one step wins it, and the
    // time may or may not beat the best, so the name dialog may open.
    void WonLevel() {
        Line("calendar 231171");
        Line("menu 211");
        Restart();
        Line("key up");
        Line("tick");
        Line("dump");
        Line("advance " + std::to_string(500 + Below(60000)));
        Line("tick");
        Line("dump");
        Name();
        Line("key enter");
    }

    // A hero who mostly waits on a higher level, caught as a rule; the
    // name entry and the High Scores follow when the score earns a place.
    void Capture() {
        Line("calendar " + std::to_string(random_()));
        Skill();
        Line("level " + std::to_string(2 + Below(60)));
        Line(std::string("key ") + Direction());
        for (int turn = 0; turn < 80; ++turn) {
            Line("advance " + std::to_string(Below(2500)));
            Line("tick");
        }
        Line("dump");
        Name();
        Line(Below(2) ? "key enter" : "key esc");
        Line("dump");
        Line("key enter");
    }

    void Play() {
        for (unsigned n = 20 + Below(200); n > 0; --n) {
            switch (Below(12)) {
            case 0:
            case 1:
            case 2: Line(std::string("key ") + Direction()); break;
            case 3: Line(std::string("release ") + Direction()); break;
            case 4:
            case 5: Line("advance " + std::to_string(Below(3000))); break;
            case 6:
            case 7: Line("tick " + std::to_string(1 + Below(5))); break;
            case 8: Line(Below(2) ? "menu 102" : "menu 305"); break;
            case 9: Line(Below(2) ? "key enter" : "key esc"); break;
            case 10: Name(); break;
            default: Line(std::string("key ") + (Below(2) ? "tab" : "backspace")); break;
            }
        }
        Line("dump");
    }

    void Dialog() {
        Line(Below(2) ? "menu 102" : "menu 305");
        Line("dump");
        Line(Below(2) ? "key enter" : "key esc");
    }

    GameScript Done() { return script_; }

private:
    std::mt19937& random_;
    GameScript script_;
};

}  // namespace

GameScript MakeGameScript(std::mt19937& random) {
    Writer w(random);
    for (unsigned episodes = 3 + w.Below(10); episodes > 0; --episodes) {
        // Whatever dialog the last episode left open is closed first; in the
        // game window the two keys do nothing.
        w.Line("key esc");
        w.Line("key esc");
        switch (w.Below(6)) {
        case 0: w.WonLevel(); break;
        case 1: w.Capture(); break;
        case 2: w.Play(); break;
        case 3:
            w.Restart();
            w.Line("dump");
            break;
        case 4:
            w.Skill();
            w.Line("dump");
            break;
        default: w.Dialog(); break;
        }
    }
    // Half the games end with the script, half with the frame's close.
    if (w.Below(2)) w.Line("close");
    return w.Done();
}

GameSeen ReadDumps(const std::string& output) {
    GameSeen seen;
    std::istringstream lines(output);
    std::string line, lastState, lastDialog = "dialog none";
    while (std::getline(lines, line)) {
        if (line.rfind("state ", 0) == 0) {
            const std::string state = line.substr(6, line.find(' ', 6) - 6);
            if (state != lastState && state == "Cleared") ++seen.wonLevels;
            if (state != lastState && state == "Caught") ++seen.captures;
            lastState = state;
        } else if (line.rfind("dialog ", 0) == 0) {
            const std::string dialog = line.substr(0, line.find(' ', 7));
            if (dialog != lastDialog && dialog.size() == 8 && dialog[7] >= '0' && dialog[7] <= '9')
                ++seen.dialogs[dialog[7] - '0'];
            lastDialog = dialog;
        }
    }
    return seen;
}
