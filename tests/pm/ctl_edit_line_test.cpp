// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Editing an entry field's text: the limit counts bytes, and no step ever
// leaves half of a UTF-8 character behind.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "pm/controls/edit_line.h"

namespace {

using pm::ctl::EditLine;

// One row of the table: the limit and start text are set, act runs on the line, then text and
// caret are compared.
struct EditCase {
    const char* what;
    const char* start;
    std::size_t limit;
    std::function<void(EditLine&)> act;
    const char* text;   // afterwards
    std::size_t caret;  // byte offset afterwards
};

// "é" is two bytes, "€" three.
const EditCase kCases[] = {
    {"a key at the limit is refused", "abc", 3,
     [](EditLine& e) {
         // Setting a text leaves the caret at 0, so cases that type at the end move there first.
         e.End(false);
         e.Insert('d');
     },
     "abc", 3},
    {"a two-byte letter takes two bytes of the limit", "ab", 4,
     [](EditLine& e) {
         e.End(false);
         // The letter brings the text to exactly 4 bytes, which leaves no room for the x.
         e.Insert(U'\u00E9');
         e.Insert('x');
     },
     "ab\xC3\xA9", 4},
    {"a letter that would go past the limit is refused whole", "abc", 4,
     [](EditLine& e) {
         e.End(false);
         // Three more bytes would make 6 against a limit of 4. Nothing of the letter is kept, so
         // the one-byte d still fits.
         e.Insert(U'\u20AC');
         e.Insert('d');
     },
     "abcd", 4},
    {"typing over a selection frees its bytes", "ab\xC3\xA9", 4,
     [](EditLine& e) {
         e.End(false);
         // Selects the last letter by moving the caret from byte 4 to 2. Replacing it needs 4 - 2
         // + 2 = 4 bytes, just within the limit.
         e.Left(true);
         e.Insert(U'\u00E8');
     },
     "ab\xC3\xA8", 4},
    {"typing over a selection at the limit", "abc", 3,
     [](EditLine& e) {
         e.SelectAll();
         e.Insert('z');
     },
     "z", 1},
    {"backspace takes a whole character", "a\xE2\x82\xAC", 9,
     [](EditLine& e) {
         e.End(false);
         e.Backspace();
     },
     "a", 1},
    {"delete takes a whole character", "\xC3\xA9x", 9,
     [](EditLine& e) {
         e.Home(false);
         e.Delete();
     },
     "x", 0},
    {"backspace at the start does nothing", "ab", 9,
     [](EditLine& e) {
         e.Home(false);
         e.Backspace();
     },
     "ab", 0},
    {"left steps over a whole character", "a\xC3\xA9", 9,
     [](EditLine& e) {
         e.End(false);
         // The caret goes from byte 3 to 1, and the x typed next shows where it stopped.
         e.Left(false);
         e.Insert('x');
     },
     "ax\xC3\xA9", 2},
    {"left collapses a selection to its start", "abc", 9,
     [](EditLine& e) {
         e.SelectAll();
         // Nothing may stay selected, or the x would replace the text instead of going in front of
         // it.
         e.Left(false);
         e.Insert('x');
     },
     "xabc", 1},
    {"right collapses a selection to its end", "abc", 9,
     [](EditLine& e) {
         e.SelectAll();
         e.Right(false);
         e.Insert('x');
     },
     "abcx", 4},
    {"shift extends the selection", "abc", 9,
     [](EditLine& e) {
         e.End(false);
         // The selection's other end stays at byte 3 while the caret moves to 2 and then 1, so z
         // replaces both b and c.
         e.Left(true);
         e.Left(true);
         e.Insert('z');
     },
     "az", 2},
    {"a text over the limit ends at the last whole character", "", 5,
     [](EditLine& e) { e.SetText("\xC3\xA9\xC3\xA8\xC3\xA0"); }, "\xC3\xA9\xC3\xA8", 0},
    {"a lower limit cuts the text", "abcdef", 32, [](EditLine& e) { e.SetLimit(3); }, "abc", 0},
    {"a selection past the end is clamped", "abc", 9,
     [](EditLine& e) {
         // The end 99 is brought back to 3, so bc is replaced.
         e.Select(1, 99);
         e.Insert('z');
     },
     "az", 2},
    {"a caret inside a character moves to its start", "\xC3\xA9", 9,
     [](EditLine& e) { e.PlaceCaret(1); }, "\xC3\xA9", 0},
    {"a new text keeps the caret's character position", "abc", 9,
     [](EditLine& e) {
         e.End(false);
         // The caret stands after two characters. In the new text that is byte 4; keeping the byte
         // offset 2 would put it after one.
         e.Left(false);
         e.Adopt("\xC3\xA9\xC3\xA9\xC3\xA9");
     },
     "\xC3\xA9\xC3\xA9\xC3\xA9", 4},
};

// Lets GoogleTest print a case by its description rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.what; }

class EditLineTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLineTest, EditsWholeCharactersWithinTheLimit) {
    const EditCase& c = GetParam();
    EditLine line;
    // Set before the text, so that the start text is measured against the case's own limit; all of
    // them fit.
    line.SetLimit(c.limit);
    line.SetText(c.start);
    c.act(line);
    EXPECT_EQ(line.text(), c.text) << c.what;
    EXPECT_EQ(line.caret(), c.caret) << c.what;
}

// Each row becomes a test of its own, so one failure does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, EditLineTest, ::testing::ValuesIn(kCases));

// No limit is set here, so the default applies. An x is one byte, so bytes and characters agree.
TEST(EditLine, StartsWithTheDefaultLimitOf32Characters) {
    EditLine line;
    line.SetText(std::string(40, 'x'));
    EXPECT_EQ(line.text(), std::string(32, 'x'));
    line.End(false);
    // Insert reports a refused key by returning false.
    EXPECT_FALSE(line.Insert('y'));
}

}  // namespace
