// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "board_soak.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/Program.h"
#include "board_invariants.h"
#include "game/MainWindow.h"
#include "game/Status.h"
#include "heap_in_use.h"
#include "pm/headless.h"
#include "resources/ids.h"
#include "tests/support/temp_folder.h"
#include "world/Skreel.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kHighestLevel = 400;

struct DirectionKey {
    USHORT vk;
    LONG dx, dy;
};
// Up is +1 in y. The offsets only serve HeroStep to foresee where a key leads; the move itself is
// the game's.
constexpr DirectionKey kDirectionKeys[] = {
    {VK_UP, 0, 1},    {VK_DOWN, 0, -1},  {VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0},
    {VK_HOME, -1, 1}, {VK_PAGEUP, 1, 1}, {VK_END, -1, -1}, {VK_PAGEDOWN, 1, -1},
};
constexpr std::size_t kFaultsKept = 20;
// Enough for every cache the program keeps to have filled.
constexpr long kWarmUpBoards = 100;

MainWindow* Game() { return RunningGame(); }

struct Snapshot {
    LONG skill = 0;
    ULONG level = 0;
    LONG state = 0;
    POINTL hero{};
    std::vector<POINTL> creatures;
    std::vector<bool> onTheHero;
};

// creatures and onTheHero run in parallel, one entry for each creature; with no hero, his cell
// stays (0, 0) and no creature counts as on him.
Snapshot Take(const MainWindow& game) {
    Snapshot s{game.iCurrentSkill, game.iLevel, game.GameState, {}, {}, {}};
    if (game.Hero != nullptr) s.hero = game.Hero->location();
    for (int i = 0; i < GameBoard::kMaxSkreels && game.Skreels[i] != nullptr; ++i) {
        s.creatures.push_back(game.Skreels[i]->location());
        s.onTheHero.push_back(game.Hero != nullptr && OnTheHero(game, i));
    }
    return s;
}

bool Differ(POINTL a, POINTL b) { return a.x != b.x || a.y != b.y; }

// Called whenever the program's message loop (or a dialog's) is idle: looks
// at what the last input did, then gives the next.
class Driver {
public:
    Driver(long boards, int moves, uint32_t seed, BoardSoakReport* report)
        : boards_(boards), moves_(moves), random_(seed), report_(*report) {}

    // Gives at most one move a call, so that its effect is judged at the next one. Check runs
    // before any branch that replaces the board, so a board's last position is looked at too.
    bool Step() {
        if (pm::headless::ActiveModal() != 0) {
            AnswerDialog();
            return true;
        }
        // With no dialog open the id is forgotten, so that the same dialog opened again later is
        // counted again.
        opened_ = 0;
        MainWindow* game = Game();
        if (game == nullptr || game->hWndClient == 0) {
            Fault("the game window is missing");
            return false;
        }
        if (phase_ == Phase::Starting) return NextBoard(*game);
        const Snapshot now = Take(*game);
        Check(*game, now);
        if (phase_ == Phase::ChoosingSkill) return SetUpBoard(*game);
        // Tested before the end of the board is, so that a board ended by its last move is not
        // played again.
        if (movesLeft_ == 0) return NextBoard(*game);
        // last_ is still the position before the move here; PlayAgain needs its level to tell a
        // win from a capture.
        if (now.state == MainWindow::Caught || now.level != last_.level)
            return PlayAgain(*game, now);
        last_ = now;
        Act(*game);
        return true;
    }

private:
    enum class Phase { Starting, ChoosingSkill, Playing };

    // A fault that lasts is reported once.
    void Fault(const std::string& what) {
        // The text carries the board's number, and only the newest entry is compared: the same
        // fault on the next board is a new one.
        const std::string fault = "board " + std::to_string(report_.boards) + ": " + what;
        if (report_.faults.size() < kFaultsKept &&
            (report_.faults.empty() || report_.faults.back() != fault))
            report_.faults.push_back(fault);
    }

    void Check(const MainWindow& game, const Snapshot& now) {
        const std::string fault = BoardFault(game);
        if (!fault.empty()) Fault(fault);
        // Positions can be compared only within one board; after a change of level or skill the
        // two snapshots show different ones.
        if (phase_ != Phase::Playing || now.level != last_.level || now.skill != last_.skill)
            return;
        if (BlockCount(game) != blocks_) Fault("the number of blocks changed in play");
        // Only a creature that was not on the hero before counts, since a new board may start with
        // one there.
        for (std::size_t i = 0; i < now.onTheHero.size() && i < last_.onTheHero.size(); ++i)
            if (now.onTheHero[i] && !last_.onTheHero[i])
                Fault("creature " + std::to_string(i) + " met the hero in his cell");
        if (now.state == MainWindow::Caught && last_.state != MainWindow::Caught)
            ++report_.captures;
        // A key that left the hero where he was, as at a wall, is not counted.
        if (moved_ == Moved::Hero && Differ(now.hero, last_.hero)) ++report_.heroMoves;
        if (moved_ == Moved::Creatures)
            for (std::size_t i = 0; i < now.creatures.size() && i < last_.creatures.size(); ++i)
                if (Differ(now.creatures[i], last_.creatures[i])) ++report_.creatureSteps;
    }

    void AnswerDialog() {
        const ULONG id = pm::headless::DialogResourceId(pm::headless::ActiveModal());
        // A dialog still open at the next idle call is answered again but counted once.
        if (id != opened_) {
            opened_ = id;
            if (id < 10) ++report_.dialogs[id];
        }
        if (id == IDD_TOP20NAME || id == IDD_BESTTIMENAME) {
            // From 0 to 23 characters, each from 0x20 to 0x7E, the printable ASCII range.
            const int length = int(random_() % 24);
            for (int i = 0; i < length; ++i) {
                const uint32_t c = 0x20 + random_() % 0x5F;
                pm::headless::PressChar(c);
                pm::headless::ReleaseChar(c);
            }
        }
        pm::headless::PressKey(random_() % 2 ? VK_NEWLINE : VK_ESC);
    }

    // A board is the next skill and level in turn: every skill at every
    // level once in each 1,200 boards.
    bool NextBoard(MainWindow& game) {
        // The first call comes from Starting, when no board has been played yet.
        if (phase_ == Phase::Playing) {
            ++report_.boards;
            if (report_.boards == kWarmUpBoards) report_.heapAfterWarmUp = HeapBytesInUse();
        }
        if (report_.boards >= boards_) {
            // Measured before the close is asked for, while the program still runs as it did at
            // the warm-up measure.
            report_.heapAtEnd = HeapBytesInUse();
            pm::headless::RequestClose();
            return false;
        }
        // The three skill ids must follow one another. Boards 0, 1 and 2 are level 1 at each
        // skill, board 3 is level 2 at the first; board 1199 gives 399 % 400 + 1 = 400, and board
        // 1200 is back at level 1.
        skill_ = IDM_BEGINNER + LONG(report_.boards % 3);
        level_ = ULONG(report_.boards / 3 % kHighestLevel + 1);
        calendar_ = static_cast<long long>(random_());
        movesLeft_ = moves_;
        phase_ = Phase::ChoosingSkill;
        if (game.iCurrentSkill != skill_)
            WinSendMsg(WinWindowFromID(game.hWndFrame, FID_MENU), MM_SELECTITEM,
                       MPFROM2SHORT(skill_, TRUE), MPVOID);
        return true;
    }

    // A board that ended (caught, or won) before its moves were used up is
    // played again from its start: the same calendar second gives it again.
    bool PlayAgain(MainWindow& game, const Snapshot& now) {
        // A win has moved the game on a level; the set-up below returns it to level_. movesLeft_
        // is not refilled, so replays cannot prolong a board without end.
        if (now.level == last_.level + 1) ++report_.wonLevels;
        return SetUpBoard(game);
    }

    bool SetUpBoard(MainWindow& game) {
        // The calendar must be set first, since the board is made from it.
        pm::headless::SetCalendar(calendar_);
        game.SetUpLevel(game.hWndClient, level_);
        if (game.iCurrentSkill != skill_) Fault("the skill was not changed");
        // Replays come here in phase Playing and are left out of these figures.
        if (phase_ == Phase::ChoosingSkill) {
            if (game.MoveTime <= 0) ++report_.boardsWithoutPause;
            if (level_ > report_.highestLevel) report_.highestLevel = level_;
        }
        blocks_ = BlockCount(game);
        // Taken after the set-up, so that the next Check compares with the new board.
        last_ = Take(game);
        phase_ = Phase::Playing;
        return true;
    }

    // Mostly the step that keeps the hero farthest from the nearest
    // creature, so that boards last; one time in five any step, pushes and
    // walks into walls included.
    const DirectionKey& HeroStep(const Snapshot& now) {
        const DirectionKey* best = &kDirectionKeys[random_() % 8];
        if (random_() % 5 == 0 || now.creatures.empty()) return *best;
        // Below any distance, so the first key is always taken.
        LONG farthest = -1;
        for (const DirectionKey& key : kDirectionKeys) {
            const POINTL to{now.hero.x + key.dx, now.hero.y + key.dy};
            LONG nearest = kBoardColumns;
            // Distance is the larger of the two offsets, as diagonal steps count as one. With the
            // hero at (5, 5) and a creature at (8, 6), left leads to (4, 5), distance 4, and right
            // to (6, 5), distance 2. Blocks and edges are not considered.
            for (const POINTL& c : now.creatures)
                nearest = std::min(nearest, std::max(std::abs(c.x - to.x), std::abs(c.y - to.y)));
            if (nearest > farthest || (nearest == farthest && random_() % 2 == 0)) {
                farthest = nearest;
                best = &key;
            }
        }
        return *best;
    }

    // Hero moves and creature turns by turns; the clock jumps by up to one
    // and a half creature intervals, so that some ticks bring a step.
    void Act(const MainWindow& game) {
        --movesLeft_;
        // Of 10 moves the first leaves 9, an odd number, and goes to the creatures; the last
        // leaves 0 and goes to the hero.
        if (movesLeft_ % 2 == 0) {
            const USHORT key = HeroStep(last_).vk;
            pm::headless::PressKey(key);
            pm::headless::ReleaseKey(key);
            moved_ = Moved::Hero;
        } else {
            const double interval = game.MoveTime > 0 ? game.MoveTime : 0;
            // A MoveTime of 100 gives a jump of 0 to 150. The added 1 keeps the divisor from being
            // zero when there is no interval. The clock moves before the tick, which is to find it
            // changed.
            pm::headless::AdvanceClock(ULONG(random_() % ULONG(interval * 1.5 + 1)));
            pm::headless::QueueTicks(1);
            ++report_.ticks;
            moved_ = Moved::Creatures;
        }
    }

    enum class Moved { Hero, Creatures };

    const long boards_;
    const int moves_;
    std::mt19937 random_;
    BoardSoakReport& report_;
    Phase phase_ = Phase::Starting;
    LONG skill_ = IDM_BEGINNER;
    ULONG level_ = 1;
    int blocks_ = 0;
    long long calendar_ = 0;
    int movesLeft_ = 0;
    Moved moved_ = Moved::Hero;
    ULONG opened_ = 0;
    Snapshot last_;
};

}  // namespace

BoardSoakReport RunBoardSoak(long boards, int movesPerBoard, uint32_t seed) {
    BoardSoakReport report;
    // The program saves its scores in the current directory.
    const TempFolder folder("skreel-soak");
    const fs::path previous = fs::current_path();
    // Put back before the function returns, so that the folder is no longer the current one when
    // its object is destroyed.
    fs::current_path(folder.path());
    pm::headless::Use(0, seed);
    Driver driver(boards, movesPerBoard, seed, &report);
    // The handler holds a reference to the local driver, so it is taken away again below, before
    // the driver is gone.
    pm::headless::SetIdleHandler([&driver] { return driver.Step(); });
    const int status = SkreelMain();
    pm::headless::SetIdleHandler(nullptr);
    if (status != 0)
        report.faults.push_back("the program ended with status " + std::to_string(status));
    // Driver counts a board only when its moves are used up, so a missing window or an early exit
    // shows here. These two faults are added even when the list already holds kFaultsKept.
    if (report.boards < boards) report.faults.push_back("the run ended early");
    fs::current_path(previous);
    return report;
}
