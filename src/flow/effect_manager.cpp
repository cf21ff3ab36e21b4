#include "flow/effect_manager.h"

#include <cmath>
#include <fmt/format.h>

#include "config/appear_node_config.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "flow/cloud.h"
#include "flow/top_user_ui.h"
#include "shell/player_settings.h"

namespace summit {

namespace tw = engine::tween;
namespace E = EffectTiming;

namespace {
constexpr float kReducedRise = 0.3f;  // of a label's usual rise, with less motion

template <class T>
void AddTemplate(engine::World& world, const char* path) {
  world.GetResources().RegisterTemplate(path, [] { return std::make_unique<T>(); });
}

void Collect(const engine::Node& node, std::vector<ShownEffect>& out) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  if (const auto* effect = dynamic_cast<const IEffect*>(&node); effect && effect->IsShowing()) {
    const auto* coin = dynamic_cast<const ICoin*>(effect);
    out.push_back({effect->Kind(), effect->Text(), coin ? coin->value : 0});
  } else if (dynamic_cast<const ICloud*>(&node)) {
    out.push_back({EffectKind::Cloud, {}, 0});
  }
  for (const auto& child : node.Children()) Collect(*child, out);
}

// Amounts won near the top of the table rise from lower down, so that they end below the top bar.
void KeepUnderTopBar(ICoin& coin, float rise) {
  const float highest = engine::World::kCameraHalfHeight - E::kTopBar - rise - coin.Reach();
  const engine::Vec3 at = coin.WorldPosition();
  if (at.y > highest) coin.SetWorldPosition({at.x, highest, at.z});
}
}  // namespace

EffectManager::EffectManager() : MonoSingleton("EffectManager") { boosterEffect = AddNew<IBoosterEffect>(); }

void EffectManager::Awake() {
  MonoSingleton::Awake();
  if (IsDuplicate()) return;
  engine::ProvideService<Effects>(this, *this);
  boosterEffect->Clear();  // hidden until something shows it
}

template <class T>
T* EffectManager::Create(const char* path) {
  std::unique_ptr<engine::Node> made = GetWorld()->GetResources().Instantiate(path);
  if (!dynamic_cast<T*>(made.get())) return nullptr;
  return static_cast<T*>(AddChild(std::move(made)));
}

void EffectManager::Rise(IEffect& effect, float height, float seconds, std::function<void()> then) {
  effect.alpha = 0;
  tw::Fade(effect, 1, E::kFadeIn).SetId(FadeId(effect));
  tw::Fade(effect, 0, E::kFadeOut).SetDelay(seconds - E::kFadeOut).SetId(FadeId(effect));
  // Quick at first, so that amounts shown one after another stand apart; a short way with less motion.
  const float rise = PlayerSettings::IsReducedMotion() ? height * kReducedRise : height;
  tw::MoveY(effect, rise, seconds).SetRelative().SetEase(engine::Ease::OutCubic).OnComplete([&effect, then = std::move(then)] {
    if (then) then();
    effect.Destroy();
  });
}

void EffectManager::BoosterEffect(BoosterType type) {
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  boosterEffect->ShowEffect(catalogue.GetBoosterTitle(type), catalogue.GetBoosterSprite(type).value_or(""));
}

// Amounts won one after another at nearly the same place (the draw pile paying card by card, a
// grade's bonus over the card that reached it): the older ones make way for the newest, so that
// it can be read.
void EffectManager::MakeRoom(const ICoin& newcomer) {
  for (const auto& child : Children()) {
    auto* older = dynamic_cast<ICoin*>(child.get());
    if (!older || older == &newcomer || older->IsDestroyed() || !older->Overlaps(newcomer)) continue;
    tw::Kill(FadeId(*older));
    tw::Fade(*older, 0, E::kMakeRoom).SetId(FadeId(*older));
  }
}

void EffectManager::CreateCoinEffect(engine::Vec3 position, long long value, int layer) {
  auto* coin = Create<ICoin>(kCoinTemplate);
  if (!coin) return;
  coin->ShowEffect(position, value, layer);
  KeepUnderTopBar(*coin, E::kCoinRise);
  MakeRoom(*coin);
  Rise(*coin, E::kCoinRise, E::kCoinTime, {});
}

void EffectManager::CreateCoinCombo(engine::Vec3 position, long long value, const std::string& caption, std::function<void()> then) {
  auto* combo = Create<ICombox>(kComboTemplate);
  if (!combo) return;
  combo->ShowEffect(position, value, 1);
  combo->SetCombox(caption, 1);
  MakeRoom(*combo);
  if (!PlayerSettings::IsReducedMotion()) {  // it pops in, unless the player asks for less motion
    combo->SetLocalScale(0.7f);
    tw::Scale(*combo, 1, E::kComboPop).SetEase(engine::Ease::OutBack);
  }
  Rise(*combo, E::kComboRise, E::kComboTime, std::move(then));
}

void EffectManager::CreateCoinMiniCombo(engine::Vec3 position, long long value, int combo, std::function<void()> then) {
  auto* label = Create<IComboCoin>(kMiniComboTemplate);
  if (!label) return;
  label->ShowEffect(position, value, 1);
  label->SetCombox(fmt::format("x{0} Combo", combo), 1);
  KeepUnderTopBar(*label, E::kComboRise);
  MakeRoom(*label);
  Rise(*label, E::kComboRise, E::kComboTime, std::move(then));
}

void EffectManager::CreateCoinBurst(engine::Vec3 from, engine::SortingLayer layer) {
  if (auto* money = UserMoney::TryInstance()) money->CreateCoinEffect(from, layer);
}

void EffectManager::ShowLoss(const std::string& caption, long long coinsKept) {
  auto* words = Create<ICombox>(kComboTemplate);
  if (!words) return;
  words->ShowCaption({0, 0.4f, 0}, caption, coinsKept);
  MakeRoom(*words);
  Rise(*words, E::kLossRise, E::kLossTime, {});
}

void RegisterEffectTemplates(engine::World& world) {
  AddTemplate<ICoin>(world, EffectManager::kCoinTemplate);
  AddTemplate<ICombox>(world, EffectManager::kComboTemplate);
  AddTemplate<IComboCoin>(world, EffectManager::kMiniComboTemplate);
  AddTemplate<ConfettiBurst>(world, EffectManager::kConfettiTemplate);
}

std::vector<ShownEffect> ShownEffects(engine::World& world) {
  std::vector<ShownEffect> out;
  if (engine::Node* root = world.SceneRoot()) Collect(*root, out);
  return out;
}

}  // namespace summit
