// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "direction_signs.h"

namespace {

// Checks DirClass through the signs of its components, as SignsOf reads them. The turn table gives
// the result of one turn either way, and the first two tests walk it for single and combined
// turns. The others cover values outside the table, the null direction and the setters. Positive y
// is down here, so rotateCCW takes (1, 0) to (1, -1).
struct TurnCase {
    Signs from;
    Signs afterCCW;
    Signs afterCW;
};

// The eight unit directions and where each turn takes them.
const TurnCase kTurns[] = {
    {{1, 1}, {1, 0}, {0, 1}},     {{1, 0}, {1, -1}, {1, 1}},    {{1, -1}, {0, -1}, {1, 0}},
    {{0, -1}, {-1, -1}, {1, -1}}, {{-1, -1}, {-1, 0}, {0, -1}}, {{-1, 0}, {-1, 1}, {-1, -1}},
    {{-1, 1}, {0, 1}, {-1, 0}},   {{0, 1}, {1, 1}, {-1, 1}},
};

TEST(DirClassTurns, EachUnitDirectionTurnsAnEighthEitherWay) {
    for (const TurnCase& c : kTurns) {
        DirClass ccw = Dir(c.from.x, c.from.y);
        ccw.rotateCCW();
        EXPECT_EQ(SignsOf(ccw), c.afterCCW) << "rotateCCW of " << c.from;
        DirClass cw = Dir(c.from.x, c.from.y);
        cw.rotateCW();
        EXPECT_EQ(SignsOf(cw), c.afterCW) << "rotateCW of " << c.from;
    }
}

TEST(DirClassTurns, TurnsUndoEachOtherAndComposeIntoQuarterAndHalfTurns) {
    for (const TurnCase& c : kTurns) {
        DirClass there_and_back = Dir(c.from.x, c.from.y);
        there_and_back.rotateCCW();
        there_and_back.rotateCW();
        EXPECT_EQ(SignsOf(there_and_back), c.from);

        // Two eighths one way and a half turn equal two eighths the other way: (1, 1) goes to (1,
        // 0), (1, -1) and, reversed, (-1, 1), which is also where two rotateCW calls lead.
        DirClass ccw_then_reversed = Dir(c.from.x, c.from.y);
        ccw_then_reversed.rotateCCW();
        ccw_then_reversed.rotateCCW();
        ccw_then_reversed.reverse();
        DirClass two_cw = Dir(c.from.x, c.from.y);
        two_cw.rotateCW();
        two_cw.rotateCW();
        EXPECT_EQ(SignsOf(ccw_then_reversed), SignsOf(two_cw)) << "from " << c.from;

        DirClass full_circle = Dir(c.from.x, c.from.y);
        for (int i = 0; i < 8; ++i) full_circle.rotateCW();
        EXPECT_EQ(SignsOf(full_circle), c.from);
    }
}

// Values outside the eight unit directions are stored as given and no turn
// touches them; a turn that normalised them first would move their signs.
TEST(DirClassTurns, NonUnitDirectionsAndTheNullDirectionStay) {
    // Pairs of the value given and the signs expected before and after the turns. Were (5, -3)
    // treated as (1, -1), rotateCCW would give (0, -1) and the check would fail.
    const Signs kStored[][2] = {
        {{5, -3}, {1, -1}}, {{2, 0}, {1, 0}}, {{0, -7}, {0, -1}}, {{0, 0}, {0, 0}}};
    for (const auto& [given, signs] : kStored) {
        DirClass d = Dir(given.x, given.y);
        EXPECT_EQ(SignsOf(d), signs);
        d.rotateCCW();
        EXPECT_EQ(SignsOf(d), signs) << "rotateCCW of " << given;
        d.rotateCW();
        d.rotateCW();
        EXPECT_EQ(SignsOf(d), signs) << "rotateCW of " << given;
    }
    // Never set, so this also checks that a new DirClass starts as the null direction.
    DirClass none;
    none.reverse();
    none.rotateCW();
    EXPECT_EQ(none.isclear(), 1u);
}

TEST(DirClassComponents, SettersChangeOneComponentAndKeepTheOther) {
    struct Case {
        void (DirClass::*setter)();
        Signs expected;
    };
    // All start from (1, 1), so down and right must leave the value as it is.
    const Case kCases[] = {{&DirClass::up, {1, -1}},
                           {&DirClass::down, {1, 1}},
                           {&DirClass::left, {-1, 1}},
                           {&DirClass::right, {1, 1}}};
    for (const Case& c : kCases) {
        DirClass d = Dir(1, 1);
        (d.*c.setter)();
        EXPECT_EQ(SignsOf(d), c.expected);
    }
    // Reversing negates both components, whatever their size: (-4, 9) reads back as (1, -1).
    DirClass d = Dir(-4, 9);
    d.reverse();
    EXPECT_EQ(SignsOf(d), (Signs{1, -1}));
    EXPECT_EQ(d.isclear(), 0u);
    d.clear();
    EXPECT_EQ(d.isclear(), 1u);
}

}  // namespace
