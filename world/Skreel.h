// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The three kinds of piece and the rules of the board: finding pieces on a
// cell, trapped creatures, a caught hero, the hero's push and the creatures'
// steps. Piece lists are arrays of pointers ended by the first null.
#pragma once

#include "pm/pm.h"
#include "world/DirClass.h"
#include "world/PlayChar.h"

class HeroCl : public PlayChar {
public:
    explicit HeroCl(HBITMAP bmp) : bmp_Hero(bmp) {}
    void erase(HPS hps) override;
    void display(HPS hps) override;

    HBITMAP bmp_Hero;  // the skeleton replaces it when the hero is caught
};

class SkreelCl : public PlayChar {
public:
    explicit SkreelCl(HBITMAP bmp) : bmp_Skreel(bmp) {}
    void erase(HPS hps) override;
    void display(HPS hps) override;

    HBITMAP bmp_Skreel;  // the skeleton replaces it when the level is won
};

class BlockCl : public PlayChar {
public:
    explicit BlockCl(HBITMAP bmp) : bmp_Block(bmp) {}
    void erase(HPS hps) override;
    void display(HPS hps) override;

    HBITMAP bitmap() const { return bmp_Block; }

private:
    HBITMAP bmp_Block;
};

// ---- Placement and collision checks ------------------------------------------

// The index of the first piece of List, other than M itself, on M's cell;
// -1 when there is none.
int find_pc(PlayChar* const List[], const PlayChar& M);

// Kills every creature whose eight neighbour cells are all off the board or
// hold a block or a creature, makes every other one live, and returns the
// number killed.
int checkbadguys(PlayChar* const Blocks[], PlayChar* const Skreels[]);

// 1 when a creature, killed or not, stands on a neighbour cell of the hero.
int checkhero(PlayChar* const Skreels[], PlayChar Hero);

// ---- Movement rules -------------------------------------------------------------

// Steps Hero (the hero, or a block it pushes) one cell along Dir, pushing
// the line of blocks ahead; all or nothing. 1 when it moved.
int move(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar& Hero, DirClass Dir,
         HPS hps);

// Creature hnum tries one step along Dir. 1 when it moved.
unsigned int canmoveskreel(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar Hero,
                           DirClass Dir, int hnum, HPS hps);

// Creature i tries the two steps an eighth beside Dir, then the two at right
// angles to it, each pair in random order. 1 when it moved.
unsigned int chk_C_L_R(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar Hero,
                       DirClass Dir, int i, HPS hps);

// Every live creature takes at most one step, toward the hero if it can.
void moveSkreels(PlayChar* const Blocks[], PlayChar* const Skreels[], PlayChar Hero, HPS hps);
