// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The headless display as tests and the driver use it: scripted keys, the
// screenshot as PNG, message boxes and the modal stack.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "bitmap_bytes.h"
#include "pm/resource.h"
#include "pm_fixture.h"
#include "tests/support/board_picture.h"

namespace {

using pmtest::Rec;

// Reads back a PNG written by SavePng: width, height and 0xRRGGBB pixels.
bool ReadPng(const std::string& path, pm::Image* out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // With no error callbacks given, libpng's default handler jumps to the setjmp point below when
    // a read fails.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Returns 0 the first time. Any later libpng error lands here again with another value, and
    // both the libpng structures and the file are released before reporting failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out->width = int(png_get_image_width(png, info));
    out->height = int(png_get_image_height(png, info));
    // Only 8-bit RGB without alpha is read. For another format the loop below does not run, and
    // the function returns false with the size set and no pixels.
    const bool rgb =
        png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    std::vector<png_byte> row(std::size_t(out->width) * 3);
    out->pixels.clear();
    for (int y = 0; rgb && y < out->height; ++y) {
        // Rows arrive from the top down, so the pixels are stored top row first, which is the
        // order the test compares with the screenshot index by index.
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < out->width; ++x)
            out->pixels.push_back(uint32_t(row[x * 3]) << 16 | uint32_t(row[x * 3 + 1]) << 8 |
                                  row[x * 3 + 2]);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return rgb;
}

// The board's picture as the game paints it: ground, frame, status line,
// a few pieces, the clock and the congratulation box.
MRESULT PaintBoard(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    RECTL rc;
    // Begins the paint and marks the window as up to date. Without this pair of calls the window
    // would stay invalid and WM_PAINT would keep coming.
    const HPS hps = WinBeginPaint(hwnd, 0, &rc);
    pmtest::PaintEmptyBoard(hps, rc);
    pmtest::DrawString(hps, CLR_RED, 85, 7, "12.34");
    // Found by number among the attached resources, so the module must be attached before the
    // window is painted.
    const HBITMAP piece = GpiLoadBitmap(hps, 0, 16, 0, 0);
    // Eleven pieces, at c = 0, 3, ... 30. The columns are 19 apart and the rows 20: c = 0 gives
    // 1,20, while c = 21 wraps to row 1 and gives 400,40.
    for (LONG c = 0; c < 31; c += 3) {
        const POINTL at{c * 19 + 1, (c % 20) * 20 + 20};
        WinDrawBitmap(hps, piece, nullptr, &at, CLR_BACKGROUND, CLR_NEUTRAL, DBM_NORMAL);
    }
    GpiDeleteBitmap(piece);
    // Fill first, outline second: the two share their corners, so the fill would otherwise cover
    // the black border.
    pmtest::DrawBox(hps, DRO_FILL, CLR_PALEGRAY, POINTL{210, 225}, POINTL{430, 280});
    pmtest::DrawBox(hps, DRO_OUTLINE, CLR_BLACK, POINTL{210, 225}, POINTL{430, 280});
    pmtest::DrawString(hps, CLR_BLACK, 250, 260, "Congratulations !!!");
    pmtest::DrawString(hps, CLR_BLACK, 220, 240, "You have compeleted Level 1 ");
    WinEndPaint(hps);
    return 0;
}

class Headless : public pmtest::Session {
protected:
    void TearDown() override {
        // The attached module is a local of the test body and is already gone when this runs, so
        // it is detached before the session winds down.
        PmAttachResources(nullptr);
        pmtest::Session::TearDown();
    }
};

TEST_F(Headless, ScreenshotOfTheBoardSavesAsPngWithTheSamePixels) {
    // A 19 by 20 piece with 4 bits a pixel: index 9 for the body at x 3 to 15 and y 5 to 14, index
    // 8 around it. The body is symmetric top to bottom, so the probe below holds whichever way the
    // rows are stored.
    const pmtest::Bytes piece = pmtest::BitmapFile(pmtest::Picture{
        0x4D42, 19, 20, 4,
        [](int x, int y) -> uint32_t { return (x > 2 && x < 16 && y > 4 && y < 15) ? 9 : 8; },
        pmtest::GamePalette()});
    // Number 16 is the one PaintBoard loads.
    const PmBinaryResource bitmaps[] = {{16, piece.data(), piece.size()}};
    const PmResourceModule module{bitmaps, {}, {}, {}, {}};
    PmAttachResources(&module);
    ASSERT_TRUE(WinRegisterClass(hab_, "Board", PaintBoard, 0, sizeof(void*)));
    ULONG flags = FCF_TITLEBAR;
    HWND client = 0;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Board", "", 0, 0, 1, &client);
    WinSetWindowPos(frame, HWND_TOP, 20, 10, 593, 436,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    // Painting happens while messages are dispatched, so the queue has to be drained before the
    // screenshot.
    Drain();
    const pm::Image shot = pm::headless::Screenshot();
    // The picture has the frame's size and starts at its corner, although the frame itself was
    // placed at 20,10.
    ASSERT_EQ(shot.width, 593);
    ASSERT_EQ(shot.height, 436);
    const std::string path = "headless_screenshot.png";
    std::string error;
    ASSERT_TRUE(pm::headless::SavePng(shot, path, &error)) << error;
    pm::Image back;
    ASSERT_TRUE(ReadPng(path, &back));
    ASSERT_EQ(back.width, 593);
    ASSERT_EQ(back.height, 436);
    // A sample that includes the first and the last pixel, 593 * 436 - 1 = 258547. The top byte is
    // masked off because the file holds only three colour bytes a pixel.
    for (int i : {0, 1000, 90000, 200000, 593 * 436 - 1})
        EXPECT_EQ(back.pixels[i], shot.pixels[i] & 0xFFFFFF);
    EXPECT_EQ(pmtest::RgbAt(shot, 0, 0), 0x000000u) << "the board frame";
    // The first piece is drawn at 1,20, so this is its pixel 9,10, well inside the body.
    EXPECT_EQ(pmtest::RgbAt(shot, 10, 30), 0x0000FFu) << "the first piece's body";
    // Between the two lines of text, which start at heights 240 and 260.
    EXPECT_EQ(pmtest::RgbAt(shot, 300, 250), 0xCCCCCCu) << "inside the congratulation box";
}

TEST_F(Headless, SavingFailsCleanlyWhereNoFileCanBeWritten) {
    pm::Image tiny;
    tiny.width = tiny.height = 1;
    tiny.pixels = {0xFF000000u};
    std::string error;
    EXPECT_FALSE(pm::headless::SavePng(tiny, "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
    // An image without pixels is refused too. Only the result counts here, as the error text may
    // still be the one from the call before.
    EXPECT_FALSE(pm::headless::SavePng(pm::Image{}, "empty.png", &error));
}

TEST_F(Headless, ScriptedKeysCarryTheirFlagsAndScanCodes) {
    ULONG flags = FCF_TITLEBAR;
    HWND client = 0;
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 1, &client);
    // SWP_ACTIVATE matters: keys go to the focus, and the client gets it when its frame is
    // activated.
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 50, 50, SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    pm::headless::PressKey(VK_LEFT);
    pm::headless::ReleaseKey(VK_LEFT);
    pm::headless::PressChar(0xE9);
    pm::headless::ReleaseChar(0xE9);
    Drain();
    std::vector<pmtest::Received> chars;
    for (const auto& r : Rec().log)
        if (r.msg == WM_CHAR) chars.push_back(r);
    // An assertion that stops the test, because the loop below indexes four entries.
    ASSERT_EQ(chars.size(), 4u);
    // Keys carry a virtual key and a scan code, characters neither. A release adds KC_KEYUP, and
    // for a character it also drops KC_CHAR while keeping the character itself.
    const struct {
        USHORT flags;
        USHORT ch, vk;
        UCHAR scan;
    } expected[] = {
        {KC_VIRTUALKEY | KC_SCANCODE, 0, VK_LEFT, 0x4B},
        {KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP, 0, VK_LEFT, 0x4B},
        {KC_CHAR, 0xE9, 0, 0},
        {KC_KEYUP, 0xE9, 0, 0},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SHORT1FROMMP(chars[i].mp1), expected[i].flags);
        EXPECT_EQ(CHAR4FROMMP(chars[i].mp1), expected[i].scan);
        EXPECT_EQ(SHORT1FROMMP(chars[i].mp2), expected[i].ch);
        EXPECT_EQ(SHORT2FROMMP(chars[i].mp2), expected[i].vk);
    }
}

TEST_F(Headless, CalendarAndClockAreWhatTheyWereSetTo) {
    pm::headless::SetCalendar(1234567);
    EXPECT_EQ(PmCalendarTime(), 1234567);
    pm::headless::SetClock(42);
    EXPECT_EQ(WinGetCurrentTime(hab_), 42u);
    // Started at 42 and stopped at 1542 milliseconds, the watch shows 1.5 seconds. The 700 that
    // follow come after Stop and must not count.
    TTimer watch;
    watch.Reset();
    watch.Start();
    pm::headless::AdvanceClock(1500);
    watch.Stop();
    pm::headless::AdvanceClock(700);
    EXPECT_DOUBLE_EQ(watch.Time(), 1.5);
}

TEST_F(Headless, MessageBoxesAreListedAndReportedWhenNobodyCanAnswerThem) {
    pm::CurrentDisplay().NoteMessageBox("Error Msg", "No display: none", 0x4046);
    ASSERT_EQ(pm::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(pm::headless::MessageBoxes()[0].caption, "Error Msg");
    EXPECT_EQ(pm::headless::MessageBoxes()[0].style, 0x4046u);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(pm::CurrentDisplay().ReportWithoutWindow("Error Msg", "text"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error Msg: text\n");
    // Having a handler installed is what changes the answer, even one that does nothing: the box
    // can then be shown and answered, so the display declines to report it on stderr.
    pm::headless::SetIdleHandler([] { return false; });
    EXPECT_FALSE(pm::CurrentDisplay().ReportWithoutWindow("Error Msg", "text"))
        << "a script can answer it";
}

}  // namespace
