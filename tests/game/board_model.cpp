// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "board_model.h"

#include <cstdio>

namespace model {

namespace {

// Highest raw value that still places a block, by level.
int BlockLimit(unsigned level) {
    // A draw runs from 0 to 32767 and places a block when it is at most the limit: 11469 of 32768
    // values at level 1, about 35 %, and 6554 from level 50 on, about 20 %.
    if (level == 1) return 11468;
    if (level <= 5) return 11140;
    if (level <= 9) return 10813;
    if (level <= 14) return 10485;
    if (level <= 19) return 10157;
    if (level <= 29) return 9502;
    if (level <= 39) return 8847;
    if (level <= 49) return 8191;
    return 6553;
}

// Taken off the skill's base time. From level 50 it grows without a cap and can pass the base:
// skill 213 at level 226 gets 900 - 904 = -4.
double Slowdown(unsigned level) {
    if (level == 1) return 0;
    if (level <= 9) return 50;
    if (level <= 14) return 90;
    if (level <= 19) return 120;
    if (level <= 29) return 130;
    if (level <= 39) return 160;
    if (level <= 49) return 200;
    return double(uint32_t(4u * level));
}

// The first three bands span 8192 values each and the fourth one fewer, which leaves picture 4 to
// the raw value 32767 alone.
int Picture(int raw) {
    if (raw <= 8191) return 0;
    if (raw <= 16383) return 1;
    if (raw <= 24575) return 2;
    if (raw <= 32766) return 3;
    return 4;
}

// Column 30 never comes out; row 19 only for the raw value 32767.
int Column(int raw) { return raw == 32767 ? 29 : raw * 30 / 32767; }
int Row(int raw) { return raw * 19 / 32767; }

int Sign(int v) { return (v > 0) - (v < 0); }

const Cell kNeighbours[8] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

}  // namespace

bool OnBoard(Cell c) { return c.x >= 0 && c.x < kColumns && c.y >= 0 && c.y < kRows; }

bool Board::HasBlock(Cell c) const {
    for (const Block& b : blocks)
        if (b.cell == c) return true;
    return false;
}

// Killed creatures count like live ones. The default of -1 matches no index, so nobody is left
// out.
bool Board::HasCreature(Cell c, int except) const {
    for (int i = 0; i < int(creatures.size()); ++i)
        if (i != except && creatures[i].cell == c) return true;
    return false;
}

// The order of the draws is part of the result: one per cell, column by column, a second only
// where a block is placed, then two for each try at a creature and two for each try at the hero.
// One draw more or fewer shifts everything after it.
Board Generate(uint32_t seed, int skill, unsigned level) {
    Board board;
    board.skill = skill;
    board.level = level;
    int count = skill == 211 ? 2 : skill == 212 ? 3 : 4;
    double baseTime = skill == 211 ? 1200 : skill == 212 ? 1000 : 900;
    // Skill 213 at level 10, for example, gets 4 + 2 = 6 creatures and a move time of 900 - 90 =
    // 810.
    count += level == 1 ? 0 : level <= 9 ? 1 : 2;
    board.moveTime = baseTime - Slowdown(level);

    Random random(seed);
    int limit = BlockLimit(level);
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (random.Next() <= limit) board.blocks.push_back({{x, y}, Picture(random.Next())});
    for (int i = 0; i < count; ++i) {
        Cell c;
        do {
            c.x = Column(random.Next());
            c.y = Row(random.Next());
        } while (board.HasBlock(c));
        board.creatures.push_back({c, true});
    }
    for (;;) {
        Cell c;
        c.x = Column(random.Next());
        c.y = Row(random.Next());
        // A cell beside a creature is drawn again, so HeroCaught is false on a fresh board.
        bool nextToCreature = false;
        for (Cell d : kNeighbours) {
            Cell n{c.x + d.x, c.y + d.y};
            if (OnBoard(n) && board.HasCreature(n)) nextToCreature = true;
        }
        if (!board.HasBlock(c) && !nextToCreature) {
            board.hero = c;
            break;
        }
    }
    return board;
}

// Looks first and moves afterwards, so a refusal at the edge or at a creature changes nothing.
// With the hero at x 3, blocks at 4 and 5 and a step of (1, 0), the search stops at 6; the blocks
// go to 5 and 6 and the hero to 4.
bool Board::MoveHero(int dx, int dy) {
    // The line of blocks ahead of the hero, nearest first.
    Cell next{hero.x + dx, hero.y + dy};
    std::vector<int> line;
    for (;;) {
        if (!OnBoard(next)) return false;
        int found = -1;
        for (int i = 0; i < int(blocks.size()); ++i)
            if (blocks[i].cell == next) found = i;
        if (found < 0) break;
        line.push_back(found);
        next = {next.x + dx, next.y + dy};
    }
    if (HasCreature(next)) return false;
    // The line holds indices, not cells, so two blocks sharing a cell for a moment cannot be mixed
    // up.
    for (int i : line) blocks[i].cell = {blocks[i].cell.x + dx, blocks[i].cell.y + dy};
    hero = {hero.x + dx, hero.y + dy};
    return true;
}

// Cells off the board count as closed, so a creature in a corner is trapped once its three
// neighbours on the board are shut. The hero's cell does not close anything. Each call judges
// afresh, so a killed creature becomes live again when a neighbour cell opens.
int Board::CheckTrapped() {
    int trapped = 0;
    for (int i = 0; i < int(creatures.size()); ++i) {
        int closed = 0;
        for (Cell d : kNeighbours) {
            Cell n{creatures[i].cell.x + d.x, creatures[i].cell.y + d.y};
            if (!OnBoard(n) || HasBlock(n) || HasCreature(n, i)) ++closed;
        }
        creatures[i].live = closed != 8;
        trapped += closed == 8;
    }
    return trapped;
}

bool Board::HeroCaught() const {
    for (Cell d : kNeighbours) {
        Cell n{hero.x + d.x, hero.y + d.y};
        if (OnBoard(n) && HasCreature(n)) return true;
    }
    return false;
}

// Moves each coordinate by at most 1, diagonally when both differ: from (2, 5) toward a hero at
// (7, 8) the step is to (3, 6). No other cell is tried when that one is closed.
bool Board::StraightStep(int i) {
    Cell from = creatures[i].cell;
    Cell to{from.x + Sign(hero.x - from.x), from.y + Sign(hero.y - from.y)};
    if (!OnBoard(to) || to == from || HasBlock(to) || to == hero || HasCreature(to, i))
        return false;
    creatures[i].cell = to;
    return true;
}

std::string DumpLines(const Board& board, const std::string& state) {
    char line[200];
    std::snprintf(line, sizeof line, "state %s skill %d level %u creatures %d movetime %.1f\n",
                  state.c_str(), board.skill, board.level, int(board.creatures.size()),
                  board.moveTime);
    std::string out = line;
    std::snprintf(line, sizeof line, "hero %d %d\n", board.hero.x, board.hero.y);
    out += line;
    // Later writes win on a shared cell: creatures cover blocks and the hero covers both. Cells
    // index the grid unchecked, so every piece must be on the board.
    std::vector<std::string> grid(kRows, std::string(kColumns, '.'));
    for (const Block& b : board.blocks) grid[b.cell.y][b.cell.x] = char('0' + b.picture);
    for (int i = 0; i < int(board.creatures.size()); ++i) {
        const Creature& c = board.creatures[i];
        std::snprintf(line, sizeof line, "creature %d %d %d %s\n", i, c.cell.x, c.cell.y,
                      c.live ? "live" : "killed");
        out += line;
        grid[c.cell.y][c.cell.x] = c.live ? 'C' : 'c';
    }
    grid[board.hero.y][board.hero.x] = 'H';
    std::snprintf(line, sizeof line, "blocks %d\n", int(board.blocks.size()));
    out += line;
    // y grows upward, so the top row is printed first.
    for (int y = kRows - 1; y >= 0; --y) out += grid[y] + '\n';
    return out;
}

}  // namespace model
