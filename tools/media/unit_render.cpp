/*
 * Turns a model made of simple solids into one shaded sprite and its ground shadow. A
 * doubled-resolution grid of the ground is filled first, each point keeping the highest part above
 * it. That grid then feeds two separate results: the colours, which are projected upwards by
 * height and averaged down to frame pixels, and the shadow, which is traced in the unprojected
 * grid. Because samples name their part by index, the list of placed parts must keep the order of
 * the model's own list.
 */
#include "tools/media/unit_render.h"

#include <algorithm>
#include <cmath>

namespace {

// The status line darkens what lies under it by half: a roof lit whiter
// than this would leave the line's text unreadable on it.
double knee(double c) {
  // Values up to 0.66 pass unchanged; brighter ones bend smoothly towards a ceiling of 0.76 that
  // they never reach. Full white, 1.0, becomes 0.66 + 0.10 * 0.34 / 0.44, about 0.737.
  constexpr double start = 0.66, room = 0.10;
  return c <= start ? c : start + room * (c - start) / (room + (c - start));
}
rgbf soften_highlights(rgbf c) { return {knee(c.r), knee(c.g), knee(c.b)}; }

// Samples per frame pixel along each axis, so a 64-pixel frame is worked out on a 128 by 128 grid.
constexpr int supersample = 2;

// The -1 height matches what part_height returns for a miss, so a miss can never replace an empty
// sample.
struct sample {
  double z = -1;  // -1: nothing
  int part = -1;
  double u = 0, v = 0;  // part-local coordinates
};

// Height of the part at part-local (u, v), or -1 outside it.
double part_height(const part& p, double u, double v) {
  double nx = u / p.hw, ny = v / p.hl;
  double edge;  // distance to the rim in model units
  if (p.shape == part_shape::box) {
    if (std::fabs(u) > p.hw || std::fabs(v) > p.hl) return -1;
    edge = std::min(p.hw - std::fabs(u), p.hl - std::fabs(v));
  } else {
    double r = nx * nx + ny * ny;
    if (r > 1) return -1;
    // Scaled by the shorter half-axis, so on a long ellipse this is an approximation of the rim
    // distance, exact for a circle.
    edge = (1 - std::sqrt(r)) * std::min(p.hw, p.hl);
  }
  double t = 1;
  switch (p.top) {
    // The bevel starts at 55% of the height on the rim and reaches full height at the bevel
    // distance. With h 4 and bevel 1.5, a point 0.75 inside stands at 0.775 * 4 = 3.1.
    case part_top::flat: t = p.bevel > 0 ? std::min(1.0, 0.55 + 0.45 * edge / p.bevel) : 1.0; break;
    case part_top::dome: t = std::sqrt(std::max(0.0, 1 - std::min(1.0, nx * nx + ny * ny))); break;
    case part_top::roll: t = std::sqrt(std::max(0.0, 1 - nx * nx)); break;
    case part_top::ridge: t = 1 - std::fabs(nx); break;
    case part_top::cone: t = 1 - std::min(1.0, std::sqrt(nx * nx + ny * ny)); break;
  }
  // The 5% floor keeps the rims of domes, cones and roofs slightly above their base.
  return p.z0 + p.h * std::max(0.05, t);
}

// A part with its turn and reach worked out once per picture.
struct placed_part {
  // Points into the model's part list, so the model must outlive this and its list must not change
  // meanwhile.
  const part* p;
  double c, s, reach2;
};

std::vector<placed_part> place_parts(const unit_model& m) {
  std::vector<placed_part> out;
  for (const part& p : m.parts) {
    // Radius of the circle around the part's corners plus a small margin; it holds for any turn
    // and allows a cheap rejection before the exact test.
    double reach = std::hypot(p.hw, p.hl) + 0.5;
    out.push_back({&p, std::cos(p.rot), std::sin(p.rot), reach * reach});
  }
  return out;
}

sample evaluate(const std::vector<placed_part>& parts, double x, double y) {
  sample best;
  for (size_t i = 0; i < parts.size(); ++i) {
    const placed_part& pp = parts[i];
    double lx = x - pp.p->cx, ly = y - pp.p->cy;
    if (lx * lx + ly * ly > pp.reach2) continue;
    // Turns the point back by the part's rotation, so the shape test can work along the part's own
    // axes.
    double u = lx * pp.c + ly * pp.s, v = -lx * pp.s + ly * pp.c;
    double z = part_height(*pp.p, u, v);
    // The strict comparison means that at equal heights the earlier part in the model wins.
    if (z > best.z) best = {z, static_cast<int>(i), u, v};
  }
  return best;
}

// Returns a brightness multiplier. The offsets added before fmod shift the pattern's phase and,
// for hazard stripes, keep the sum positive near the part, since fmod takes the sign of its first
// argument.
double pattern_factor(const material& mat, double u, double v, int px, int py) {
  switch (mat.pat) {
    case pattern::treads: return std::fmod(std::fabs(v) + 100.0, 3.0) < 1.1 ? 0.45 : 1.0;
    case pattern::panels: return (std::fmod(std::fabs(u) + 100.0, 6.0) < 0.6 || std::fmod(std::fabs(v) + 100.0, 8.0) < 0.6) ? 0.78 : 1.0;
    case pattern::windows: {
      bool lit = std::fmod(std::fabs(u) + 100.25, 4.0) < 2.0 && std::fmod(std::fabs(v) + 100.25, 5.0) < 2.2;
      return lit ? 0.45 : 1.0;
    }
    case pattern::hazard: return std::fmod(u + v + 200.0, 6.0) < 3.0 ? 0.3 : 1.0;
    case pattern::grille: return std::fmod(std::fabs(v) + 100.0, 2.0) < 0.9 ? 0.55 : 1.0;
    // Uses grid coordinates, not the part's own, so the grain stays fixed to the picture as the
    // unit turns. Halving them gives both samples of a frame pixel the same noise along each axis.
    case pattern::deck: return 0.92 + 0.16 * hash_noise(px / 2, py / 2, 7);
    default: return 1.0;
  }
}

}  // namespace

part box_part(double cx, double cy, double hw, double hl, double z0, double h, material mat) {
  part p;
  p.cx = cx;
  p.cy = cy;
  p.hw = hw;
  p.hl = hl;
  p.z0 = z0;
  p.h = h;
  p.mat = mat;
  return p;
}

part ellipse_part(double cx, double cy, double hw, double hl, double z0, double h, material mat, part_top top) {
  part p = box_part(cx, cy, hw, hl, z0, h, mat);
  p.shape = part_shape::ellipse;
  p.top = top;
  return p;
}

rendered_unit render_model(const unit_model& m, const render_opts& o) {
  const int n = o.size * supersample;
  std::vector<sample> grid(static_cast<size_t>(n) * n);
  double c = std::cos(o.heading), s = std::sin(o.heading);
  const std::vector<placed_part> parts = place_parts(m);
  for (int gy = 0; gy < n; ++gy)
    for (int gx = 0; gx < n; ++gx) {
      // Frame point -> model point: undo the shift, the scale and the heading.
      double wx = ((gx + 0.5) / supersample - o.size / 2.0 - o.dx) / o.scale;
      // Sample centres are used: in a 64-pixel frame the first sample lies at 0.5 / 2 - 32 =
      // -31.75. The scale must be above zero.
      double wy = ((gy + 0.5) / supersample - o.size / 2.0 - o.dy) / o.scale;
      double lx = wx * c + wy * s, ly = -wx * s + wy * c;
      grid[static_cast<size_t>(gy) * n + gx] = evaluate(parts, lx, ly);
    }
  // Empty points count as ground level and positions past the border repeat the edge sample, so
  // slopes can be taken anywhere.
  auto z_at = [&](int gx, int gy) {
    gx = std::clamp(gx, 0, n - 1);
    gy = std::clamp(gy, 0, n - 1);
    return std::max(0.0, grid[static_cast<size_t>(gy) * n + gx].z);
  };
  const double lx = -0.55, ly = -0.65, lz = 0.9;  // light from the upper left
  const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  // Shade every ground sample, then project it: the picture is seen slightly
  // from the south, so a point at height z shows z * lift pixels higher and
  // the south-facing walls come into view below the roofs.
  constexpr double lift = 0.45;
  struct shaded {
    rgbf c;
    bool on = false, player = false;
    double z = 0;
  };
  std::vector<shaded> proj(static_cast<size_t>(n) * n);
  // Grid rows that one model unit of height moves a point up: 0.9 at scale 1.
  const double zpix = o.scale * supersample * lift;
  for (int gy = 0; gy < n; ++gy)
    for (int gx = 0; gx < n; ++gx) {
      const sample& smp = grid[static_cast<size_t>(gy) * n + gx];
      if (smp.part < 0) continue;
      const material& mat = m.parts[static_cast<size_t>(smp.part)].mat;
      double scale = o.scale * supersample;
      // Central difference over two samples, with the height converted to sample units so the
      // slope doesn't depend on the scale.
      double ddx = (z_at(gx + 1, gy) - z_at(gx - 1, gy)) * scale / 2;
      double ddy = (z_at(gx, gy + 1) - z_at(gx, gy - 1)) * scale / 2;
      double nx = -ddx, ny = -ddy, nz = 1.0, nl = std::sqrt(nx * nx + ny * ny + nz * nz);
      double diff = std::max(0.0, (nx * lx + ny * ly + nz * lz) / (nl * ll));
      // Halfway vector between the light and a viewer straight above; highlights peak where the
      // surface faces it.
      double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
      double hd = std::max(0.0, (nx * hx + ny * hy + nz * hz) / (nl * hl));
      double h3 = hd * hd * hd, h6 = h3 * h3, h12 = h6 * h6;
      double spec = h12 * h12 * mat.shine;
      double light = 0.30 + 0.80 * diff;
      rgbf col = mat.colour * (light * pattern_factor(mat, smp.u, smp.v, gx, gy)) + rgbf{spec, spec, spec};
      if (mat.pat == pattern::glass) col = col + rgbf{0.1, 0.15, 0.2} * diff;
      // Lamps ignore light and pattern, but the height and dim factors below still apply to their
      // tops.
      if (mat.pat == pattern::lamp) col = mat.colour;
      col = col * (0.82 + 0.18 * std::min(1.0, smp.z / 6.0)) * o.dim;
      int top_y = gy - static_cast<int>(std::lround(smp.z * zpix));
      // There is no depth test: rows run from north to south, so nearer surfaces overwrite those
      // behind them. Reversing the loop would break this.
      if (top_y >= 0 && top_y < n) proj[static_cast<size_t>(top_y) * n + gx] = {col, true, mat.player, smp.z};
      // The wall down to the next sample to the south.
      double south = gy + 1 < n ? std::max(0.0, grid[static_cast<size_t>(gy + 1) * n + gx].z) : 0.0;
      // This is the row where the next sample's top will land, so the wall fills just the gap
      // between. At scale 1, height 10 in row 50 lands in row 41; with bare ground to the south
      // the wall covers rows 42 to 50.
      int wall_end = gy + 1 - static_cast<int>(std::lround(south * zpix));
      for (int y = std::max(0, top_y + 1); y < std::min(n, wall_end); ++y) {
        double wz = smp.z - (y - top_y) / zpix;
        double wall = 0.5 + 0.1 * std::min(1.0, wz / 8.0);
        // Height takes the place of the part's v coordinate, so patterns continue up the wall.
        rgbf wc = mat.pat == pattern::lamp ? mat.colour : mat.colour * (wall * pattern_factor(mat, smp.u, wz * 1.3, gx, y));
        proj[static_cast<size_t>(y) * n + gx] = {wc * o.dim, true, mat.player, wz};
      }
    }
  rendered_unit out;
  out.body = make_art(o.size, o.size);
  std::vector<double> top(static_cast<size_t>(o.size) * o.size, 0);
  for (int y = 0; y < o.size; ++y)
    for (int x = 0; x < o.size; ++x) {
      rgbf sum;
      int hits = 0;
      bool player = false;
      double zmax = 0;
      for (int sy = 0; sy < supersample; ++sy)
        for (int sx = 0; sx < supersample; ++sx) {
          const shaded& sh = proj[static_cast<size_t>(y * supersample + sy) * n + x * supersample + sx];
          if (!sh.on) continue;
          sum = sum + sh.c;
          // One player-coloured sample is enough to mark the whole pixel.
          player = player || sh.player;
          zmax = std::max(zmax, sh.z);
          ++hits;
        }
      if (hits == 0) continue;
      art_pixel& p = out.body.at(x, y);
      // Averages only the covered samples, so empty ones don't darken the rim; coverage goes into
      // alpha instead.
      p.c = soften_highlights(sum * (1.0 / hits));
      p.a = hits / static_cast<double>(supersample * supersample);
      p.player = player;
      top[static_cast<size_t>(y) * o.size + x] = zmax;
    }
  // Crisp edges: a step down towards the light reads as a dark crease.
  art_image lit = out.body;
  for (int y = 1; y < o.size; ++y)
    for (int x = 1; x < o.size; ++x) {
      art_pixel& p = out.body.at(x, y);
      if (p.a < 0.5) continue;
      double here = top[static_cast<size_t>(y) * o.size + x];
      // The last row is compared with itself, so it never gets this edge.
      double below = top[static_cast<size_t>(y + (y + 1 < o.size)) * o.size + x];
      if (lit.at(x - 1, y - 1).a >= 0.5 && top[static_cast<size_t>(y - 1) * o.size + x - 1] - here > 2.5)
        p.c = p.c * 0.55;
      else if (here - below > 2.5)
        p.c = p.c * 0.7;
    }
  // Two covered samples out of four make a pixel solid; a single one leaves its alpha at 0.25.
  for (art_pixel& p : out.body.px)
    if (p.a >= 0.5) p.a = 1.0;
  outline(out.body, rgb255(14, 14, 16) * o.dim);
  // Shadow: a point is in shadow when some part toward the light rises above
  // the light's ray (the light falls at 45 degrees from the upper left).
  out.shadow = make_image8(o.size, o.size);
  for (int y = 0; y < o.size; ++y)
    for (int x = 0; x < o.size; ++x) {
      bool dark = false;
      int gx = x * supersample + 1, gy = y * supersample + 1;
      if (!o.cast_shadow) {
        // The flat shadow is the unit's outline moved three frame pixels right and down, whatever
        // its height.
        dark = z_at(gx - 3 * supersample, gy - 3 * supersample) > 0 &&
               grid[static_cast<size_t>(std::clamp(gy - 3 * supersample, 0, n - 1)) * n + std::clamp(gx - 3 * supersample, 0, n - 1)].part >= 0;
      } else {
        // Each half-pixel step moves one sample up and left. The search ends at 20 pixels, which
        // caps the shadow's length.
        for (double d = 0; d <= 20 && !dark; d += 0.5) {
          int qx = gx - static_cast<int>(d * supersample), qy = gy - static_cast<int>(d * supersample);
          if (qx < 0 || qy < 0) break;
          const sample& smp = grid[static_cast<size_t>(qy) * n + qx];
          // A height of 10 at scale 1 reaches 5 pixels right and 5 down. Distance 0 counts too, so
          // the ground under the unit is also marked.
          dark = smp.part >= 0 && smp.z * o.scale * 0.5 >= d;
        }
      }
      if (dark) out.shadow.px[static_cast<size_t>(y) * o.size + x] = 240;
    }
  return out;
}
