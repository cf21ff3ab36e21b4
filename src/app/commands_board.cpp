/*
 * Lets a script start a level by its numbers and tap a desk card, the top of the draw pile or the
 * totem. Starting a level steps the game through start-up, a running scene change, the join and
 * the start of the desk; each of these waits has a limit, so a stuck game ends the wait instead of
 * hanging the run. The tap handlers look up where a thing stands and give that point to the world.
 */
#include <memory>
#include <string>

#include "app/driver.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/totem.h"
#include "engine/world.h"
#include "flow/join_game_helper.h"
#include "shell/game_manager.h"
#include "shell/loading.h"
#include "shell/loading_scene.h"

namespace app {

namespace {
using summit::GameDesk;
using summit::GameManager;

// Limits in game seconds, not real ones: at 60 frames a second they allow 3600, 1800 and 7200
// steps.
constexpr double kHandoverLimit = 60;
constexpr double kSceneChangeLimit = 30;
constexpr double kStartLimit = 120;

// Steps frames until `done` holds or `seconds` of game time have passed; whether it held.
template <class Pred>
bool StepUntil(Driver& driver, double seconds, Pred done) {
  const long limit = std::lround(seconds * 60);
  // The test comes before each step, so a condition that already holds costs no frame; the check
  // after the loop catches one met by the last step.
  for (long i = 0; i < limit; ++i) {
    if (done()) return true;
    driver.Frames(1);
  }
  return done();
}

bool HandedOver(engine::World& world) {
  auto* gm = GameManager::TryInstance();
  if (auto* loading = gm ? dynamic_cast<summit::LoadingScene*>(gm->GetBaseScene()) : nullptr) {
    return loading->loading >= 100;  // the bar hands over in the frame it fills
  }
  return world.SceneName() != summit::SceneName::LOADING;
}

// A LoadScene call still waiting its turn counts as well as a load under way, so that `play` does
// not join a level in between.
bool SceneChanging(engine::World& world) {
  auto* gm = GameManager::TryInstance();
  const bool curtain = gm && gm->GetLoading() && gm->GetLoading()->isShow;
  auto* join = summit::JoinGameHelper::TryInstance();
  return world.IsSceneLoading() || curtain || (gm && gm->IsInvoking("LoadScene")) || (join && join->IsJoining());
}

std::string Play(Driver& driver, const Driver::Args& a) {
  int world = 0, level = 0;
  if (a.size() != 3 || !ParseInt(a[1], world) || !ParseInt(a[2], level)) return "usage: play W L";
  const std::string name = "level " + a[1] + " " + a[2];
  engine::World& w = driver.World();
  if (!StepUntil(driver, kHandoverLimit, [&] { return HandedOver(w); })) return "start-up did not hand over";
  if (!StepUntil(driver, kSceneChangeLimit, [&] { return !SceneChanging(w); })) return "a scene change did not end";

  struct Answer {
    bool given = false;
    bool joined = false;
  };
  // Shared with the callback, which holds its own copy: the wait below can run out first, and a
  // late answer must still have somewhere to be written.
  auto answer = std::make_shared<Answer>();
  auto* join = summit::JoinGameHelper::Instance();
  // Read before the join, so that the wait below accepts only the desk of this start: with five
  // starts counted so far it looks for levelStart 6 and passes over a desk left from an earlier
  // level.
  const uint64_t start = join->LevelStarts() + 1;
  join->JoinWithoutFee(summit::ScheduleData(world, 0, level), [answer](bool joined) {
    answer->given = true;
    answer->joined = joined;
  });
  StepUntil(driver, kSceneChangeLimit, [&] { return answer->given; });
  if (!answer->joined) return name + " has no economics record";

  GameDesk* desk = nullptr;
  const bool settled = StepUntil(driver, kStartLimit, [&] {
    desk = GameDesk::TryInstance();
    return desk && desk->levelStart == start && (desk->IsPlaying || desk->IsGameOver || !desk->loadError.empty());
  });
  if (!settled) return name + " did not start";
  if (!desk->loadError.empty()) return name + " could not be loaded: " + desk->loadError;
  if (!desk->IsPlaying) return name + " ended before it started";
  return {};
}

std::string TapCard(Driver& driver, const Driver::Args& a) {
  int entry = 0;
  if (a.size() != 3 || !ParseInt(a[2], entry)) return "usage: tap card N";
  auto* desk = GameDesk::TryInstance();
  summit::BaseCard* card = desk ? desk->FindByEntry(entry) : nullptr;
  if (!card) return "card " + a[2] + " is not on the desk";
  // The tap goes to the card's place, not to the card itself, so an empty result says that the tap
  // was sent, not that the card took it.
  const engine::Vec3 at = card->WorldPosition();
  driver.World().Tap({at.x, at.y});
  return {};
}

std::string TapDraw(Driver& driver, const Driver::Args& a) {
  if (a.size() != 2) return "usage: tap draw";
  auto* hand = summit::HandCardSystem::TryInstance();
  summit::BaseCard* top = hand ? hand->_LeftHandGroup->GetTop() : nullptr;
  if (!top) return {};  // an empty pile: the tap finds nothing
  const engine::Vec3 at = top->WorldPosition();
  driver.World().Tap({at.x, at.y});
  return {};
}
std::string TapTotem(Driver& driver, const Driver::Args& a) {
  if (a.size() != 2) return "usage: tap totem";
  auto* totem = summit::Totem::TryInstance();
  if (!totem || !totem->ActiveInHierarchy()) return "there is no totem";
  const engine::Vec3 at = totem->WorldPosition();
  driver.World().Tap({at.x, at.y});
  return {};
}
}  // namespace

void AddBoardCommands(Driver& driver) {
  driver.AddCommand("play", [&driver](const Driver::Args& a) { return Play(driver, a); });
  driver.AddTapTarget("card", [&driver](const Driver::Args& a) { return TapCard(driver, a); });
  driver.AddTapTarget("draw", [&driver](const Driver::Args& a) { return TapDraw(driver, a); });
  driver.AddTapTarget("totem", [&driver](const Driver::Args& a) { return TapTotem(driver, a); });
}

}  // namespace app
