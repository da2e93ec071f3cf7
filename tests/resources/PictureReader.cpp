// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "PictureReader.h"

#include "pm/headless.h"
#include "pm/resource.h"
#include "resources/Resources.h"

namespace {

// Draws the game's bitmaps and icons into a window on a headless screen and reads the pixels back
// for tests to compare. The constructor sets up the window system, the resources and a window at
// the screen's origin; Fill and the Draw methods paint into its client area, and Read copies a
// part of a screenshot. ReadBitmap does all of this for one bitmap.
constexpr PCSZ kCanvasClass = "ResourcePictures";

std::string LastError(HAB hab) {
    return "window system error " + std::to_string(WinGetLastError(hab));
}

}  // namespace

PictureReader::PictureReader(int width, int height) : height_(height) {
    pm::headless::Use();
    hab_ = WinInitialize(0);
    hmq_ = hab_ ? WinCreateMsgQueue(hab_, 0) : 0;
    // Covers a failed WinInitialize too, as no queue is made without an anchor block.
    if (!hmq_) {
        failure_ = "no anchor block or queue";
        return;
    }
    // Must come before any load: the calls below pass 0 as the module and find their pictures by
    // id alone.
    PmAttachResources(&SkreelResources());
    WinRegisterClass(hab_, kCanvasClass, WinDefWindowProc, 0, 0);
    ULONG flags = 0;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kCanvasClass, "", 0, 0, 0, &client_);
    if (!frame_ || !client_ ||
        !WinSetWindowPos(frame_, HWND_TOP, 0, 0, width, height, SWP_SIZE | SWP_MOVE | SWP_SHOW)) {
        failure_ = "no window: " + LastError(hab_);
        // The frame is kept, so that the destructor still destroys it.
        client_ = 0;
    }
}

// In the reverse order of creation; each handle is tested because the constructor may have stopped
// early.
PictureReader::~PictureReader() {
    if (frame_) WinDestroyWindow(frame_);
    if (hmq_) WinDestroyMsgQueue(hmq_);
    if (hab_) WinTerminate(hab_);
}

void PictureReader::Fill(LONG color, const RECTL* area) {
    const HPS hps = WinGetPS(client_);
    RECTL all;
    WinQueryWindowRect(client_, &all);
    WinFillRect(hps, area ? area : &all, color);
    WinReleasePS(hps);
}

bool PictureReader::DrawBitmap(ULONG id, LONG x, LONG y, BITMAPINFOHEADER* size) {
    const HPS hps = WinGetPS(client_);
    const HBITMAP bitmap = GpiLoadBitmap(hps, 0, id, 0, 0);
    if (bitmap) {
        const POINTL at{x, y};
        // As the game draws its pieces.
        WinDrawBitmap(hps, bitmap, nullptr, &at, CLR_BACKGROUND, CLR_NEUTRAL, DBM_NORMAL);
        if (size) {
            // The caller of the query states how large its structure is.
            size->cbFix = sizeof *size;
            GpiQueryBitmapParameters(bitmap, size);
        }
        GpiDeleteBitmap(bitmap);
    }
    WinReleasePS(hps);
    // The bitmap is already deleted here; the handle only tells whether the load worked.
    return bitmap != 0;
}

bool PictureReader::DrawIcon(ULONG id, LONG x, LONG y) {
    const HPOINTER icon = WinLoadPointer(HWND_DESKTOP, 0, id);
    if (!icon) return false;
    const HPS hps = WinGetPS(client_);
    WinDrawPointer(hps, x, y, icon, DP_NORMAL);
    WinReleasePS(hps);
    WinDestroyPointer(icon);
    return true;
}

// The position is the lower left corner of the area, while the rows come back from the top down.
// With a window 40 high, y 0 and height 10, row 0 is screen row 30 and row 9 is 39.
Picture PictureReader::Read(LONG x, LONG y, int width, int height) const {
    const pm::Image screen = pm::headless::Screenshot();
    Picture picture{width, height, 0, {}};
    for (int row = 0; row < height; ++row) {
        // The screen counts rows from the top, the window from the bottom.
        const int screenY = height_ - 1 - (y + height - 1 - row);
        for (int column = 0; column < width; ++column) {
            // Keeps the three colour bytes and drops the highest one.
            picture.rgb.push_back(screen.at(x + column, screenY) & 0xFFFFFF);
        }
    }
    return picture;
}

Picture ReadBitmap(ULONG id) {
    PictureReader reader(100, 40);
    if (!reader.ok()) return {};
    reader.Fill(CLR_PINK);  // not the board: the background must come from the bitmap
    BITMAPINFOHEADER size{};
    if (!reader.DrawBitmap(id, 0, 0, &size)) return {};
    Picture picture = reader.Read(0, 0, size.cx, size.cy);
    // Read leaves the depth at 0, since a screenshot cannot tell it.
    picture.bitCount = size.cBitCount;
    return picture;
}
