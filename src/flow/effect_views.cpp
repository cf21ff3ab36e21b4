/*
 * Builds the short-lived feedback drawn over the card table: coin amounts with an optional
 * caption, the booster banner and the confetti. The coin and caption views only lay themselves out
 * and estimate their extent; EffectManager raises, fades and destroys them, and uses the extent to
 * pick which older amounts give way. The banner and the confetti run their own tweens: the banner
 * is built once and reused by each ShowEffect, while a confetti burst makes its pieces on Start
 * and destroys itself at the end. Widths come from character counts, so text must be set before
 * anything is placed or measured.
 */
#include "flow/effect_views.h"

#include <algorithm>
#include <cmath>

#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/shell_types.h"

namespace summit {

namespace tw = engine::tween;
namespace E = EffectTiming;

namespace {
const engine::Color kGold = engine::Color::Rgb(0xffd45c);
const engine::Color kCaption = engine::Color::Rgb(0xfff6df);
constexpr float kDigitWidth = 0.7f;  // a bold digit's advance, in font sizes
constexpr float kCoinGap = 0.08f;    // between the coin and the number, in font sizes
constexpr float kCaptionWidth = 0.62f;  // a bold letter's advance, about, in font sizes

IText* AddLayeredText(engine::Node& parent, const char* name, float fontSize, engine::Color color) {
  auto* text = parent.AddNew<IText>(name, fontSize);
  text->label->color = color;
  text->outline = 1.2f;
  return text;
}
}  // namespace

const char* EffectKindName(EffectKind kind) {
  switch (kind) {
    case EffectKind::Coin: return "coin";
    case EffectKind::Combo: return "combo";
    case EffectKind::MiniCombo: return "minicombo";
    case EffectKind::Banner: return "banner";
    case EffectKind::Confetti: return "confetti";
    case EffectKind::Cloud: return "cloud";
  }
  // Reached only by a value outside the cases above.
  return "effect";
}

ICoin::ICoin(std::string name, float fontSize) : IEffect(std::move(name)) {
  imgCoin = engine::AddImage(*this, "imgCoin", {fontSize * 0.9f, fontSize * 0.9f}, engine::Color::White(), "ui/coin");
  txtCoin = AddLayeredText(*this, "txtCoin", fontSize, kGold);
}

void ICoin::ShowEffect(engine::Vec3 position, long long amount, int layer) {
  SetWorldPosition(position);
  value = amount;
  txtCoin->SetLayer(OrderLayerName(OrderLayer::Scene), layer);
  imgCoin->layer = OrderLayer::Scene;
  imgCoin->order = layer + 1;
  // The text goes in before PlaceCoin, which works out the width from the number of characters; a
  // minus sign counts as a digit.
  txtCoin->SetText(std::to_string(amount));
  PlaceCoin();
}

// Lays out coin, gap and number as one row and hides the coin when there is no number. With font
// size 1 and "100", the number is 2.1 wide and the coin 0.9: the number's centre goes to 0.49 and
// the coin's to -1.09, so the row spans -1.54 to 1.54. Must run again after every change of the
// text.
void ICoin::PlaceCoin() {
  const std::string& shown = txtCoin->text();
  imgCoin->SetActive(!shown.empty());
  const float size = txtCoin->label->fontSize;
  const float coin = imgCoin->sprite->size.x;
  const float width = kDigitWidth * size * static_cast<float>(shown.size());
  // The coin and the number together are centred on the effect's position.
  const engine::Vec3 at = txtCoin->LocalPosition();
  txtCoin->SetLocalPosition({(coin + kCoinGap * size) / 2, at.y, 0});
  imgCoin->SetLocalPosition({(coin + kCoinGap * size) / 2 - width / 2 - kCoinGap * size - coin / 2, at.y, 0});
}

// Half of the same row that PlaceCoin lays out, 1.54 in its example; the two formulas have to
// change together.
float ICoin::HalfWidth() const {
  const float size = txtCoin->label->fontSize;
  return (kDigitWidth * size * static_cast<float>(txtCoin->text().size()) + imgCoin->sprite->size.x + kCoinGap * size) / 2;
}

bool ICoin::Overlaps(const ICoin& other) const {
  const engine::Vec3 a = WorldPosition(), b = other.WorldPosition();
  const float below = txtCoin->label->fontSize * 0.6f, otherBelow = other.txtCoin->label->fontSize * 0.6f;
  const bool across = std::fabs(a.x - b.x) < HalfWidth() + other.HalfWidth();
  const bool upDown = a.y - below < b.y + other.Reach() && b.y - otherBelow < a.y + Reach();
  return across && upDown;
}

ICombox::ICombox(std::string name, float fontSize, float captionSize) : ICoin(std::move(name), fontSize) {
  txtCombo = AddLayeredText(*this, "txtCombo", captionSize, kCaption);
  // Half of both sizes would make the two lines touch; 0.62 leaves a gap. Sizes 1 and 0.5 put the
  // caption 0.93 above the number.
  txtCombo->SetLocalPosition({0, (fontSize + captionSize) * 0.62f, 0});
}

// The wider of the two lines counts, since a long caption can stick out past a short amount.
float ICombox::HalfWidth() const {
  const float caption = kCaptionWidth * txtCombo->label->fontSize * static_cast<float>(txtCombo->text().size()) / 2;
  return std::max(ICoin::HalfWidth(), caption);
}

void ICombox::SetCombox(const std::string& caption, int order) {
  txtCombo->SetText(caption);
  txtCombo->SetLayer(OrderLayerName(OrderLayer::Scene), order);
}

void ICombox::ShowCaption(engine::Vec3 position, const std::string& caption, long long amount) {
  ShowEffect(position, amount, 1);
  SetCombox(caption, 1);
  // For zero or less only the caption shows: the number is blanked and PlaceCoin, run again, hides
  // the coin. `value` still holds the amount.
  if (amount > 0) return;
  txtCoin->SetText("");
  PlaceCoin();
}

IBoosterEffect::IBoosterEffect() : IEffect("IBoosterEffect") {
  // Over the cards, under the amounts won and under every button and dialog.
  auto* canvas = AddNew<engine::Canvas>("canvas", engine::SortingLayer::Scene, 0);
  panel = canvas->AddNew<engine::Node>("panel");
  // Screens narrower than 16:9 shrink it as they shrink the table, so that a long title still fits.
  const engine::World* world = engine::World::Current();
  const float narrow = world ? world->NarrowScreenScale() : 1.0f;
  // The height is scaled here as well, because the panel's own scale does not affect its own
  // position.
  panel->SetLocalPosition({0, kHeight * narrow, 0});
  panel->SetLocalScale(narrow);
  engine::AddImage(*panel, "imgRibbon", {2400, 190}, engine::Color::Rgb(0x12263d, 0.82f));
  // The ribbon ends 95 from its middle and each edge is 6 thick, so centres at 98 make the edges
  // cover 95 to 101, flush with the ribbon.
  for (float y : {-98.0f, 98.0f}) engine::AddImage(*panel, "imgEdge", {2400, 6}, kGold)->SetLocalPosition({0, y, 0});
  BackgroundImage = engine::AddImage(*panel, "BackgroundImage", {1100, 190}, engine::Color::Rgb(0xffe08a, 0.55f), "ui/glow");
  IconImage = engine::AddImage(*panel, "IconImage", {160, 160}, engine::Color::White());
  TitleLabel = panel->AddNew<engine::Node>("TitleLabel");
  constexpr float kTitleBox = 1000;
  txtTitle = engine::AddText(*TitleLabel, "txtTitle", "", 100, {kTitleBox, 140}, kCaption, engine::TextAlign::Left);
  txtTitle->label->bold = true;
  txtTitle->label->outline = 1;
  // Moved right by half its box, the left-aligned title begins at TitleLabel's origin, so the
  // slide positions say where the words start.
  txtTitle->SetLocalPosition({kTitleBox / 2, 0, 0});
  panel->SetActive(false);
}

std::string IBoosterEffect::Text() const { return txtTitle->label->text; }

void IBoosterEffect::ShowEffect(const std::string& title, const std::string& sprite) {
  // A banner may still be running; left alive, its completion would call Clear and hide the new
  // one too early.
  tw::Kill(TweenId());
  panel->SetActive(true);
  engine::SetText(txtTitle, title);
  IconImage->sprite->image = sprite;
  // A booster without a sprite shows its title alone.
  IconImage->SetActive(!sprite.empty());
  // Every part returns to its starting place, since an interrupted banner leaves them anywhere
  // along the way.
  BackgroundImage->SetLocalPosition({kBackgroundFrom, 0, 0});
  IconImage->SetLocalPosition({kIconFrom, 0, 0});
  TitleLabel->SetLocalPosition({kTitleFrom, 0, 0});
  tw::LocalMoveX(*BackgroundImage, kBackgroundTo, E::kBannerSweep).SetId(TweenId());
  tw::LocalMoveX(*IconImage, kIconTo, E::kBannerSlide).SetId(TweenId());
  // The title's slide decides how long the banner lasts: its completion hides the panel and kills
  // whatever still runs under the same id.
  tw::LocalMoveX(*TitleLabel, kTitleTo, E::kBannerSlide).SetId(TweenId()).OnComplete([this] { Clear(); });
  panel->alpha = 0;
  tw::Fade(*panel, 1, E::kFadeIn).SetId(TweenId());
  // The delay makes the fade-out end at the same moment as the slide, just as Clear hides the
  // panel.
  tw::Fade(*panel, 0, E::kBannerFadeOut).SetDelay(E::kBannerSlide - E::kBannerFadeOut).SetId(TweenId());
}

// Stops all the banner's tweens through their shared id and hides the panel; the title stays, so
// Text() still returns the last one.
void IBoosterEffect::Clear() {
  tw::Kill(TweenId());
  panel->SetActive(false);
}

ConfettiBurst::ConfettiBurst() : IEffect("ConfettiExplosionRainbow") {}

void ConfettiBurst::Start() {
  static const engine::Color kColors[] = {engine::Color::Rgb(0xff5a5f), engine::Color::Rgb(0xffb13b), engine::Color::Rgb(0xffe45c),
                                          engine::Color::Rgb(0x5fd35b), engine::Color::Rgb(0x3fb6ff), engine::Color::Rgb(0x9b6bff),
                                          engine::Color::Rgb(0xff7ad9), engine::Color::White()};
  // The pieces draw from the look stream, so a burst leaves the play stream's sequence as it was.
  engine::Random& look = GetWorld()->LookRandom();
  for (int i = 0; i < E::kConfettiPieces; ++i) {
    // This is about 22 to 158 degrees, so even the flattest piece starts with over a third of its
    // speed upwards.
    const float angle = look.Range(0.12f, 0.88f) * 3.14159265f;  // mostly upwards
    const float speed = look.Range(1.2f, 3.6f);
    const engine::Vec2 size{look.Range(0.07f, 0.11f), look.Range(0.04f, 0.055f)};
    engine::Node* node = engine::AddImage(*this, "piece", size, kColors[static_cast<size_t>(i) % std::size(kColors)]);
    node->layer = OrderLayer::Scene;
    pieces_.push_back({node, {std::cos(angle) * speed, std::sin(angle) * speed}, look.Range(0.0f, 360.0f),
                       look.Range(-540.0f, 540.0f), look.Range(300.0f, 900.0f)});
  }
  // Gives the pieces their starting turn at once, without waiting for the tween's first step.
  Place(0);
  // The value runs up to the same number as the duration, so `t` stands for the burst's age in
  // seconds.
  tw::Value(this, 0, E::kConfettiTime, E::kConfettiTime, [this](float t) { Place(t); }).OnComplete([this] { Destroy(); });
}

// Works out each piece from the age alone, adding nothing up from frame to frame, so the paths do
// not depend on the frame rate.
void ConfettiBurst::Place(float t) {
  constexpr float kDrag = 1.6f, kGravity = 3.2f;  // per second, in the burst's own units
  // Distance covered per unit of starting speed under drag: 0 at the start, levelling off at 1 /
  // kDrag = 0.625.
  const float slow = (1 - std::exp(-kDrag * t)) / kDrag;
  // The steady falling speed at which drag balances gravity, here 2. A piece starting upwards at 3
  // is at (3 + 2) * 0.499 - 2, about 0.49 up, after one second.
  const float fall = kGravity / kDrag;
  // Opaque for the first 70% of the time, then fading evenly to nothing: at 85% it is 0.15 / 0.3 =
  // 0.5.
  const float fade = std::clamp((E::kConfettiTime - t) / (E::kConfettiTime * 0.3f), 0.0f, 1.0f);
  for (const Piece& p : pieces_) {
    p.node->SetLocalPosition({p.velocity.x * slow, (p.velocity.y + fall) * slow - fall * t, 0});
    p.node->SetLocalEuler({p.flutter * t, 0, p.turn + p.spin * t});  // turning over about x: it flutters
    p.node->alpha = fade;
  }
}

}  // namespace summit
