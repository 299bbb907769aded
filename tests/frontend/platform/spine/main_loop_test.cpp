// The main loop's pacing, its frame times, the caption statistics and how
// quit and exit requests end it, on SDL's dummy driver.
#include "frontend/platform/spine/main_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/services/shell.h"
#include "platform/platform.h"

namespace {

struct frame {
  double time, dt;
};
std::vector<frame> frames;
size_t frames_wanted = 0;
int32_t sleep_in_frame_ms = 0;

void push_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void record_frame(double time, double dt) {
  frames.push_back({time, dt});
  if (sleep_in_frame_ms > 0) plat_sleep_ms(sleep_in_frame_ms);
  if (frames.size() == frames_wanted) push_quit();
}

void ignore_event(int32_t, int32_t, int32_t, int32_t, uint32_t) {}

struct MainLoopTest : ::testing::Test {
  void SetUp() override {
    frames.clear();
    frames_wanted = 0;
    sleep_in_frame_ms = 0;
    show_fps = 0;
    exit_requested = 0;
    display_active = 1;
    FPS_Limit = 100;
    OpenScreen(32, 32, 8, 0, "Loop", record_frame, ignore_event);
  }
  void TearDown() override {
    CloseDisplay();
    exit_requested = 0;
  }
  std::string caption() {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    return title != nullptr ? title : "";
  }
};

TEST_F(MainLoopTest, FramesKeepThePeriodAndAQuitEndsAfterItsFrame) {
  frames_wanted = 4;
  sleep_in_frame_ms = 0;
  MainLoop();
  // The quit pushed in frame 4 is seen by the next iteration, whose frame is
  // still drawn.
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_GE(frames[0].dt, 0.010);
  EXPECT_GE(frames[0].time, 0.010);
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i].dt, 0.010);
    EXPECT_GT(frames[i].time, frames[i - 1].time);
  }
  EXPECT_EQ(caption(), "Loop");  // no statistics while show_fps is off
}

TEST_F(MainLoopTest, ALongFrameIsFollowedAtOnceWithItsTime) {
  frames_wanted = 3;
  sleep_in_frame_ms = 30;
  MainLoop();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_GE(frames[1].dt, 0.030);
  EXPECT_LT(frames[1].dt, 0.030 + 0.5);
}

TEST_F(MainLoopTest, AnExitRequestedWhileHandlingEventsDrawsNoFurtherFrame) {
  event_callback = EventCallback;  // quit becomes RequestExit
  push_quit();
  MainLoop();
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(exit_requested, 1);
}

TEST_F(MainLoopTest, NoFramesWhileInactive) {
  display_active = 0;
  FPS_Limit = 0;  // counts as one frame a second
  frames_wanted = 1;
  event_callback = [](int32_t, int32_t, int32_t, int32_t, uint32_t) { RequestExit(); };
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  MainLoop();
  EXPECT_TRUE(frames.empty());
}

TEST_F(MainLoopTest, TheCaptionShowsTheStatisticsWhenAsked) {
  show_fps = 1;
  FPS_Limit = 50;
  frames_wanted = 8;  // past the first caption update at 0.1 s
  MainLoop();
  const std::string c = caption();
  EXPECT_EQ(c.rfind("Loop FPS=", 0), 0u) << c;
  EXPECT_NE(c.find(" MDT=0."), std::string::npos) << c;
}

}  // namespace
