// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "world/RandClass.h"
#include "world/Skreel.h"

namespace {

int Sign(LONG v) { return (v > 0) - (v < 0); }

using Turn = void (DirClass::*)();

// Which side of a pair of side steps is tried first: a draw of 1 takes the
// rotateCCW side first, 2 the rotateCW side; 3 (one draw in 32768) passes
// the pair over, which is why false can come back.
bool DrawPairOrder(Turn* first, Turn* second) {
    // A raw value up to 16383 gives 1, 16384 to 32766 gives 2, and 32767 alone gives 3.
    switch (Rand<int>().Gen(1.0, 2.0)) {
    case 1:
        *first = &DirClass::rotateCCW;
        *second = &DirClass::rotateCW;
        return true;
    case 2:
        *first = &DirClass::rotateCW;
        *second = &DirClass::rotateCCW;
        return true;
    default: return false;
    }
}

}  // namespace

int move(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar& Hero, DirClass Dir,
         HPS hps) {
    // The refused step has already restored the cell; moveold also clears the moved mark that
    // move(Dir) set.
    if (!Hero.move(Dir)) {
        Hero.moveold();
        return 0;
    }
    const int b = find_pc(Blocks, Hero);
    if (b != -1) {
        // The block takes the hero's role, so the far end of the line steps first and a refusal
        // there unwinds every piece before anything is drawn.
        if (!move(Blocks, Skreels, *Blocks[b], Dir, hps)) {
            Hero.moveold();
            return 0;
        }
    } else if (find_pc(Skreels, Hero) != -1) {
        Hero.moveold();
        return 0;
    }
    // Blocks farther along have drawn already, so this piece paints over the cell the next one has
    // just erased.
    Hero.erase(hps);
    Hero.display(hps);
    return 1;
}

unsigned int canmoveskreel(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar Hero,
                           DirClass Dir, int hnum, HPS hps) {
    PlayChar& W = *Skreels[hnum];
    if (!W.move(Dir)) return 0;
    if (find_pc(Blocks, W) != -1 || Hero == W || find_pc(Skreels, W) != -1) {
        W.moveold();
        return 0;
    }
    W.display(hps);
    W.erase(hps);
    return 1;
}

unsigned int chk_C_L_R(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar Hero,
                       DirClass Dir, int i, HPS hps) {
    // Dir is captured by reference, so each call tries the direction as turned so far.
    auto tried = [&] { return canmoveskreel(Blocks, Skreels, Hero, Dir, i, hps); };

    Turn first = nullptr;
    Turn second = nullptr;
    // The second side needs two turns, one back to Dir and one beyond; the last turn restores Dir
    // for the next pair.
    if (DrawPairOrder(&first, &second)) {
        (Dir.*first)();
        if (tried()) return 1;
        (Dir.*second)();
        (Dir.*second)();
        if (tried()) return 1;
        (Dir.*first)();
    }
    if (DrawPairOrder(&first, &second)) {
        (Dir.*first)();
        (Dir.*first)();
        if (tried()) return 1;
        Dir.reverse();
        if (tried()) return 1;
    }
    return 0;
}

void moveSkreels(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar Hero, HPS hps) {
    const POINTL Hp = Hero.location();
    for (int i = 0; Skreels[i] != nullptr; ++i) {
        PlayChar& W = *Skreels[i];
        if (!W.is_active()) continue;
        DirClass Dir;
        // A hero at (10, 5) and a creature at (12, 9) give (-1, -1), a diagonal step.
        Dir.set(Sign(Hp.x - W.Position.x), Sign(Hp.y - W.Position.y));
        if (canmoveskreel(Blocks, Skreels, Hero, Dir, i, hps)) continue;
        if (chk_C_L_R(Blocks, Skreels, Hero, Dir, i, hps)) continue;
        // chk_C_L_R turned only its own copy, so this reverses the direction toward the hero.
        Dir.reverse();
        if (chk_C_L_R(Blocks, Skreels, Hero, Dir, i, hps)) continue;
        canmoveskreel(Blocks, Skreels, Hero, Dir, i, hps);
    }
}
