// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A window on the headless display to draw pieces into, with solid-colour
// piece bitmaps, and its pixels read back in window coordinates (y up).
#pragma once

#include <cstdint>

#include "cell_size.h"
#include "pm/display.h"
#include "pm/pm.h"

// The connection to the headless display, open before the canvas's window
// and closed after it.
class HeadlessSession {
public:
    HeadlessSession();
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

private:
    HAB hab_;
    HMQ hmq_;
};

// Colours of the test bitmaps, 0xRRGGBB, and the board's background.
constexpr uint32_t kPaleGray = 0xCCCCCC;
constexpr uint32_t kBitmapColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF};
constexpr int kBitmapCount = sizeof(kBitmapColours) / sizeof(kBitmapColours[0]);

class Canvas : public HeadlessSession {
public:
    Canvas();  // the whole client pale gray, cells 19 x 20 while it lives
    ~Canvas();

    HPS hps() const { return hps_; }
    // A 19 x 20 bitmap filled with kBitmapColours[i].
    HBITMAP bitmap(int i) const { return bitmaps_[i]; }

    // Takes the picture that pixel() then reads.
    void snap();
    uint32_t pixel(int x, int y) const;  // 0xRRGGBB
    // The colour of every pixel of cell (x, y), or 1 (no colour) when the
    // cell holds more than one.
    uint32_t cellColour(int x, int y) const;

private:
    CellSize cellSize_;
    HWND frame_ = 0;
    HWND client_ = 0;
    HPS hps_ = 0;
    HBITMAP bitmaps_[kBitmapCount] = {};
    pm::Image image_;
};

constexpr uint32_t kMixedColours = 1;
