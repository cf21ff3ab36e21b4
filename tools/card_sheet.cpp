// Lays out every card face, back and special face on a table and saves a picture of it: the
// art's contact sheet.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/log.h"
#include "engine/software_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "lib/args.h"

namespace {

// Builds one bare scene, fills it with one of three sheets, runs a single frame and saves the
// picture. Cards are nodes under the scene root, placed in table units by AddCard, while the
// background and the booster icons hang on a canvas whose coordinates are a hundred times larger.
// The card size here is in table units and is shared by both sides of a card and by the cobweb
// laid over one.
constexpr float kCardW = 1.67f, kCardH = 2.46f;

// A card as the table builds one: a pivot holding a one-sided front (turned 180°) and back.
engine::Node* AddCard(engine::Node& parent, const std::string& front, const std::string& back, engine::Vec3 at, float turn,
                      int order) {
  auto* card = parent.AddNew<engine::Node>("Card");
  card->SetLocalPosition(at);
  auto* pivot = card->AddNew<engine::Node>("Pivot");
  // The front is itself turned by 180°, so a turn of 180 brings it to 360 and into view, while a
  // turn of 0 shows the back.
  pivot->SetLocalEuler({0, turn, 0});
  for (int side = 0; side < 2; ++side) {
    auto* face = pivot->AddNew<engine::Node>(side == 0 ? "Front" : "Back");
    engine::Sprite s;
    s.image = side == 0 ? front : back;
    s.size = {kCardW, kCardH};
    // Both sides lie in the same place with the same order, so being one-sided is what keeps the
    // hidden one from being drawn over the other.
    s.doubleSided = false;
    face->sprite = s;
    face->layer = engine::SortingLayer::Card;
    face->order = order;
    if (side == 0) face->SetLocalEuler({0, 180, 0});
  }
  return card;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Args args("card_sheet", "Saves a picture of every card face, or of the backs and special faces, as the table draws them.",
                   {{"OUT.png", "", "the picture to write", tools::kRequired},
                    {"--specials", "", "the card backs, special faces, a flip in steps and the obstacles instead of the faces"},
                    {"--faces", "", "the fifty-two faces (the default)"},
                    {"--boosters", "", "every booster's picture and its small form instead of the faces"},
                    {"--four-colour", "", "the four-colour deck"},
                    {"--screen", "WxH", "the picture's size", "1920x1080", tools::Kind::Size}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string& out = args.Text("OUT.png");
  const auto [width, height] = args.Screen("--screen");
  art::SetFourColourDeck(args.Given("--four-colour"));
  // When several sheets are asked for, the boosters win over the specials; the faces are what
  // remains when neither is given.
  const std::string mode = args.Given("--boosters") ? "boosters" : args.Given("--specials") ? "specials" : "faces";
  engine::InstallLogging(true);
  engine::WorldOptions options;
  options.screenWidth = width;
  options.screenHeight = height;
  engine::World world(options);
  // The scene is only an empty root. It has to be loaded before SceneRoot is read, and everything
  // else is added to it afterwards.
  world.RegisterScene("Sheet", [](engine::World&) { return std::make_unique<engine::Node>("Sheet"); });
  world.LoadSceneNow("Sheet");
  engine::Node& root = *world.SceneRoot();
  auto* canvas = root.AddNew<engine::Canvas>("Canvas", engine::SortingLayer::Default, 0);
  engine::AddImage(*canvas, "background", {1920, 1080}, engine::Color::Rgb(0x1d6b3f), "bg/table");
  const std::string back = "Prefabs/Pokers/BackgroundPoker";
  if (mode == "boosters") {
    // Every booster icon, with its small form beside it.
    const std::vector<std::string> kinds = art::BoosterIconKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
      // Seven to a row, with i / 7 a whole-number division: icon 9 is in column 2 of row 1, at x =
      // -7.8 + 5.2 = -2.6 and y = 3.8 - 2.0 = 1.8, which is (-260, 180) on the canvas.
      const engine::Vec3 at{-7.8f + static_cast<float>(i % 7) * 2.6f, 3.8f - static_cast<float>(i / 7) * 2.0f, 0};
      engine::AddImage(*canvas, "icon", {130, 130}, engine::Color::White(), "ui/booster/" + kinds[i])->SetLocalPosition(at * 100.0f);
      engine::AddImage(*canvas, "mini", {48, 48}, engine::Color::White(), "ui/booster_mini/" + kinds[i])
          ->SetLocalPosition(at * 100.0f + engine::Vec3{95, -40, 0});
      engine::AddText(*canvas, "name", kinds[i], 20, {240, 30})->SetLocalPosition(at * 100.0f + engine::Vec3{0, -82, 0});
    }
  } else if (mode == "faces") {
    // Four rows of thirteen, overlapping as on the desk.
    for (int suit = 0; suit < 4; ++suit) {
      for (int rank = 0; rank < 13; ++rank) {
        // Codes run from 1 to 52, suit by suit: suit 2, rank 4 gives 2 * 13 + 4 + 1 = 31.
        const int code = suit * 13 + rank + 1;
        // Columns are 1.43 apart and a card is 1.67 wide, so neighbours overlap by 0.24; the rank
        // as the order puts each card above the one on its left.
        AddCard(root, art::CardFaceName(code), back, {-8.6f + rank * 1.43f, 3.6f - suit * 2.3f, 0}, 180, rank);
      }
    }
  } else {
    const std::vector<std::string> specials = {"Prefabs/Pokers/WildPoker",  "Prefabs/Pokers/GoldenPoker", "Prefabs/Pokers/RocketPoker",
                                               "Prefabs/Pokers/CoinPoker",  "Prefabs/Pokers/ForkPoker",   "Prefabs/Pokers/SnakePoker",
                                               "Prefabs/Pokers/FoxPoker",   "Games/Cards/Extras/red",     "Games/Cards/Extras/black"};
    for (size_t i = 0; i < specials.size(); ++i) {
      // Nine cards 2.1 apart run from x = -8.4 to 8.4.
      AddCard(root, specials[i], back, {-8.4f + static_cast<float>(i) * 2.1f, 3.2f, 0}, 180, 0);
    }
    for (int id = 1; id <= art::kCardBackCount; ++id) {
      // Back ids start at 1, hence the id - 1. At a turn of 0 the front faces away, so any face
      // name would do for it.
      AddCard(root, "a1", art::CardBackName(id), {-8.4f + static_cast<float>(id - 1) * 2.1f, 0.2f, 0}, 0, 0);
    }
    // This takes the ninth place of the row, which leaves room for eight numbered backs before it.
    AddCard(root, "a1", "Prefabs/Pokers/CoinBackgroundPoker", {8.4f, 0.2f, 0}, 0, 0);
    // A flip in steps: the card narrows, then shows its front.
    const float turns[] = {0, 40, 75, 105, 140, 180};
    // The first three turns are short of 90° and show the back, the last three are past it and
    // show the front. At 75 and 105 the card is about a quarter of its full width.
    for (int i = 0; i < 6; ++i) AddCard(root, "b12", back, {-8.4f + i * 2.1f, -3.0f, 0}, turns[i], 0);
    auto* webbed = AddCard(root, "c7", back, {4.2f, -3.0f, 0}, 180, 0);
    engine::AddImage(*webbed, "cobweb", {kCardW, kCardH}, engine::Color::White(), "Games/Extras/cobweb")->layer = engine::SortingLayer::Card;
    auto* bombed = AddCard(root, "d9", back, {6.3f, -3.0f, 0}, 180, 0);
    // The bomb hangs on the card and not on its pivot, so the pivot's half turn neither hides it
    // nor mirrors its offset from x = 0.3 to -0.3.
    auto* bomb = engine::AddImage(*bombed, "bomb", {1.0f, 1.0f}, engine::Color::White(), "Games/Extras/bomb");
    bomb->layer = engine::SortingLayer::Card;
    // Above the card's two sides, which have order 0 in the same layer.
    bomb->order = 5;
    bomb->SetLocalPosition({0.3f, -0.6f, 0});
    auto* totem = engine::AddImage(root, "totem", {1.2f, 2.25f}, engine::Color::White(), "Games/Objects/totem");
    totem->layer = engine::SortingLayer::Card;
    totem->SetLocalPosition({8.4f, -3.0f, 0});
  }
  world.Step(1.0f / 60);
  if (!engine::SaveScreenshot(world, out, art::Provider())) return 1;
  std::cout << out << std::endl;
  return 0;
}
