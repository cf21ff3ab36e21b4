/*
 * Checks what the engine answers when asked about space, files, chance and time: box overlap, ray
 * casts and taps in a World, then resource paths, random streams and clock ticks. The geometry
 * tests place cards of one size through a shared helper and vary position, rotation, scale or
 * order. The others use fixed paths, seeds and dates, so a run gives the same result again.
 */
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/wall_clock.h"
#include "engine/world.h"

using engine::Node;
using engine::OrientedBox;
using engine::Vec3;
using engine::World;

namespace {
// A card is 1.67 wide and 2.46 high, so it reaches 0.835 and 1.23 from its centre.
Node* Card(Node& parent, Vec3 position, float zRotation = 0, int order = 0) {
  auto* card = parent.AddNew<Node>("card");
  card->SetLocalPosition(position);
  card->SetLocalEuler({0, 0, zRotation});
  card->collider = engine::BoxCollider{{1.67f, 2.46f, 0.2f}};
  card->order = order;
  return card;
}
}  // namespace

TEST(Overlap, BoxesThatOnlyTouchDoNotOverlap) {
  World world;
  Node& root = world.PersistentRoot();
  const OrientedBox a = OrientedBox::OfCollider(*Card(root, {0, 0, 0}), true);
  struct Case {
    Vec3 position;
    float rotation;
    bool overlaps;
  };
  // At 1.67 the edges meet exactly, which is no overlap; 1.6 leaves 0.07 in common. Turned by 45
  // degrees a card reaches (0.835 + 1.23) * 0.707 = 1.46 along x, so the pair meets up to about
  // 2.295: 2.0 overlaps and 2.9 does not.
  for (auto [position, rotation, overlaps] : {Case{{1.67f, 0, 0}, 0, false}, Case{{1.6f, 0, 0}, 0, true},
                                              Case{{0, 2.46f, 0}, 0, false}, Case{{0.8f, 1.2f, 0}, 0, true},
                                              Case{{2.0f, 0, 0}, 45, true}, Case{{2.9f, 0, 0}, 45, false}}) {
    const OrientedBox b = OrientedBox::OfCollider(*Card(root, position, rotation), true);
    EXPECT_EQ(engine::Overlaps(a, b), overlaps) << position.x << "," << position.y << " at " << rotation;
  }
}

TEST(Overlap, UniformScaleUsesTheWorldXScaleOnEveryAxis) {
  World world;
  auto* desk = world.PersistentRoot().AddNew<Node>("desk");
  desk->SetLocalScale({0.5f, 1, 1});
  Node* card = Card(*desk, {0, 0, 0});
  const OrientedBox box = OrientedBox::OfCollider(*card, true);
  // Half of the width at scale 0.5 is a quarter of it. The height shrinks by 0.5 as well, though
  // the desk's own y scale is 1.
  EXPECT_NEAR(box.half.x, 1.67f * 0.25f, 1e-5);
  EXPECT_NEAR(box.half.y, 2.46f * 0.25f, 1e-5);
}

TEST(RayCast, ReturnsEveryHitFrontToBack) {
  World world;
  Node& root = world.PersistentRoot();
  Card(root, {0, 0, 0}, 0, 10);
  Card(root, {0.5f, 0, 0}, 0, 30);
  Card(root, {5, 0, 0}, 0, 40);
  Card(root, {-0.5f, 0.5f, 0}, 30, 20);
  // The card at x = 5 is out of reach; the other three are sorted by falling order, whatever order
  // they were added in.
  const auto hits = world.RayCast({0.2f, 0.2f});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0]->order, 30);
  EXPECT_EQ(hits[1]->order, 20);
  EXPECT_EQ(hits[2]->order, 10);
}

TEST(Taps, ReachButtonsBeforeTheTableAndStopAtSurfaces) {
  World world;
  Node& root = world.PersistentRoot();
  Card(root, {0, 0, 0});
  int tableTaps = 0, clicks = 0;
  world.AddTapHandler(&root, [&](const std::vector<Node*>& hits) { tableTaps += static_cast<int>(hits.size()); });
  auto* canvas = root.AddNew<engine::Canvas>();
  auto* button = canvas->AddNew<engine::Button>("btn", "ok", engine::Vec2{200, 100});
  button->SetLocalPosition({100, 0, 0});
  button->AddListener([&] { ++clicks; });
  world.Tap({1.0f, 0});  // canvas x 100 is world x 1
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tableTaps, 0);
  // The button spans x from 0 to 2, so this tap misses it and lands on the card.
  world.Tap({-0.5f, 0});
  EXPECT_EQ(tableTaps, 1);
  button->SetLocalScale(0);
  EXPECT_FALSE(button->IsPressable());
  world.Tap({1.0f, 0});
  EXPECT_EQ(clicks, 1);
}

TEST(Resources, RefuseAbsolutePathsAndParentSteps) {
  // A parent step is refused wherever it stands, even in Games/.. which would not leave the root.
  // Only a whole .. part counts, so a..b below is accepted.
  for (const char* path : {"/etc/passwd", "../secret", "Games/../../x", "Games/..", "C:/x", "Games\\x", ""}) {
    EXPECT_FALSE(engine::Resources::IsSafePath(path)) << path;
  }
  for (const char* path : {"Games/Levels/1/3", "Games/Levels/1/3.json", "a..b/c", "Games/./x"}) {
    EXPECT_TRUE(engine::Resources::IsSafePath(path)) << path;
  }
  engine::Resources resources(SUMMIT_FIXTURES);
  EXPECT_FALSE(resources.LoadText("../CMakeLists.txt").has_value());
}

TEST(Resources, TextsResolveWithoutTheirExtension) {
  engine::Resources resources(SUMMIT_FIXTURES);
  EXPECT_EQ(resources.LoadText("resources/hello").value_or(""), "{\"hello\":1}\n");
  EXPECT_EQ(resources.LoadText("resources/hello.png").value_or(""), "{\"hello\":1}\n");
  EXPECT_FALSE(resources.LoadText("resources/missing").has_value());
  const auto all = resources.LoadAllTexts("resources");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "hello");
  EXPECT_EQ(all[1].name, "world");
}

TEST(Random, SameSeedSameSequenceAndRangesStayInBounds) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(0, 52);
    EXPECT_EQ(x, b.Range(0, 52));
    differs = differs || x != c.Range(0, 52);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 52);
    const float f = a.Range(-1.0f, 1.0f);
    // Drawn only to keep b in step with a; without it their next integers would part.
    b.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Random, PlayStreamRestartsPerLevelStartWhateverTheLookStreamDid) {
  World world;
  world.ReseedPlay(3);
  const int first = world.PlayRandom().Range(0, 1000000);
  // Neither these draws nor the extra one from the play stream may matter once the seed is set
  // again.
  for (int i = 0; i < 17; ++i) world.LookRandom().Value();
  world.PlayRandom().Range(0, 10);
  world.ReseedPlay(3);
  EXPECT_EQ(world.PlayRandom().Range(0, 1000000), first);
}

TEST(WallClock, TicksRoundTripAndCountFromYearOne) {
  EXPECT_EQ(engine::ToTicks({1, 1, 1, 0, 0, 0, 0}), 0);
  // A tick is 100 ns: 719162 days of 864000000000 ticks lie between the start of year 1 and 1970.
  EXPECT_EQ(engine::ToTicks({1970, 1, 1, 0, 0, 0, 0}), 621355968000000000LL);
  const engine::DateTime t{2026, 12, 23, 23, 59, 58, 0};
  EXPECT_EQ(engine::FromTicks(engine::ToTicks(t)), t);
  engine::WallClock clock;
  clock.SetSimulated(engine::ToTicks(t));
  // Three seconds after 23:59:58 must carry into the next day, at 00:00:01.
  clock.Advance(3);
  EXPECT_EQ(clock.Now(), (engine::DateTime{2026, 12, 24, 0, 0, 1, 0}));
  EXPECT_FALSE(engine::ParseDateTime("2026-13-01 00:00:00").has_value());
  EXPECT_TRUE(engine::ParseDateTime("2026-02-01").has_value());
}
