#include "world/Skreel.h"

namespace {

// The neighbour sweep starts to the left and turns an eighth at a time.
DirClass FirstNeighbour() {
    DirClass dir;
    dir.clear();
    dir.left();
    return dir;
}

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
    int wcnt = 0;
    DirClass dir = FirstNeighbour();
    for (int i = 0; Skreels[i] != nullptr; ++i) {
        PlayChar& W = *Skreels[i];
        int count = 0;
        for (int n = 0; n < 8; ++n) {
            if (!W.move(dir)) {
                ++count;
            } else {
                if (find_pc(Blocks, W) != -1 || find_pc(Skreels, W) != -1) ++count;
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
