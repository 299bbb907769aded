/*
 * Turns one source block into six files that share the block's name. The layout decides the cell
 * values, those values index the tile pictures, and the minimap is worked out from cells, tiles
 * and palette together, so all of them have to come from the same block and seed. A size out of
 * range or a layout without enough landings throws before the first file is written.
 */
#include "tools/dataset/map_files.h"

#include <stdexcept>
#include <vector>

#include "foundation/codecs/bmp.h"
#include "tools/dataset/map_layout.h"
#include "tools/dataset/output_files.h"
#include "tools/dataset/tile_art.h"

namespace {

// Low byte first whatever the host's byte order: 0x0123 is stored as 23 01.
std::vector<uint8_t> little_endian(const std::vector<uint16_t>& values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(values.size() * 2);
  for (uint16_t v : values) {
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  return bytes;
}

// One pixel per cell in the mean colour of its tile, with the map's palette.
std::vector<uint8_t> minimap_file(const map_layout& m, const std::vector<uint16_t>& cells,
                                  const std::vector<uint8_t>& tiles, const map_palette& p) {
  // One palette index per tile, looked up by cell value below, so a cell value must stay under the
  // number of tiles.
  const std::vector<uint8_t> means = tile_mean_colours(tiles, p);
  std::vector<uint8_t> pixels(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) pixels[i] = means[cells[i]];
  // Four bytes per colour; the fourth is never set and keeps the zero the vector starts with.
  std::vector<uint8_t> palette(1024);
  for (int i = 0; i < 256; ++i) {
    palette[4 * i] = p[i].r;
    palette[4 * i + 1] = p[i].g;
    palette[4 * i + 2] = p[i].b;
  }
  std::vector<uint8_t> file;
  if (!bmp_encode8(pixels.data(), m.width, m.height, true, true, palette.data(), file))
    throw std::runtime_error("minimap picture refused");
  return file;
}

}  // namespace

void write_map(const source_block& b, const std::string& maps_dir) {
  const std::vector<int> size = block_numbers(b, "size", 2);
  map_shape shape{size[0], size[1], static_cast<uint32_t>(block_numbers(b, "seed", 1)[0]), block_value(b, "shape")};
  if (shape.width < 112 || shape.height < 112 || shape.width > 512 || shape.height > 512)
    throw std::runtime_error("[" + b.name + "] maps are 112 to 512 cells wide and high");
  const map_layout layout = make_layout(shape);
  const map_palette palette = climate_palette(block_value(b, "climate"));
  const std::vector<uint16_t> cells = assign_tiles(layout, shape.seed);
  const std::vector<uint8_t> tiles = draw_tiles(shape.seed);
  const std::string base = maps_dir + "/" + b.name;
  write_bytes(base + "_map.dat", little_endian(cells));
  write_bytes(base + "_pass.dat", tile_classes());
  write_bytes(base + "_blocks.dat", tiles);
  write_bytes(base + "_minimap.bmp", minimap_file(layout, cells, tiles, palette));
  // The entries are bare file names without maps_dir, although the files are written under it: a
  // block named "a" gives a.cfg pointing at a_map.dat.
  write_lines(base + ".cfg", {"sizex=" + std::to_string(shape.width), "sizey=" + std::to_string(shape.height),
                              "map=" + b.name + "_map.dat", "passage=" + b.name + "_pass.dat",
                              "blocks=" + b.name + "_blocks.dat", "minimap=" + b.name + "_minimap.bmp"});
  write_lines(base + ".txt", {"Text=" + block_value(b, "eng"), "Text-Rus=" + block_value(b, "rus")});
}
