// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The cell size the pieces are drawn in, set for one scope. bmi is the
// world's global and outlives every test, so the previous size comes back
// however the scope ends, an assertion that failed first included.
#pragma once

#include "pm/pm.h"
#include "world/PlayChar.h"

class CellSize {
public:
    CellSize(USHORT width, USHORT height) : savedWidth_(bmi.cx), savedHeight_(bmi.cy) {
        bmi.cx = width;
        bmi.cy = height;
    }
    ~CellSize() {
        bmi.cx = savedWidth_;
        bmi.cy = savedHeight_;
    }
    CellSize(const CellSize&) = delete;
    CellSize& operator=(const CellSize&) = delete;

private:
    USHORT savedWidth_;
    USHORT savedHeight_;
};
