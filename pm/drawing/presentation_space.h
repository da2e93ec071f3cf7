// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Presentation spaces: a window's drawing state and its clip, and the
// surface their drawing lands on.
#pragma once

#include "pm/core/session.h"

namespace pm {

// Clip is in window coordinates here; it is cut to what of the window shows
// through its ancestors.
HPS OpenSpace(WindowRecord& w, const RECTL& clipInWindow, bool fromBeginPaint);
PresentationSpace* FindSpace(HPS hps);  // records an error when there is none
// Closes a space that came from WinBeginPaint (or from WinGetPS); the
// other kind is refused with `mismatch` as the error.
bool CloseSpaceOf(HPS hps, bool fromBeginPaint, const char* mismatch);

// Narrows a space's clip to a rectangle of its window while it lives, for
// a control that keeps part of its drawing inside part of itself.
class NarrowedClip {
public:
    NarrowedClip(HPS hps, const RECTL& inWindow);
    ~NarrowedClip();
    NarrowedClip(const NarrowedClip&) = delete;
    NarrowedClip& operator=(const NarrowedClip&) = delete;

private:
    HPS hps_;
    RECTL saved_{};
};

// Where a space draws: the surface and the clip in the surface's
// coordinates. Null when its window is gone.
struct DrawTarget {
    Surface* surface = nullptr;
    PresentationSpace* space = nullptr;
    RECTL clip{};
    // Window coordinates to surface coordinates.
    LONG dx = 0, dy = 0;
};
DrawTarget TargetOf(HPS hps);

}  // namespace pm
