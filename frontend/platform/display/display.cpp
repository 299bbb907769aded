#include "frontend/platform/display/display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/text/cp1251.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/display/pixel_convert.h"
#include "platform/platform.h"

namespace {

SDL_Surface* display_surface = nullptr;
// The canvas the program draws into when it is not the surface itself.
uint8_t* ram_canvas = nullptr;
// What the surface was last given, so an unchanged palette is not sent again.
uint8_t uploaded_colors[256 * 4];
bool uploaded_valid = false;
// The frame the window last showed, where SDL shows the canvas by updating
// the window from it: a flip then sends only what changed, since SDL would
// convert and send the whole screen.
std::vector<uint8_t> shown;
std::vector<SDL_Rect> changed;
bool shown_valid = false;
// On a server of 32 bits a pixel the window is opened in the server's own
// format and the flip converts the canvas through window_pixels itself: SDL
// would keep an 8-bit shadow of the window and convert it with a slower
// blitter of its own at every update.
bool converts_self = false;
pixel_lookup window_pixels;

constexpr int32_t activation_input = SDL_APPINPUTFOCUS;
constexpr int32_t activation_all = SDL_APPINPUTFOCUS | SDL_APPACTIVE;

// No message reaches the player's screen; stderr tells why.
[[noreturn]] void no_video(const std::string& why) {
  std::fprintf(stderr, "no video: %s\n", why.c_str());
  std::exit(1);
}

// The drivers that open a window or a graphics screen, in SDL 1.2's own
// order. Left to itself SDL ends its search on a text-mode driver that
// fills the terminal and never ends.
constexpr const char* graphics_drivers[] = {"x11", "dga", "fbcon", "directfb"};
// The same for sdl12-compat, which passes the names to SDL 2 and would end
// on an off-screen driver that shows nothing and never ends. It takes them
// as one list: after a failed start it starts nothing more.
constexpr const char* compat_graphics_drivers = "x11,wayland,kmsdrm";

// sdl12-compat reports 1.2.50 and later.
bool sdl12_compat() { return SDL_Linked_Version()->patch >= 50; }

// Why video did not start, for the halt's line.
std::string start_failure;

std::string no_graphics_reason() {
  const char* display = std::getenv("DISPLAY");
  const std::string where =
      display != nullptr && *display != 0 ? "DISPLAY=\"" + std::string(display) + "\"" : "DISPLAY is not set";
  return "no graphics display could be opened (" + where +
         "); a text-mode driver runs only when SDL_VIDEODRIVER names it";
}

// sdl12-compat may report a start that started nothing.
bool video_init() { return SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool video_init_with(const char* drivers) {
  setenv("SDL_VIDEODRIVER", drivers, 1);
  const bool started = video_init();
  unsetenv("SDL_VIDEODRIVER");
  return started;
}

// A text-mode (or off-screen) driver only when the player names one in
// SDL_VIDEODRIVER.
bool start_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != 0) {
    if (video_init()) return true;
    start_failure = "the driver SDL_VIDEODRIVER names (" + std::string(asked) + ") did not start: " + SDL_GetError();
    return false;
  }
  if (sdl12_compat()) {
    if (video_init_with(compat_graphics_drivers)) return true;
  } else {
    for (const char* driver : graphics_drivers)
      if (video_init_with(driver)) return true;
  }
  start_failure = no_graphics_reason();
  return false;
}

int32_t bytes_per_pixel(int32_t bpp) {
  int32_t n = 0;
  for (int32_t threshold : {8, 16, 24, 32})
    if (bpp >= threshold) ++n;
  return n;
}

// Built in until the palette file is loaded: a grey ramp.
void fill_builtin_palette() {
  for (int i = 0; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    game_palette[i] = crgb{v, v, v};
  }
}

void colors_from_palette() {
  for (int i = 0; i < 256; ++i) {
    display_colors[4 * i] = game_palette[i].r;
    display_colors[4 * i + 1] = game_palette[i].g;
    display_colors[4 * i + 2] = game_palette[i].b;
    display_colors[4 * i + 3] = 255;
  }
}

const int module_start = [] {
  fill_builtin_palette();
  colors_from_palette();
  return 0;
}();

size_t canvas_row_bytes() { return static_cast<size_t>(screen_bytespp) * screen_width; }

// The surface's rows are packed as the canvas's unless SDL pads them.
bool surface_is_canvas() {
  return !converts_self && !Double_Buffering && display_surface->pitch == static_cast<int>(canvas_row_bytes());
}

// On a server of another depth that the flip does not convert for, the
// surface is SDL's 8-bit shadow of the window, converted at each update.
bool shadowed() { return SDL_GetVideoInfo()->vfmt->BitsPerPixel != display_surface->format->BitsPerPixel; }

// Where the window converts (by the flip or by SDL's shadow) the colours
// serve the conversions only: the next flip sends the whole frame through
// them. Given to the shadow as its screen's colours, SDL would convert and
// send the whole screen at once, and the flip then what changed again.
void upload_colors() {
  if (converts_self) {
    for (int i = 0; i < 256; ++i)
      set_lookup_pixel(window_pixels, i,
                       SDL_MapRGB(display_surface->format, display_colors[4 * i], display_colors[4 * i + 1],
                                  display_colors[4 * i + 2]));
  } else {
    SDL_SetPalette(display_surface, shadowed() ? SDL_LOGPAL : SDL_LOGPAL | SDL_PHYSPAL,
                   reinterpret_cast<SDL_Color*>(display_colors), 0, 256);
  }
  std::memcpy(uploaded_colors, display_colors, sizeof uploaded_colors);
  uploaded_valid = true;
  if (converts_self || shadowed()) shown_valid = false;
}

// The canvas is the surface's own buffer and a flip only updates the window
// from it (no page to flip to).
bool presents_by_update() {
  return surface_is_canvas() && !SDL_MUSTLOCK(display_surface) && (display_surface->flags & SDL_DOUBLEBUF) == 0;
}

uint64_t word_at(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The first and the last byte in which two rows of n bytes that differ
// differ, eight at a time (the low byte of a word comes first).
size_t first_difference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (const uint64_t d = word_at(a + i) ^ word_at(b + i)) return i + static_cast<size_t>(std::countr_zero(d)) / 8;
  while (a[i] == b[i]) ++i;
  return i;
}

size_t last_difference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = n;
  for (; i >= 8; i -= 8)
    if (const uint64_t d = word_at(a + i - 8) ^ word_at(b + i - 8)) return i - 1 - static_cast<size_t>(std::countl_zero(d)) / 8;
  do --i;
  while (a[i] == b[i]);
  return i;
}

// The canvas's rectangle into the window's surface; with keep, into the
// copy of the frame shown as well.
void convert_rect(const SDL_Rect& r, uint8_t* keep) {
  auto* dst = static_cast<uint8_t*>(display_surface->pixels);
  for (int32_t y = r.y; y < r.y + r.h; ++y) {
    const size_t at = static_cast<size_t>(y) * screen_width + r.x;
    convert_pixels(window_pixels, screen_spr.pixels + at,
                   reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * display_surface->pitch) + r.x,
                   keep != nullptr ? keep + at : nullptr, r.w);
  }
}

// The bands of rows that differ from the frame shown, each as wide as its
// changed columns, sent to the window; shown takes them over.
void update_changes() {
  const size_t row = canvas_row_bytes(), bytes = row * static_cast<size_t>(screen_height);
  const uint8_t* now = screen_spr.pixels;
  if (!shown_valid || shown.size() != bytes) {
    shown_valid = true;
    if (shown.capacity() < bytes) {
      shown.reserve(bytes);
      plat_prefault(shown.data(), bytes);
    }
    if (converts_self) {
      shown.resize(bytes);
      convert_rect(SDL_Rect{0, 0, static_cast<Uint16>(screen_width), static_cast<Uint16>(screen_height)}, shown.data());
    } else {
      shown.assign(now, now + bytes);
    }
    SDL_UpdateRect(display_surface, 0, 0, 0, 0);
    return;
  }
  changed.clear();
  for (int32_t y = 0; y < screen_height;) {
    size_t left = row, right = 0;
    const int32_t top = y;
    for (; y < screen_height; ++y) {
      const uint8_t* a = now + static_cast<size_t>(y) * row;
      uint8_t* b = shown.data() + static_cast<size_t>(y) * row;
      if (std::memcmp(a, b, row) == 0) break;
      const size_t first = first_difference(a, b, row), last = last_difference(a, b, row);
      std::memcpy(b + first, a + first, last - first + 1);
      left = std::min(left, first), right = std::max(right, last);
    }
    if (y > top) {
      const size_t bpp = static_cast<size_t>(screen_bytespp);
      changed.push_back(SDL_Rect{static_cast<Sint16>(left / bpp), static_cast<Sint16>(top),
                                 static_cast<Uint16>((right - left) / bpp + 1), static_cast<Uint16>(y - top)});
    }
    ++y;
  }
  if (converts_self)
    for (const SDL_Rect& r : changed) convert_rect(r, nullptr);
  if (!changed.empty()) SDL_UpdateRects(display_surface, static_cast<int>(changed.size()), changed.data());
}

// Points screen_spr at the surface, or copies the RAM canvas into it.
void present_canvas() {
  if (surface_is_canvas()) {
    screen_spr.pixels = static_cast<uint8_t*>(display_surface->pixels);
    return;
  }
  auto* dst = static_cast<uint8_t*>(display_surface->pixels);
  for (int32_t y = 0; y < screen_height; ++y)
    std::memcpy(dst + static_cast<size_t>(y) * display_surface->pitch,
                ram_canvas + y * canvas_row_bytes(), canvas_row_bytes());
}

void release_canvas() {
  std::free(ram_canvas);
  ram_canvas = nullptr;
  screen_spr.pixels = nullptr;
  screen_spr.loaded = 0;
}

void deactivate() {
  if (!activation_handling) return;
  display_active = 0;
  if (dim_proc != nullptr && LockScreen()) {
    dim_proc(&screen_spr, 0, 0, screen_width - 1, screen_height - 1, 0);
    UnlockScreen();
  }
  FlipScreen();
}

void activate() {
  if (!activation_handling) return;
  reactivated = 1;
  display_active = 1;
}

void send(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags) {
  if (event_callback != nullptr) event_callback(kind, x, y, key, flags);
}

void set_key(int32_t symbol, uint8_t down) {
  if (symbol >= 0 && symbol < key_state_count) key_state[symbol] = down;
}

uint8_t* button_byte(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return &button_left;
    case SDL_BUTTON_MIDDLE: return &button_middle;
    case SDL_BUTTON_RIGHT: return &button_right;
    default: return nullptr;
  }
}

void on_activation(const SDL_ActiveEvent& e) {
  // Focus may come back as input focus alone (X11 sends only that), so it
  // reactivates like the combined state; otherwise the window stayed dark.
  if (e.gain == 0 && (e.state == activation_all || e.state == activation_input)) deactivate();
  else if (e.gain == 1 && (e.state == activation_all || e.state == activation_input)) activate();
}

void on_button_up(const SDL_MouseButtonEvent& e) {
  const uint32_t held = BuildKeyflags();
  uint8_t* b = button_byte(e.button);
  if (b != nullptr) *b = 0;
  if (e.button == SDL_BUTTON_WHEELUP) send(ev_mousedown, mouse_x, mouse_y, 0, held | kf_wheelup);
  if (e.button == SDL_BUTTON_WHEELDOWN) send(ev_mousedown, mouse_x, mouse_y, 0, held | kf_wheeldown);
  if (b != nullptr) send(ev_mouseup, e.x, e.y, 0, BuildKeyflags());
}

void on_event(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    send(ev_quit, 0, 0, 0, 0);
    quit_requested = 1;
    return;
  }
  if (e.type == SDL_ACTIVEEVENT) {
    on_activation(e.active);
    return;
  }
  if (!display_active) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int32_t symbol = e.key.keysym.sym;
      const bool down = e.type == SDL_KEYDOWN;
      set_key(symbol, down ? 1 : 0);
      send(down ? ev_keydown : ev_keyup, 0, 0, symbol & 0xFFFF, BuildKeyflags());
      break;
    }
    case SDL_MOUSEMOTION: {
      const uint32_t flags = BuildKeyflags();
      mouse_x = e.motion.x;
      mouse_y = e.motion.y;
      send(ev_mousemove, mouse_x, mouse_y, 0, flags);
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      uint8_t* b = button_byte(e.button.button);
      if (b != nullptr) {
        *b = 1;
        send(ev_mousedown, e.button.x, e.button.y, 0, BuildKeyflags());
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: on_button_up(e.button); break;
    default: break;
  }
}

void read_desktop_size() {
  desktop_w = 800;
  desktop_h = 600;
  const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
  if (desktop == nullptr || desktop->current_w <= 0 || desktop->current_h <= 0) return;
  desktop_w = desktop->current_w;
  desktop_h = desktop->current_h;
}

// Room a window manager takes round a window: borders, title bar, panels.
constexpr int32_t frame_room_w = 16, frame_room_h = 80;
constexpr int32_t least_window_w = 640, least_window_h = 480;

}  // namespace

void DesktopSize(int32_t& w, int32_t& h) {
  w = 800;
  h = 600;
  if (desktop_w == 0) {
    if (!start_video()) return;
    read_desktop_size();
  }
  w = desktop_w;
  h = desktop_h;
}

void FitToDesktop(uint8_t full, int32_t& w, int32_t& h) {
  int32_t desk_w = 0, desk_h = 0;
  DesktopSize(desk_w, desk_h);
  if (full) {
    w = std::min(w, desk_w);
    h = std::min(h, desk_h);
    return;
  }
  w = std::min(w, std::max(desk_w - frame_room_w, std::min(least_window_w, desk_w)));
  h = std::min(h, std::max(desk_h - frame_room_h, std::min(least_window_h, desk_h)));
}

void OpenScreen(int32_t w, int32_t h, int32_t bpp, uint8_t full, const std::string& caption,
                frame_proc frame, event_proc event) {
  screen_width = w;
  screen_height = h;
  screen_bpp = bpp;
  screen_bytespp = bytes_per_pixel(bpp);
  fullscreen = full;
  window_caption = caption;
  frame_callback = frame;
  event_callback = event;
  quit_requested = 0;
  frame_count = 0;
  fps_value = 0;
  InitVideo(full);
  SetCaption(caption.c_str());
  if (LockScreen()) {
    std::memset(screen_spr.pixels, 0, canvas_row_bytes() * screen_height);
    UnlockScreen();
  }
  FlipScreen();
}

namespace {

// The window in the server's own format where that is 32 bits a pixel and
// the canvas 8, a plain surface the flip converts into; none elsewhere, and
// none with Double_Buffering, whose frame SDL shows one flip later.
SDL_Surface* open_converted(uint8_t full) {
  const SDL_PixelFormat* server = SDL_GetVideoInfo()->vfmt;
  if (Double_Buffering || screen_bpp != 8 || server->BytesPerPixel != 4) return nullptr;
  SDL_Surface* s = SDL_SetVideoMode(screen_width, screen_height, server->BitsPerPixel,
                                    SDL_SWSURFACE | (full ? SDL_FULLSCREEN : 0));
  const bool plain = s != nullptr && s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s) && (s->flags & SDL_DOUBLEBUF) == 0;
  return plain ? s : nullptr;
}

}  // namespace

void InitVideo(uint8_t full) {
  static const bool exit_registered = std::atexit(SDL_Quit) == 0;
  (void)exit_registered;
  if (!start_video()) no_video(start_failure);
  SDL_EnableUNICODE(1);
  // The settings ask 10000 x 10000 until a size is chosen: a window never
  // grows past the desktop.
  FitToDesktop(full, screen_width, screen_height);
  display_surface = open_converted(full);
  converts_self = display_surface != nullptr;
  if (!converts_self) {
    Uint32 flags = SDL_HWSURFACE | SDL_HWPALETTE | SDL_DOUBLEBUF;
    if (full) flags |= SDL_FULLSCREEN;
    display_surface = SDL_SetVideoMode(screen_width, screen_height, screen_bpp, flags);
  }
  if (display_surface == nullptr) no_video(SDL_GetError());
  // A full-screen mode may differ from what was asked: the canvas takes the
  // surface's own size.
  screen_width = display_surface->w;
  screen_height = display_surface->h;
  release_canvas();
  screen_spr.width = screen_width;
  screen_spr.height = screen_height;
  screen_spr.loaded = 1;
  screen_spr.reload_mode = reload_none;
  if (!surface_is_canvas()) {
    ram_canvas = sprite_pixels_new(canvas_row_bytes(), screen_height);
    screen_spr.pixels = ram_canvas;
  } else {
    screen_spr.pixels = static_cast<uint8_t*>(display_surface->pixels);
  }
  SDL_FillRect(display_surface, nullptr, SDL_MapRGB(display_surface->format, 1, 1, 1));
  shown_valid = false;
  upload_colors();
}

void SetCaption(const char* text) { SDL_WM_SetCaption(text != nullptr ? text : "", nullptr); }

void SetPalette() {
  colors_from_palette();
  if (display_surface == nullptr) return;
  if (uploaded_valid && std::memcmp(uploaded_colors, display_colors, sizeof uploaded_colors) == 0) return;
  upload_colors();
}

void FlipScreen() {
  if (display_surface == nullptr) return;
  if (converts_self || presents_by_update()) {
    update_changes();
    return;
  }
  // A RAM canvas the surface's padded rows forced goes in before the flip,
  // so the window shows this frame; Double_Buffering's frame shows at the
  // next flip.
  const bool copy_first = !Double_Buffering && !surface_is_canvas();
  if (copy_first) present_canvas();
  SDL_Flip(display_surface);
  if (!copy_first) present_canvas();
}

bool LockScreen() {
  if (display_surface == nullptr) return false;
  if (SDL_MUSTLOCK(display_surface) && SDL_LockSurface(display_surface) < 0) return false;
  if (surface_is_canvas()) screen_spr.pixels = static_cast<uint8_t*>(display_surface->pixels);
  return true;
}

void UnlockScreen() {
  if (display_surface != nullptr && SDL_MUSTLOCK(display_surface)) SDL_UnlockSurface(display_surface);
}

int32_t ShowSystemCursor(int32_t toggle) { return SDL_ShowCursor(toggle); }

void SetWindowPos(int32_t, int32_t) {}

void CloseDisplay() {
  release_canvas();
  display_surface = nullptr;
  uploaded_valid = false;
  shown_valid = false;
  SDL_Quit();
}

void DrainEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) on_event(e);
}

void PollEvents() {
  DrainEvents();
  FlipScreen();
}

uint32_t BuildKeyflags() {
  uint32_t flags = 0;
  if (key_state[key_rshift] || key_state[key_lshift]) flags |= kf_shift;
  if (key_state[key_ralt] || key_state[key_lalt]) flags |= kf_alt;
  if (key_state[key_rctrl] || key_state[key_lctrl]) flags |= kf_ctrl;
  if (button_left) flags |= kf_lbutton;
  if (button_right) flags |= kf_rbutton;
  if (button_middle) flags |= kf_mbutton;
  return flags;
}

namespace {

// UTF-8 text as Windows-1251; characters the code page lacks are dropped,
// and so is the rest of a malformed text.
std::string utf8_to_cp1251(std::string_view s) {
  std::string out;
  try {
    for (size_t i = 0; i < s.size();) {
      const int b = cp1251_detail::byte_of(cp1251_detail::next_code_point(s, i));
      if (b >= 0) out += static_cast<char>(b);
    }
  } catch (const std::invalid_argument&) {
  }
  return out;
}

}  // namespace

bool ClipboardText(std::string& text) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetVideoSurface() || SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return false;
  Display* d = info.info.x11.display;
  const Window w = info.info.x11.window;
  info.info.x11.lock_func();
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom target = XInternAtom(d, "KO_PASTE", False);
  bool ok = false;
  if (XGetSelectionOwner(d, clipboard) != None) {
    XConvertSelection(d, clipboard, utf8, target, w, CurrentTime);
    XFlush(d);
    XEvent e;
    bool answered = false;
    for (int waited = 0; waited < 500 && !answered; ++waited) {
      answered = XCheckTypedWindowEvent(d, w, SelectionNotify, &e) != 0;
      if (!answered) SDL_Delay(1);
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (answered && e.xselection.property != None &&
        XGetWindowProperty(d, w, target, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success && data) {
      text = utf8_to_cp1251(std::string_view(reinterpret_cast<const char*>(data), count));
      ok = true;
    }
    if (data) XFree(data);
  }
  info.info.x11.unlock_func();
  return ok;
}
