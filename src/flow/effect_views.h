#pragma once

#include <string>
#include <vector>

#include "core/booster_type.h"
#include "engine/math.h"
#include "engine/node.h"
#include "shell/i_text.h"

namespace summit {

// Every duration and distance of the effects (seconds, and world or canvas units as named).
namespace EffectTiming {
inline constexpr float kCoinTime = 1.0f;   // a floating amount rises...
inline constexpr float kCoinRise = 1.0f;   // ...this far, then goes
inline constexpr float kComboTime = 1.0f;  // a combo label rises...
inline constexpr float kComboRise = 0.5f;  // ...this far, then runs its `then` and goes
inline constexpr float kFadeIn = 0.08f;
inline constexpr float kFadeOut = 0.35f;   // the end of a rise
inline constexpr float kComboPop = 0.25f;  // a combo label grows in
inline constexpr float kLossTime = 1.8f;   // the kind words over a lost table
inline constexpr float kLossRise = 0.6f;
inline constexpr float kBannerSweep = 0.5f;  // the banner's shine crosses the screen
inline constexpr float kBannerSlide = 1.0f;  // its icon and title slide in, then it hides
inline constexpr float kBannerFadeOut = 0.2f;
inline constexpr float kConfettiTime = 2.2f;  // one burst, from the bang to the last piece gone
inline constexpr int kConfettiPieces = 64;
inline constexpr float kMakeRoom = 0.15f;  // an older amount fades for a newer one over it
inline constexpr float kTopBar = 1.25f;  // world units under the screen's top edge that the top bar covers
}  // namespace EffectTiming

// What the driver reports of an effect; the names are its `kind`.
enum class EffectKind { Coin, Combo, MiniCombo, Banner, Confetti, Cloud };
const char* EffectKindName(EffectKind kind);

// A short-lived view of play's feedback. The base shows nothing.
class IEffect : public engine::Node {
 public:
  explicit IEffect(std::string name) : engine::Node(std::move(name)) {}
  virtual void ShowEffect(engine::Vec3 /*position*/, long long /*value*/, int /*layer*/) {}
  virtual void Clear() {}

  virtual EffectKind Kind() const = 0;
  virtual std::string Text() const { return {}; }
  // Whether it is on the screen now (the banner waits hidden between showings).
  virtual bool IsShowing() const { return ActiveInHierarchy(); }
};

// A floating coin amount: a coin and the number beside it.
class ICoin : public IEffect {
 public:
  explicit ICoin(std::string name = "ICoin", float fontSize = 0.55f);
  IText* txtCoin = nullptr;
  engine::Node* imgCoin = nullptr;
  long long value = 0;

  // At `position` (world units), the amount on the "Scene" layer at order `layer` + 1.
  void ShowEffect(engine::Vec3 position, long long amount, int layer) override;
  EffectKind Kind() const override { return EffectKind::Coin; }
  std::string Text() const override { return txtCoin->text(); }
  // How far it reaches above its position, in world units.
  virtual float Reach() const { return txtCoin->label->fontSize * 0.6f; }
  // Half its width, from the length of its texts.
  virtual float HalfWidth() const;
  // Whether the two take up some of the same place on the screen.
  bool Overlaps(const ICoin& other) const;

 protected:
  void PlaceCoin();  // the coin just left of the number, whatever its width
};

// A floating amount with a caption above it.
class ICombox : public ICoin {
 public:
  explicit ICombox(std::string name = "ICombox", float fontSize = 0.9f, float captionSize = 0.72f);
  IText* txtCombo = nullptr;

  // The caption on the "Scene" layer at order `order` + 1.
  void SetCombox(const std::string& caption, int order);
  // Only the caption, the amount left out when there is none (the words over a lost table).
  void ShowCaption(engine::Vec3 position, const std::string& caption, long long amount);
  EffectKind Kind() const override { return EffectKind::Combo; }
  std::string Text() const override { return txtCombo->text(); }
  float Reach() const override { return txtCombo->LocalPosition().y + txtCombo->label->fontSize * 0.6f; }
  float HalfWidth() const override;
};

// The small label of a long run: "x7 Combo" over the card's coins.
class IComboCoin final : public ICombox {
 public:
  IComboCoin() : ICombox("IComboCoin", 0.55f, 0.42f) {}
  EffectKind Kind() const override { return EffectKind::MiniCombo; }
};

// The banner that crosses the screen when a booster (or a fox, golden or colour card) acts:
// a shine sweeps across while the icon and the title slide in, then it hides.
class IBoosterEffect final : public IEffect {
 public:
  IBoosterEffect();
  engine::Node* panel = nullptr;
  engine::Node* IconImage = nullptr;
  engine::Node* TitleLabel = nullptr;  // moves; its text starts at its own x
  engine::Node* BackgroundImage = nullptr;
  engine::Node* txtTitle = nullptr;

  void ShowEffect(const std::string& title, const std::string& sprite);
  void Clear() override;
  EffectKind Kind() const override { return EffectKind::Banner; }
  std::string Text() const override;
  bool IsShowing() const override { return panel->ActiveInHierarchy(); }

  static constexpr float kBackgroundFrom = -1920, kBackgroundTo = 1920;
  static constexpr float kIconFrom = -525, kIconTo = -100;
  static constexpr float kTitleFrom = -140, kTitleTo = 50;
  static constexpr float kHeight = 230;  // the banner's centre on the canvas

 private:
  std::string TweenId() const { return "BoosterEffect_" + std::to_string(Id()); }
};

// One burst of confetti: coloured pieces thrown out, tumbling and falling, gone after a while.
class ConfettiBurst final : public IEffect {
 public:
  ConfettiBurst();
  EffectKind Kind() const override { return EffectKind::Confetti; }

 protected:
  void Start() override;

 private:
  struct Piece {
    engine::Node* node;
    engine::Vec2 velocity;
    float turn, spin, flutter;  // degrees, and degrees a second
  };
  void Place(float t);
  std::vector<Piece> pieces_;
};

}  // namespace summit
