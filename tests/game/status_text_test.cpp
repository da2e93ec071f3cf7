// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "game/StatusText.h"

namespace {

BestLevel Record(ULONG time, const char* name) {
    // The record starts all zero and the copy stops one byte short of the field, so the name
    // always ends in a terminator, however long the text given.
    BestLevel record{};
    record.Time = time;
    std::strncpy(record.Name, name, kNameSize - 1);
    return record;
}

TEST(StatusText, BestTimeShowsNameAndSecondsRightAlignedInEightPlaces) {
    // The eight places include the point and three decimals: 12345 ms gives "  12.345" after the
    // name and its space. A longer number is not cut but widens the line, as 123456.789 does with
    // ten characters. Spaces inside a name stay as they are.
    struct Case {
        BestLevel record;
        const char* text;
    } cases[] = {
        {Record(0, ""), "Best Time :     0.000 seconds"},
        {Record(12345, "Ann"), "Best Time : Ann   12.345 seconds"},
        {Record(7, "two  spaces"), "Best Time : two  spaces    0.007 seconds"},
        {Record(123456789, "X"), "Best Time : X 123456.789 seconds"},
        {Record(4294967295u, "Max"), "Best Time : Max 4294967.295 seconds"},
    };
    for (const Case& c : cases) EXPECT_EQ(BestTimeText(&c.record), c.text);
}

TEST(StatusText, NoRecordReadsAsAnEmptyOne) {
    // A null pointer is a valid argument and gives the same text as a zero time with an empty
    // name.
    EXPECT_EQ(BestTimeText(nullptr), "Best Time :     0.000 seconds");
}

TEST(StatusText, ANameFillingItsFieldIsNotReadPastIt) {
    BestLevel record{};
    std::memset(record.Name, 'n', kNameSize);  // no terminator at all
    record.Time = 1000;
    // All kNameSize characters appear and the time follows at once, so the read must be bounded by
    // the field's size and not by a terminator.
    EXPECT_EQ(BestTimeText(&record),
              "Best Time : " + std::string(kNameSize, 'n') + "    1.000 seconds");
}

TEST(StatusText, TheClockShowsHundredths) {
    // Rounding may carry into the whole seconds, so 59.999 shows as 60.00, with no minutes split
    // off. 4294967.295 has no exact double and the nearest one lies below the half, hence .29.
    EXPECT_EQ(ClockText(0.0), "0.00");
    EXPECT_EQ(ClockText(1.234), "1.23");
    EXPECT_EQ(ClockText(59.999), "60.00");
    EXPECT_EQ(ClockText(4294967.295), "4294967.29");
    // Halves that a double holds exactly go to the even digit, as printf
    // rounds them.
    EXPECT_EQ(ClockText(0.125), "0.12");
    // 0.375 lies midway between 0.37 and 0.38 and goes up to the even 8, where 0.125 above went
    // down to the even 2.
    EXPECT_EQ(ClockText(0.375), "0.38");
}

}  // namespace
