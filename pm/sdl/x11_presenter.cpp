// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "pm/sdl/x11_presenter.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "pm/sdl/lost_connection.h"

namespace pm {
namespace {

bool setUpFailed = false;

int NoteSetUpError(::Display*, XErrorEvent*) {
    setUpFailed = true;
    return 0;
}

// X errors during set-up are noted rather than reported: Xlib's own handler,
// the one SDL leaves in place, would end the program for a window that SDL
// can still present to.
class SetUpErrors {
public:
    explicit SetUpErrors(::Display* display) : display_(display) {
        XSync(display_, False);
        setUpFailed = false;
        previous_ = XSetErrorHandler(NoteSetUpError);
    }
    ~SetUpErrors() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    SetUpErrors(const SetUpErrors&) = delete;
    SetUpErrors& operator=(const SetUpErrors&) = delete;

    bool Any() {
        XSync(display_, False);
        return setUpFailed;
    }

private:
    ::Display* display_;
    XErrorHandler previous_ = nullptr;
};

// The composed pixels are 0x00RRGGBB words: the window must hold the same.
// A direct-colour window (Xvfb's default) takes the same words as SDL's
// surface would give it.
bool SameLayout(::Display* display, const XWindowAttributes& window) {
    const Visual* visual = window.visual;
    if (window.depth != 24 || visual == nullptr ||
        (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool wordPixels = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == 24) wordPixels = formats[i].bits_per_pixel == 32;
    if (formats != nullptr) XFree(formats);
    return wordPixels;
}

}  // namespace

struct X11Presenter::Target {
    ::Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    GC gc = nullptr;
    SDL_Surface* pixels = nullptr;
    XImage* image = nullptr;

    void FreePixels() {
        if (image != nullptr) {
            image->data = nullptr;  // the surface's, freed with it
            XDestroyImage(image);
        }
        image = nullptr;
        SDL_FreeSurface(pixels);
        pixels = nullptr;
    }
};

X11Presenter::X11Presenter() = default;

X11Presenter::~X11Presenter() { Detach(); }

bool X11Presenter::Attach(SDL_Window* window) {
    Detach();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11 || ConnectionLost())
        return false;
    auto target = std::make_unique<Target>();
    target->display = info.info.x11.display;
    target->window = info.info.x11.window;
    SetUpErrors errors(target->display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(target->display, target->window, &attributes) == 0 || errors.Any() ||
        !SameLayout(target->display, attributes))
        return false;
    target->visual = attributes.visual;
    target->gc = XCreateGC(target->display, target->window, 0, nullptr);
    if (errors.Any()) {
        if (target->gc != nullptr) XFreeGC(target->display, target->gc);
        return false;
    }
    target_ = std::move(target);
    return true;
}

void X11Presenter::Detach() {
    if (target_ == nullptr) return;
    target_->FreePixels();
    // A broken connection may not be asked anything, not even to free.
    if (!ConnectionLost()) XFreeGC(target_->display, target_->gc);
    target_.reset();
}

SDL_Surface* X11Presenter::Pixels(int width, int height) {
    if (target_ == nullptr || width <= 0 || height <= 0) return nullptr;
    Target& t = *target_;
    if (t.pixels != nullptr && t.pixels->w == width && t.pixels->h == height) return t.pixels;
    t.FreePixels();
    t.pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (t.pixels == nullptr) return nullptr;
    t.image =
        XCreateImage(t.display, t.visual, 24, ZPixmap, 0, static_cast<char*>(t.pixels->pixels),
                     unsigned(width), unsigned(height), 32, t.pixels->pitch);
    if (t.image == nullptr) {
        t.FreePixels();
        return nullptr;
    }
    // The words in this machine's order; Xlib turns them round for a
    // server of the other order.
    t.image->byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    return t.pixels;
}

void X11Presenter::Put(const SDL_Rect* rect) {
    if (target_ == nullptr || target_->pixels == nullptr || ConnectionLost()) return;
    Target& t = *target_;
    const SDL_Rect area = rect != nullptr ? *rect : t.pixels->clip_rect;
    XPutImage(t.display, t.window, t.gc, t.image, area.x, area.y, area.x, area.y, unsigned(area.w),
              unsigned(area.h));
    // Sent now: the program may sleep next, and the picture must not wait
    // for its wake-up.
    XFlush(t.display);
}

}  // namespace pm
