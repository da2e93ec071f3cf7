// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The least an SDL2 program can show: a window of the game's size whose
// surface is filled once (a grey field over a darker bar, so that it counts
// as drawn), then nothing but waiting for its close. The floor that the real
// display's start-up time, memory and CPU are measured against.
//
//   bare_sdl_window [--opengl | --clock]
//
// By default the surface is SDL's X11 shared-memory image, as the game's;
// --opengl lets SDL back it with OpenGL, its default where a GL driver exists.
// --clock redraws a field of the clock's size in the bar every frame, sixty
// times a second, as a running game clock does: the least a game that
// shows its time to the hundredth costs while playing.
#include <SDL.h>

#include <cstring>

namespace {

constexpr double kFrameMs = 1000.0 / 60;

double NowMs() {
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

bool IsClose(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

void WaitForClose() {
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0)
        if (IsClose(event)) return;
}

void RunClock(SDL_Window* window, SDL_Surface* surface) {
    const SDL_Rect field{85, 438, 50, 15};
    const Uint32 colours[2] = {SDL_MapRGB(surface->format, 0xCC, 0xCC, 0xCC),
                               SDL_MapRGB(surface->format, 0xFF, 0x00, 0x00)};
    double next = NowMs();
    for (unsigned frame = 0;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            if (IsClose(event)) return;
        const double now = NowMs();
        if (now < next) {
            SDL_WaitEventTimeout(nullptr, int(next - now) + 1);
            continue;
        }
        next += kFrameMs;
        if (next <= now) next = now + kFrameMs;
        SDL_FillRect(surface, &field, colours[++frame & 1]);
        SDL_UpdateWindowSurfaceRects(window, &field, 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool opengl = argc > 1 && std::strcmp(argv[1], "--opengl") == 0;
    const bool clock = argc > 1 && std::strcmp(argv[1], "--clock") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, opengl ? "1" : "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare SDL2 window", 20, 302, 593, 456, 0);
    if (window == nullptr) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xCC, 0xCC, 0xCC));
    const SDL_Rect bar{0, 436, 593, 20};
    SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0x40, 0x40, 0x40));
    SDL_UpdateWindowSurface(window);
    if (clock)
        RunClock(window, surface);
    else
        WaitForClose();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
