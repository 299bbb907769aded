// Mounting, listing and opening every file of an own archive of 10,000
// files in 100 folders, against the same tree as a host folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vemo.h"
#include "foundation/vfs/vemo_writer.h"
#include "foundation/vfs/vfs.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

// Together these give 100 * 100 = 10,000 files, the figure that run reports as its files counter.
constexpr int folders = 100;
constexpr int files_per_folder = 100;

static fs::path scratch;

static void remove_scratch() {
  // The error_code overload keeps a failed removal from throwing, which in an exit handler would
  // end the process through std::terminate.
  std::error_code ec;
  fs::remove_all(scratch, ec);
}

static void mount_scratch() {
  vfs_register_device(fs_hostfs, false);
  vfs_register_device(fs_vemo, false);
  vfs_mount(scratch.string(), "/kvrruntime", "hostfs", false);
}

// The host tree and its archive, made once per run.
static void make_fixture() {
  // A non-empty scratch doubles as the mark that the fixture exists, so the second benchmark
  // reuses the first one's tree.
  if (!scratch.empty()) return;
  scratch = fs::temp_directory_path() / ("ko-vfs-bench-" + std::to_string(plat_perf_counter()));
  std::atexit(remove_scratch);
  for (int d = 0; d < folders; ++d) {
    fs::create_directories(scratch / "tree" / ("d" + std::to_string(d)));
    for (int f = 0; f < files_per_folder; ++f) {
      std::ofstream out(scratch / "tree" / ("d" + std::to_string(d)) / ("f" + std::to_string(f) + ".dat"));
      // Sizes run from 64 to 263 bytes: d = 3, f = 50 gives 64 + 71 % 200 = 135.
      out << std::string(static_cast<size_t>(64 + (d * 7 + f) % 200), 'x');
    }
  }
  // The packer reads the tree through its virtual path, so the mount has to come first.
  mount_scratch();
  vemo_node t = vemo_tree();
  vemo_add_folder(t, "", "/kvrruntime/tree");
  std::string bytes = vemo_pack(t, vemo_default_block, "bench");
  // The temporary stream closes at the end of this statement, so the archive is fully written
  // before it is mounted.
  std::ofstream(scratch / "tree.vmo", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  vfs_shutdown();
}

// Lists the tree below root and opens and reads every file; the bytes read.
static int64_t walk_tree(const std::string& root) {
  int64_t total = 0;
  std::string buf;
  for (const vdirtyp& d : vfs_list(root + "/*", vfs_flag_dir)) {
    if (d.name == "..") continue;
    for (const vdirtyp& e : vfs_list(root + "/" + d.name + "/*", vfs_flag_file)) {
      vfile f;
      // A file that fails to open is skipped, which shows only as a lower bytes counter.
      if (vfs_open(f, root + "/" + d.name + "/" + e.name, vfs_mode_read) != vfs_ok) continue;
      buf.resize(vfs_size(f));
      total += vfs_read(f, buf.data(), static_cast<int32_t>(buf.size()));
      vfs_close(f);
    }
  }
  return total;
}

static void run(benchmark::State& state, bool archive) {
  make_fixture();
  int64_t bytes = 0;
  for (auto _ : state) {
    // Mounting and shutdown are timed in both benchmarks. The archive is itself reached through
    // the host mount, so that one comes first.
    mount_scratch();
    if (archive) vfs_mount("/kvrruntime/tree.vmo", "/kvrruntime/arc", "vemo", false);
    bytes = walk_tree(archive ? "/kvrruntime/arc" : "/kvrruntime/tree");
    vfs_shutdown();
  }
  // This is the total of the last iteration, not a sum over all of them.
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["files"] = folders * files_per_folder;
}

static void BM_ArchiveMountListOpen(benchmark::State& state) { run(state, true); }
static void BM_HostFolderListOpen(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_ArchiveMountListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFolderListOpen)->Unit(benchmark::kMillisecond);
