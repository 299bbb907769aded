#include "frontend/graphics/palette_tools.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#include "foundation/text/rounding.h"

pallette3 game_palette{};
uint8_t color_tables[color_table_count][256]{};
float dim_factor = 0.5f;
float fog_density = 0.72f;
float shadow_density = 0.70f;

namespace {

struct index_range {
  int first, last;
};
struct search_rule {
  index_range ranges[3];
  int32_t w0, w1, w2;  // weights on the wanted colour's bytes 0, 1, 2
};

constexpr search_rule nearest_rule{{{0, 6}, {32, 63}, {160, 255}}, 11, 59, 30};
constexpr search_rule map_rule{{{0, 6}, {32, 95}, {128, 255}}, 11, 59, 30};
constexpr search_rule remap_rule{{{0, 8}, {32, 63}, {160, 255}}, 30, 59, 11};
constexpr search_rule quant_rule{{{0, 6}, {32, 63}, {160, 255}}, 30, 59, 11};

// The entries a rule may return, laid out flat (byte 0, 1, 2 as paired with
// the wanted colour's) so that the distances of all entries compute in one
// straight loop, in 16-bit differences and products the compiler's vectors
// take. Built once per palette where many colours are matched.
struct palette_search {
  int16_t p0[256], p1[256], p2[256];
  uint8_t index[256];
  int n = 0;
  int16_t w0, w1, w2;

  palette_search(const search_rule& rule, const crgb* pal, bool crosswise)
      : w0(static_cast<int16_t>(rule.w0)), w1(static_cast<int16_t>(rule.w1)), w2(static_cast<int16_t>(rule.w2)) {
    for (const index_range& r : rule.ranges)
      for (int i = r.first; i <= r.last; ++i, ++n) {
        p0[n] = crosswise ? pal[i].r : pal[i].b;
        p1[n] = pal[i].g;
        p2[n] = crosswise ? pal[i].b : pal[i].r;
        index[n] = static_cast<uint8_t>(i);
      }
  }

  // The first (lowest-index) entry of the smallest distance: each distance
  // (at most 100 x 255 x 255) carries its place in the low byte, so the
  // smallest key is that entry.
  uint8_t find(crgb c) const {
    const int16_t c0 = c.b, c1 = c.g, c2 = c.r;
    int32_t best = INT32_MAX;
    for (int k = 0; k < n; ++k) {
      const int16_t a = static_cast<int16_t>(c0 - p0[k]), g = static_cast<int16_t>(c1 - p1[k]),
                    r = static_cast<int16_t>(c2 - p2[k]);
      const int16_t wa = static_cast<int16_t>(w0 * a), wg = static_cast<int16_t>(w1 * g),
                    wr = static_cast<int16_t>(w2 * r);
      const int32_t key = (int32_t{a} * wa + int32_t{g} * wg + int32_t{r} * wr) * 256 + k;
      best = key < best ? key : best;
    }
    return index[best & 0xFF];
  }
};

uint8_t nearest(const search_rule& rule, crgb c, const crgb* pal, bool crosswise) {
  return palette_search(rule, pal, crosswise).find(c);
}

uint8_t wrap(int v) { return static_cast<uint8_t>(v & 0xFF); }

crgb table_colour(int k, const crgb& e) {
  switch (k) {
    case 0: return crgb{scale_channel(e.b, dim_factor), scale_channel(e.g, dim_factor), scale_channel(e.r, dim_factor)};
    case 1: return crgb{e.b, e.b, static_cast<uint8_t>(e.b | 0xC0)};
    case 2: return crgb{0, 0, static_cast<uint8_t>(e.b | 0xC0)};
    case 3: return crgb{scale_channel(e.b, fog_density), scale_channel(e.g, fog_density), scale_channel(e.r, fog_density)};
    case 4: return crgb{wrap(e.b * 2), wrap(e.g * 2), wrap(e.r * 8)};
    case 5: return crgb{wrap(e.b * 2), wrap(e.g * 8), wrap(e.r * 8)};
    case 6: return crgb{wrap(e.b * 2), wrap(e.g * 4), wrap(e.r * 2)};
    case 7: return crgb{wrap(e.b * 4), wrap(e.g * 2), wrap(e.r * 2)};
    case 9:
      return crgb{scale_channel(e.b, shadow_density), scale_channel(e.g, shadow_density),
                  scale_channel(e.r, shadow_density)};
    default:
      return crgb{static_cast<uint8_t>(round_even(e.b * 0.11)),
                  static_cast<uint8_t>(round_even(e.g * 0.59)),
                  static_cast<uint8_t>(round_even(e.r * 0.30))};
  }
}

struct rgb_hash {
  size_t operator()(uint32_t v) const { return v * 0x9E3779B1u; }
};

// NearestColor's answers, kept for the palette they were found in: the
// same few colours are asked for again and again (a grey level per entry of
// every map's minimap, the interface's fixed colours every frame), and
// game_palette changes in place, so it is compared whole on every call.
struct nearest_memo {
  pallette3 palette{};
  palette_search search{nearest_rule, palette, false};
  std::unordered_map<uint32_t, uint8_t, rgb_hash> answers;
};

}  // namespace

uint8_t scale_channel(uint8_t v, float factor) {
  int64_t r = round_even(static_cast<double>(static_cast<float>(v) * factor));
  return static_cast<uint8_t>(r < 0 ? 0 : r > 255 ? 255 : r);
}

uint8_t NearestColor(crgb c) {
  static nearest_memo memo;
  if (std::memcmp(memo.palette, game_palette, sizeof(pallette3)) != 0 || memo.answers.size() > 4096) {
    std::memcpy(memo.palette, game_palette, sizeof(pallette3));
    memo.search = palette_search(nearest_rule, memo.palette, false);
    memo.answers.clear();
  }
  const uint32_t key = c.b | (uint32_t{c.g} << 8) | (uint32_t{c.r} << 16);
  auto it = memo.answers.find(key);
  if (it == memo.answers.end()) it = memo.answers.emplace(key, memo.search.find(c)).first;
  return it->second;
}

uint8_t NearestMapColor(crgb c, const crgb* pal) { return nearest(map_rule, c, pal, false); }

uint8_t NearestRemapColor(crgb c, const crgb* pal, uint8_t swap) {
  return nearest(remap_rule, c, pal, swap == 1);
}

uint8_t NearestQuantColor(crgb c, const crgb* pal) { return nearest(quant_rule, c, pal, false); }

namespace {

// Every source index's match for one pair of palettes and swap.
struct remap_table {
  pallette3 src{}, dst{};
  uint8_t swap = 0;
  uint8_t to[256]{};
  bool keeps_searched = false;  // every index the search may return maps to itself
};

bool searched_by(const search_rule& rule, int v) {
  for (const index_range& r : rule.ranges)
    if (v >= r.first && v <= r.last) return true;
  return false;
}

// Whether all sixteen pixels lie in the remap search's ranges, compared in
// one vector of bytes.
static_assert(remap_rule.ranges[0].first == 0 && remap_rule.ranges[2].last == 255);
using bytes16 = uint8_t __attribute__((vector_size(16)));
bool all_searched(const uint8_t* p) {
  constexpr uint8_t low_end = remap_rule.ranges[0].last, mid_first = remap_rule.ranges[1].first,
                    mid_span = remap_rule.ranges[1].last - remap_rule.ranges[1].first,
                    high_first = remap_rule.ranges[2].first;
  bytes16 v;
  std::memcpy(&v, p, sizeof v);
  const auto outside = (v > low_end) & ((v - mid_first) > mid_span) & (v < high_first);
  uint64_t halves[2];
  std::memcpy(halves, &outside, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// Eight look-ups before their stores: a store may alias the table for the
// compiler, which then orders every look-up after the store before it.
void look_up_8(uint8_t* p, const uint8_t* to) {
  const uint8_t v0 = to[p[0]], v1 = to[p[1]], v2 = to[p[2]], v3 = to[p[3]], v4 = to[p[4]], v5 = to[p[5]],
                v6 = to[p[6]], v7 = to[p[7]];
  p[0] = v0, p[1] = v1, p[2] = v2, p[3] = v3, p[4] = v4, p[5] = v5, p[6] = v6, p[7] = v7;
}

// The tables of the last few pairs met: the pictures of a set mostly share
// one palette, and an animation's frames always do, so most images need no
// search at all. Matching all 256 entries gives each met index what its own
// search would.
const remap_table& remap_table_for(const crgb* src_pal, const crgb* dst_pal, uint8_t swap) {
  constexpr size_t kept = 8;
  static remap_table tables[kept];
  static size_t filled = 0, next = 0;
  for (size_t i = 0; i < filled; ++i) {
    const remap_table& t = tables[i];
    if (t.swap == swap && std::memcmp(t.src, src_pal, sizeof(pallette3)) == 0 &&
        std::memcmp(t.dst, dst_pal, sizeof(pallette3)) == 0)
      return t;
  }
  remap_table& t = tables[next];
  next = (next + 1) % kept;
  if (filled < kept) ++filled;
  std::memcpy(t.src, src_pal, sizeof(pallette3));
  std::memcpy(t.dst, dst_pal, sizeof(pallette3));
  t.swap = swap;
  palette_search search(remap_rule, dst_pal, swap == 1);
  t.keeps_searched = true;
  for (int v = 0; v < 256; ++v) {
    t.to[v] = search.find(src_pal[v]);
    if (searched_by(remap_rule, v) && t.to[v] != v) t.keeps_searched = false;
  }
  return t;
}

}  // namespace

void RemapPalette(uint8_t* pixels, int32_t width, int32_t height, const crgb* src_pal,
                  const crgb* dst_pal, uint8_t swap) {
  if (!pixels || width <= 0 || height <= 0) return;
  const remap_table& t = remap_table_for(src_pal, dst_pal, swap);
  const uint8_t* to = t.to;
  const size_t n = static_cast<size_t>(width) * height;
  size_t i = 0;
  // A picture already in the target palette (the theme's pictures are)
  // keeps its pixels where they lie in the searched ranges: such blocks
  // are only read.
  for (; i + 16 <= n; i += 16) {
    uint8_t* p = pixels + i;
    if (t.keeps_searched && all_searched(p)) continue;
    look_up_8(p, to);
    look_up_8(p + 8, to);
  }
  for (; i < n; ++i) pixels[i] = to[pixels[i]];
}

void QuantizeRGBA(const crgba* src, uint8_t*& out, int32_t width, int32_t height, const crgb* pal) {
  out = nullptr;
  if (!src || width <= 0 || height <= 0) return;
  size_t n = static_cast<size_t>(width) * height;
  uint8_t* buf = static_cast<uint8_t*>(std::malloc(n));
  if (!buf) throw std::bad_alloc();
  // Keyed by blue, green and red; the same choice as the first-met list.
  std::unordered_map<uint32_t, uint8_t, rgb_hash> chosen;
  palette_search search(quant_rule, pal, false);
  for (size_t i = 0; i < n; ++i) {
    const crgba& p = src[i];
    uint32_t key = p.b | (uint32_t{p.g} << 8) | (uint32_t{p.r} << 16);
    auto it = chosen.find(key);
    if (it == chosen.end()) it = chosen.emplace(key, search.find({p.b, p.g, p.r})).first;
    buf[i] = it->second;
  }
  out = buf;
}

void BuildColorTables() {
  palette_search search(nearest_rule, game_palette, false);
  for (int i = 0; i < 256; ++i) {
    const crgb& e = game_palette[i];
    for (int k = 0; k < color_table_count; ++k) {
      if (k == 8) {
        color_tables[8][i] = static_cast<uint8_t>(i < 10 ? 0 : i - 10);
        continue;
      }
      color_tables[k][i] = search.find(table_colour(k, e));
    }
  }
}
