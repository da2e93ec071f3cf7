// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <array>
#include <cstdint>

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
            for (int i = 0; list[i] != nullptr; ++i) {
                const POINTL c = list[i]->Position;
                if (OnBoard(c)) rows_[std::size_t(c.y)] |= 1u << c.x;
            }
    }

    // Whether a piece other than M stands on M's cell; M must have stepped
    // off the cell it was counted on.
    bool HoldsOther(const PlayChar& M) const {
        if (OnBoard(M.Position)) return (rows_[std::size_t(M.Position.y)] >> M.Position.x) & 1u;
        return find_pc(blocks_, M) != -1 || find_pc(skreels_, M) != -1;
    }

private:
    // One unsigned comparison each also refuses the negative side.
    static bool OnBoard(POINTL c) {
        return unsigned(c.x) < unsigned(kBoardColumns) && unsigned(c.y) < unsigned(kBoardRows);
    }

    PlayChar* const* blocks_;
    PlayChar* const* skreels_;
    // A row a word, its cells the bits: a tick's board is cleared and
    // filled in a few stores.
    static_assert(kBoardColumns <= 32);
    std::array<std::uint32_t, kBoardRows> rows_{};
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
