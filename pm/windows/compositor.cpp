// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/windows/compositor.h"

#include <cstring>

#include "pm/core/errors.h"
#include "pm/core/tree.h"

namespace pm {

namespace {

// An empty window is left out as well as a hidden or dying one. A frame made by WinCreateStdWindow
// starts at 0 by 0, so it cannot become the base until it has been given a size.
bool CanBeBase(const WindowRecord& w) {
    return (w.style & WS_VISIBLE) && !w.destroying && w.cx > 0 && w.cy > 0;
}

// The desktop's children are kept bottom first, so the last candidate met is the topmost. Among
// frames the lowest serial wins whatever the stacking, so raising a second frame does not move the
// display's window to it.
WindowRecord* ChooseBase() {
    WindowRecord* desktop = FindWindow(HWND_DESKTOP);
    WindowRecord* firstFrame = nullptr;
    WindowRecord* topmost = nullptr;
    for (HWND hwnd : desktop->children) {
        WindowRecord* w = FindWindow(hwnd);
        if (!w || !CanBeBase(*w)) continue;
        if (w->isFrame && (!firstFrame || w->serial < firstFrame->serial)) firstFrame = w;
        topmost = w;
    }
    return firstFrame ? firstFrame : topmost;
}

// Where a top-level window lies on the screen, whose top-left corner is
// the base window's.
ScreenRect ScreenRectOf(const WindowRecord& w, const ShownWindow& shown) {
    // Window coordinates grow upward from the bottom, screen rows downward from the top. With a
    // base at y 100 and 300 high, a window at y 150 and 50 high gets top = 400 - 200 = 200 and
    // bottom 250.
    const int left = int(w.x) - shown.x;
    const int top = (shown.y + shown.height) - int(w.y + w.cy);
    return ScreenRect{left, top, left + int(w.cx), top + int(w.cy)};
}

// Layers come out bottom first, beginning with the base, so that copying them in order lets the
// higher windows cover the lower. Top-level windows stacked below the base are not shown.
std::vector<Layer> CurrentLayers(const ShownWindow& shown) {
    std::vector<Layer> layers;
    WindowRecord* desktop = FindWindow(HWND_DESKTOP);
    bool aboveBase = false;
    for (HWND hwnd : desktop->children) {
        const WindowRecord* w = FindWindow(hwnd);
        if (!w) continue;
        if (hwnd == shown.base) aboveBase = true;
        if (aboveBase && CanBeBase(*w) && w->surface)
            layers.push_back(Layer{hwnd, ScreenRectOf(*w, shown)});
    }
    return layers;
}

ScreenRect Offset(const ScreenRect& r, int dx, int dy) {
    return ScreenRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Both rectangles are in screen pixels. The part is clipped to the area, which Compose has already
// cut to the screen, so rows and columns stay inside the destination. Subtracting the layer's
// corner gives the source pixel: a layer at left 40 with a part from 55 is read from column 15.
void CopyLayer(Image& screen, const Surface& surface, const ScreenRect& at,
               const ScreenRect& area) {
    const ScreenRect part = Intersect(at, area);
    if (part.empty() || !surface.keepsPixels() || screen.pixels.empty()) return;
    const std::size_t count = std::size_t(part.right - part.left);
    const Image& src = surface.image();
    for (int y = part.top; y < part.bottom; ++y) {
        const uint32_t* from =
            &src.pixels[std::size_t(y - at.top) * src.width + (part.left - at.left)];
        std::memcpy(&screen.pixels[std::size_t(y) * screen.width + part.left], from,
                    count * sizeof(uint32_t));
    }
}

}  // namespace

// The base is looked up by handle, so a base destroyed since the last sync gives null instead of a
// stale record.
WindowRecord* ShownBase() {
    const ShownWindow& shown = Sess().compositor.shown;
    return shown.shown ? FindWindow(shown.base) : nullptr;
}

// Compares the wanted base with what was last shown and calls the display only on a difference.
// Without a display there is nothing to bring in line, which counts as success.
bool SyncDisplayWindow() {
    Session& s = Sess();
    if (!s.display) return true;
    ShownWindow& shown = s.compositor.shown;
    WindowRecord* base = ChooseBase();
    if (!base) {
        if (shown.shown) s.display->HideFrame();
        // Clearing the record makes the next base count as new, even if it is the same window at
        // the same place.
        shown = ShownWindow{};
        return true;
    }
    const POINTL at = DesktopOrigin(*base);
    const bool same = shown.shown && shown.base == base->hwnd && shown.width == base->cx &&
                      shown.height == base->cy && shown.x == at.x && shown.y == at.y;
    // A changed title alone needs no new picture, so the screen and its layers are kept. The icon
    // is not compared: it reaches the display only with a ShowFrame call.
    if (same) {
        if (shown.title != base->text) {
            s.display->SetTitle(base->text);
            shown.title = base->text;
        }
        return true;
    }
    std::string why;
    // On failure the shown state is left as it was, so it still describes the last window the
    // display accepted.
    if (!s.display->ShowFrame(base->text, int(base->cx), int(base->cy), int(at.x), int(at.y),
                              base->hasIcon ? &base->icon : nullptr, &why)) {
        SetError(kErrDisplay, "Cannot show the window: " + why);
        return false;
    }
    shown = ShownWindow{true,      base->hwnd, int(base->cx), int(base->cy),
                        int(at.x), int(at.y),  base->text};
    // The screen has the base's size. Its old pixels are thrown away here, hence the full damage
    // set below.
    Image& screen = s.compositor.screen;
    screen.width = shown.width;
    screen.height = shown.height;
    if (PixelsKept())
        screen.pixels.assign(std::size_t(screen.width) * screen.height, kOpaque);
    else
        screen.pixels.clear();
    s.compositor.damageAll = true;
    return true;
}

void DamageScreen() { Sess().compositor.damageAll = true; }

namespace {

// Composes what changed since the last time; the area, or empty.
ScreenRect Compose() {
    // Gathers the damage from three sources: a forced full redraw, changes in the list of layers,
    // and drawing inside each surface. It then copies only that area from the layers.
    Session& s = Sess();
    CompositorState& c = s.compositor;
    if (!SyncDisplayWindow() || !c.shown.shown) return ScreenRect{};
    // A screen without pixels (a check's, or one of no size) shows nothing:
    // a picture shown anew is composed whole (damageAll).
    if (c.screen.pixels.empty()) return ScreenRect{};
    const ScreenRect whole{0, 0, c.screen.width, c.screen.height};
    std::vector<Layer> layers = CurrentLayers(c.shown);
    ScreenRect damage = c.damageAll ? whole : ScreenRect{};
    // Layers that came, went, moved or changed places.
    for (std::size_t i = 0; i < std::max(layers.size(), c.layers.size()); ++i) {
        // Layers are compared position by position, and both the old and the new rectangle are
        // damaged. If a popup at index 1 closes, only the old list has that index, and the area it
        // covered is composed again from the layers below.
        const bool inNew = i < layers.size(), inOld = i < c.layers.size();
        if (inNew && inOld && layers[i] == c.layers[i]) continue;
        if (inNew) damage = Union(damage, layers[i].rect);
        if (inOld) damage = Union(damage, c.layers[i].rect);
    }
    // Dirty areas are taken from hidden windows too. Nothing is lost by that: a window shown again
    // enters the list as a new layer, and its whole rectangle is damaged.
    for (const auto& [hwnd, w] : s.windows) {
        if (!w->surface) continue;
        const ScreenRect dirty = w->surface->TakeDirty();
        for (const Layer& layer : layers)
            if (layer.hwnd == hwnd)
                damage = Union(damage, Offset(dirty, layer.rect.left, layer.rect.top));
    }
    // A dialog may reach past the base's edges. Cutting the damage here keeps CopyLayer within the
    // screen's pixels.
    damage = Intersect(damage, whole);
    c.layers = std::move(layers);
    c.damageAll = false;
    // Unseen, nothing is copied; the display still hears that the picture
    // changed, and asks for all of it when it is seen again.
    if (damage.empty() || !s.display->Showing()) return damage;
    // CurrentLayers admitted only windows with a surface, and no message is sent in between, so
    // the surface can be used without a test.
    for (const Layer& layer : c.layers)
        if (const WindowRecord* w = FindWindow(layer.hwnd))
            CopyLayer(c.screen, *w->surface, layer.rect, damage);
    return damage;
}

}  // namespace

// Damage is non-empty only after a window was shown, which needs a display, so the display pointer
// is valid here.
void ComposeAndPresent() {
    const ScreenRect damage = Compose();
    if (!damage.empty()) Sess().display->Present(Sess().compositor.screen, damage);
}

const Image& ComposedScreen() {
    ComposeAndPresent();
    return Sess().compositor.screen;
}

}  // namespace pm
