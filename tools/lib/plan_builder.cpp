/*
 * Builds a plan of levels, giving each a desk shape and a sprinkling of special cards. The
 * parameter sets of a layout family are tried through PlaceLevel and CheckLayout, and those that
 * pass are kept per family while the levels are planned in ascending order. Each level takes the
 * free shape nearest its target size and marks it used, so an earlier choice narrows the later
 * ones. Specials are drawn from the level's own seed, and a last pass over the finished plans adds
 * kinds that an island lacks.
 */
#include "lib/plan_builder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/random.h"
#include "lib/sweep.h"

namespace content {

namespace {

using J = nlohmann::json;
constexpr float kSmallestScale = 0.62f;  // below it the cards get hard to read at 1280 × 720

std::vector<J> Candidates(const std::string& layout) {
  std::vector<J> out;
  if (layout == "peaks") {
    for (int p = 2; p <= 5; ++p) for (int d = 3; d <= 5; ++d) out.push_back({{"peaks", p}, {"depth", d}});
  } else if (layout == "pyramid") {
    for (int rows = 4; rows <= 8; ++rows) {
      // A top of 1 is left out of the parameters. Shape::Key() compares their text, so one desk
      // spelled both with and without it would count as two shapes.
      for (int top = 1; top <= 6; ++top) out.push_back(top == 1 ? J{{"rows", rows}} : J{{"rows", rows}, {"top", top}});
    }
  } else if (layout == "diamond") {
    for (int count = 1; count <= 3; ++count) {
      for (int half = 3; half <= 6; ++half) {
        for (int top = 1; top <= 5; ++top) {
          J params{{"half", half}};
          if (top > 1) params["top"] = top;
          if (count > 1) params["count"] = count;
          out.push_back(params);
        }
      }
    }
  } else if (layout == "wall") {
    for (int rows = 3; rows <= 6; ++rows) for (int width = 5; width <= 11; ++width) out.push_back({{"rows", rows}, {"width", width}});
  } else if (layout == "arch") {
    // Three arcs of many cards make chains too long to clear.
    for (int count = 7; count <= 15; count += 2) {
      for (int layers = 1; layers <= (count <= 11 ? 3 : 2); ++layers) out.push_back({{"count", count}, {"layers", layers}});
    }
  } else if (layout == "towers") {
    for (int c = 3; c <= 9; ++c) for (int h = 3; h <= 7; ++h) out.push_back({{"columns", c}, {"height", h}});
  } else if (layout == "fans") {
    // Each fan is a chain, its cards lying on one another: more than eight is too long to clear.
    for (int f = 2; f <= 4; ++f) for (int c = 5; c <= 8; ++c) out.push_back({{"fans", f}, {"cards", c}, {"spread", c <= 7 ? 80 : 90}});
  } else if (layout == "range") {
    // Two to five peaks, of one height or with taller and lower ones among them, on up to three
    // rows of a wedge; some with their summits turned.
    std::vector<std::vector<int>> ranges;
    // These loops give 51 ranges, and with four bases and two turns 408 candidates, each of which
    // FamilyShapes lays out in full.
    for (int a = 2; a <= 6; ++a) {
      ranges.push_back({a, a});
      ranges.push_back({a, a + 1});
      for (int b = a - 1; b <= a + 2; ++b) ranges.push_back({a, b, a});
      ranges.push_back({a, a + 1, a + 1, a});
      ranges.push_back({a + 1, a, a, a + 1});
      ranges.push_back({a, a, a, a});
      if (a <= 4) ranges.push_back({a, a + 1, a, a + 1, a});
      if (a <= 4) ranges.push_back({a, a, a, a, a});
    }
    for (const auto& depths : ranges) {
      for (int base = 0; base <= 3; ++base) {
        for (int turn : {0, 30}) {
          J params{{"depths", depths}, {"base", base}};
          if (turn) params["turn"] = turn;
          out.push_back(params);
        }
      }
    }
  } else if (layout == "rose") {
    for (int inner = 5; inner <= 10; ++inner) {
      for (int more = 4; more <= 8; more += 2) out.push_back({{"rings", {inner, inner + more}}, {"radius", 2.0}, {"stretch", 1.5}});
    }
    out.push_back({{"rings", {6, 12}}, {"radius", 1.9}, {"stretch", 1.5}, {"centre", 1}});
    out.push_back({{"rings", {8, 14}}, {"radius", 2.0}, {"stretch", 1.5}, {"centre", 1}});
    out.push_back({{"rings", {6, 10, 14}}, {"radius", 1.6}, {"stretch", 1.3}, {"step", 1.7}});
    out.push_back({{"rings", {7, 11, 15}}, {"radius", 1.6}, {"stretch", 1.3}, {"step", 1.7}});
    out.push_back({{"rings", {8, 12, 16}}, {"radius", 1.7}, {"stretch", 1.35}, {"step", 1.7}});
  }
  return out;
}

// Each island's families, met in turn over its levels: the early islands keep to peaks and plain
// shapes, the later ones bring the wide ranges, the roses and everything before.
std::vector<std::string> IslandFamilies(int island) {
  switch (island) {
    case 1: return {"peaks", "pyramid", "wall", "range", "diamond", "towers"};
    case 2: return {"peaks", "diamond", "arch", "range", "wall", "towers", "fans"};
    case 3: return {"towers", "peaks", "fans", "pyramid", "range", "diamond", "rose", "arch"};
    case 4: return {"arch", "peaks", "wall", "range", "towers", "pyramid", "fans", "rose", "diamond"};
    case 5: return {"peaks", "range", "diamond", "arch", "towers", "rose", "pyramid", "wall", "fans"};
    // Range and diamond are listed twice, so each comes first in the search at two of eleven
    // successive places.
    default: return {"range", "pyramid", "wall", "rose", "towers", "diamond", "range", "peaks", "arch", "fans", "diamond"};
  }
}

// Where within its island's range of desk sizes each level lies: growing on the whole, with
// smaller desks between, the harder levels halfway and at the end on the largest.
constexpr float kSizeShare[20] = {0.0f, 0.15f, 0.05f, 0.3f, 0.2f, 0.4f, 0.25f, 0.5f, 0.35f, 1.0f,
                                  0.45f, 0.6f, 0.4f, 0.7f, 0.55f, 0.8f, 0.6f, 0.9f, 0.75f, 1.0f};

int TargetCards(int level) {
  // In C++ (0 - 1) % 20 is -1, which would index before the start of kSizeShare without the clamp.
  const int island = WorldOfLevel(level) - 1, place = std::max(0, (level - 1) % 20);  // level 0 as level 1
  const float smallest = 15 + 2.5f * static_cast<float>(island), largest = 28 + 3.2f * static_cast<float>(island);
  return static_cast<int>(std::lround(smallest + (largest - smallest) * kSizeShare[place]));
}

}  // namespace

std::vector<Shape> FamilyShapes(const std::string& layout) {
  std::vector<Shape> shapes;
  for (const J& params : Candidates(layout)) {
    LevelPlan probe;
    probe.layout = layout;
    probe.params = params;
    const auto placement = PlaceLevel(probe);
    // The scale is tested first, so the layout check runs only for desks with readable cards.
    if (!placement || placement->scale < kSmallestScale || !CheckLayout(placement->slots, placement->scale).empty()) continue;
    shapes.push_back({layout, params, static_cast<int>(placement->slots.size()), placement->scale});
  }
  // A stable sort keeps shapes of equal size in candidate order. DefaultPlan takes the first of
  // equally near shapes, so reordering the candidates can change the plan.
  std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.cards < b.cards; });
  return shapes;
}

void AddSpecials(LevelPlan& p, const std::map<std::string, int>& introductions) {
  static const std::map<std::string, int> kIntroCount = {{"Wild", 2}, {"Golden", 2}, {"Coin", 2}, {"Rope", 3},
                                                         {"Color", 2}, {"Fox", 2}, {"Fork", 1}, {"Bomb", 1}, {"Rocket", 2}};
  static const std::map<std::string, int> kLaterMost = {{"Wild", 1}, {"Golden", 1}, {"Coin", 2}, {"Rope", 2},
                                                        {"Color", 1}, {"Fox", 1}, {"Fork", 1}, {"Bomb", 1}, {"Rocket", 1}};
  const bool late = p.World() > 5;  // the later islands mix in more kinds, and more of the obstacles
  // The altered seed starts another sequence than the plain seed, which shuffles the face codes.
  // The draws below depend on their order, so an added or moved draw changes the specials of
  // existing plans.
  engine::Random random(p.seed ^ 0xA5A5u);
  int kinds = 0;
  for (const auto& [name, level] : introductions) {
    if (level == p.level) {
      p.introduces = name;
      p.special[name] = kIntroCount.count(name) ? kIntroCount.at(name) : 1;
      ++kinds;
    }
  }
  if (!p.introduces.empty()) return;  // an introduction shows its new kind alone
  std::vector<std::string> known;
  for (const auto& [name, level] : introductions) {
    if (level < p.level) known.push_back(name);
  }
  // Without this shuffle the limit on kinds would favour names early in the alphabet, as the map
  // hands them out sorted.
  for (size_t i = known.size(); i > 1; --i) std::swap(known[i - 1], known[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  for (const std::string& name : known) {
    // Once the limit is reached the roll is skipped too. Up to the fifth island a kind gets in on
    // rolls 0 to 34 and at most three do; later it is 0 to 44 and four.
    if (kinds >= (late ? 4 : 3) || random.Range(0, 100) >= (late ? 45 : 35)) continue;
    const bool obstacle = name == "Rope" || name == "Bomb" || name == "Fork";
    const int most = (kLaterMost.count(name) ? kLaterMost.at(name) : 1) + (late && obstacle ? 1 : 0);
    // The upper bound is exclusive, hence the + 1. A rope on a late island has a most of 2 + 1 =
    // 3, so Range(1, 4) gives one to three.
    p.special[name] = random.Range(1, most + 1);
    ++kinds;
  }
}

void MixInEveryKind(std::vector<LevelPlan>& plans, const std::map<std::string, int>& introductions) {
  for (int island = 6; island <= WorldOfLevel(kLastPlannedLevel); ++island) {
    // These point into `plans`, which must not grow or be reordered while they are in use. Levels
    // that introduce a kind are left out, so they go on showing it alone.
    std::vector<LevelPlan*> levels;
    for (LevelPlan& p : plans) {
      if (p.World() == island && p.introduces.empty()) levels.push_back(&p);
    }
    if (levels.empty()) continue;
    for (const auto& [name, level] : introductions) {
      const bool present = std::any_of(levels.begin(), levels.end(), [&](const LevelPlan* p) { return p->special.count(name) > 0; });
      // A kind introduced at or after the island's first level in the list is passed over, since
      // it could otherwise land on a level before its introduction. This relies on `plans` being
      // in level order.
      if (present || level >= levels.front()->level) continue;
      // Sizes are compared afresh for each missing kind, so several additions spread over the
      // levels. Among equals the earliest level gets it.
      LevelPlan* fewest = *std::min_element(levels.begin(), levels.end(), [](const LevelPlan* a, const LevelPlan* b) {
        return a->special.size() < b->special.size();
      });
      fewest->special[name] = 1;
    }
  }
}

std::vector<LevelPlan> DefaultPlan(const std::map<std::string, int>& introductions, const std::vector<LevelPlan>& lessons) {
  std::map<std::string, std::vector<Shape>> families;
  std::set<std::string> used;
  std::vector<LevelPlan> plans;
  for (int level = 0; level <= kLastPlannedLevel; ++level) {
    LevelPlan p;
    p.level = level;
    p.seed = 1000u + static_cast<unsigned>(level) * 7919u;
    const auto lesson = std::find_if(lessons.begin(), lessons.end(), [level](const LevelPlan& l) { return l.level == level; });
    // A lesson's plan is taken over whole, with its own seed, faces and draw pile. Its shape is
    // marked as used so that later levels do not repeat it.
    if (level <= 2 && lesson != lessons.end()) {
      plans.push_back(*lesson);
      used.insert(Shape{lesson->layout, lesson->params}.Key());
      continue;
    }
    const auto cycle = IslandFamilies(p.World());
    const int place = (level - 1) % 20, target = TargetCards(level);
    // The level's family in the island's turn, or the next one of the island's families with an
    // unused desk near the size; failing that, any family's.
    std::vector<std::string> anywhere = cycle;
    // The island's own families stay at the front of the list, which is what the test f <
    // cycle.size() below relies on.
    for (const std::string& family : LayoutNames()) anywhere.push_back(family);
    // Each round accepts a wider miss. With a target of 40 and a nearest free desk of 46 cards,
    // the difference of 6 fails the first round and passes the second, which also looks beyond the
    // island's families. The last round accepts practically whatever size is left.
    for (int tolerance : {5, 8, 1000}) {
      const auto& pool = tolerance == 5 ? cycle : anywhere;
      // A filled-in layout ends the search: it stops this loop and keeps the later rounds from
      // entering it.
      for (size_t f = 0; f < pool.size() && p.layout.empty(); ++f) {
        // Rotates the island's families by the level's place. With six families, place 7 starts at
        // index 1 and f then walks through the rest; the families after them are taken in list
        // order.
        const std::string& family = f < cycle.size() ? cycle[(static_cast<size_t>(place) + f) % cycle.size()] : pool[f];
        // Laying out a whole family is costly, so its shapes are worked out once, when first
        // needed, and shared by all levels.
        if (!families.count(family)) families[family] = FamilyShapes(family);
        const Shape* best = nullptr;
        for (const Shape& shape : families[family]) {
          if (used.count(shape.Key())) continue;
          // The shapes come smallest first and only a strictly nearer one replaces the best, so
          // for a target of 24 a desk of 22 wins over one of 26.
          if (!best || std::abs(shape.cards - target) < std::abs(best->cards - target)) best = &shape;
        }
        if (!best || std::abs(best->cards - target) > tolerance) continue;
        p.layout = best->layout;
        p.params = best->params;
        used.insert(best->Key());
      }
    }
    p.handCount = 24;
    if (level > 2) AddSpecials(p, introductions);
    plans.push_back(p);
  }
  // Has to follow the loop, because whether an island lacks a kind shows only once all its levels
  // have their specials.
  MixInEveryKind(plans, introductions);
  return plans;
}

}  // namespace content
