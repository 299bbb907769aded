// The layout checks on small frames painted by hand, one for each kind of
// fault a player sees: each must be found, and a clean frame gives none.
#include "layout_checks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/contrast.h"

namespace {

constexpr uint8_t dark = 1, light = 2, grey = 3, grey2 = 4;

struct hand_frame {
  typspr canvas;
  std::vector<uint8_t> pixels;
  palette_phases phases{std::vector<crgb>(256)};
  painted_frame f;
  int32_t order = 0;

  hand_frame() : pixels(400 * 300, dark) {
    canvas.pixels = pixels.data();
    canvas.width = 400;
    canvas.height = 300;
    canvas.loaded = 1;
    phases[0][dark] = crgb{20, 20, 20};
    phases[0][light] = crgb{240, 240, 240};
    phases[0][grey] = crgb{120, 120, 120};
    phases[0][grey2] = crgb{135, 135, 135};
    f.canvas = &canvas;
    f.phases = &phases;
  }
  // A picture of the media set over the rectangle, painted in one colour.
  void picture(const char* name, const text_rect& r, uint8_t colour) {
    for (int32_t y = r.y1; y <= r.y2; ++y) std::memset(&pixels[static_cast<size_t>(y) * 400 + r.x1], colour, static_cast<size_t>(r.x2 - r.x1 + 1));
    f.pictures.push_back({name, r, order++});
  }
  // A text whose ink is every other pixel of the rectangle.
  void text(const char* what, const text_rect& r, uint8_t ink) {
    drawn_text d;
    d.text = what;
    d.ink = r;
    d.order = order++;
    for (int32_t y = r.y1; y <= r.y2; ++y)
      for (int32_t x = r.x1 + (y % 2); x <= r.x2; x += 2) {
        const int32_t at = y * 400 + x;
        d.under.push_back(pixels[static_cast<size_t>(at)]);
        pixels[static_cast<size_t>(at)] = ink;
        d.ink_at.push_back(at);
        d.ink_colour.push_back(ink);
      }
    f.texts.push_back(d);
  }
  std::string faults() const {
    std::string out;
    for (const std::string& s : frame_faults(f)) out += s + "\n";
    return out;
  }
};

// A dialog of the media set (300 x 250, a title band, one panel from
// (15, 32) to (285, 235)) at (50, 20), with its title and two labels.
hand_frame message_box() {
  hand_frame h;
  h.picture("mesbrd.png", {50, 20, 349, 269}, dark);
  h.text("Title", {60, 26, 120, 38}, light);
  h.text("First", {80, 60, 140, 70}, light);
  h.text("Second", {80, 80, 150, 90}, light);
  return h;
}

TEST(LayoutChecks, AFrameWithEveryTextInPlaceAndReadableIsClean) { EXPECT_EQ(message_box().faults(), ""); }

struct fault_case {
  const char* name;
  void (*paint)(hand_frame&);
  const char* found;
};

const fault_case fault_cases[] = {
    {"a label moved onto another", [](hand_frame& h) { h.text("Moved", {100, 85, 160, 95}, light); }, "runs into \"Moved\""},
    {"a long free label", [](hand_frame& h) { h.text("A long label", {200, 120, 380, 130}, light); }, "runs out of its page mesbrd.png"},
    {"a text across a panel border", [](hand_frame& h) { h.text("Across", {200, 225, 260, 262}, light); },
     "crosses the border of mesbrd.png's panel 1"},
    {"an unreadable colour", [](hand_frame& h) { h.text("Faint", {80, 120, 140, 130}, grey); }, "\"Faint\" (80,120)-(140,130) reads"},
    {"a picture over a panel's labels", [](hand_frame& h) { h.picture("unit.png", {70, 55, 170, 95}, grey); },
     "the picture unit.png (70,55)-(170,95) is painted over"},
    {"a long map description",
     [](hand_frame& h) {
       h.text("A description too long for its box", {80, 150, 200, 160}, light);
       h.f.texts.back().boxed = true;
       h.f.texts.back().box = {70, 140, 280, 170};
       h.f.texts.back().cut = true;
     },
     "is cut short"},
};

TEST(LayoutChecks, EachDeliberateFaultIsFound) {
  for (const fault_case& c : fault_cases) {
    hand_frame h = message_box();
    c.paint(h);
    EXPECT_NE(h.faults().find(c.found), std::string::npos) << c.name << ":\n" << h.faults();
  }
}

TEST(LayoutChecks, ATextReadsAtEveryPhaseOfACycledEntryOrFails) {
  hand_frame h = message_box();
  h.phases.push_back(h.phases[0]);
  h.phases[1][light] = crgb{30, 30, 30};  // the entry cycles through a dark phase
  EXPECT_NE(h.faults().find("\"First\" (80,60)-(140,70) reads 1.1"), std::string::npos) << h.faults();
  EXPECT_GT(contrast_ratio(crgb{0, 0, 0}, crgb{255, 255, 255}), 20.9);
  EXPECT_LT(contrast_ratio(h.phases[0][grey], h.phases[0][grey2]), 1.3);
}

// A caption painted again over its own ink is seen against the ground of its
// first painting; another text in the same ink over it is not.
TEST(LayoutChecks, ATextPaintedAgainOverItselfReadsAgainstItsFirstGround) {
  hand_frame h = message_box();
  h.text("Again", {80, 120, 140, 130}, light);
  h.text("Again", {80, 120, 140, 130}, light);
  EXPECT_EQ(h.faults(), "");
  h.picture("unit.png", {70, 150, 170, 170}, grey);
  h.text("Faint", {80, 155, 140, 165}, grey2);
  h.text("Faint", {80, 155, 140, 165}, grey2);
  h.text("Other", {80, 120, 140, 130}, light);
  const std::string faults = h.faults();
  EXPECT_NE(faults.find("\"Faint\" (80,155)-(140,165) reads 1.23"), std::string::npos) << faults;
  EXPECT_NE(faults.find("\"Other\" (80,120)-(140,130) reads 1:1"), std::string::npos) << faults;
}

TEST(LayoutChecks, AControlUnderTheToolbarOrOffTheScreenIsOutOfReach) {
  hand_frame h = message_box();
  h.f.toolbar = {360, 0, 399, 299};
  h.f.controls = {{"button \"Ok\"", {300, 200, 370, 220}}, {"check box", {380, 290, 410, 305}}};
  const std::string faults = h.faults();
  EXPECT_NE(faults.find("the touch toolbar covers the button \"Ok\""), std::string::npos) << faults;
  EXPECT_NE(faults.find("the check box (380,290)-(410,305) is off the screen"), std::string::npos) << faults;
}

}  // namespace
