// A saved game: the container and both blocks, read quietly (no error boxes)
// on the default data set, so that players, world, units and the fix-ups
// after loading are reached. The blocks are compressed and guarded by
// checksums, so mutating the file's bytes would end almost every input at
// the decoder or the checksum: the mutator unpacks the container, mutates
// one block, puts both checksums right and packs the blocks again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_game.h"
#include "core/persist/save_container.h"
#include "core/persist/save_stream.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// libFuzzer's own mutator; the corpus replay, which never mutates, has none.
extern "C" __attribute__((weak)) size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

const std::string input_path = "/kvrruntime/saves/fz.kvs";
const std::string mutant_path = "/kvrruntime/saves/mutant.kvs";

// Both checksum slots set to what the blocks hold now; false when block 1
// no longer reaches its slots.
bool fix_checksums(std::vector<uint8_t>& blocks, size_t size1) {
  save_reader r = make_reader(blocks.data(), size1);
  read_save_version(r);
  auto scratch = std::make_unique<gametyp>();
  size_t slot_pos = 0;
  read_map_and_slots(*scratch, r, slot_pos);
  if (r.bad || slot_pos + 8 > size1) return false;
  patch_int(blocks, slot_pos + 4, block2_checksum(blocks, size1, blocks.size()));
  patch_int(blocks, slot_pos, block1_checksum(blocks, size1, slot_pos));
  return true;
}

// One block of the unpacked file mutated in place, the other kept.
void mutate_block(std::vector<uint8_t>& blocks, size_t& size1, unsigned seed) {
  const bool first = (seed & 16) != 0 || blocks.size() == size1;
  std::vector<uint8_t> block(first ? blocks.begin() : blocks.begin() + static_cast<std::ptrdiff_t>(size1),
                             first ? blocks.begin() + static_cast<std::ptrdiff_t>(size1) : blocks.end());
  const size_t size = block.size();
  block.resize(size + size / 8 + 64);
  block.resize(LLVMFuzzerMutate(block.data(), size, block.size()));
  if (first) {
    block.insert(block.end(), blocks.begin() + static_cast<std::ptrdiff_t>(size1), blocks.end());
    size1 = block.size() - (blocks.size() - size1);
  } else {
    block.insert(block.begin(), blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(size1));
  }
  blocks.swap(block);
}

std::vector<uint8_t> host_bytes(const std::string& relative) {
  std::ifstream in(fuzz_folder() + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_data_set_records();
  return 0;
}

// Every input loads over a fresh game; the sets are read only once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_game();
  fuzz_put("saves/fz.kvs", data, size);
  do_load_savefile(game, input_path, 3);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned seed) {
  // Now and then the file itself, so that the container's fields change too.
  if (seed % 8 == 0) return LLVMFuzzerMutate(data, size, max_size);
  fuzz_put("saves/mutant.kvs", data, size);
  std::vector<uint8_t> blocks;
  int32_t total = 0, size1 = 0;
  uint32_t time = 0;
  bool has_block2 = false;
  if (!read_save_container(mutant_path, blocks, total, size1, time, has_block2, true) || size1 < save_block1_min)
    return LLVMFuzzerMutate(data, size, max_size);
  auto first_size = static_cast<size_t>(size1);
  mutate_block(blocks, first_size, seed);
  if (!fix_checksums(blocks, first_size) || !write_save_container(mutant_path, blocks, first_size))
    return LLVMFuzzerMutate(data, size, max_size);
  const std::vector<uint8_t> packed = host_bytes("saves/mutant.kvs");
  if (packed.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, packed.data(), packed.size());
  return packed.size();
}
