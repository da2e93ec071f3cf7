// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// An independent model of a level as the rules describe it, from the raw
// values of the random source up: the board that a seed, a skill and a level
// give, the hero's push, the trapped-creature and capture checks, and a
// creature's straight step. The end-to-end tests work out what skreel-sim
// must print from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace model {

constexpr int kColumns = 31;
constexpr int kRows = 20;

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};

struct Block {
    Cell cell;
    int picture;  // 0 to 4: bitmaps 16 to 20
};

struct Creature {
    Cell cell;
    bool live = true;
};

struct Board {
    int skill = 0;
    unsigned level = 0;
    double moveTime = 0;
    std::vector<Block> blocks;  // in creation order
    std::vector<Creature> creatures;
    Cell hero;

    bool HasBlock(Cell c) const;
    bool HasCreature(Cell c, int except = -1) const;

    // The hero's step along (dx, dy), pushing the line of blocks ahead;
    // false, and nothing moved, when refused.
    bool MoveHero(int dx, int dy);
    // Marks every creature trapped (killed) or live; the number trapped.
    int CheckTrapped();
    // A creature on one of the hero's neighbour cells.
    bool HeroCaught() const;
    // Creature i's step straight toward the hero, when that cell is open;
    // false when it is not (the step would then need random draws).
    bool StraightStep(int i);
};

// The random source: state * 22695477 + 1, bits 16 to 30.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    int Next() {
        state_ = state_ * 22695477u + 1u;
        return int((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_;
};

Board Generate(uint32_t seed, int skill, unsigned level);

bool OnBoard(Cell c);

// What skreel-sim's dump prints for the board (without the dialog line).
std::string DumpLines(const Board& board, const std::string& state);

}  // namespace model
