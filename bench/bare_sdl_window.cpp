// The least an SDL2 program can show: a window of the game's size whose
// surface is filled once (a grey field over a darker bar, so that it counts
// as drawn), then nothing but waiting for its close. The floor that the real
// display's start-up time and memory are measured against.
//
//   bare_sdl_window [--opengl]
//
// By default the surface is SDL's X11 shared-memory image, as the game's;
// --opengl lets SDL back it with OpenGL, its default where a GL driver exists.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    const bool opengl = argc > 1 && std::strcmp(argv[1], "--opengl") == 0;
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
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            break;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
