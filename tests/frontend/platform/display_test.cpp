// The display layer under SDL's dummy driver: events pushed into SDL's queue
// come out as program events with the key flags of their moment; focus loss
// dims and stops input; the palette and the canvas reach the surface. And
// under an X server of its own, what the window shows.
#include "frontend/platform/display/display.h"

#include <gtest/gtest.h>
// After gtest: X11's headers define None and Bool, names gtest's own use.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/graphics/palette_tools.h"

// Xlib keeps a few strings of its own to the process's end, as the program's
// runs under Xvfb suppress by tests/lsan.supp; so does the leak check here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libX11.so\n"; }

namespace {

struct program_event {
  int32_t kind, x, y, key;
  uint32_t flags;
  bool operator==(const program_event&) const = default;
};

std::vector<program_event> seen;
int dim_calls = 0;

void record_event(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags) {
  seen.push_back({kind, x, y, key, flags});
}
void record_dim(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t table) {
  EXPECT_EQ(canvas, &screen_spr);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, screen_width - 1);
  EXPECT_EQ(h, screen_height - 1);
  EXPECT_EQ(table, 0);
  ++dim_calls;
}

void push(const SDL_Event& e) {
  SDL_Event copy = e;
  ASSERT_EQ(SDL_PushEvent(&copy), 0);
}
void key(uint8_t type, int sym) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.keysym.sym = static_cast<SDLKey>(sym);
  push(e);
}
void button(uint8_t type, int b, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = static_cast<uint8_t>(b);
  e.button.x = static_cast<uint16_t>(x);
  e.button.y = static_cast<uint16_t>(y);
  push(e);
}
void motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<uint16_t>(x);
  e.motion.y = static_cast<uint16_t>(y);
  push(e);
}
void focus(int gain, int state) {
  SDL_Event e{};
  e.type = SDL_ACTIVEEVENT;
  e.active.gain = static_cast<uint8_t>(gain);
  e.active.state = static_cast<uint8_t>(state);
  push(e);
}
void quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
}

struct Display : ::testing::Test {
  void SetUp() override {
    Double_Buffering = 0;
    activation_handling = 0;
    display_active = 1;
    dim_proc = nullptr;
    dim_calls = 0;
    std::memset(key_state, 0, sizeof key_state);
    button_left = button_right = button_middle = 0;
    OpenScreen(64, 48, 8, 0, "Test", nullptr, record_event);
    DrainEvents();
    seen.clear();
  }
  void TearDown() override { CloseDisplay(); }
};

TEST_F(Display, OpenScreenGivesABlackCanvasOfTheSize) {
  EXPECT_EQ(screen_spr.width, 64);
  EXPECT_EQ(screen_spr.height, 48);
  EXPECT_EQ(screen_spr.loaded, 1);
  ASSERT_NE(screen_spr.pixels, nullptr);
  for (int i = 0; i < 64 * 48; ++i) ASSERT_EQ(screen_spr.pixels[i], 0);
  char* title = nullptr;
  SDL_WM_GetCaption(&title, nullptr);
  EXPECT_STREQ(title, "Test");
}

TEST_F(Display, KeysCarryTheModifiersHeldAtTheirMoment) {
  key(SDL_KEYDOWN, key_rshift);
  key(SDL_KEYDOWN, 'a');
  key(SDL_KEYUP, key_rshift);
  key(SDL_KEYDOWN, key_lctrl);
  key(SDL_KEYDOWN, key_ralt);
  key(SDL_KEYUP, 'a');
  PollEvents();
  const std::vector<program_event> want = {
      {ev_keydown, 0, 0, key_rshift, kf_shift}, {ev_keydown, 0, 0, 'a', kf_shift},
      {ev_keyup, 0, 0, key_rshift, 0},          {ev_keydown, 0, 0, key_lctrl, kf_ctrl},
      {ev_keydown, 0, 0, key_ralt, 0x48},       {ev_keyup, 0, 0, 'a', 0x48}};
  EXPECT_EQ(seen, want);
}

TEST_F(Display, ButtonsAndTheWheel) {
  motion(10, 20);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 21);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 11, 21);  // a wheel press sends nothing
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 30, 40);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, 0, 0);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6);
  PollEvents();
  const std::vector<program_event> want = {
      {ev_mousemove, 10, 20, 0, 0},
      {ev_mousedown, 11, 21, 0, kf_lbutton},
      {ev_mousedown, 10, 20, 0, kf_lbutton | kf_wheelup},
      {ev_mouseup, 12, 22, 0, 0},
      {ev_mousedown, 5, 6, 0, kf_rbutton},
      {ev_mousedown, 10, 20, 0, kf_rbutton | kf_wheeldown},
      {ev_mousedown, 5, 6, 0, kf_rbutton | kf_mbutton}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(mouse_x, 10);
  EXPECT_EQ(mouse_y, 20);
}

TEST_F(Display, QuitIsDeliveredAndNoted) {
  quit();
  PollEvents();
  EXPECT_EQ(seen, (std::vector<program_event>{{ev_quit, 0, 0, 0, 0}}));
  EXPECT_EQ(quit_requested, 1);
}

TEST_F(Display, FocusChangesCountOnlyOnceHandlingIsOn) {
  dim_proc = record_dim;
  focus(0, SDL_APPINPUTFOCUS | SDL_APPACTIVE);
  key(SDL_KEYDOWN, 'x');
  PollEvents();
  EXPECT_EQ(display_active, 1);
  EXPECT_EQ(dim_calls, 0);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Display, WithoutFocusOnlyQuitGetsThrough) {
  activation_handling = 1;
  dim_proc = record_dim;
  focus(0, SDL_APPINPUTFOCUS);
  key(SDL_KEYDOWN, 'x');
  motion(3, 4);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4);
  focus(1, SDL_APPMOUSEFOCUS);  // mouse focus changes nothing
  quit();
  PollEvents();
  EXPECT_EQ(display_active, 0);
  EXPECT_EQ(dim_calls, 1);
  EXPECT_EQ(seen, (std::vector<program_event>{{ev_quit, 0, 0, 0, 0}}));
  EXPECT_EQ(button_left, 0);
}

TEST_F(Display, FocusComingBackReactivates) {
  activation_handling = 1;
  for (int state : {SDL_APPINPUTFOCUS | SDL_APPACTIVE, SDL_APPINPUTFOCUS}) {
    focus(0, state);
    PollEvents();
    ASSERT_EQ(display_active, 0) << state;
    reactivated = 0;
    focus(1, state);
    key(SDL_KEYDOWN, 'y');
    seen.clear();
    PollEvents();
    EXPECT_EQ(display_active, 1) << state;
    EXPECT_EQ(reactivated, 1) << state;
    EXPECT_EQ(seen.size(), 1u) << state;
  }
}

TEST_F(Display, PaletteReachesTheSurfaceOnlyWhenItChanged) {
  SDL_Palette* pal = SDL_GetVideoSurface()->format->palette;
  ASSERT_NE(pal, nullptr);
  game_palette[7] = crgb{30, 20, 10};  // blue, green, red
  SetPalette();
  EXPECT_EQ(pal->colors[7].r, 10);
  EXPECT_EQ(pal->colors[7].g, 20);
  EXPECT_EQ(pal->colors[7].b, 30);
  EXPECT_EQ(display_colors[4 * 7], 10);
  EXPECT_EQ(display_colors[4 * 7 + 3], 255);
  pal->colors[7].r = 99;  // an unchanged palette is not sent again
  SetPalette();
  EXPECT_EQ(pal->colors[7].r, 99);
  game_palette[7].r = 11;
  SetPalette();
  EXPECT_EQ(pal->colors[7].r, 11);
}

TEST(DisplayCanvas, TheRamCanvasIsCopiedToTheSurfaceAtTheFlip) {
  Double_Buffering = 1;
  OpenScreen(32, 16, 8, 0, "", nullptr, nullptr);
  SDL_Surface* s = SDL_GetVideoSurface();
  ASSERT_NE(screen_spr.pixels, static_cast<uint8_t*>(s->pixels));
  ASSERT_TRUE(LockScreen());
  for (int i = 0; i < 32 * 16; ++i) screen_spr.pixels[i] = static_cast<uint8_t>(i);
  UnlockScreen();
  FlipScreen();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(static_cast<uint8_t*>(s->pixels)[y * s->pitch + x], static_cast<uint8_t>(y * 32 + x));
  CloseDisplay();
  Double_Buffering = 0;
  EXPECT_FALSE(LockScreen());
}

}  // namespace

// Once a window is open SDL reports its size as the current mode: the
// desktop is the one read before the first window, for the whole run.
TEST(DesktopSize, IsReadBeforeTheFirstWindowAndKept) {
  int32_t before_w = 0, before_h = 0;
  DesktopSize(before_w, before_h);
  OpenScreen(640, 480, 8, 0, "", nullptr, nullptr);
  int32_t after_w = 0, after_h = 0;
  DesktopSize(after_w, after_h);
  EXPECT_EQ(after_w, before_w);
  EXPECT_EQ(after_h, before_h);
  int32_t w = 10000, h = 10000;
  FitToDesktop(0, w, h);
  EXPECT_LT(w, before_w);
  EXPECT_LT(h, before_h);
  EXPECT_GE(w, 640);
  EXPECT_GE(h, 480);
  CloseDisplay();
}


// A window, chosen or the first, stays inside the desktop less the frame's
// room (16 columns, 80 rows) but not below 640 x 480 unless the desktop is
// smaller; full screen takes up to the whole desktop.
TEST(FitToDesktop, AWindowKeepsRoomForTheFrame) {
  struct fit_case {
    int32_t desk_w, desk_h;
    uint8_t full;
    int32_t w, h, want_w, want_h;
  };
  const fit_case cases[] = {
      {1366, 768, 0, 1024, 768, 1024, 688},   {1366, 768, 0, 1366, 768, 1350, 688},
      {1366, 768, 0, 10000, 10000, 1350, 688}, {1366, 768, 0, 800, 600, 800, 600},
      {1366, 768, 0, 1350, 688, 1350, 688},   {1366, 768, 1, 1366, 768, 1366, 768},
      {1366, 768, 1, 1024, 768, 1024, 768},   {1366, 768, 1, 10000, 10000, 1366, 768},
      {1920, 1080, 0, 1920, 1080, 1904, 1000}, {800, 600, 0, 800, 600, 784, 520},
      {640, 480, 0, 640, 480, 640, 480},      {600, 400, 0, 640, 480, 600, 400},
  };
  const int32_t saved_w = desktop_w, saved_h = desktop_h;
  for (const fit_case& c : cases) {
    desktop_w = c.desk_w;
    desktop_h = c.desk_h;
    int32_t w = c.w, h = c.h;
    FitToDesktop(c.full, w, h);
    EXPECT_EQ(w, c.want_w) << c.w << " x " << c.h << (c.full ? " full" : " window") << " on " << c.desk_w
                           << " x " << c.desk_h;
    EXPECT_EQ(h, c.want_h) << c.w << " x " << c.h << (c.full ? " full" : " window") << " on " << c.desk_w
                           << " x " << c.desk_h;
  }
  desktop_w = saved_w;
  desktop_h = saved_h;
}

namespace {

// The window under a real X server, an Xvfb of the test's own: after every
// flip it shows the canvas through the palette, whether the flip sent the
// whole frame or only what changed since the last one, on each way a frame
// reaches the window: converted by the flip into a window of the server's
// 32 bits, through SDL's 8-bit shadow by updates (a 16-bit server), through
// the shadow by SDL_Flip from a RAM canvas where SDL pads the shadow's rows,
// and so with Double_Buffering, whose frame shows one flip later.
struct window_path {
  const char* name;
  const char* depth;
  int32_t width;  // 68 ends rows off the eight-pixel step; SDL pads 67 to 68
  uint8_t double_buffering;
  int window_bpp;  // the window surface's bits a pixel
};

constexpr int32_t win_h = 48;

struct XWindow : ::testing::TestWithParam<window_path> {
  pid_t server = -1;
  int32_t win_w = 0;
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string screen = std::string("320x240x") + GetParam().depth;
    server = fork();
    if (server == 0) {
      // The server ends with the test, which may end through no_video: left
      // running it would keep the test's output open and CTest waiting.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      dup2(fds[1], 3);
      // -noreset: SDL checks the server with a connection it closes at once,
      // and a server that resets when its last client leaves refuses the next.
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset", nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Double_Buffering = GetParam().double_buffering;
    win_w = GetParam().width;
    OpenScreen(win_w, win_h, 8, 0, "Test", nullptr, nullptr);
  }
  void TearDown() override {
    CloseDisplay();
    Double_Buffering = 0;
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
  }
  // A frame drawn into the RAM canvas shows one flip later.
  void flip() {
    FlipScreen();
    if (Double_Buffering) FlipScreen();
  }
  // Window pixels whose colour is not the palette colour of their canvas
  // pixel, each channel to the server's bits.
  int32_t wrong_pixels() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1) return -1;
    info.info.x11.lock_func();
    XImage* img = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, win_w, win_h, AllPlanes, ZPixmap);
    info.info.x11.unlock_func();
    if (img == nullptr) return -1;
    auto same = [](unsigned long p, unsigned long mask, uint8_t want) {
      int bits = 0;
      while (mask && !(mask & 1)) p >>= 1, mask >>= 1;
      for (unsigned long m = mask; m & 1; m >>= 1) ++bits;
      return static_cast<int>(p & mask) == want >> (8 - bits);
    };
    int32_t wrong = 0;
    for (int y = 0; y < win_h; ++y)
      for (int x = 0; x < win_w; ++x) {
        const unsigned long p = XGetPixel(img, x, y);
        const uint8_t* want = display_colors + 4 * screen_spr.pixels[x + win_w * y];
        wrong += !same(p, img->red_mask, want[0]) || !same(p, img->green_mask, want[1]) ||
                 !same(p, img->blue_mask, want[2]);
      }
    XDestroyImage(img);
    return wrong;
  }
  void put(int x, int y, uint8_t v) { screen_spr.pixels[x + win_w * y] = v; }
};

TEST_P(XWindow, ShowsTheCanvasAfterEveryFlip) {
  ASSERT_EQ(SDL_GetVideoSurface()->format->BitsPerPixel, GetParam().window_bpp) << "not the path the case names";
  for (int i = 0; i < 256; ++i)
    game_palette[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)};
  SetPalette();
  for (int y = 0; y < win_h; ++y)
    for (int x = 0; x < win_w; ++x) put(x, y, static_cast<uint8_t>(x + 3 * y));
  flip();
  EXPECT_EQ(wrong_pixels(), 0) << "the first frame";
  for (int y = 10; y <= 12; ++y)
    for (int x = 5; x <= 20; ++x) put(x, y, 200);
  put(40, 30, 201);
  flip();
  EXPECT_EQ(wrong_pixels(), 0) << "a block and a pixel";
  put(0, 0, 1), put(win_w - 1, win_h - 1, 2), put(win_w - 1, 0, 3), put(0, win_h - 1, 4);
  flip();
  EXPECT_EQ(wrong_pixels(), 0) << "the corners";
  game_palette[200] = crgb{1, 2, 3};
  SetPalette();
  flip();
  EXPECT_EQ(wrong_pixels(), 0) << "a palette entry";
  flip();
  EXPECT_EQ(wrong_pixels(), 0) << "nothing changed";
  for (int i = 96; i <= 127; ++i) game_palette[i] = crgb{static_cast<uint8_t>(4 * i), 9, static_cast<uint8_t>(255 - i)};
  SetPalette();
  for (int x = 30; x <= 45; ++x) put(x, 20, 100);
  flip();
  EXPECT_EQ(wrong_pixels(), 0) << "a palette range and a line in one frame";
  std::memset(screen_spr.pixels, 9, win_w * win_h);
  flip();
  EXPECT_EQ(wrong_pixels(), 0) << "everything changed";
}

INSTANTIATE_TEST_SUITE_P(Paths, XWindow,
                         ::testing::Values(window_path{"ConvertedByTheFlip", "24", 68, 0, 32},
                                           window_path{"SdlShadowByUpdates", "16", 68, 0, 8},
                                           window_path{"SdlShadowPaddedByFlip", "16", 67, 0, 8},
                                           window_path{"SdlShadowByFlipDoubleBuffered", "24", 68, 1, 8}),
                         [](const ::testing::TestParamInfo<window_path>& p) { return std::string(p.param.name); });

}  // namespace
