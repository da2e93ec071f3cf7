// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/drawing/presentation_space.h"

#include "pm/core/errors.h"
#include "pm/core/tree.h"

namespace pm {

// Origin and clip are worked out once, here, in the coordinates of the top-level window, whose
// surface TargetOf draws on. A clip starting at xLeft 5 in a window at origin x 100 is stored as
// 105.
HPS OpenSpace(WindowRecord& w, const RECTL& clipInWindow, bool fromBeginPaint) {
    Session& s = Sess();
    const POINTL origin = OriginInTopLevel(w);
    PresentationSpace ps;
    ps.hwnd = w.hwnd;
    ps.fromBeginPaint = fromBeginPaint;
    ps.originX = origin.x;
    ps.originY = origin.y;
    const RECTL clip{clipInWindow.xLeft + origin.x, clipInWindow.yBottom + origin.y,
                     clipInWindow.xRight + origin.x, clipInWindow.yTop + origin.y};
    ps.clip = Intersect(clip, VisibleInTopLevel(w));
    const HPS hps = s.nextSpace++;
    s.spaces[hps] = ps;
    return hps;
}

PresentationSpace* FindSpace(HPS hps) {
    auto& spaces = Sess().spaces;
    auto it = spaces.find(hps);
    if (it != spaces.end()) return &it->second;
    SetError(kErrInvalidHandle, "Invalid presentation space " + std::to_string(hps));
    return nullptr;
}

// A space can be closed only by the counterpart of the call that opened it; on a mismatch it stays
// open and usable.
bool CloseSpaceOf(HPS hps, bool fromBeginPaint, const char* mismatch) {
    const PresentationSpace* ps = FindSpace(hps);
    if (!ps) return false;
    if (ps->fromBeginPaint != fromBeginPaint) {
        SetError(kErrInvalidHandle, mismatch);
        return false;
    }
    Sess().spaces.erase(hps);
    return true;
}

// Can only shrink the clip, never widen it. Nested narrowings must end in reverse order, since
// each puts back the clip it found.
NarrowedClip::NarrowedClip(HPS hps, const RECTL& inWindow) : hps_(hps) {
    PresentationSpace* ps = FindSpace(hps);
    if (!ps) return;
    saved_ = ps->clip;
    ps->clip =
        Intersect(ps->clip, RECTL{inWindow.xLeft + ps->originX, inWindow.yBottom + ps->originY,
                                  inWindow.xRight + ps->originX, inWindow.yTop + ps->originY});
}

// Looks the handle up again instead of keeping a pointer, because the space may have been closed
// in the meantime.
NarrowedClip::~NarrowedClip() {
    if (PresentationSpace* ps = FindSpace(hps_)) ps->clip = saved_;
}

// On failure the target comes back without a surface, which is what drawing calls test before
// using it.
DrawTarget TargetOf(HPS hps) {
    DrawTarget target;
    PresentationSpace* ps = FindSpace(hps);
    if (!ps) return target;
    WindowRecord* w = FindWindow(ps->hwnd);
    WindowRecord* top = w ? TopLevelOf(*w) : nullptr;
    if (!top || !top->surface) return target;
    target.surface = top->surface.get();
    target.space = ps;
    target.clip = target.surface->Bounded(ps->clip);
    target.dx = ps->originX;
    target.dy = ps->originY;
    return target;
}

}  // namespace pm
