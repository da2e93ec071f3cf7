// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <array>

#include "world/Skreel.h"

namespace {

// The neighbour sweep starts to the left and turns an eighth at a time.
DirClass FirstNeighbour() {
    DirClass dir;
    dir.clear();
    dir.left();
    return dir;
}

// The cells of the board that hold a piece of either list, taken in one
// pass: the check of every tick asks about eight cells around each creature,
// and a search of the lists per cell is most of its cost on a full board.
// A cell off the board is answered by the searches themselves, since a
// piece could stand there only by leaving its range.
class Occupancy {
public:
    Occupancy(PlayChar* const Blocks[], PlayChar* const Skreels[])
        : blocks_(Blocks), skreels_(Skreels) {
        for (PlayChar* const* list : {Blocks, Skreels})
            for (int i = 0; list[i] != nullptr; ++i)
                if (OnBoard(list[i]->Position)) taken_[Index(list[i]->Position)] = true;
    }

    // Whether a piece other than M stands on M's cell; M must have stepped
    // off the cell it was counted on.
    bool HoldsOther(const PlayChar& M) const {
        if (OnBoard(M.Position)) return taken_[Index(M.Position)];
        return find_pc(blocks_, M) != -1 || find_pc(skreels_, M) != -1;
    }

private:
    static bool OnBoard(POINTL c) {
        return c.x >= 0 && c.x < kBoardColumns && c.y >= 0 && c.y < kBoardRows;
    }
    static int Index(POINTL c) { return c.y * kBoardColumns + c.x; }

    PlayChar* const* blocks_;
    PlayChar* const* skreels_;
    std::array<bool, kBoardColumns * kBoardRows> taken_{};
};

}  // namespace

int find_pc(PlayChar* const List[], const PlayChar& M) {
    for (int i = 0; List[i] != nullptr; ++i) {
        if (List[i] == &M) continue;
        if (*List[i] == M) return i;
    }
    return -1;
}

// A cell closes a creature in when it is off the board or holds any piece of
// either list; the hero is in neither, so its cell stays open.
int checkbadguys(PlayChar* const Blocks[], PlayChar* const Skreels[]) {
    const Occupancy board(Blocks, Skreels);
    int wcnt = 0;
    DirClass dir = FirstNeighbour();
    for (int i = 0; Skreels[i] != nullptr; ++i) {
        PlayChar& W = *Skreels[i];
        int count = 0;
        for (int n = 0; n < 8; ++n) {
            if (!W.move(dir)) {
                ++count;
            } else {
                if (board.HoldsOther(W)) ++count;
                W.moveold();
            }
            dir.rotateCW();
        }
        if (count == 8) {
            W.kill();
            ++wcnt;
        } else {
            W.live();
        }
    }
    return wcnt;
}

int checkhero(PlayChar* const Skreels[], PlayChar Hero) {
    int count = 0;
    DirClass dir = FirstNeighbour();
    for (int n = 0; n < 8 && count == 0; ++n) {
        if (Hero.move(dir)) {
            if (find_pc(Skreels, Hero) != -1) count = 1;
            Hero.moveold();
        }
        dir.rotateCW();
    }
    return count;
}
