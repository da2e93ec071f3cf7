// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The four dialog templates, control by control: what the dialog procedures
// find by id, the texts a player reads, where each control sits and how it
// looks and behaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/Resources.h"

namespace {

// Holds a hand-written copy of each dialog template and compares the module's templates with it.
// The constants kAbout to kBestTimeName describe a frame and its controls in template order; both
// parameterised tests take one of them, find the template with the same id through DialogWithId
// and compare field by field. The frame test looks at the dialog's own id, place and style, the
// other at the controls. A deliberate change to a template has to be made in the matching constant
// too.
struct ExpectedControl {
    USHORT id;
    PCSZ windowClass;
    const char* text;
    LONG x, y, cx, cy;
    // Compared as a whole, so an extra style bit fails just as a missing one does.
    unsigned long style;
    LONG foreground;   // 0xRRGGBB or PP_NONE
    const char* font;  // null: the dialog's default
};

// In dialog units with the origin at the lower left, as Presentation Manager counts, so a larger y
// is higher up.
struct Place {
    LONG x, y, cx, cy;
};

struct ExpectedDialog {
    const char* name;
    ULONG id;
    // The id of the frame window, separate from the template's id above: template 5 has frame id
    // 0, the other three share 100.
    USHORT frameId;
    Place frame;
    // Order matters: the controls are compared index by index.
    std::vector<ExpectedControl> controls;
};

// All ones in 16 bits, given to controls that are not looked up by id; it may occur many times in
// one dialog.
constexpr USHORT kNoId = 65535;
constexpr unsigned long kText = WS_VISIBLE | SS_TEXT;
// BS_DEFAULT makes Enter press the button.
constexpr unsigned long kOk = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT;
constexpr unsigned long kList = WS_VISIBLE | WS_TABSTOP;
// ES_AUTOSCROLL lets a name run on past the visible width of the field.
constexpr unsigned long kEntry = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;

// The texts "#256" and "#25" are resource numbers: for an icon or bitmap control they name the
// picture to load. The OK button is centred: 80 + 40 / 2 is half of the frame's 200.
const ExpectedDialog kAbout{
    "About",
    5,
    0,
    {32, 32, 200, 88},
    {
        {kNoId, WC_STATIC, "pmSkreel 1.00", 38, 71, 78, 8, kText | DT_CENTER, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "#256", 7, 64, 24, 17, WS_VISIBLE | SS_ICON, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "Action game ", 43, 60, 64, 8, kText | DT_CENTER, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "Written by the pmSkreel developers", 10, 43, 180, 8, kText | DT_CENTER,
         0x000000, nullptr},
        {1, WC_BUTTON, "OK", 80, 5, 40, 16, kOk, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "Help and news: see the README", 15, 34, 126, 8, kText | DT_LEFT,
         0x7F0000, nullptr},
        {kNoId, WC_STATIC, "that comes with the game.", 13, 25, 178, 8, kText | DT_LEFT, 0x7F0000,
         nullptr},
        {25, WC_STATIC, "#25", 135, 68, 62, 16, WS_VISIBLE | SS_BITMAP, PP_NONE, nullptr},
    }};

// The three lists stand one above the other, at y 136, 70 and 5, each with its heading at or just
// above its top edge: the first list ends at 136 + 58 = 194, where its heading starts. Only the
// first list names a font of its own. The second and third headings have ids, 104 and 105; the
// first has none.
const ExpectedDialog kHighScores{
    "HighScores",
    6,
    100,
    {14, -37, 191, 215},
    {
        {1, WC_BUTTON, "OK", 8, 8, 51, 14, kOk, PP_NONE, nullptr},
        {101, WC_LISTBOX, "Beginner", 68, 136, 112, 58, kList, PP_NONE, "8."},
        {102, WC_LISTBOX, "Sample", 68, 70, 112, 56, kList, PP_NONE, nullptr},
        {103, WC_LISTBOX, "Sample", 68, 5, 112, 58, kList, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "High Scores", 0, 200, 69, 8, kText | DT_CENTER, 0xFF0000, nullptr},
        {kNoId, WC_STATIC, "Intermediate", 8, 120, 53, 8, kText | DT_LEFT, 0x00007E, nullptr},
        {kNoId, WC_STATIC, "Beginner", 8, 184, 45, 8, kText | DT_LEFT, 0x00007E, nullptr},
        {kNoId, WC_STATIC, "Expert", 7, 53, 42, 8, kText | DT_LEFT, 0x00007E, nullptr},
        {kNoId, WC_STATIC, "Level  Name", 68, 194, 47, 6, kText | DT_LEFT, 0x000000, "8.Helvetica"},
        {104, WC_STATIC, "Level  Name", 68, 128, 47, 6, kText | DT_LEFT, 0x000000, "8.Helvetica"},
        {105, WC_STATIC, "Level  Name", 68, 63, 47, 6, kText | DT_LEFT, 0x000000, "8.Helvetica"},
    }};

// Has the same OK button, frame id 100 and entry field id 111 as kBestTimeName.
const ExpectedDialog kTop20Name{
    "Top20Name",
    8,
    100,
    {52, 49, 225, 65},
    {
        {1, WC_BUTTON, "OK", 89, 5, 54, 15, kOk, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "Congratulations ! That Score makes the Top 20", 8, 50, 204, 8,
         kText | DT_LEFT | DT_VCENTER, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "Please Enter Your Name", 63, 37, 104, 8, kText | DT_CENTER, 0x000000,
         nullptr},
        {111, WC_ENTRYFIELD, "", 50, 25, 129, 8, kEntry, PP_NONE, nullptr},
    }};

// Id 101 is a line of text here but a list box in kHighScores; ids need to be distinct only within
// one dialog.
const ExpectedDialog kBestTimeName{
    "BestTimeName",
    9,
    100,
    {52, 32, 225, 82},
    {
        {1, WC_BUTTON, "OK", 89, 5, 54, 15, kOk, PP_NONE, nullptr},
        {kNoId, WC_STATIC, "Congratulations !", 77, 67, 73, 8, kText | DT_LEFT | DT_VCENTER,
         PP_NONE, nullptr},
        {kNoId, WC_STATIC, "Please Enter Your Name", 62, 38, 104, 8, kText | DT_CENTER, 0x000000,
         nullptr},
        {111, WC_ENTRYFIELD, "", 49, 26, 129, 8, kEntry, PP_NONE, nullptr},
        {101, WC_STATIC, "That is a new Best time for this level.", 36, 58, 169, 8,
         kText | DT_LEFT | DT_MNEMONIC, PP_NONE, nullptr},
    }};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExpectedDialog. Without it a failing case would print the raw bytes of the structure.
void PrintTo(const ExpectedDialog& dialog, std::ostream* out) { *out << "dialog " << dialog.id; }

// Returns a pointer into the module's own table, or null when no template has the id, so callers
// assert on it before use.
const PmDlgTemplate* DialogWithId(ULONG id) {
    for (const PmDlgTemplate& dialog : SkreelResources().dialogs) {
        if (dialog.id == id) return &dialog;
    }
    return nullptr;
}

std::string Text(PCSZ text) { return text ? text : "(null)"; }

class DialogTemplate : public testing::TestWithParam<ExpectedDialog> {};

TEST_P(DialogTemplate, FrameHasItsIdPlaceAndBorderWithoutTitleBar) {
    const ExpectedDialog& expected = GetParam();
    const PmDlgTemplate* dialog = DialogWithId(expected.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->frameId, expected.frameId);
    EXPECT_EQ(dialog->x, expected.frame.x);
    EXPECT_EQ(dialog->y, expected.frame.y);
    EXPECT_EQ(dialog->cx, expected.frame.cx);
    EXPECT_EQ(dialog->cy, expected.frame.cy);
    EXPECT_EQ(dialog->frameStyle, FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS | WS_VISIBLE);
    // The title only has to exist; its content is left open.
    ASSERT_NE(dialog->title, nullptr);
}

TEST_P(DialogTemplate, ControlsInOrderWithIdTextPlaceStyleAndPresentation) {
    const ExpectedDialog& expected = GetParam();
    const PmDlgTemplate* dialog = DialogWithId(expected.id);
    ASSERT_NE(dialog, nullptr);
    // Stops the test on a different count, because the loop indexes the template's items by the
    // expected controls.
    ASSERT_EQ(dialog->items.size(), expected.controls.size());
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
        const ExpectedControl& want = expected.controls[i];
        const PmDlgItem& item = dialog->items[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + want.text + "\"");
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(Text(item.windowClass), Text(want.windowClass));
        EXPECT_EQ(Text(item.text), want.text);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        // Printed in hexadecimal, so that the differing style bits can be picked out.
        EXPECT_EQ(item.style, want.style)
            << std::hex << "style 0x" << item.style << ", wanted 0x" << want.style;
        EXPECT_EQ(item.pres.foregroundRGB, want.foreground);
        EXPECT_EQ(item.pres.backgroundRGB, PP_NONE);
        EXPECT_EQ(Text(item.pres.font), Text(want.font));
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTemplate,
                         testing::Values(kAbout, kHighScores, kTop20Name, kBestTimeName),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
