/*
 * Builds the solid models of vehicles, ships, aircraft and buildings as lists of box and ellipse
 * parts, each with a material, a height and sometimes a turn. The origin is the centre of the
 * frame, the front faces negative y, heights count up from the ground and a cell is 64 units wide.
 * Callers take a row from unit_looks and call its model function with a whole number, such as a
 * variant or clan, and a phase for moving parts. A separate gun or turret is modelled about the
 * same centre, so model_with_gun can simply append its parts to those of the body.
 */
#include "tools/media/unit_models.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Of the materials built here only paint and paint_plain set the player flag, so a new part that
// should carry it has to use one of those two.
material mat(rgbf c, double shine = 0.3, pattern pat = pattern::none, bool player = false) {
  material m;
  m.colour = c;
  m.shine = shine;
  m.pat = pat;
  m.player = player;
  return m;
}
material paint() { return mat({0.85, 0.85, 0.85}, 0.35, pattern::panels, true); }
material paint_plain() { return mat({0.85, 0.85, 0.85}, 0.35, pattern::none, true); }
material metal() { return mat(rgb255(138, 142, 148), 0.5); }
material dark() { return mat(rgb255(58, 60, 64), 0.3); }
material tread() { return mat(rgb255(52, 50, 48), 0.15, pattern::treads); }
material tyre() { return mat(rgb255(34, 34, 36), 0.1, pattern::grille); }
material glass() { return mat(rgb255(90, 170, 200), 0.9, pattern::glass); }
material hazard() { return mat(rgb255(240, 196, 40), 0.2, pattern::hazard); }
material yellow() { return mat(rgb255(232, 188, 40), 0.4); }
material concrete() { return mat(rgb255(158, 154, 142), 0.1, pattern::deck); }
material walls() { return mat(rgb255(150, 150, 144), 0.2, pattern::windows); }
material windows() { return mat(rgb255(150, 146, 132), 0.2, pattern::windows); }
material rust() { return mat(rgb255(130, 82, 48), 0.15, pattern::deck); }
material crate() { return mat(rgb255(150, 112, 64), 0.1, pattern::panels); }
material water() { return mat(rgb255(30, 70, 170), 0.8); }
material grass() { return mat(rgb255(70, 130, 60), 0.1, pattern::deck); }
// Takes channels from 0 to 255 and has no shine. Blinking lights pass a different channel value
// for each half of the phase; flat markings and dark openings use this material too.
material lamp(int r, int g, int b) { return mat(rgb255(r, g, b), 0, pattern::lamp); }
material alien() { return mat(rgb255(120, 200, 150), 0.8); }

// cx and cy are the centre, hw and hl half the width and length, z0 the height of the underside
// and h the thickness. A box with z0 1.5 and h 4 ends at 5.5, which is where a part resting on it
// has to start. The bevel is set on the finished part, not passed to box_part.
part box(double cx, double cy, double hw, double hl, double z0, double h, material m, double bevel = 1.5) {
  part p = box_part(cx, cy, hw, hl, z0, h, m);
  p.bevel = bevel;
  return p;
}
part oval(double cx, double cy, double hw, double hl, double z0, double h, material m, part_top top = part_top::dome) {
  return ellipse_part(cx, cy, hw, hl, z0, h, m, top);
}
// Works on a copy, so it can wrap box, oval or topped inside one add call and leaves a part the
// caller keeps unturned, which wing relies on. The angle is in radians.
part turned(part p, double rot) {
  p.rot = rot;
  return p;
}
part topped(part p, part_top top) {
  p.top = top;
  return p;
}

void add(unit_model& m, const part& p) { m.parts.push_back(p); }

// ---- vehicles -------------------------------------------------------------

void treads(unit_model& m, double half_width, double half_length) {
  // Each strip is centred 3 inside half_width and reaches 3 to either side, so its outer edge
  // falls exactly on half_width: for 14 it covers 8 to 14. The hull has to reach further out than
  // half_width - 6, or a gap opens beside the tread.
  add(m, box(-half_width + 3, 0, 3, half_length, 0, 4, tread(), 0.8));
  add(m, box(half_width - 3, 0, 3, half_length, 0, 4, tread(), 0.8));
}

// Unlike treads, tyres are centred on half_width and stick out 2.2 beyond it. Each y in the list
// gives one pair.
void wheels(unit_model& m, double half_width, std::initializer_list<double> ys) {
  for (double y : ys) {
    add(m, topped(box(-half_width, y, 2.2, 3.2, 0, 4, tyre(), 0.5), part_top::roll));
    add(m, topped(box(half_width, y, 2.2, 3.2, 0, 4, tyre(), 0.5), part_top::roll));
  }
}

// y0 is the rear end of the barrel and z the height of its axis. The barrel runs forward to y0 -
// length: the tank's gun, 20 long with y0 at -4.5, ends at -24.5. A slightly thicker collar near
// that end makes the muzzle.
void gun(unit_model& m, double x, double y0, double length, double width, double z) {
  add(m, topped(box(x, y0 - length / 2, width, length / 2, z - width, 2 * width, dark(), 0.3), part_top::roll));
  add(m, topped(box(x, y0 - length + 1, width + 0.6, 1.2, z - width - 0.3, 2 * width + 0.6, dark(), 0.3), part_top::roll));
}

// r is the dome's half width. The barrels start inside the dome, 0.6 r ahead of its centre, so no
// gap shows behind them, and their axis lies 2.2 above its base.
void turret(unit_model& m, double cy, double r, double z0, double length, int barrels, double width) {
  add(m, oval(0, cy, r, r * 1.1, z0, 3.5, paint_plain(), part_top::dome));
  add(m, oval(0, cy - 1, r * 0.45, r * 0.45, z0 + 2.5, 1.5, metal(), part_top::dome));
  double spread = barrels > 1 ? 2.6 : 0;
  // Barrels are spread evenly over 2.6 units: two stand at -1.3 and 1.3, three would stand at
  // -1.3, 0 and 1.3. A single barrel has no spread, and the max keeps its divisor at 1 instead of
  // 0.
  for (int b = 0; b < barrels; ++b) gun(m, -spread / 2 + spread * b / std::max(1, barrels - 1), cy - r * 0.6, length, width, z0 + 2.2);
}

// Vehicles with a turret: the hull, and the turret on its own, turning about
// the cell's centre.
unit_model tank(int, double) {
  // The hull reaches from 1.5 to 5.5. The engine deck and tank_turret both start at 5.5, so a new
  // hull height has to be carried over to both.
  unit_model m;
  treads(m, 14, 17);
  add(m, box(0, 0, 10, 16, 1.5, 4, paint()));
  add(m, box(0, -14, 9, 2, 1.5, 2.5, metal()));
  add(m, box(0, 12, 6, 3, 5.5, 0.8, dark()));  // engine deck
  return m;
}

unit_model tank_turret(int, double) {
  unit_model m;
  turret(m, 0, 7.5, 5.5, 20, 1, 1.3);
  return m;
}

unit_model asgun(int, double) {
  unit_model m;
  treads(m, 14, 16);
  add(m, box(0, 1, 10.5, 15, 1.5, 4, paint()));
  add(m, topped(box(0, -2, 8, 9, 5, 3.5, paint_plain(), 2.5), part_top::flat));
  // The gun belongs to the hull and points where the vehicle points, as the table gives this type
  // no separate turret. Its muzzle is at y -27.
  gun(m, 0, -8, 19, 1.9, 7);
  add(m, box(0, 12, 6, 3, 5, 1.5, metal()));
  return m;
}

unit_model aagunm(int, double) {
  unit_model m;
  treads(m, 13, 16);
  add(m, box(0, 0, 9.5, 15, 1.5, 4, paint()));
  // Begins at y 7.5, just clear of the turret's dome, which reaches back to 7.15.
  add(m, box(0, 10, 4, 2.5, 5.5, 2, metal()));
  return m;
}

unit_model aagunm_turret(int, double) {
  unit_model m;
  turret(m, 0, 6.5, 5.5, 14, 2, 0.9);
  return m;
}

unit_model crawler(int, double) {
  unit_model m;
  treads(m, 14, 17);
  add(m, box(0, 0, 10, 16, 1.5, 4, paint()));
  add(m, box(0, -12, 8, 3, 5, 2.5, glass()));
  add(m, box(0, 4, 9, 10, 5.5, 4, dark(), 1));
  // Twelve dark spots in a grid of 4 by 3. They start at 9, half a unit inside the deck that ends
  // at 9.5, and so stand only 0.3 above it.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) add(m, oval(-6 + 4 * i, 0 + 4 * j, 1.5, 1.5, 9, 0.8, lamp(30, 28, 26), part_top::flat));
  return m;
}

unit_model rocket(int, double) {
  unit_model m;
  wheels(m, 10, {-11, 0, 10});
  add(m, box(0, 0, 9, 17, 2, 4, paint()));
  add(m, box(0, -13, 8, 4, 6, 3.5, glass()));
  add(m, turned(box(0, 4, 7, 9, 6, 5, metal()), 0));
  add(m, box(-3.5, -2, 2.5, 1, 10.5, 0.6, lamp(180, 40, 30)));
  add(m, box(3.5, -2, 2.5, 1, 10.5, 0.6, lamp(180, 40, 30)));
  return m;
}

unit_model scout(int, double) {
  unit_model m;
  wheels(m, 10, {-9, 9});
  add(m, box(0, 0, 8, 14, 2, 3.5, paint()));
  add(m, box(0, -4, 6, 4, 5.5, 2.5, glass()));
  add(m, box(0, 6, 6.5, 4, 5.5, 1.5, dark()));
  gun(m, 0, 4, 10, 0.8, 8);
  return m;
}

// Adds the chassis and cab that the trucks and the repair vehicle share. The cab takes the first
// 12 units from the front edge: for a half_length of 18 it covers y -18 to -6, and loads have to
// start behind it. The flat bed ends at height 4, where the loads of truck, gtruck and repair
// begin. m is changed in place, so the callers ignore the returned copy.
unit_model wheeled_cab(unit_model& m, double half_length) {
  wheels(m, 10, {-half_length + 5, 2, half_length - 5});
  add(m, box(0, -half_length + 6, 9, 6, 2, 6, paint()));
  add(m, box(0, -half_length + 2.5, 7.5, 2, 6, 2.5, glass()));
  add(m, box(0, 3, 9.5, half_length - 2, 1.5, 2.5, dark()));
  return m;
}

unit_model truck(int, double) {
  unit_model m;
  wheeled_cab(m, 18);
  add(m, box(0, 7, 9, 10, 4, 6, crate()));
  add(m, box(0, 7, 6, 7, 10, 0.6, rust()));
  return m;
}

unit_model gtruck(int, double) {
  unit_model m;
  wheeled_cab(m, 18);
  add(m, box(0, 7, 9, 10, 4, 5, metal()));
  // Bars 3.6 wide at a spacing of 4.5 leave 0.9 of the metal bed showing between them.
  for (int i = 0; i < 3; ++i) add(m, box(-4.5 + 4.5 * i, 7, 1.8, 7, 9, 1.5, yellow()));
  return m;
}

unit_model fueltruck(int, double) {
  unit_model m;
  wheeled_cab(m, 18);
  add(m, topped(box(0, 7, 8.5, 10, 3, 8, mat(rgb255(190, 190, 196), 0.7)), part_top::roll));
  // The striped band is 0.1 wider to either side and 0.4 higher than the tank it crosses, so that
  // it stands proud of the surface instead of coinciding with it.
  add(m, box(0, 7, 8.6, 0.8, 3, 8.4, hazard()));
  return m;
}

unit_model pcan(int, double) {
  unit_model m;
  wheels(m, 11, {-11, -2, 8});
  add(m, box(0, 0, 10, 17, 2, 5, paint(), 3));
  add(m, box(0, -12, 7, 2.5, 6, 1.5, glass()));
  add(m, box(0, 4, 6, 7, 7, 1.2, dark()));
  add(m, oval(-4, -5, 2.4, 2.4, 7, 1.5, metal()));
  return m;
}

unit_model constructor(int, double) {
  unit_model m;
  treads(m, 15, 18);
  add(m, box(0, 0, 11.5, 17, 1.5, 5, paint()));
  add(m, box(-5, -12, 5, 4, 6.5, 4, glass()));
  add(m, box(4, 5, 6, 9, 6.5, 3, yellow()));
  // The boom is turned by about 20 degrees and lies at 9.5, the top of the yellow block it
  // crosses.
  add(m, turned(box(2, -4, 2, 13, 9.5, 2, hazard()), -0.35));
  add(m, box(6.5, -15, 1, 2, 6, 4, dark()));
  return m;
}

unit_model engineer(int, double) {
  unit_model m;
  treads(m, 13, 16);
  add(m, box(0, 0, 9.5, 15, 1.5, 4.5, paint()));
  add(m, box(0, -11, 7, 3, 6, 3, glass()));
  add(m, box(0, 5, 8, 7, 6, 3, yellow()));
  add(m, turned(box(-3, 2, 1.5, 9, 9, 1.6, hazard()), 0.5));
  return m;
}

unit_model dozer(int, double) {
  unit_model m;
  treads(m, 13, 15);
  add(m, box(0, 2, 9.5, 13, 1.5, 4.5, paint()));
  add(m, box(0, 6, 6, 5, 6, 4, glass()));
  // The blade goes down to the ground and reaches 16 to either side, further than the treads at
  // 13. The two arms run from y -16 to -6 and so overlap both the blade, whose rear edge is at
  // -14.5, and the hull, which begins at -11.
  add(m, topped(box(0, -17, 16, 2.5, 0, 6, yellow(), 1), part_top::roll));
  add(m, box(-7, -11, 1.2, 5, 2, 2, dark()));
  add(m, box(7, -11, 1.2, 5, 2, 2, dark()));
  return m;
}

unit_model repair(int, double) {
  unit_model m;
  wheeled_cab(m, 17);
  add(m, box(0, 7, 9, 9, 4, 5, mat(rgb255(220, 220, 214), 0.4)));
  // Two equal bars at right angles form a red cross on top of the body, which ends at height 9.
  add(m, box(0, 7, 6, 1.6, 9, 0.5, lamp(210, 30, 30)));
  add(m, box(0, 7, 1.6, 6, 9, 0.5, lamp(210, 30, 30)));
  return m;
}

unit_model miner(int, double) {
  unit_model m;
  treads(m, 13, 16);
  add(m, box(0, 0, 9.5, 15, 1.5, 4.5, paint()));
  add(m, box(0, -11, 7, 3, 6, 2.5, glass()));
  add(m, box(0, 6, 8, 7, 6, 3, hazard()));
  for (int i = 0; i < 3; ++i) add(m, oval(-5 + 5 * i, 6, 1.8, 1.8, 9, 1.5, dark()));
  return m;
}

unit_model surveyor(int, double) {
  unit_model m;
  wheels(m, 10, {-9, 9});
  add(m, box(0, 0, 8.5, 15, 2, 4, paint()));
  add(m, box(0, -8, 6.5, 4, 6, 2.5, glass()));
  add(m, oval(0, 5, 4.5, 4.5, 6, 4, metal()));
  add(m, oval(0, 5, 1.5, 1.5, 9.5, 3, lamp(250, 220, 60), part_top::flat));
  return m;
}

unit_model scanner(int, double phase) {
  unit_model m;
  wheels(m, 10, {-10, 0, 10});
  add(m, box(0, 0, 9, 16, 2, 4, paint()));
  add(m, box(0, -12, 7, 3, 6, 2.5, glass()));
  // A phase from 0 to 1 makes one whole turn, so 0.25 is a quarter turn. The dish is an ellipse of
  // 8 by 4, which makes the turn visible; the round cap on its hub can stay still.
  add(m, turned(oval(0, 4, 8, 4, 7, 4, mat(rgb255(220, 222, 226), 0.7), part_top::dome), phase * 2 * pi));
  add(m, oval(0, 4, 1.5, 1.5, 10.5, 1.5, dark()));
  return m;
}

// A small soldier from above: helmet, shoulders, rifle.
void soldier(unit_model& m, double x, double y, material body) {
  // The figure faces negative y and holds the rifle on the right, with the muzzle 7 ahead of y.
  // The caller chooses only the material of the shoulders; the helmet has its own colour.
  add(m, oval(x, y + 0.5, 4.2, 2.6, 0, 5, body, part_top::dome));
  add(m, oval(x, y, 2.1, 2.1, 3, 4.5, mat(rgb255(84, 92, 60), 0.4), part_top::dome));
  add(m, box(x + 2.5, y - 3.5, 0.6, 3.5, 5, 1, dark(), 0.2));
}

unit_model infantry(int, double) {
  unit_model m;
  // Two behind and one in front. Shoulders reach 4.2 to either side, so the rear pair at -6 and 6
  // keeps 3.6 between them.
  soldier(m, -6, 2, paint_plain());
  soldier(m, 6, 4, paint_plain());
  soldier(m, 0, -5, paint_plain());
  return m;
}

unit_model infil(int, double) {
  unit_model m;
  // A low dark mound under the soldier sets this figure apart from those of infantry.
  add(m, oval(0, 2, 7, 5, 0, 3, mat(rgb255(48, 52, 50), 0.1), part_top::dome));
  soldier(m, 0, 0, paint_plain());
  return m;
}

// ---- ships ----------------------------------------------------------------

void hull(unit_model& m, double half_width, double half_length, double h) {
  // The box runs from -0.5 to 1.0 of half_length and the bow ellipse from -1.0 to 0.1. The ellipse
  // is widest at -0.45, inside the box, so the straight sides run into the rounded bow with hardly
  // a step. For a half_length of 26 the box begins at y -13 and the bow is widest at -11.7.
  // Callers repeat h as the base height of what stands on deck, so the two have to change
  // together.
  add(m, box(0, half_length * 0.25, half_width, half_length * 0.75, 0, h, paint(), 2));
  add(m, topped(oval(0, -half_length * 0.45, half_width, half_length * 0.55, 0, h, paint_plain()), part_top::flat));
  // The deck is 2 narrower to either side than the hull and rises 0.1 above it, which leaves a
  // painted rim around it.
  add(m, box(0, half_length * 0.2, half_width - 2, half_length * 0.6, h - 0.5, 0.6, concrete()));
}

unit_model escort(int, double) {
  unit_model m;
  hull(m, 7, 26, 4);
  add(m, box(0, 4, 4.5, 6, 4, 4, metal()));
  add(m, box(0, 0, 3.5, 1.5, 8, 1, glass()));
  turret(m, -11, 3.5, 4, 9, 1, 0.8);
  return m;
}

unit_model corvette(int, double) {
  unit_model m;
  hull(m, 8, 28, 4);
  add(m, box(0, 2, 5, 7, 4, 5, metal()));
  add(m, box(0, -3, 4, 1.5, 9, 1, glass()));
  add(m, oval(0, 5, 2, 2, 9, 3, dark()));
  turret(m, -15, 4, 4, 10, 1, 0.9);
  // With no barrels the loop in turret does nothing and only the dome and its cap are added.
  turret(m, 17, 4, 4, 0, 0, 0);
  gun(m, 0, 19, -9, 0.9, 6);
  return m;
}

unit_model gunboat(int, double) {
  unit_model m;
  hull(m, 10, 28, 4.5);
  add(m, box(0, 6, 6, 7, 4.5, 5, metal()));
  add(m, box(0, 1, 5, 1.5, 9.5, 1, glass()));
  // The barrels run from y -15.6 to -31.6, just short of the cell's edge at -32, so there is no
  // room for longer ones.
  turret(m, -12, 6, 4.5, 16, 2, 1.2);
  return m;
}

unit_model sub(int, double) {
  unit_model m;
  add(m, oval(0, 0, 6.5, 28, 0, 4.5, paint_plain(), part_top::roll));
  // The tower starts at 4, below the hull's highest point of 4.5, because the rounded back falls
  // away to the sides and would otherwise leave a gap beneath it.
  add(m, oval(0, -4, 2.5, 5, 4, 4, metal(), part_top::dome));
  add(m, box(0, 25, 6, 1, 1, 3, dark()));
  return m;
}

unit_model seatrans(int, double) {
  unit_model m;
  hull(m, 12, 29, 4);
  // The striped plate is larger than the concrete laid on it, so a border 1.5 wide at the sides
  // and 2 at the ends stays visible.
  add(m, box(0, 4, 9, 18, 4, 0.8, hazard()));
  add(m, box(0, 4, 7.5, 16, 4.5, 0.8, concrete()));
  add(m, box(0, 24, 6, 3, 4, 5, metal()));
  add(m, box(0, 22, 5, 1, 8, 1, glass()));
  return m;
}

unit_model rokcr(int, double) {
  unit_model m;
  hull(m, 8, 26, 4);
  add(m, box(0, 9, 4.5, 5, 4, 4, metal()));
  add(m, box(0, -7, 6, 6, 4, 4, dark()));
  // Six red spots at x -3.5, 0 and 3.5 and y -9 and -5, set on the dark box, whose top is at 8.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) add(m, oval(-3.5 + 3.5 * i, -9 + 4 * j, 1.2, 1.2, 8, 0.5, lamp(160, 40, 30), part_top::flat));
  return m;
}

unit_model seaminelay(int, double) {
  unit_model m;
  hull(m, 8, 26, 4);
  add(m, box(0, -2, 5, 6, 4, 5, metal()));
  add(m, box(0, -6, 4, 1.5, 9, 1, glass()));
  add(m, box(-4, 14, 1.5, 9, 4, 1.5, hazard()));
  add(m, box(4, 14, 1.5, 9, 4, 1.5, hazard()));
  // The three lie at y 8, 13 and 18, between the striped rails that run from 5 to 23.
  for (int i = 0; i < 3; ++i) add(m, oval(0, 8 + 5 * i, 2, 2, 4, 2.5, dark()));
  return m;
}

unit_model seacargo(int, double) {
  unit_model m;
  hull(m, 11, 29, 4);
  material boxes[3] = {crate(), mat(rgb255(60, 110, 150), 0.2, pattern::panels), mat(rgb255(150, 60, 50), 0.2, pattern::panels)};
  // Containers 7.6 long at a spacing of 9 leave 1.4 of deck between them. The last one ends at y
  // 9.8, well ahead of the deckhouse, which begins at 17.
  for (int i = 0; i < 3; ++i) add(m, box(0, -12 + 9 * i, 8.5, 3.8, 4, 4, boxes[i], 0.8));
  add(m, box(0, 21, 7, 4, 4, 6, metal()));
  add(m, box(0, 18.5, 6, 1, 9, 1, glass()));
  return m;
}

unit_model juger(int, double) {
  unit_model m;
  add(m, oval(0, 0, 11, 24, 0, 5, paint_plain(), part_top::dome));
  add(m, oval(0, -2, 6, 10, 4, 4, alien(), part_top::dome));
  add(m, oval(-6, 12, 2.5, 2.5, 3, 3, lamp(120, 255, 140), part_top::dome));
  add(m, oval(6, 12, 2.5, 2.5, 3, 3, lamp(120, 255, 140), part_top::dome));
  gun(m, 0, -14, 10, 1.2, 6);
  return m;
}

// ---- aircraft -------------------------------------------------------------

void fuselage(unit_model& m, double half_width, double half_length, double h) {
  // The body starts at height 6, clear of the ground. The canopy begins at 0.6 of the body's
  // height and is itself 0.6 of it high, so it stands a fifth above the back: for h 5 it covers 9
  // to 12, while the body ends at 11.
  add(m, oval(0, 0, half_width, half_length, 6, h, paint_plain(), part_top::roll));
  add(m, oval(0, -half_length * 0.55, half_width * 0.6, half_length * 0.2, 6 + h * 0.6, h * 0.6, glass()));
}

void wing(unit_model& m, double y, double span, double chord, double sweep, double z) {
  // span / 2 is both the offset and the half width, so each half starts at the centreline before
  // it is turned. The second half reuses the part with its centre mirrored, and the opposite angle
  // keeps the sweep symmetrical. Since turned works on copies, w itself stays unrotated between
  // the two.
  part w = box(-span / 2, y, span / 2, chord / 2, z, 1.6, paint(), 0.6);
  add(m, turned(w, -sweep));
  w.cx = span / 2;
  add(m, turned(w, sweep));
}

unit_model inter(int, double) {
  unit_model m;
  wing(m, 5, 26, 9, 0.45, 6);
  wing(m, 20, 12, 4, 0.3, 6.5);
  fuselage(m, 3.5, 25, 4);
  // The orange glow is centred on the very end of the fuselage at y 25, so half of it shows behind
  // the tail.
  add(m, oval(0, 25, 2, 2, 7, 2, lamp(255, 170, 40), part_top::flat));
  return m;
}

unit_model bomber(int, double) {
  unit_model m;
  wing(m, 0, 54, 11, 0.12, 6);
  wing(m, 22, 18, 5, 0.1, 6.5);
  fuselage(m, 5, 27, 5);
  // s mirrors each engine to both sides; the pairs sit 12 and 21 from the centreline.
  for (int s : {-1, 1}) {
    add(m, oval(s * 12, -2, 2.4, 6, 6.5, 3, metal(), part_top::roll));
    add(m, oval(s * 21, -1, 2.4, 6, 6.5, 3, metal(), part_top::roll));
  }
  return m;
}

unit_model airtrans(int, double) {
  unit_model m;
  // The wing lies at 10, high in a body that covers 6 to 12, while inter, bomber and awac carry
  // their main wing at 6, level with the body's underside.
  wing(m, -3, 56, 10, 0.0, 10);
  fuselage(m, 8, 28, 6);
  wing(m, 24, 20, 5, 0.0, 9);
  for (int s : {-1, 1}) add(m, oval(s * 14, -6, 3, 7, 9, 3, metal(), part_top::roll));
  return m;
}

unit_model awac(int, double phase) {
  unit_model m;
  wing(m, 2, 50, 9, 0.2, 6);
  wing(m, 22, 16, 5, 0.2, 6.5);
  fuselage(m, 4.5, 26, 4.5);
  add(m, turned(oval(0, 6, 11, 11, 11, 2.5, mat(rgb255(225, 225, 230), 0.6)), phase * 2 * pi));
  // A round disc looks much the same at any angle, so this bar is what makes the turn visible. It
  // has to use the same centre and phase as the disc below it.
  add(m, turned(box(0, 6, 10, 1.2, 13, 0.6, dark(), 0.2), phase * 2 * pi));
  return m;
}

unit_model alnplane(int, double) {
  unit_model m;
  add(m, oval(0, 2, 24, 22, 6, 4, paint_plain(), part_top::dome));
  add(m, oval(0, -14, 6, 9, 8, 3, paint(), part_top::dome));
  add(m, oval(0, -2, 10, 10, 8, 4, alien(), part_top::dome));
  for (int s : {-1, 1}) add(m, oval(s * 9, 20, 3, 3, 8, 2, lamp(150, 255, 170), part_top::flat));
  for (int k = 0; k < 5; ++k) {
    // Angles from -72 to 72 degrees in steps of 36 place five lights along the front rim. The
    // middle one, with k 2, is at x 0 and y -14.
    double a = (k - 2) * pi / 5;
    add(m, oval(18 * std::sin(a), -16 * std::cos(a) + 2, 1.8, 1.8, 9, 1.5, lamp(150, 255, 170), part_top::flat));
  }
  return m;
}

unit_model alntank(int, double) {
  unit_model m;
  add(m, oval(0, 0, 14, 18, 0, 5, paint_plain(), part_top::dome));
  add(m, oval(-10, 10, 2, 2, 3, 2, lamp(120, 255, 140), part_top::flat));
  add(m, oval(10, 10, 2, 2, 3, 2, lamp(120, 255, 140), part_top::flat));
  return m;
}

unit_model alntank_turret(int, double) {
  unit_model m;
  // Starts at 4, one unit below the top of the hull's dome, so the two shapes overlap instead of
  // touching at a point.
  add(m, oval(0, 0, 8, 9, 4, 4, alien(), part_top::dome));
  gun(m, 0, -6, 18, 1.4, 7);
  return m;
}

unit_model alnasgun(int, double) {
  unit_model m;
  add(m, oval(0, 0, 13, 19, 0, 5, paint_plain(), part_top::dome));
  add(m, oval(0, 6, 7, 7, 4, 4, alien(), part_top::dome));
  gun(m, -3, -4, 20, 1.5, 6.5);
  gun(m, 3, -4, 20, 1.5, 6.5);
  return m;
}

// ---- buildings ------------------------------------------------------------

// A concrete foundation for a building of the given half size.
void foundation(unit_model& m, double half) {
  // The slab ends at 1.5, and the parts that stand on it start there. A different thickness means
  // moving those parts in each building that uses it.
  add(m, box(0, 0, half, half, 0, 1.5, concrete(), 0.8));
}

unit_model powergen(int, double phase) {
  unit_model m;
  foundation(m, 27);
  add(m, box(-4, 0, 16, 20, 1.5, 9, walls()));
  add(m, topped(box(-4, 0, 12, 16, 10.5, 4, paint(), 0), part_top::ridge));
  add(m, oval(16, -12, 7, 7, 1.5, 8, metal(), part_top::flat));
  // A bar with two equal ends looks the same after half a turn, so the phase covers pi and not 2
  // pi, and the next cycle carries on without a jump.
  add(m, turned(box(16, -12, 6, 1.2, 9.5, 1, dark(), 0.2), phase * pi));
  add(m, oval(16, 13, 5, 5, 1.5, 6, mat(rgb255(190, 190, 196), 0.7), part_top::dome));
  // The light drops its red channel from 255 to 120 in the second half of the cycle and so changes
  // from yellow to green.
  add(m, box(-4, 21, 6, 1, 2, 3, lamp(phase < 0.5 ? 255 : 120, 200, 40)));
  return m;
}

unit_model radar(int, double phase) {
  unit_model m;
  foundation(m, 26);
  add(m, box(0, 8, 18, 12, 1.5, 7, walls()));
  add(m, box(0, 8, 16, 10, 8.5, 1.5, paint()));
  add(m, oval(0, -6, 6, 6, 1.5, 16, metal(), part_top::flat));
  // The dish shares the centre of its mast and therefore turns in place. It starts at 17, just
  // inside the mast, which ends at 17.5.
  add(m, turned(oval(0, -6, 15, 6, 17, 5, mat(rgb255(228, 228, 232), 0.7), part_top::roll), phase * 2 * pi));
  add(m, oval(0, -6, 2, 2, 21, 1.5, lamp(240, 50, 30), part_top::flat));
  return m;
}

unit_model matstore(int, double) {
  unit_model m;
  foundation(m, 27);
  add(m, box(0, -6, 22, 15, 1.5, 9, walls()));
  add(m, topped(box(0, -6, 22, 15, 10.5, 4, paint(), 0), part_top::roll));
  for (int i = 0; i < 4; ++i) add(m, box(-15 + 10 * i, 18, 4, 4, 1.5, 5, crate(), 0.8));
  return m;
}

unit_model fuelstore(int, double) {
  unit_model m;
  foundation(m, 27);
  // Tanks of radius 11 centred at -12 and 12 leave 2 between them and stay 4 inside the edge of
  // the slab.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      add(m, oval(-12 + 24 * i, -12 + 24 * j, 11, 11, 1.5, 10, mat(rgb255(196, 196, 200), 0.7), part_top::flat));
      add(m, oval(-12 + 24 * i, -12 + 24 * j, 7, 7, 11.5, 1, paint_plain(), part_top::flat));
    }
  add(m, box(0, 0, 2, 20, 1.5, 3, dark()));
  return m;
}

unit_model goldstore(int, double) {
  unit_model m;
  foundation(m, 27);
  add(m, box(0, 0, 21, 21, 1.5, 8, paint(), 3));
  // Each tier starts where the one below ends: 1.5 + 8 gives 9.5 here, and 9.5 + 4 gives 13.5 for
  // the yellow dome.
  add(m, box(0, 0, 14, 14, 9.5, 4, metal(), 2));
  add(m, oval(0, 0, 7, 7, 13.5, 2, yellow(), part_top::dome));
  return m;
}

unit_model conn(int, double) {
  unit_model m;
  add(m, oval(0, 0, 10, 10, 0, 5, paint_plain(), part_top::flat));
  add(m, oval(0, 0, 5, 5, 5, 2, metal(), part_top::dome));
  return m;
}

unit_model landpad(int, double) {
  unit_model m;
  add(m, box(0, 0, 29, 29, 0, 1.5, concrete(), 0.8));
  add(m, box(0, 0, 26, 26, 1.5, 0.3, mat(rgb255(70, 72, 76), 0.1)));
  // Two uprights and a crossbar form an H. The crossbar reaches 7 to either side and so overlaps
  // the uprights, whose inner edges are at 6.5.
  add(m, box(-9, 0, 2.5, 12, 1.8, 0.3, lamp(236, 236, 230)));
  add(m, box(9, 0, 2.5, 12, 1.8, 0.3, lamp(236, 236, 230)));
  add(m, box(0, 0, 7, 2.5, 1.8, 0.3, lamp(236, 236, 230)));
  // k % 2 and k / 2 run through the four pairs of signs, which places one stud in each corner.
  // plat, seamine and rope use the same trick.
  for (int k = 0; k < 4; ++k) add(m, oval(k % 2 ? 24 : -24, k / 2 ? 24 : -24, 1.6, 1.6, 1.8, 1, paint_plain(), part_top::flat));
  return m;
}

unit_model plat(int, double) {
  unit_model m;
  for (int k = 0; k < 4; ++k) add(m, oval(k % 2 ? 23 : -23, k / 2 ? 23 : -23, 4, 4, 0, 3, rust(), part_top::flat));
  // The deck starts at 3, the height of the four legs.
  add(m, box(0, 0, 28, 28, 3, 2, concrete(), 1));
  add(m, box(0, 0, 28, 1, 5, 0.5, hazard()));
  return m;
}

unit_model turret_base(int, double) {
  unit_model m;
  // The base is 4 + 3 = 7 high. gun_turret, aa_turret, art_turret and missile_turret stand on it
  // and start at 7, so a change of height here has to reach all four.
  add(m, box(0, 0, 22, 22, 0, 4, concrete(), 2));
  add(m, oval(0, 0, 17, 17, 4, 3, paint_plain(), part_top::flat));
  return m;
}

unit_model gun_turret(int, double) {
  unit_model m;
  add(m, oval(0, 2, 10, 11, 7, 5, walls(), part_top::dome));
  gun(m, 0, -6, 22, 1.6, 10);
  return m;
}

unit_model aa_turret(int, double) {
  unit_model m;
  add(m, oval(0, 2, 9, 9, 7, 4, walls(), part_top::dome));
  gun(m, -3, -4, 18, 1, 10);
  gun(m, 3, -4, 18, 1, 10);
  return m;
}

unit_model art_turret(int, double) {
  unit_model m;
  add(m, box(0, 3, 10, 11, 7, 5, walls(), 3));
  // Pointing straight ahead, this barrel ends at y -32, the edge of the cell; gun_turret's stops
  // at -28.
  gun(m, 0, -6, 26, 2.2, 10);
  return m;
}

unit_model missile_turret(int, double) {
  unit_model m;
  add(m, box(0, 2, 11, 11, 7, 4, walls(), 2));
  add(m, box(0, 0, 8, 8, 11, 3, dark(), 1));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) add(m, oval(-4 + 8 * i, -4 + 8 * j, 2.4, 2.4, 14, 0.6, lamp(170, 40, 30), part_top::flat));
  return m;
}

unit_model conblock(int, double) {
  unit_model m;
  add(m, box(0, 0, 28, 28, 0, 10, mat(rgb255(150, 148, 140), 0.1, pattern::panels), 3));
  return m;
}

unit_model bridge(int, double) {
  unit_model m;
  // The deck is 64 long, the full width of a cell, so bridges in cells next to each other along x
  // meet without a gap. The piers below fill the space from the ground to 3.
  add(m, box(0, 0, 32, 20, 3, 2, rust(), 0.5));
  add(m, box(0, -19, 32, 1.5, 5, 2, metal(), 0.5));
  add(m, box(0, 19, 32, 1.5, 5, 2, metal(), 0.5));
  for (int i = 0; i < 3; ++i) add(m, box(-22 + 22 * i, 0, 2, 20, 0, 3, dark(), 0.5));
  return m;
}

unit_model road(int, double) {
  unit_model m;
  // Covers the whole cell and has no bevel, as a slanted edge would show as a seam between
  // neighbouring road cells.
  add(m, box(0, 0, 32, 32, 0, 0.8, mat(rgb255(84, 84, 88), 0.05, pattern::deck), 0));
  add(m, box(0, -12, 1.2, 5, 0.8, 0.2, lamp(210, 200, 150)));
  add(m, box(0, 12, 1.2, 5, 0.8, 0.2, lamp(210, 200, 150)));
  return m;
}

unit_model landmine(int, double) {
  unit_model m;
  add(m, oval(0, 0, 6, 6, 0, 2.5, mat(rgb255(90, 96, 70), 0.3), part_top::dome));
  add(m, oval(0, 0, 1.5, 1.5, 2.5, 0.5, lamp(200, 40, 30), part_top::flat));
  return m;
}

unit_model seamine(int, double) {
  unit_model m;
  add(m, oval(0, 0, 7, 7, 0, 6, mat(rgb255(60, 62, 66), 0.6), part_top::dome));
  // The spikes begin inside the dome and end at 7, one unit above its top.
  for (int k = 0; k < 4; ++k) add(m, oval(k % 2 ? 5 : -5, k / 2 ? 5 : -5, 1.2, 1.2, 3, 4, metal(), part_top::cone));
  return m;
}

// The scorched mark a hit leaves on the ground: the type's pictures.
unit_model utilhit(int, double) {
  unit_model m;
  add(m, oval(0, 0, 13, 11, 0, 0.6, mat(rgb255(40, 34, 28), 0.05, pattern::deck), part_top::flat));
  add(m, oval(1, 1, 7, 6, 0.6, 0.4, mat(rgb255(20, 18, 16), 0), part_top::flat));
  // Six streaks around the burn, 1.05 radians or about 60 degrees apart. Each is turned by the
  // same angle that places it, so they fan out around the centre: k 0 lies straight ahead at y -11
  // with its long side along y.
  for (int k = 0; k < 6; ++k)
    add(m, turned(box(11 * std::sin(k * 1.05), -11 * std::cos(k * 1.05), 1.2, 4, 0, 0.5, mat(rgb255(54, 46, 36), 0.05)), k * 1.05));
  return m;
}

unit_model rubble_small(int variant, double) {
  unit_model m;
  // Position, size and height come from hash_noise with the piece, the variant and a different
  // last number for each property, so that the values do not move in step. A noise value of 0.75
  // puts x at 10, and 0.5 leaves it at the centre. The variant also enters the angle, which turns
  // the pieces differently from one picture to the next.
  for (int k = 0; k < 7; ++k) {
    double x = (hash_noise(k, variant, 11) - 0.5) * 40, y = (hash_noise(k, variant, 12) - 0.5) * 40;
    double r = 3 + 5 * hash_noise(k, variant, 13);
    add(m, turned(box(x, y, r, r * 0.7, 0, 2 + 3 * hash_noise(k, variant, 14), k % 2 ? rust() : concrete(), 1.5), k + variant));
  }
  return m;
}

unit_model rubble_big(int variant, double) {
  unit_model m;
  for (int k = 0; k < 16; ++k) {
    // The same scheme as rubble_small over a two-cell frame: a noise value of 0.75 now gives 24.
    // The last arguments differ from those used there, so this is not the small heap enlarged. k %
    // 3 makes six of the sixteen pieces rust and ten concrete.
    double x = (hash_noise(k, variant, 21) - 0.5) * 96, y = (hash_noise(k, variant, 22) - 0.5) * 96;
    double r = 5 + 8 * hash_noise(k, variant, 23);
    add(m, turned(box(x, y, r, r * 0.6, 0, 2 + 5 * hash_noise(k, variant, 24), k % 3 ? concrete() : rust(), 2), k * 0.7 + variant));
  }
  return m;
}

unit_model plate(int cells) {
  unit_model m;
  // The slab stops 2 short of the frame's edge on each side: 30 for one cell, 62 for two.
  double h = 32.0 * cells - 2;
  add(m, box(0, 0, h, h, 0, 1.5, concrete(), 1));
  // Dark joints every 32 units, leaving out the outer edges: one at x 0 for a single cell, and
  // three at -32, 0 and 32 for two.
  for (int i = 1; i < cells * 2; ++i) add(m, box(-32.0 * cells + 32 * i, 0, 0.5, h, 1.5, 0.1, dark()));
  return m;
}
unit_model smlplate(int, double) { return plate(1); }
unit_model bigplate(int, double) { return plate(2); }

unit_model cones(int cells) {
  unit_model m;
  double h = 32.0 * cells - 4;
  // Four intervals to a side for each cell. With one cell h is 28 and the cones stand 14 apart,
  // from -28 to 28; with two cells h is 60 and they stand 15 apart.
  int n = 4 * cells;
  for (int i = 0; i <= n; ++i) {
    double t = -h + 2 * h * i / n;
    // One step adds a cone to each of the four sides. The corners belong to two sides, so they
    // receive two equal cones in the same place.
    for (auto [x, y] : {std::pair{t, -h}, std::pair{t, h}, std::pair{-h, t}, std::pair{h, t}})
      add(m, oval(x, y, 2.5, 2.5, 0, 6, mat(rgb255(250, 120, 20), 0.4), part_top::cone));
  }
  return m;
}
unit_model smlcone(int, double) { return cones(1); }
unit_model bigcone(int, double) { return cones(2); }

unit_model rope(int cells) {
  unit_model m;
  // Half the side of the roped square: 29 for one cell, 61 for two. The strips hang at height 2 to
  // 3 between corner posts that are 5 high.
  double h = 32.0 * cells - 3;
  material r = hazard();
  add(m, box(0, -h, h, 1, 2, 1, r, 0));
  add(m, box(0, h, h, 1, 2, 1, r, 0));
  add(m, box(-h, 0, 1, h, 2, 1, r, 0));
  add(m, box(h, 0, 1, h, 2, 1, r, 0));
  for (int k = 0; k < 4; ++k) add(m, oval(k % 2 ? h : -h, k / 2 ? h : -h, 2, 2, 0, 5, metal(), part_top::flat));
  return m;
}
unit_model smlrope(int, double) { return rope(1); }
unit_model bigrope(int, double) { return rope(2); }

// Two-cell buildings (model units are frame pixels of a 128-pixel frame).

void big_foundation(unit_model& m) { add(m, box(0, 0, 58, 58, 0, 2, concrete(), 1)); }

// The common body of three plants, which differ in the number of chimneys and the accent material.
// Parts start at 2, the top of the big foundation.
unit_model factory(int chimneys, double phase, material accent) {
  unit_model m;
  big_foundation(m);
  add(m, box(0, 4, 50, 40, 2, 14, walls()));
  // Four roof ridges side by side, 22 wide at a spacing of 24, cover x -47 to 47 and leave the
  // walls showing as narrow gutters between them. They start at 16, where the walls end.
  for (int i = 0; i < 4; ++i) add(m, topped(box(-36 + 24 * i, 4, 11, 38, 16, 8, paint(), 0), part_top::ridge));
  // Chimneys stand at x -38, -20 and -2, behind the walls' edge at y -36. Three is the most that
  // fits: a fourth at x 16 would stand in the accent box, which begins at 12.
  for (int i = 0; i < chimneys; ++i) {
    add(m, oval(-38 + 18 * i, -44, 5, 5, 2, 30, metal(), part_top::flat));
    add(m, oval(-38 + 18 * i, -44, 3, 3, 31.5, 0.5, dark(), part_top::flat));
  }
  add(m, box(30, -46, 18, 8, 2, 8, accent));
  add(m, box(0, 48, 20, 4, 2, 10, hazard(), 1));
  add(m, box(-40, 50, 4, 2, 2, 4, lamp(phase < 0.5 ? 255 : 90, 210, 40)));
  return m;
}
// These wrappers fix the chimney count and accent, and give factory the signature that the table
// stores.
unit_model lightplant(int, double p) { return factory(1, p, yellow()); }
unit_model hvplant(int, double p) { return factory(3, p, dark()); }
unit_model pehplant(int, double p) {
  unit_model m = factory(0, p, glass());
  add(m, box(0, -30, 30, 6, 2, 6, grass(), 0.5));
  return m;
}

unit_model airplant(int, double phase) {
  unit_model m;
  big_foundation(m);
  add(m, box(-22, -8, 30, 44, 2, 16, walls()));
  add(m, topped(box(-22, -8, 28, 42, 18, 10, paint(), 0), part_top::roll));
  // The runway covers x 20 to 48, clear of the hall, whose wall ends at x 8.
  add(m, box(34, 0, 14, 56, 2, 0.5, mat(rgb255(70, 72, 76), 0.1)));
  // Six lights from y -45 to 45. They change together: red falls from 240 to 120 in the second
  // half of the cycle, which turns white into pale cyan.
  for (int i = 0; i < 6; ++i) add(m, box(34, -45 + 18 * i, 1.5, 4, 2.5, 0.3, lamp(phase < 0.5 ? 240 : 120, 240, 230)));
  return m;
}

unit_model shipyard(int, double phase) {
  unit_model m;
  big_foundation(m);
  add(m, box(14, 0, 26, 50, 2, 0.8, water()));
  add(m, box(-32, 0, 18, 46, 2, 14, walls()));
  add(m, topped(box(-32, 0, 16, 44, 16, 6, paint(), 0), part_top::ridge));
  // The gantry travels from y -30 at phase 0 through 0 at phase 0.5 towards 30. The beam and its
  // two legs repeat the same expression and have to be changed together, or the crane comes apart.
  // The legs end at 24, inside the beam, which covers 22 to 25.
  add(m, box(14, -30 + 60 * phase, 30, 3, 22, 3, hazard(), 0.5));
  add(m, box(-14, -30 + 60 * phase, 3, 3, 2, 22, metal()));
  add(m, box(42, -30 + 60 * phase, 3, 3, 2, 22, metal()));
  return m;
}

unit_model dock(int, double) {
  unit_model m;
  big_foundation(m);
  add(m, box(0, 10, 42, 44, 2, 0.8, water()));
  add(m, box(0, -48, 52, 8, 2, 10, walls()));
  add(m, box(0, -48, 50, 6, 12, 2, paint()));
  add(m, box(-48, 10, 6, 44, 2, 6, concrete(), 1));
  add(m, box(48, 10, 6, 44, 2, 6, concrete(), 1));
  // The post stands on the basin's side wall, which ends at 8, and reaches 22, where the boom
  // starts. The boom's near end lies over the post and the rest reaches out across the water,
  // turned by about 17 degrees.
  add(m, box(-48, -20, 4, 4, 8, 14, yellow()));
  add(m, turned(box(-32, -20, 18, 1.5, 22, 1.5, hazard(), 0.2), 0.3));
  return m;
}

unit_model hang(int, double) {
  unit_model m;
  big_foundation(m);
  // The rounded roof is the building itself: it rises straight from the foundation without walls.
  // It ends at y 38, and the dark door that follows covers 37 to 43, so it shows in front of the
  // end wall.
  add(m, topped(box(0, -8, 48, 46, 2, 24, paint(), 0), part_top::roll));
  add(m, box(0, 40, 30, 3, 2, 18, dark()));
  add(m, box(0, 52, 30, 6, 2, 0.5, hazard()));
  return m;
}

unit_model store(int, double) {
  unit_model m;
  big_foundation(m);
  add(m, box(-10, -10, 40, 40, 2, 16, walls()));
  add(m, topped(box(-10, -10, 38, 38, 18, 6, paint(), 0), part_top::ridge));
  // Crates line the two open sides of the hall, which is set off centre by -10, -10 to make room
  // for them. Its walls end at 30 and the crates begin at 35 and 36.
  for (int i = 0; i < 3; ++i) add(m, box(44, -30 + 22 * i, 9, 8, 2, 8, crate(), 1));
  for (int i = 0; i < 3; ++i) add(m, box(-30 + 22 * i, 44, 8, 9, 2, 8, crate(), 1));
  return m;
}

unit_model barrak(int, double) {
  unit_model m;
  big_foundation(m);
  for (int i = 0; i < 3; ++i) {
    // Three long blocks at a spacing of 30. Each roof is 1 larger than its walls on every side,
    // which gives it eaves.
    add(m, box(-30 + 30 * i, 0, 11, 44, 2, 10, walls()));
    add(m, topped(box(-30 + 30 * i, 0, 12, 45, 12, 6, paint(), 0), part_top::ridge));
  }
  add(m, box(0, 50, 40, 4, 2, 1, grass(), 0.5));
  return m;
}

unit_model habitat(int, double) {
  unit_model m;
  big_foundation(m);
  add(m, box(-24, -20, 26, 30, 2, 26, windows()));
  // A roof slab starts at the height of its walls plus 2 for the foundation: 28 on the tall block
  // and 20 on the lower one. Changing the height of a block means moving its roof as well.
  add(m, box(-24, -20, 26, 30, 28, 3, paint()));
  add(m, box(26, 10, 22, 38, 2, 18, windows()));
  add(m, box(26, 10, 22, 38, 20, 3, paint()));
  add(m, box(-24, 36, 20, 14, 2, 1, grass(), 0.5));
  return m;
}

unit_model research(int, double phase) {
  unit_model m;
  big_foundation(m);
  add(m, box(0, 22, 50, 26, 2, 12, walls()));
  add(m, box(0, 22, 48, 24, 14, 2, paint()));
  add(m, oval(-10, -14, 34, 34, 2, 28, mat(rgb255(230, 230, 236), 0.8)));
  // The dark slit runs over the crown of the observatory dome. It ends at 30, level with the
  // dome's highest point, and has no bevel so that it stays a sharp line.
  add(m, box(-10, -14, 4, 30, 22, 8, dark(), 0));
  add(m, oval(36, -36, 6, 6, 2, 30, metal(), part_top::flat));
  // The mast light goes from bright red to nearly out in the second half of the cycle.
  add(m, oval(36, -36, 2.5, 2.5, 32, 2, lamp(phase < 0.5 ? 255 : 60, 60, 40), part_top::flat));
  return m;
}

unit_model ecosphere(int, double) {
  unit_model m;
  big_foundation(m);
  add(m, oval(0, 0, 52, 52, 2, 4, grass(), part_top::flat));
  // The two trees end at 20 and 18 and stand well inside the glass dome, which covers the same
  // round lawn and rises to 36.
  add(m, oval(-14, -10, 14, 14, 6, 14, mat(rgb255(40, 110, 40), 0.1)));
  add(m, oval(16, 12, 12, 12, 6, 12, mat(rgb255(50, 120, 50), 0.1)));
  add(m, oval(0, 0, 52, 52, 6, 30, mat(rgb255(120, 200, 220), 0.9, pattern::glass)));
  add(m, box(0, 52, 20, 4, 2, 8, paint()));
  return m;
}

unit_model gref(int, double phase) {
  unit_model m;
  big_foundation(m);
  add(m, box(-20, 10, 30, 40, 2, 16, walls()));
  add(m, topped(box(-20, 10, 28, 38, 18, 6, paint(), 0), part_top::ridge));
  // Tanks of radius 11 at y -36, -10 and 16 leave 4 between them. The dark pipe added further down
  // touches this row at its right end.
  for (int i = 0; i < 3; ++i) add(m, oval(32, -36 + 26 * i, 11, 11, 2, 18, yellow(), part_top::dome));
  add(m, oval(-34, -40, 6, 6, 2, 34, metal(), part_top::flat));
  // The flare at the chimney's mouth dims its red channel from 255 to 160 in the second half of
  // the cycle.
  add(m, oval(-34, -40, 3.5, 3.5, 35.5, 0.5, lamp(phase < 0.5 ? 255 : 160, 120, 20), part_top::flat));
  add(m, box(8, -20, 24, 2, 10, 3, dark()));
  return m;
}

unit_model powerpl(int, double phase) {
  unit_model m;
  big_foundation(m);
  add(m, box(20, 20, 30, 30, 2, 14, walls()));
  add(m, topped(box(20, 20, 28, 28, 16, 5, paint(), 0), part_top::ridge));
  for (int i = 0; i < 2; ++i) {
    add(m, oval(-30, -28 + 50 * i, 20, 20, 2, 34, concrete(), part_top::flat));
    add(m, oval(-30, -28 + 50 * i, 15, 15, 35, 1, mat(rgb255(40, 40, 44), 0), part_top::flat));
    // The steam starts at 36, the top of the tower, and drifts with the phase: at 0.5 it has moved
    // 2 to the right and 2 towards negative y. The offset stays small enough for the cloud of
    // radius 9 to remain over the mouth of radius 15.
    add(m, oval(-30 + 4 * phase, -28 + 50 * i - 4 * phase, 9, 9, 36, 6, mat(rgb255(235, 235, 240), 0.1), part_top::dome));
  }
  return m;
}

// The first argument is the clan here, not a variant. It must not be negative, since the remainder
// would then be negative and point before the table. Larger numbers wrap around: clan 9 has the
// colour of clan 1.
unit_model mining(int clan, double) {
  static const rgbf clan_colours[8] = {rgb255(220, 60, 40), rgb255(60, 200, 80), rgb255(60, 110, 230), rgb255(230, 200, 40),
                                       rgb255(180, 80, 220), rgb255(40, 200, 210), rgb255(240, 130, 30), rgb255(220, 220, 220)};
  unit_model m;
  big_foundation(m);
  add(m, box(-18, 16, 32, 34, 2, 14, walls()));
  add(m, topped(box(-18, 16, 30, 32, 16, 6, paint(), 0), part_top::ridge));
  add(m, box(30, -26, 18, 18, 2, 6, metal()));
  add(m, topped(box(30, -26, 4, 16, 8, 36, hazard(), 0), part_top::ridge));
  add(m, oval(30, 26, 12, 12, 2, 10, rust(), part_top::dome));
  // The table holds channels from 0 to 1, while lamp takes whole numbers up to 255, hence the
  // scaling back.
  add(m, box(-36, -40, 10, 10, 2, 3, lamp(static_cast<int>(clan_colours[clan % 8].r * 255),
                                           static_cast<int>(clan_colours[clan % 8].g * 255),
                                           static_cast<int>(clan_colours[clan % 8].b * 255))));
  return m;
}

}  // namespace

// One stub of pipe on a concrete bed, at the edge of a building of one or two cells to a side.
// piece runs from 0 to 3 for one cell and from 0 to 7 for two, in the order given below.
unit_model connector_piece(int cells, int piece) {
  unit_model m;
  double edge = 32.0 * cells;
  // Table order of the neighbours: north, east, south, west; for two cells the
  // first half of the sides, then the second half.
  static const int side_x[4] = {0, 1, 0, -1}, side_y[4] = {-1, 0, 1, 0};
  int side = piece % 4;
  // On a two-cell side the stub belongs at the middle of one of the two cells, 32 to either side
  // of the centre. With one cell it sits in the middle of the side.
  double along = cells == 2 ? (piece < 4 ? -32 : 32) : 0;
  // The stub is 5 long to either side of its centre, so placing it 5 inside the edge makes it end
  // exactly there and meet its neighbour. Piece 1 of a one-cell building lies at 27, 0 and covers
  // x 22 to 32; piece 6 of a two-cell one lies at 32, 59.
  double px = side_x[side] * (edge - 5) + (side_x[side] == 0 ? along : 0);
  double py = side_y[side] * (edge - 5) + (side_y[side] == 0 ? along : 0);
  // North and south stubs run along y, the others along x; the long and short half sizes are
  // exchanged to match.
  bool vertical = side_x[side] == 0;
  add(m, box(px, py, vertical ? 6 : 5, vertical ? 5 : 6, 0, 3, concrete(), 0.5));
  add(m, topped(box(px, py, vertical ? 2.2 : 5, vertical ? 5 : 2.2, 3, 2.5, paint_plain(), 0), part_top::roll));
  return m;
}

// The complete unit in one model, at variant 0 and phase 0. Body and gun share the same origin, so
// the gun's parts are copied in unchanged and point straight ahead. A look without a gun function
// gives just the body.
unit_model model_with_gun(const unit_look& look) {
  unit_model m = look.model(0, 0);
  if (look.gun) {
    const unit_model gun = look.gun(0, 0);
    m.parts.insert(m.parts.end(), gun.parts.begin(), gun.parts.end());
  }
  return m;
}

// The table is built on the first call and kept until the program ends, so callers may hold
// references to its rows.
const std::vector<unit_look>& unit_looks() {
  using fp = frame_plan;
  // A row gives the name, the cells to a side, the frame plan, a number, the model function and
  // the separate turret or gun, or null. Building rows with a 3 are those whose model reads its
  // phase, and those with a 0 ignore it; the 8 of mining matches its eight clan colours. The four
  // fixed turrets share turret_base and differ only in the gun. Functions named here need the same
  // parameters, which is why many models take arguments they do not use.
  static const std::vector<unit_look> looks = {
      // Mobile land units.
      {"constructor", 1, fp::mobile, 0, constructor, nullptr},
      {"scout", 1, fp::mobile, 0, scout, nullptr},
      {"tank", 1, fp::mobile, 0, tank, tank_turret},
      {"asgun", 1, fp::mobile, 0, asgun, nullptr},
      {"rocket", 1, fp::mobile, 0, rocket, nullptr},
      {"crawler", 1, fp::mobile, 0, crawler, nullptr},
      {"aagunm", 1, fp::mobile, 0, aagunm, aagunm_turret},
      {"miner", 1, fp::mobile, 0, miner, nullptr},
      {"surveyor", 1, fp::mobile, 0, surveyor, nullptr},
      {"scanner", 1, fp::mobile, 0, scanner, nullptr},
      {"truck", 1, fp::mobile, 0, truck, nullptr},
      {"gtruck", 1, fp::mobile, 0, gtruck, nullptr},
      {"engineer", 1, fp::mobile, 0, engineer, nullptr},
      {"dozer", 1, fp::mobile, 0, dozer, nullptr},
      {"repair", 1, fp::mobile, 0, repair, nullptr},
      {"fueltruck", 1, fp::mobile, 0, fueltruck, nullptr},
      {"pcan", 1, fp::mobile, 0, pcan, nullptr},
      {"infil", 1, fp::mobile, 0, infil, nullptr},
      {"infantry", 1, fp::mobile, 0, infantry, nullptr},
      {"alntank", 1, fp::mobile, 0, alntank, alntank_turret},
      {"alnasgun", 1, fp::mobile, 0, alnasgun, nullptr},
      // Ships.
      {"escort", 1, fp::mobile, 0, escort, nullptr},
      {"corvette", 1, fp::mobile, 0, corvette, nullptr},
      {"gunboat", 1, fp::mobile, 0, gunboat, nullptr},
      {"sub", 1, fp::submarine, 0, sub, nullptr},
      {"seatrans", 1, fp::mobile, 0, seatrans, nullptr},
      {"rokcr", 1, fp::mobile, 0, rokcr, nullptr},
      {"seaminelay", 1, fp::mobile, 0, seaminelay, nullptr},
      {"seacargo", 1, fp::mobile, 0, seacargo, nullptr},
      {"juger", 1, fp::mobile, 0, juger, nullptr},
      // Aircraft.
      {"inter", 1, fp::aircraft, 0, inter, nullptr},
      {"bomber", 1, fp::aircraft, 0, bomber, nullptr},
      {"airtrans", 1, fp::aircraft, 0, airtrans, nullptr},
      {"awac", 1, fp::aircraft, 0, awac, nullptr},
      {"alnplane", 1, fp::aircraft, 0, alnplane, nullptr},
      // One-cell buildings.
      {"powergen", 1, fp::building, 3, powergen, nullptr},
      {"radar", 1, fp::building, 3, radar, nullptr},
      {"matstore", 1, fp::building, 0, matstore, nullptr},
      {"fuelstore", 1, fp::building, 0, fuelstore, nullptr},
      {"goldstore", 1, fp::building, 0, goldstore, nullptr},
      {"conn", 1, fp::building, 0, conn, nullptr},
      {"conblock", 1, fp::building, 0, conblock, nullptr},
      {"turret", 1, fp::turret, 0, turret_base, gun_turret},
      {"zenit", 1, fp::turret, 0, turret_base, aa_turret},
      {"arturret", 1, fp::turret, 0, turret_base, art_turret},
      {"misturret", 1, fp::turret, 0, turret_base, missile_turret},
      {"landpad", 1, fp::single, 0, landpad, nullptr},
      {"plat", 1, fp::single, 0, plat, nullptr},
      {"bridge", 1, fp::single, 0, bridge, nullptr},
      {"road", 1, fp::single, 0, road, nullptr},
      {"landmine", 1, fp::single, 0, landmine, nullptr},
      {"seamine", 1, fp::single, 0, seamine, nullptr},
      {"smlplate", 1, fp::single, 0, smlplate, nullptr},
      {"smlcone", 1, fp::single, 0, smlcone, nullptr},
      {"smlrope", 1, fp::single, 0, smlrope, nullptr},
      {"smlrubble", 1, fp::rubble, 5, rubble_small, nullptr},
      {"utilhit", 1, fp::effect, 8, utilhit, nullptr},
      // Two-cell buildings.
      {"gref", 2, fp::building, 3, gref, nullptr},
      {"powerpl", 2, fp::building, 3, powerpl, nullptr},
      {"barrak", 2, fp::building, 0, barrak, nullptr},
      {"store", 2, fp::building, 0, store, nullptr},
      {"hang", 2, fp::building, 0, hang, nullptr},
      {"dock", 2, fp::building, 0, dock, nullptr},
      {"shipyard", 2, fp::building, 3, shipyard, nullptr},
      {"lightplant", 2, fp::building, 3, lightplant, nullptr},
      {"hvplant", 2, fp::building, 3, hvplant, nullptr},
      {"airplant", 2, fp::building, 3, airplant, nullptr},
      {"habitat", 2, fp::building, 0, habitat, nullptr},
      {"research", 2, fp::building, 3, research, nullptr},
      {"ecosphere", 2, fp::building, 0, ecosphere, nullptr},
      {"pehplant", 2, fp::building, 3, pehplant, nullptr},
      {"mining", 2, fp::mining, 8, mining, nullptr},
      {"bigplate", 2, fp::single, 0, bigplate, nullptr},
      {"bigcone", 2, fp::single, 0, bigcone, nullptr},
      {"bigrope", 2, fp::single, 0, bigrope, nullptr},
      {"bigrubble", 2, fp::rubble, 2, rubble_big, nullptr},
  };
  return looks;
}
