// The reference of startup_bench: a bare SDL 1.2 program's first frame. It
// starts video, opens an 8-bit window of the given size with the flags the
// program asks for, uploads a palette, fills the window and flips it.
// Arguments: width, height; 0, 0 for the desktop less the room the program
// leaves a window manager.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  // 0 x 0: the desktop less the room the program leaves a window manager.
  const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
  if ((w <= 0 || h <= 0) && desktop != nullptr) {
    w = desktop->current_w > 0 ? std::max(desktop->current_w - 16, 640) : 784;
    h = desktop->current_h > 0 ? std::max(desktop->current_h - 80, 480) : 520;
  }
  SDL_Surface* s = SDL_SetVideoMode(w, h, 8, SDL_HWSURFACE | SDL_HWPALETTE | SDL_DOUBLEBUF);
  if (s == nullptr) return 1;
  SDL_Color colors[256];
  for (int i = 0; i < 256; ++i) colors[i] = SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i / 2), 255};
  SDL_SetColors(s, colors, 0, 256);
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) < 0) return 1;
  for (int y = 0; y < s->h; ++y) std::memset(static_cast<Uint8*>(s->pixels) + y * s->pitch, y & 255, static_cast<size_t>(s->w));
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_Flip(s);
  std::_Exit(0);
}
