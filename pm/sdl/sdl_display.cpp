// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/sdl_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "pm/real_display.h"
#include "pm/sdl/desktop_density.h"
#include "pm/sdl/lost_connection.h"
#include "pm/sdl/scaled_copy.h"
#include "pm/sdl/session_bus.h"

namespace pm {
namespace {

// The margin around an enlarged picture: dark, plain, out of the way.
constexpr Uint8 kMarginGrey = 0x20;

void SetReason(std::string* error, const char* what) {
    if (error != nullptr) *error = std::string(what) + SDL_GetError();
}

// The part of `rect` inside the picture that the window shows (a desktop
// may give the window less room than asked for).
ScreenRect VisiblePart(ScreenRect rect, const PictureLayout& layout, const SDL_Surface& surface) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min({rect.right, layout.width, (surface.w - layout.left) / layout.scale});
    rect.bottom = std::min({rect.bottom, layout.height, (surface.h - layout.top) / layout.scale});
    return rect;
}

}  // namespace

std::unique_ptr<Display> MakeRealDisplay() { return std::make_unique<SdlDisplay>(); }

SdlDisplay::SdlDisplay() : pacer_(FramePeriodMs(0)) {}

SdlDisplay::~SdlDisplay() { Close(); }

bool SdlDisplay::Open(std::string* error) {
    if (open_) return true;
    // The window surface without OpenGL: under a software GL driver a bare
    // window would hold about a hundred megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window asks the program to close; it decides to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A window game keeps neither the screen saver nor the compositor away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    NoSessionBusAutolaunch();
    // Only a desktop counts as a display: without one SDL would fall back to
    // its invisible drivers and the program would run where nobody sees it.
    // Only the desktops the session names are tried (a Wayland library
    // asked without one complains on standard error); a driver the user
    // names in SDL_VIDEODRIVER is taken as asked.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 == nullptr && wayland == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        if (error != nullptr)
            *error =
                "cannot open a display: no desktop session (neither DISPLAY nor "
                "WAYLAND_DISPLAY is set)";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 == nullptr       ? "wayland"
                                      : wayland == nullptr ? "x11"
                                                           : "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string where;
        if (x11 != nullptr) where += std::string(" DISPLAY=") + x11;
        if (wayland != nullptr) where += std::string(" WAYLAND_DISPLAY=") + wayland;
        SetReason(error, ("cannot open a display:" + where + ": ").c_str());
        return false;
    }
    open_ = true;
    // Controllers come and go while the game runs; the pads already plugged
    // in arrive as added devices too. Without the subsystem, keys only.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) x11Dpi_ = ServerXftDpi(x11);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
        pacer_.SetPeriod(FramePeriodMs(mode.refresh_rate));
    SDL_StartTextInput();
    return true;
}

void SdlDisplay::Close() {
    // The beeper may have opened sound without a display.
    beeper_.Close();
    if (!open_) return;
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    serverWait_.Detach();
    events_.clear();
    // A lost connection is left as it is: the process ends soon after.
    if (!ConnectionLost()) SDL_Quit();
    open_ = false;
}

bool SdlDisplay::ShowFrame(const std::string& title, int width, int height, int x, int y,
                           const Image* icon, std::string* error) {
    if (!open_) {
        if (error != nullptr) *error = "cannot open a window: no display is open";
        return false;
    }
    SDL_Rect screen{0, 0, width, height};
    SDL_Rect usable = screen;
    float dpi = 0;
    SDL_GetDisplayBounds(0, &screen);
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr);
    // Decorations are known once a window manager has framed the window; a
    // window shown again keeps those of its first showing.
    Borders borders;
    if (window_ != nullptr)
        SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right);
    // The X server's font density, where the desktop set one, knows better
    // than SDL's guess from the screen's size (none on many servers).
    const int preferred =
        WindowScale() != 0 ? WindowScale()
                           : PreferredScale(x11Dpi_ > 0 ? x11Dpi_ : dpi, std::getenv("GDK_SCALE"));
    const int scale =
        FittingScale(preferred, width, height, usable.w - borders.left - borders.right,
                     usable.h - borders.top - borders.bottom);
    placement_ =
        FramePlacement{screen, usable, x, y, width * scale, height * scale, scale, borders};
    const SDL_Point at = PlaceFrame(placement_);
    if (window_ == nullptr) {
        window_ = SDL_CreateWindow(title.c_str(), at.x, at.y, placement_.width, placement_.height,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) {
            SetReason(error, "cannot open a window: ");
            return false;
        }
        serverWait_.Attach(window_);
        coverWatch_.Watch(window_);
    } else {
        SDL_SetWindowTitle(window_, title.c_str());
        SDL_SetWindowMinimumSize(window_, 1, 1);
        SDL_SetWindowSize(window_, placement_.width, placement_.height);
        SDL_SetWindowPosition(window_, at.x, at.y);
    }
    SDL_SetWindowMinimumSize(window_, placement_.width, placement_.height);
    if (icon != nullptr && icon->width > 0 && icon->height > 0) SetIcon(*icon);
    frameWidth_ = width;
    frameHeight_ = height;
    SDL_ShowWindow(window_);
    serverWait_.RequestsQueued();
    LayOut();
    return true;
}

// The window manager tells the size of its decorations only after it has
// framed the window: the window moves once, to have all of its frame in
// view. A window the player moved later stays where it is.
void SdlDisplay::PlaceAgainWhenFramed() {
    if (window_ == nullptr) return;
    Borders now;
    SDL_GetWindowBordersSize(window_, &now.top, &now.left, &now.bottom, &now.right);
    const Borders& before = placement_.borders;
    if (now.top == before.top && now.left == before.left && now.bottom == before.bottom &&
        now.right == before.right)
        return;
    placement_.borders = now;
    const SDL_Point at = PlaceFrame(placement_);
    SDL_SetWindowPosition(window_, at.x, at.y);
    serverWait_.RequestsQueued();
}

void SdlDisplay::SetIcon(const Image& icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
        icon.width * int(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlDisplay::SetTitle(const std::string& title) {
    if (window_ == nullptr) return;
    SDL_SetWindowTitle(window_, title.c_str());
    serverWait_.RequestsQueued();
}

void SdlDisplay::HideFrame() {
    if (window_ == nullptr) return;
    SDL_HideWindow(window_);
    serverWait_.RequestsQueued();
}

void SdlDisplay::LayOut() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    layout_ = FitPicture(frameWidth_, frameHeight_, width, height);
    surfaceFresh_ = true;
}

void SdlDisplay::Present(const Image& screen, const ScreenRect& dirty) {
    if (window_ == nullptr) return;
    // A change nobody sees keeps the frames coming as if it had been shown,
    // so that the game's ticks do not slow down while it is hidden.
    if (!showing_) {
        pacer_.Activity(NowMs());
        return;
    }
    if (screen.width != frameWidth_ || screen.height != frameHeight_) {
        frameWidth_ = screen.width;
        frameHeight_ = screen.height;
        LayOut();
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;

    const ScreenRect whole{0, 0, screen.width, screen.height};
    const ScreenRect rect = VisiblePart(surfaceFresh_ ? whole : dirty, layout_, *surface);
    if (surfaceFresh_) {
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGB(surface->format, kMarginGrey, kMarginGrey, kMarginGrey));
    }
    if (!rect.empty()) CopyToSurface(surface, screen, rect);
    if (surfaceFresh_) {
        SDL_UpdateWindowSurface(window_);
        surfaceFresh_ = false;
        frameLog_.Presented(whole);
        pacer_.Activity(NowMs());
    } else if (!rect.empty()) {
        const SDL_Rect target = WindowRect(layout_, rect);
        SDL_UpdateWindowSurfaceRects(window_, &target, 1);
        frameLog_.Presented(rect);
        pacer_.Activity(NowMs());
    }
}

void SdlDisplay::CopyToSurface(SDL_Surface* surface, const Image& screen, const ScreenRect& rect) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const SDL_Rect target = WindowRect(layout_, rect);
    const Uint32 format = surface->format->format;
    auto* origin = static_cast<unsigned char*>(surface->pixels) +
                   std::size_t(target.y) * surface->pitch +
                   std::size_t(target.x) * surface->format->BytesPerPixel;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        CopyScaled(screen, rect, layout_.scale, origin, surface->pitch);
    } else {
        // Screens of another depth: enlarge in our layout, let SDL convert.
        const int pitch = target.w * int(sizeof(uint32_t));
        convertBuffer_.resize(std::size_t(target.w) * target.h);
        CopyScaled(screen, rect, layout_.scale, convertBuffer_.data(), pitch);
        SDL_ConvertPixels(target.w, target.h, SDL_PIXELFORMAT_ARGB8888, convertBuffer_.data(),
                          pitch, format, origin, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

ULONG SdlDisplay::Milliseconds() { return SDL_GetTicks(); }

long long SdlDisplay::CalendarSeconds() { return static_cast<long long>(std::time(nullptr)); }

// Sound needs no window: a program that could not open a display still
// beeps before it reports why.
void SdlDisplay::Beep(ULONG frequency, ULONG durationMs) { beeper_.Beep(frequency, durationMs); }

bool SdlDisplay::ReportWithoutWindow(const std::string& caption, const std::string& text) {
    if (open_) return false;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return true;
}

}  // namespace pm
