// Start-up as a player waits for it: a new process from its start to its
// first main-menu frame on the screen (menu_start: the program up to that
// frame, without the main loop's wait of one frame period), beside a bare
// SDL 1.2 program's first frame at the same size (bare_window). Both run
// under the display SDL_VIDEODRIVER and DISPLAY name (SDL's dummy driver when
// none is named; a real X server, such as Xvfb, shows the cost of the
// window). An Xvfb for it runs with -noreset: a server that resets when its
// last client leaves, as a desktop's never does, adds its reset to every
// run's start and hides the program's share. Time is the wall time from the
// start to the end of the process; the counter cpu_ms is the process's own
// processor time.
// Arguments: width, height; 0, 0 for the default settings, whose window fits
// the desktop (784 x 520 on the dummy driver's, 1264 x 944 on an Xvfb of its
// default 1280 x 1024), where the bare window takes the desktop less the
// same room.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/program_start.h"
#include "platform/platform.h"

namespace {

// Runs the program beside the benchmark with its arguments; its processor
// time in seconds, or -1 when it did not end with 0.
double run_child(std::vector<std::string> args) {
  args[0] = plat_exe_dir() + args[0];
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage use{};
  if (pid < 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  double cpu = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double used = run_child(args);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (used < 0) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      break;
    }
    cpu += used;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

std::string size_arg(const benchmark::State& state, int i) { return std::to_string(state.range(i)); }

void BM_BareWindow(benchmark::State& state) { measure(state, {"bare_window", size_arg(state, 0), size_arg(state, 1)}); }

void BM_StartToMenu(benchmark::State& state) {
  static std::string folder, why;
  static const bool copied = copy_program_folder("startup", folder, why);
  if (!copied) {
    state.SkipWithError(why.c_str());
    return;
  }
  measure(state, {"menu_start", folder, size_arg(state, 0), size_arg(state, 1)});
}

}  // namespace

BENCHMARK(BM_BareWindow)->Args({0, 0})->Args({800, 600})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMenu)->Args({0, 0})->Args({800, 600})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);
