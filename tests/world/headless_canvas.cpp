// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "headless_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "pm/headless.h"
#include "pm/resource.h"
#include "world/PlayChar.h"

namespace {

// Builds small bitmap files in memory, hands them to the PM layer as resources, and draws and
// reads back pixels on a headless window. A canvas attaches the shared art, creates its window,
// clears it and loads the bitmaps; its destructor undoes this before the base class closes the
// session. Drawing becomes visible to pixel() and cellColour() only after snap(), since both read
// the stored image.
constexpr int kCanvasWidth = 600;
constexpr int kCanvasHeight = 440;
constexpr int kCellWidth = 19;
constexpr int kCellHeight = 20;

// Low byte first, whatever the byte order of the machine.
void PutU16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void PutU32(std::vector<unsigned char>& out, unsigned v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// A bitmap-array file with one 19 x 20 four-bit bitmap whose every pixel is
// palette entry 0, itself the given colour.
std::vector<unsigned char> SolidBitmapFile(uint32_t rgb) {
    constexpr unsigned kRowBytes = 12;  // 19 nibbles, padded to 4 bytes
    constexpr unsigned kImageBytes = kRowBytes * kCellHeight;
    std::vector<unsigned char> f;
    PutU16(f, 0x4142);  // 'BA'
    PutU32(f, 14);
    PutU32(f, 0);
    PutU16(f, 0);
    PutU16(f, 0);
    PutU16(f, 0x4D42);  // 'BM'
    PutU32(f, 78);
    PutU16(f, 0);
    PutU16(f, 0);
    // The pixels start after 14 + 78 + 64 = 156 bytes, counted from the start of the whole file
    // and not from the 'BM' part.
    PutU32(f, 14 + 78 + 16 * 4);
    PutU32(f, 64);
    PutU32(f, kCellWidth);
    PutU32(f, kCellHeight);
    PutU16(f, 1);
    PutU16(f, 4);
    PutU32(f, 0);
    PutU32(f, kImageBytes);
    for (int i = 0; i < 4; ++i) PutU32(f, 0);  // resolution, colours used
    for (int i = 0; i < 4; ++i) PutU16(f, 0);  // units, reserved, recording, rendering
    for (int i = 0; i < 4; ++i) PutU32(f, 0);  // sizes, encoding, identifier
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = i == 0 ? rgb : 0;
        // Palette entries are stored blue, green, red and a zero byte, so the low byte of 0xRRGGBB
        // goes first.
        f.push_back(c & 0xFF);
        f.push_back((c >> 8) & 0xFF);
        f.push_back((c >> 16) & 0xFF);
        f.push_back(0);
    }
    f.insert(f.end(), kImageBytes, 0);
    return f;
}

struct TestArt {
    std::vector<std::vector<unsigned char>> files;
    std::vector<PmBinaryResource> bitmaps;
    PmResourceModule module{};

    TestArt() {
        for (uint32_t rgb : kBitmapColours) files.push_back(SolidBitmapFile(rgb));
        for (std::size_t i = 0; i < files.size(); ++i) {
            // The resource points into the bytes held by files, which must therefore stay
            // unchanged while it is in use. Ids start at 1.
            bitmaps.push_back({ULONG(i + 1), files[i].data(), files[i].size()});
        }
        module.bitmaps = bitmaps;
    }
};

const TestArt& Art() {
    // Built on first use and kept until the program ends, so the module's address stays valid from
    // one canvas to the next.
    static const TestArt art;
    return art;
}

}  // namespace

HeadlessSession::HeadlessSession() {
    pm::headless::Use();
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
}

HeadlessSession::~HeadlessSession() {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
}

Canvas::Canvas() : cellSize_(kCellWidth, kCellHeight) {
    PmAttachResources(&Art().module);
    WinRegisterClass(0, "WorldTestCanvas", WinDefWindowProc, 0, 0);
    ULONG flags = 0;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "WorldTestCanvas", "", 0, 0, 0, &client_);
    WinSetWindowPos(frame_, HWND_TOP, 0, 0, kCanvasWidth, kCanvasHeight,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
    hps_ = WinGetPS(client_);
    const RECTL all = {0, 0, kCanvasWidth, kCanvasHeight};
    WinFillRect(hps_, &all, CLR_PALEGRAY);
    for (int i = 0; i < kBitmapCount; ++i) {
        bitmaps_[i] = GpiLoadBitmap(hps_, 0, ULONG(i + 1), 0, 0);
        // Not ASSERT_NE, which returns from the function and so cannot be used in a constructor.
        EXPECT_NE(bitmaps_[i], 0u);
    }
}

Canvas::~Canvas() {
    for (HBITMAP b : bitmaps_) GpiDeleteBitmap(b);
    WinReleasePS(hps_);
    WinDestroyWindow(frame_);
    PmAttachResources(nullptr);
}

void Canvas::snap() {
    image_ = pm::headless::Screenshot();
    // A failure here returns from snap() only; the calling test goes on.
    ASSERT_EQ(image_.width, kCanvasWidth);
    ASSERT_EQ(image_.height, kCanvasHeight);
}

uint32_t Canvas::pixel(int x, int y) const {
    // The image counts rows from the top, so y = 0 reads row 439 of 440.
    return image_.at(x, image_.height - 1 - y) & 0xFFFFFF;
}

uint32_t Canvas::cellColour(int x, int y) const {
    // With 19 x 20 cells, cell (2, 1) covers x from 39 to 57 and y from 40 to 59.
    const int left = x * bmi.cx + 1;
    const int bottom = y * bmi.cy + 20;
    const uint32_t first = pixel(left, bottom);
    for (int py = bottom; py < bottom + bmi.cy; ++py) {
        for (int px = left; px < left + bmi.cx; ++px) {
            if (pixel(px, py) != first) return kMixedColours;
        }
    }
    return first;
}
