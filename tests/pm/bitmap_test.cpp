// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Bitmaps and icons from resource bytes: decoding, drawing right way up,
// and refusing every malformed file without reading past its end.
#include <memory>

#include "bitmap_bytes.h"
#include "pm/core/errors.h"
#include "pm/resource.h"
#include "pm_fixture.h"
#include "recording_display.h"

namespace {

using pmtest::Bytes;
using pmtest::Picture;
using pmtest::RgbAt;

// Expected wherever no drawing has reached the canvas.
constexpr uint32_t kWhite = 0xFFFFFF;

// A piece picture with a different colour in each corner and a second
// pixel in the bottom row that lives in a low nibble.
Picture Piece() {
    // The width is odd on purpose: 19 nibbles end in the middle of a byte, and the row is then
    // padded from 10 bytes to 12. The function returns indexes into GamePalette, so 12 stands for
    // 0xFF0000. With four different corners, a picture drawn upside down or mirrored fails the
    // probes.
    return Picture{0x4D42,
                   19,
                   20,
                   4,
                   [](int x, int y) -> uint32_t {
                       if (x == 0 && y == 0) return 12;    // red, bottom left
                       if (x == 1 && y == 0) return 13;    // magenta
                       if (x == 18 && y == 0) return 9;    // blue, bottom right
                       if (x == 0 && y == 19) return 10;   // green, top left
                       if (x == 18 && y == 19) return 14;  // yellow, top right
                       return 8;                           // the light grey ground
                   },
                   pmtest::GamePalette()};
}

// Drives its own resources: the files live as long as the test.
class Resources : public pmtest::Canvas {
protected:
    // Large enough for a 32-pixel icon drawn at (10, 5), with room to probe beyond its right edge.
    Resources() : Canvas(60, 50) {}

    void TearDown() override {
        // Detaches module_ while it and the bytes behind it still exist; the fixture's members are
        // destroyed only after TearDown.
        PmAttachResources(nullptr);
        pmtest::Canvas::TearDown();
    }
    // Replaces all attached resources. Ids follow list position: bitmaps count from 16, pointers
    // from 256. The byte vectors are moved into the fixture first because the entries below keep
    // raw pointers into them, so those pointers must be taken from the stored vectors.
    void Attach(std::vector<Bytes> bitmaps, std::vector<Bytes> pointers = {}) {
        files_ = std::move(bitmaps);
        icons_ = std::move(pointers);
        // Entries from an earlier call point into vectors that have just been replaced.
        bitmapRes_.clear();
        pointerRes_.clear();
        for (std::size_t i = 0; i < files_.size(); ++i)
            bitmapRes_.push_back(
                PmBinaryResource{ULONG(16 + i), files_[i].data(), files_[i].size()});
        for (std::size_t i = 0; i < icons_.size(); ++i)
            pointerRes_.push_back(
                PmBinaryResource{ULONG(256 + i), icons_[i].data(), icons_[i].size()});
        // Built only once both lists are complete, since a later push_back could move their
        // storage.
        module_ = PmResourceModule{bitmapRes_, pointerRes_, {}, {}, {}};
        PmAttachResources(&module_);
    }
    // The bytes come first and the module last: members are destroyed in reverse order, so
    // whatever points at the bytes goes before them.
    std::vector<Bytes> files_, icons_;
    std::vector<PmBinaryResource> bitmapRes_, pointerRes_;
    PmResourceModule module_{};
};

TEST_F(Resources, APieceBitmapDecodesWithItsSizeAndDrawsRightWayUp) {
    const Bytes file = pmtest::BitmapFile(Piece());
    // The pixels start after 14 bytes of array header, 78 of bitmap header and 16 palette entries
    // of 4 bytes: 14 + 78 + 64 = 156.
    ASSERT_EQ(file.size(), 156u + 12u * 20u)
        << "pixels at 156, rows of 19 nibbles padded to 12 bytes";
    Attach({file});
    const HBITMAP hbm = GpiLoadBitmap(hps_, 0, 16, 0, 0);
    ASSERT_NE(hbm, 0u);
    BITMAPINFOHEADER info{};
    ASSERT_TRUE(GpiQueryBitmapParameters(hbm, &info));
    // The query answers with the short 12-byte header, although the header in the file gives its
    // own size as 64.
    EXPECT_EQ(info.cbFix, 12u);
    EXPECT_EQ(info.cx, 19);
    EXPECT_EQ(info.cy, 20);
    EXPECT_EQ(info.cPlanes, 1);
    EXPECT_EQ(info.cBitCount, 4);
    const POINTL at{5, 7};
    ASSERT_TRUE(WinDrawBitmap(hps_, hbm, nullptr, &at, CLR_BACKGROUND, CLR_NEUTRAL, DBM_NORMAL));
    const pm::Image shot = pm::headless::Screenshot();
    // Drawn at (5, 7), the 19 by 20 picture covers x 5 to 23 and y 7 to 26. The first five probes
    // are the corners and the magenta pixel, which fails if the nibbles of a byte are swapped. The
    // last four lie one pixel outside the right, top, left and bottom edges.
    const struct {
        int x, y;
        uint32_t rgb;
    } probes[] = {{5, 7, 0xFF0000},   {6, 7, 0xFF00FF},   {23, 7, 0x0000FF}, {5, 26, 0x00FF00},
                  {23, 26, 0xFFFF00}, {10, 15, 0xCCCCCC}, {24, 7, kWhite},   {5, 27, kWhite},
                  {4, 7, kWhite},     {5, 6, kWhite}};
    for (const auto& p : probes) EXPECT_EQ(RgbAt(shot, p.x, p.y), p.rgb) << p.x << "," << p.y;
    EXPECT_TRUE(GpiDeleteBitmap(hbm));
    // The handle is dead after the deletion, so the query has to fail.
    EXPECT_FALSE(GpiQueryBitmapParameters(hbm, &info));
}

TEST_F(Resources, EveryDepthDecodesToItsColours) {
    // Entry i has the byte i in all three channels, so index 200 shows as 0xC8C8C8 and index 17 as
    // 0x111111.
    std::vector<uint32_t> grey256(256);
    for (uint32_t i = 0; i < 256; ++i) grey256[i] = i * 0x010101;
    // Each picture is one row of three pixels. The 1-bit case carries a green and blue palette
    // that must not show up: its pixels have to take the red and black passed to WinDrawBitmap.
    const struct {
        const char* name;
        Picture picture;
        uint32_t expectLeft, expectRight;  // pixels (0, 0) and (2, 0) as drawn
    } cases[] = {
        // Monochrome takes the caller's colours: 1 bits the foreground (red).
        {"1 bit",
         {0x4D42, 3, 1, 1, [](int x, int) { return x == 0 ? 1u : 0u; }, {0x00FF00, 0x0000FF}},
         0xFF0000,
         0x000000},
        {"4 bits",
         {0x4D42, 3, 1, 4, [](int x, int) { return x == 0 ? 14u : 1u; }, pmtest::GamePalette()},
         0xFFFF00,
         0x000080},
        {"8 bits",
         {0x4D42, 3, 1, 8, [](int x, int) { return x == 0 ? 200u : 17u; }, grey256},
         0xC8C8C8,
         0x111111},
        {"24 bits",
         {0x4D42, 3, 1, 24, [](int x, int) { return x == 0 ? 0x123456u : 0xABCDEFu; }, {}},
         0x123456,
         0xABCDEF},
    };
    std::vector<Bytes> files;
    for (const auto& c : cases) files.push_back(pmtest::BitmapFile(c.picture));
    Attach(files);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const HBITMAP hbm = GpiLoadBitmap(hps_, 0, ULONG(16 + i), 0, 0);
        ASSERT_NE(hbm, 0u) << cases[i].name;
        // Pictures one pixel high go on rows 0, 2, 4 and 6, so none covers another and one
        // screenshot serves all cases.
        const POINTL at{0, LONG(2 * i)};
        WinDrawBitmap(hps_, hbm, nullptr, &at, CLR_RED, CLR_BLACK, DBM_NORMAL);
    }
    const pm::Image shot = pm::headless::Screenshot();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(RgbAt(shot, 0, int(2 * i)), cases[i].expectLeft);
        EXPECT_EQ(RgbAt(shot, 2, int(2 * i)), cases[i].expectRight);
    }
}

TEST_F(Resources, PartOfABitmapThroughASourceRectangle) {
    Attach({pmtest::BitmapFile(Piece())});
    const HBITMAP hbm = GpiLoadBitmap(hps_, 0, 16, 0, 0);
    // The right and top edges are exclusive: the rectangle takes columns 10 to 18 and rows 10 to
    // 19, nine by ten pixels. Drawn at (30, 30) they fill x 30 to 38 and y 30 to 39, so source
    // pixel (18, 19) lands on (38, 39).
    const RECTL topRight{10, 10, 19, 20};
    const POINTL at{30, 30};
    WinDrawBitmap(hps_, hbm, &topRight, &at, CLR_BACKGROUND, CLR_NEUTRAL, DBM_NORMAL);
    const pm::Image shot = pm::headless::Screenshot();
    EXPECT_EQ(RgbAt(shot, 38, 39), 0xFFFF00u) << "the picture's top-right pixel";
    EXPECT_EQ(RgbAt(shot, 30, 30), 0xCCCCCCu);
    // One column past the copied part, and on the next line one row above it: the rest of the
    // picture must not spill over.
    EXPECT_EQ(RgbAt(shot, 39, 39), kWhite);
    EXPECT_EQ(RgbAt(shot, 30, 40), kWhite);
}

TEST_F(Resources, MissingOrDeletedBitmapsDrawNothing) {
    Attach({});
    EXPECT_EQ(GpiLoadBitmap(hps_, 0, 16, 0, 0), 0u);
    // An id that is absent gives a different error from a resource whose bytes are bad.
    EXPECT_EQ(WinGetLastError(hab_), pm::kErrResourceNotFound);
    const POINTL at{0, 0};
    EXPECT_FALSE(WinDrawBitmap(hps_, 0, nullptr, &at, CLR_BACKGROUND, CLR_NEUTRAL, DBM_NORMAL));
    EXPECT_EQ(RgbAt(pm::headless::Screenshot(), 0, 0), kWhite);
}

// Each case spoils a good piece file in one way.
struct Spoil {
    const char* what;
    // Changes the bytes in place; it is given a freshly built file for each case.
    std::function<void(Bytes&)> apply;
};

TEST_F(Resources, MalformedBitmapFilesAreRefused) {
    // These helpers return a lambda that runs after they have returned, so it captures their
    // arguments by value.
    const auto truncate = [](std::size_t n) { return [n](Bytes& b) { b.resize(n); }; };
    const auto put16 = [](std::size_t at, uint32_t v) {
        return [=](Bytes& b) { pmtest::Put16(b, at, v); };
    };
    const auto put32 = [](std::size_t at, uint32_t v) {
        return [=](Bytes& b) { pmtest::Put32(b, at, v); };
    };
    // Offsets count from the start of the file, and the bitmap header begins at 14, so its width
    // field at 18 is found at 32. An offset of 157 leaves 239 bytes for 240 bytes of pixels. With
    // 0xFFFFFFF0, adding 240 in 32 bits wraps to 224, which would pass a careless check against
    // the file's 396 bytes. At 8 bits a full palette needs 1024 bytes, more than the whole file.
    const Spoil spoils[] = {
        {"empty", truncate(0)},
        {"half an array header", truncate(13)},
        {"array header only", truncate(14)},
        {"bitmap header cut short", truncate(14 + 77)},
        {"palette cut short", truncate(14 + 78 + 63)},
        {"last pixel byte missing", [](Bytes& b) { b.pop_back(); }},
        {"not a bitmap array", put16(0, 0x4D42)},
        {"array header size", put32(2, 12)},
        {"an icon header", put16(14, 0x4943)},
        {"bitmap header size", put32(16, 64)},
        {"info header size", put32(28, 12)},
        {"no width", put32(32, 0)},
        {"no height", put32(36, 0)},
        {"huge width", put32(32, 100000)},
        {"width beyond the data", put32(32, 4000)},
        {"two planes", put16(40, 2)},
        {"2 bits per pixel", put16(42, 2)},
        {"16 bits per pixel", put16(42, 16)},
        {"32 bits per pixel", put16(42, 32)},
        {"compressed", put32(44, 1)},
        {"image size below its rows", put32(48, 100)},
        {"pixels past the end", put32(24, 157)},
        {"pixels far past the end", put32(24, 0xFFFFFFF0u)},
        {"8 bits: palette past the end", put16(42, 8)},
    };
    std::vector<Bytes> files;
    for (const Spoil& s : spoils) {
        Bytes b = pmtest::BitmapFile(Piece());
        s.apply(b);
        // Exactly as long as it is: anything read beyond is out of bounds.
        b.shrink_to_fit();
        files.push_back(std::move(b));
    }
    Attach(files);
    for (std::size_t i = 0; i < std::size(spoils); ++i) {
        SCOPED_TRACE(spoils[i].what);
        // Reading the error also clears it, so the check below cannot be satisfied by the code the
        // previous case left.
        WinGetLastError(hab_);
        EXPECT_EQ(GpiLoadBitmap(0, 0, ULONG(16 + i), 0, 0), 0u);
        EXPECT_EQ(WinGetLastError(hab_), pm::kErrBadResource);
    }
}

// An AND bit of 1 keeps the screen, and an XOR bit of 1 then inverts it. Columns 0 to 3 are
// therefore inverted, 4 to 7 transparent, and 8 to 31 show the colour picture.
uint32_t IconAnd(int x, int) { return x < 8 ? 1u : 0u; }               // left quarter: the screen
uint32_t IconXor(int x, int) { return x < 4 ? 1u : 0u; }               // of which half inverted
uint32_t IconColour(int x, int y) { return (x + y) % 2 ? 12u : 14u; }  // red and yellow

TEST_F(Resources, IconsShowTheScreenThroughTheirMask) {
    Attach({}, {pmtest::PointerFile(32, IconAnd, IconXor, IconColour)});
    RECTL all{0, 0, 60, 50};
    // A blue ground tells the mask's effects apart: kept it stays 0x0000FF, inverted it becomes
    // 0xFFFF00.
    WinFillRect(hps_, &all, CLR_BLUE);
    const HPOINTER icon = WinLoadPointer(HWND_DESKTOP, 0, 256);
    ASSERT_NE(icon, 0u);
    ASSERT_TRUE(WinDrawPointer(hps_, 10, 5, icon, DP_NORMAL));
    const pm::Image shot = pm::headless::Screenshot();
    // The icon's lower-left pixel is at (10, 5), so screen x 10, 15 and 18 are icon columns 0, 5
    // and 8.
    EXPECT_EQ(RgbAt(shot, 10, 5), 0xFFFF00u) << "inverted blue";
    EXPECT_EQ(RgbAt(shot, 15, 5), 0x0000FFu) << "transparent";
    EXPECT_EQ(RgbAt(shot, 18, 5), 0xFFFF00u) << "colour (8 + 0 even: yellow)";
    // Column 9 must be red. Yellow alone would prove little, as inverted blue has the same colour.
    EXPECT_EQ(RgbAt(shot, 19, 5), 0xFF0000u);
    EXPECT_EQ(RgbAt(shot, 41, 36), 0xFFFF00u) << "top-right pixel (31 + 31 even)";
    EXPECT_EQ(RgbAt(shot, 40, 36), 0xFF0000u);
    EXPECT_EQ(RgbAt(shot, 42, 36), 0x0000FFu);
    EXPECT_TRUE(WinDestroyPointer(icon));
    // The first call ended the handle, so a second one must be refused.
    EXPECT_FALSE(WinDestroyPointer(icon));
}

TEST_F(Resources, MalformedIconsAreRefused) {
    const auto good = [] { return pmtest::PointerFile(32, IconAnd, IconXor, IconColour); };
    // The first header starts at 14 and the second at 14 + 78 + 8 = 100, after the two-entry mask
    // palette. A good mask picture is 64 rows high for a 32-pixel icon, one half for each mask.
    const Spoil spoils[] = {
        {"cut in the second header", [](Bytes& b) { b.resize(14 + 78 + 8 + 40); }},
        {"colour pixels cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"masks in 4 bits", [](Bytes& b) { pmtest::Put16(b, 14 + 28, 4); }},
        {"masks not twice as high", [](Bytes& b) { pmtest::Put32(b, 14 + 22, 32); }},
        {"masks narrower", [](Bytes& b) { pmtest::Put32(b, 14 + 18, 16); }},
        {"second header a bitmap", [](Bytes& b) { pmtest::Put16(b, 100, 0x4D42); }},
        {"colour offset past the end",
         [](Bytes& b) { pmtest::Put32(b, 100 + 10, uint32_t(b.size())); }},
    };
    std::vector<Bytes> icons;
    for (const Spoil& s : spoils) {
        Bytes b = good();
        s.apply(b);
        b.shrink_to_fit();
        icons.push_back(std::move(b));
    }
    Attach({}, icons);
    for (std::size_t i = 0; i < std::size(spoils); ++i) {
        SCOPED_TRACE(spoils[i].what);
        WinGetLastError(hab_);
        EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, 0, ULONG(256 + i)), 0u);
        EXPECT_EQ(WinGetLastError(hab_), pm::kErrBadResource);
    }
}

// Runs on a recording display instead of the usual one, so a test can inspect the icon image that
// the frame passes on.
class FrameIcon : public Resources {
protected:
    void ChooseDisplay() override {
        // The display object is given away, while its log stays in the fixture, where the test can
        // read it.
        pm::UseDisplay(std::make_unique<pmtest::RecordingDisplay>(&display_));
    }
    pmtest::DisplayLog display_;
};

TEST_F(FrameIcon, TheFrameHandsItsIconToTheDisplayWithTransparency) {
    Attach({}, {pmtest::PointerFile(32, IconAnd, IconXor, IconColour)});
    ULONG flags = FCF_TITLEBAR | FCF_ICON;
    HWND client = 0;
    // FCF_ICON makes the frame load its icon by the resource id given here, 256, the first
    // attached pointer.
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, pmtest::kRecording, "", 0, 0, 256, &client);
    ASSERT_NE(frame, 0u);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 100, 100, SWP_SIZE | SWP_SHOW);
    ASSERT_TRUE(display_.hadIcon);
    ASSERT_EQ(display_.icon.width, 32);
    ASSERT_EQ(display_.icon.height, 32);
    // The display's image has its top row first and alpha in the highest byte. Row 31 is therefore
    // the icon's bottom row, y 0, and row 0 is y 31, where 30 + 31 is odd and gives red.
    EXPECT_EQ(display_.icon.at(5, 31) >> 24, 0u) << "masked: transparent";
    EXPECT_EQ(display_.icon.at(8, 31), 0xFFFFFF00u) << "bottom row, x 8: opaque yellow";
    EXPECT_EQ(display_.icon.at(30, 0), 0xFFFF0000u) << "top row, x 30: opaque red";
}

}  // namespace
