/*
 * Draws a level's three stars, either at once or falling into place one after another.
 * IStarGroupUI passes the record to each IStarUI, which uses HasStar to decide whether its filled
 * star shows. In the animated case the group numbers only the earned stars, so their delays leave
 * no gaps, and it runs the caller's callback a single time after the last landing.
 */
#include "flow/star_group.h"

#include "engine/tween.h"
#include "engine/ui.h"
#include "shell/sound_manager.h"

namespace summit {

namespace {
const engine::Color kGold = engine::Color::Rgb(0xffc83d);
const engine::Color kEmpty = engine::Color::Rgb(0x4b5a6e);
// Where each star starts its fall, from its resting place.
constexpr engine::Vec3 kFallFrom[] = {{-300, 500, 0}, {0, 500, 0}, {300, 500, 0}};
}  // namespace

bool HasStar(const LevelMapData& record, StarType type) {
  switch (type) {
    case StarType::Complete: return record.StarComplete;
    case StarType::Time: return record.StarTime;
    case StarType::Streak: return record.StarSteaks;
  }
  return false;
}

IStarUI::IStarUI(StarType starType, float size) : engine::Node("IStarUI"), type(starType) {
  panelShawdow = engine::AddImage(*this, "panelShawdow", {size, size}, kEmpty, "ui/star_empty");
  panelStar = engine::AddImage(*this, "panelStar", {size, size}, kGold, "ui/star");
}

void IStarUI::SetVisable(bool visable) { SetActive(visable); }

void IStarUI::Clear() { panelStar->SetActive(false); }

void IStarUI::SetLevelData(const LevelMapData* record) {
  if (!record) {
    SetVisable(false);
    return;
  }
  SetVisable(true);
  // A fall still running from SetAnimationLevelData would move the star on and report a landing,
  // so it is stopped before the resting place is restored.
  engine::tween::Kill(TweenId());
  panelStar->SetLocalPosition(rest_);
  panelStar->SetActive(HasStar(*record, type));
}

bool IStarUI::SetAnimationLevelData(const LevelMapData& record, int index, int starIndex,
                                    std::function<void(int)> landed) {
  SetVisable(true);
  engine::tween::Kill(TweenId());
  panelStar->SetLocalPosition(rest_);
  panelStar->SetActive(false);
  if (!HasStar(record, type)) return false;
  panelStar->SetLocalPosition(rest_ + kFallFrom[std::clamp(index, 0, 2)]);
  // The delay counts earned stars, not positions: with Complete and Streak earned they start at
  // 0.5 s and 1.0 s, though their indexes are 0 and 2.
  const float delay = static_cast<float>(starIndex + 1) * kStepDelay;
  engine::tween::LocalMove(*panelStar, rest_, kFallTime)
      .SetDelay(delay)
      .SetId(TweenId())
      .OnStart([this, index] {
        // The star stays hidden during its delay, so it is not seen waiting at the top of its
        // fall.
        panelStar->SetActive(true);
        SoundManager::Instance()->PlaySound("Sounds/effect/effect_ui_star" + std::to_string(index + 1));
      })
      .OnComplete([index, landed = std::move(landed)] {
        if (landed) landed(index);
      });
  return true;
}

IStarGroupUI::IStarGroupUI(float starSize, float spacing, bool raised) : engine::Node("IStarGroupUI") {
  panel = AddNew<engine::Node>("panel");
  const StarType types[] = {StarType::Complete, StarType::Time, StarType::Streak};
  for (int i = 0; i < 3; ++i) {
    const bool middle = i == 1;
    // With size 120 and `raised`, the middle star is 150 wide and 21.6 up, while the outer two sit
    // 9.6 down and tilt 12 degrees in opposite directions.
    auto* star = panel->AddNew<IStarUI>(types[i], raised && middle ? starSize * 1.25f : starSize);
    const float x = static_cast<float>(i - 1) * spacing;
    const float y = raised ? (middle ? starSize * 0.18f : -starSize * 0.08f) : 0;
    star->SetLocalPosition({x, y, 0});
    if (raised && !middle) star->SetLocalEuler({0, 0, i == 0 ? 12.0f : -12.0f});
    LevelStars.push_back(star);
  }
}

void IStarGroupUI::SetVisable(bool visable) { panel->SetActive(visable); }

void IStarGroupUI::SetLevelData(const LevelMapData* record) {
  SetVisable(record != nullptr);
  for (IStarUI* star : LevelStars) {
    // A star hides itself when given a null record, so each is made visible again first; a null
    // record here hides the panel instead.
    star->SetVisable(true);
    star->Clear();
    if (record) star->SetLevelData(record);
  }
}

void IStarGroupUI::SetAnimationLevelData(const LevelMapData& record, std::function<void()> callback) {
  SetVisable(true);
  // The highest index earned, which is also the last to land because delays grow with the index.
  const int finishing = record.StarSteaks ? 2 : record.StarTime ? 1 : 0;
  // The callback is shared by the landing handlers of all three stars, so whichever uses it
  // empties it for the others.
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  int starIndex = 0;
  for (int i = 0; i < static_cast<int>(LevelStars.size()); ++i) {
    const bool animated = LevelStars[static_cast<size_t>(i)]->SetAnimationLevelData(record, i, starIndex, [finishing, done](int index) {
      if (index < finishing || !*done) return;
      // The callback is moved out and cleared before it runs, so it cannot run a second time even
      // if it leads back here.
      auto run = std::move(*done);
      *done = nullptr;
      run();
    });
    if (animated) ++starIndex;
  }
  // A record without any earned star would otherwise leave the caller waiting for ever.
  if (starIndex == 0 && *done) {
    auto run = std::move(*done);
    *done = nullptr;
    run();
  }
}

}  // namespace summit
