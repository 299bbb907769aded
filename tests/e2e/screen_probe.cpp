// Waits for what the end-to-end cases look for on the X screen, reading the
// screen itself ten times a second (a grab by a separate program per look
// was too slow):
//   widget SECONDS STRIP FRAMES FRAME X Y SLICE  frame FRAME of the strip
//       picture (FRAMES frames one above the other), its left SLICE columns
//       (0: all), stands at X, Y: at most a tenth of the pixels differ, as the
//       pointer may cover some
//   gone SECONDS STRIP FRAMES FRAME X Y SLICE    that frame no longer stands there
//   change SECONDS X Y W H                       the region differs from its first look;
//       prints "ready" once that look is taken
// Exit code 0 when it came, 1 at the time-out, 2
// on a usage or X error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "foundation/codecs/png.h"

namespace {

struct picture {
  int32_t w = 0, h = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, top row first
};

int usage() {
  std::fprintf(stderr,
               "usage: screen_probe widget|gone SECONDS STRIP FRAMES FRAME X Y SLICE\n"
               "       screen_probe change SECONDS X Y W H\n");
  return 2;
}

bool load_frame(const std::string& file, int32_t frames, int32_t frame, int32_t slice, picture& out) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int32_t w = 0, h = 0;
  crgba* pixels = nullptr;
  if (bytes.empty() || !png_decode_memory_rgba(bytes.data(), bytes.size(), false, true, crgb{}, w, h, pixels, 0))
    return false;
  const int32_t fh = frames > 0 ? h / frames : 0;
  out.w = slice > 0 && slice < w ? slice : w;
  out.h = fh;
  const bool fits = fh > 0 && frame >= 0 && frame < frames;
  for (int32_t y = 0; fits && y < fh; ++y)
    for (int32_t x = 0; x < out.w; ++x) {
      const crgba& p = pixels[static_cast<size_t>(frame * fh + y) * w + x];
      out.rgb.push_back(uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b);
    }
  std::free(pixels);
  return fits;
}

// The region of the root window; false when it lies off the screen.
bool look(Display* d, int32_t x, int32_t y, int32_t w, int32_t h, picture& out) {
  XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                          ZPixmap);
  if (!img) return false;
  out.w = w;
  out.h = h;
  out.rgb.resize(static_cast<size_t>(w) * h);
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) out.rgb[static_cast<size_t>(j) * w + i] = XGetPixel(img, i, j) & 0xFFFFFF;
  XDestroyImage(img);
  return true;
}

bool shown(Display* d, const picture& want, int32_t x, int32_t y) {
  picture now;
  if (!look(d, x, y, want.w, want.h, now)) return false;
  size_t differ = 0;
  for (size_t i = 0; i < want.rgb.size(); ++i) differ += now.rgb[i] != want.rgb[i];
  return differ * 10 <= want.rgb.size();
}

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

template <class Test>
int wait_for(double seconds, Test test) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (test()) return 0;
    if (std::chrono::steady_clock::now() > end) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() < 2) return usage();
  const std::string mode = a[0];
  const double seconds = std::atof(a[1].c_str());
  auto num = [&](size_t i) { return static_cast<int32_t>(std::atoi(a[i].c_str())); };
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "screen_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_errors);
  int rc = 2;
  if ((mode == "widget" || mode == "gone") && a.size() == 8) {
    picture want;
    if (!load_frame(a[2], num(3), num(4), num(7), want)) {
      std::fprintf(stderr, "screen_probe: cannot read frame %s of %s\n", a[4].c_str(), a[2].c_str());
    } else {
      const bool present = mode == "widget";
      rc = wait_for(seconds, [&] { return shown(d, want, num(5), num(6)) == present; });
    }
  } else if (mode == "change" && a.size() == 6) {
    picture first;
    if (look(d, num(2), num(3), num(4), num(5), first)) {
      // The caller acts once the first look is taken.
      std::printf("ready\n");
      std::fflush(stdout);
      rc = wait_for(seconds, [&] {
        picture now;
        return look(d, num(2), num(3), num(4), num(5), now) && now.rgb != first.rgb;
      });
    }
  } else {
    rc = usage();
  }
  XCloseDisplay(d);
  return rc;
}
