// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Reads the program's pictures back as a player would see them: loaded by
// id through the window system, drawn in a plain window on the headless
// display and taken off the screen pixel by pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pm/pm.h"

struct Picture {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row 0 at the top

    uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

class PictureReader {
public:
    // Opens the headless display and a window of the given size in pixels,
    // with the program's resources attached.
    PictureReader(int width, int height);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    bool ok() const { return client_ != 0; }
    HWND window() const { return client_; }
    const std::string& failure() const { return failure_; }

    // The window's area, or part of it, in one colour.
    void Fill(LONG color, const RECTL* area = nullptr);
    // Bitmap `id` at its natural size, lower-left at (x, y) in the window;
    // false when it does not load. `size` gets its parameters.
    bool DrawBitmap(ULONG id, LONG x, LONG y, BITMAPINFOHEADER* size = nullptr);
    // Icon `id`, lower-left at (x, y); false when it does not load.
    bool DrawIcon(ULONG id, LONG x, LONG y);

    // What the screen shows of width x height pixels from the window's
    // lower-left corner (x, y).
    Picture Read(LONG x, LONG y, int width, int height) const;

private:
    HAB hab_ = 0;
    HMQ hmq_ = 0;
    HWND frame_ = 0;
    HWND client_ = 0;
    int height_ = 0;
    std::string failure_;
};

// A picture drawn alone at natural size on a board-coloured window.
Picture ReadBitmap(ULONG id);
