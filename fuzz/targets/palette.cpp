// The interface palette ("korvan.pal"): the interface of the media set loaded
// with it, so that every picture is remapped or quantised into it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/graphics/gui_assets.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every input loads the interface afresh, so the one loaded first goes.
  static const bool ready = (fuzz_media_set_ready(), FreeGraphics(), true);
  (void)ready;
  fuzz_put("kvmedia/grp/korvan.pal", data, size);
  graph_setup setup;
  // The pictures of the earlier game and the animation are left out: they
  // take most of the time and are remapped as the strips are.
  setup.mem_short = 1;
  InitGraph(setup);
  FreeGraphics();
  return 0;
}
