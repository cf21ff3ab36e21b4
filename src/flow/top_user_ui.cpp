/*
 * Builds the bar along the top of the screen and keeps its views in step with the player's data.
 * The avatar, nickname, coin and diamond views subscribe to UserProfile in OnEnable and
 * unsubscribe in OnDisable with the same owner and callback name, while the stars are read from
 * the map on enabling. TopUserUI owns the canvas and slides the whole panel in and out. A new coin
 * amount is counted up or down to, whereas the other views change at once; the coin burst is for
 * show and leaves the amount alone.
 */
#include "flow/top_user_ui.h"

#include <algorithm>
#include <cmath>

#include "achievements/avatars.h"
#include "data/dadidirud_data.h"
#include "data/user_profile.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/join_game_helper.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

namespace tw = engine::tween;

namespace {
constexpr float kSlideTime = 0.5f;
const engine::Color kPill = engine::Color::Rgb(0x10243a, 0.82f);

// A rounded pill of the bar, with an icon at its left end.
engine::Node* AddPill(engine::Node& parent, const char* name, float x, float width, const char* icon, engine::Color tint) {
  auto* pill = engine::AddImage(parent, name, {width, 84}, kPill, "ui/panel");
  pill->sprite->cornerRadius = 42;
  pill->SetLocalPosition({x, 0, 0});
  if (icon) {
    auto* picture = engine::AddImage(*pill, "icon", {70, 70}, tint, icon);
    // The icon's centre is 44 in from the left end: in a pill 300 wide it sits at -106 and reaches
    // from -141 to -71.
    picture->SetLocalPosition({-width / 2 + 44, 0, 0});
  }
  return pill;
}

engine::Node* AddValue(engine::Node& pill, const char* name, float width) {
  auto* text = engine::AddText(pill, name, "", 42, {width - 110, 70}, engine::Color::White(), engine::TextAlign::Right);
  text->label->bold = true;
  text->label->outline = 2;
  // The shift to the right clears the icon. In a pill 300 wide the text is 190 wide and runs from
  // -65 to 125, while the icon ends at -71.
  text->SetLocalPosition({30, 0, 0});
  return text;
}

// Without a current world, or without a template under this path, a tap does nothing.
void OpenIfExists(const char* path, std::any data = {}) {
  auto* world = engine::World::Current();
  if (world && world->GetResources().HasTemplate(path)) GameManager::Instance()->OnShowDialog(path, std::move(data));
}
}  // namespace

TopUserUI::TopUserUI() : MonoSingleton("TopUserUI") {
  canvas = AddNew<engine::Canvas>("canvas", engine::SortingLayer::UI, kOrder);
  auto* bar = canvas->AddNew<engine::Node>("bar");
  // Narrower screens than 16:9 shrink the bar with the rest, its top still on the screen's edge.
  engine::AddLayout(*bar, [bar] {
    const engine::World* world = engine::World::Current();
    const float a = world ? world->NarrowScreenScale() : 1.0f;
    // Scales the distance from the screen's top edge along with the bar. At a scale of 1 the
    // centre is at kBarHeight; at 0.8 the gap above it is 0.8 of what it was, so the bar shrinks
    // towards the edge.
    bar->SetLocalPosition({0, engine::Canvas::kHalfHeight - (engine::Canvas::kHalfHeight - kBarHeight) * a, 0});
    bar->SetLocalScale(a);
  });
  // The slide moves this node while the layout places and scales its parent, so neither overwrites
  // the other's position.
  panel = bar->AddNew<engine::Node>("panel");
  // The middle stays free for the card table's streak bar.
  auto* avatar = panel->AddNew<UserAvatar>();
  avatar->SetLocalPosition({-880, 0, 0});
  auto* nickname = panel->AddNew<UserNickname>();
  nickname->SetLocalPosition({-705, 0, 0});
  auto* star = panel->AddNew<UserStar>();
  star->SetLocalPosition({-455, 0, 0});
  auto* money = panel->AddNew<UserMoney>();
  money->SetLocalPosition({520, 0, 0});
  auto* diamond = panel->AddNew<UserDiamond>();
  diamond->SetLocalPosition({820, 0, 0});
}

void TopUserUI::OnEnable() {
  // Puts the panel at its hidden height first; a panel already at 0 would have no way to travel in
  // the slide that follows.
  OnShowTop(false, false);
  OnShowTop(true, true);
}

void TopUserUI::OnShowTop(bool isShow, bool isAnimation) {
  const float height = isShow ? 0 : kHiddenHeight;
  const std::string id = "TopUserUI_" + std::to_string(panel->Id());
  // Stops a slide still under way, also when the panel is to be placed at once, since the old
  // slide would otherwise go on moving it. The panel's id keeps the name from matching another
  // bar's slide.
  tw::Kill(id);
  if (isAnimation) {
    tw::LocalMoveY(*panel, height, kSlideTime).SetId(id);
  } else {
    panel->SetLocalPosition({0, height, 0});
  }
}

// The values stay until the next call, so whoever raises the bar over a dialog has to lower it
// again.
void TopUserUI::SetOrderLayer(OrderLayer layer, int order) {
  canvas->layer = layer;
  canvas->order = order;
}

UserMoney::UserMoney() : MonoSingleton("UserMoney") {
  auto* pill = AddPill(*this, "panel", 0, 300, "ui/coin", engine::Color::Rgb(0xf2c14e));
  panelCoin = pill->FindChild("icon");
  txtMoney = AddValue(*pill, "txtMoney", 300);
}

void UserMoney::OnEnable() {
  // Cleared before subscribing, so that the first amount to arrive is written straight in instead
  // of being counted to.
  shown_ = false;
  // std::any_cast wants the exact type: the amount has to be sent as a long long, and an int would
  // throw std::bad_any_cast.
  UserProfile::Instance()->AddCallbackMoney(
      {this, "OnChangeMoney", [this](const std::any& v) { OnChangeMoney(std::any_cast<long long>(v)); }});
}

void UserMoney::OnDisable() {
  // The callback holds this node's pointer, so it has to come off before the node goes.
  // TryInstance allows for a profile that no longer exists, when there is nothing to take off.
  if (auto* profile = UserProfile::TryInstance()) profile->RemoveCallbackMoney(this, "OnChangeMoney");
}

// The member takes the new amount at once while the text lags behind. From 1000 to 1500 the text
// waits kCountDelay, then runs for kCountTime and reads 1250 halfway. If 1800 arrives during the
// run, the text jumps to 1500 and counts on from there.
void UserMoney::OnChangeMoney(long long value) {
  if (!shown_) {
    shown_ = true;
    money = value;
    engine::SetText(txtMoney, Utils::FormatMoneyDot(money, "."));
    return;
  }
  // A count still running ends at its target; the next one starts from there.
  tw::Kill(CountId());
  const long long from = money;
  engine::SetText(txtMoney, Utils::FormatMoneyDot(from, "."));
  money = value;
  tw::Value(this, 0, 1, kCountTime, [this, from, value](float t) {
      // The difference is scaled in double because a float holds whole numbers exactly only up to
      // 16,777,216; larger amounts would end beside their target.
      const auto shown = from + static_cast<long long>(std::llround(static_cast<double>(value - from) * t));
      engine::SetText(txtMoney, Utils::FormatMoneyDot(shown, "."));
    })
      .SetDelay(kCountDelay)
      .SetId(CountId());
}

void UserMoney::CreateCoinEffect(engine::Vec3 position, OrderLayer layer) {
  engine::World* world = GetWorld();
  if (!world || !world->SceneRoot()) return;
  engine::Node* root = world->SceneRoot();
  // Captures by value, because copies of this lambda run from the burst's callbacks after the
  // method has returned. A coin starts at scale 0 and stays unseen until its tween grows it.
  auto coin = [root, position, layer](float size) {
    engine::Node* node = engine::AddImage(*root, "coin", {size, size}, engine::Color::Rgb(0xf2c14e), "ui/coin");
    node->layer = layer;
    node->order = 100;
    node->SetWorldPosition(position);
    node->SetLocalScale(0);
    return node;
  };
  constexpr int kCoins = 10;
  constexpr float kEvery = 0.1f, kGrow = 0.15f, kFly = 0.6f;
  // This coin stays at the starting point for the whole burst and carries its sequence; the ten
  // that fly are made later.
  engine::Node* first = coin(0.6f);
  tw::Scale(*first, 1.5f, 0.2f);
  // Read once, so all the coins fly to where the counter's icon is now, even if the bar moves
  // meanwhile.
  const engine::Vec3 to = panelCoin ? panelCoin->WorldPosition() : engine::Vec3{5, 4.8f, 0};
  auto& burst = tw::NewSequence(first);
  for (int i = 0; i < kCoins; ++i) {
    burst.InsertCallback(kEvery * static_cast<float>(i + 1), [coin, to, world] {
      engine::Node* flying = coin(0.45f);
      // Each swoops down a little on its way, so that coins setting off beside the top bar are seen.
      const float swoop = world->LookRandom().Range(0.6f, 1.4f);
      tw::NewSequence(flying)
          .Append(tw::Scale(*flying, 1, kGrow))
          .Append(tw::Jump(*flying, to, -swoop, 1, kFly))
          .AppendCallback([flying] { flying->Destroy(); });
    });
  }
  // The last coin sets off at 0.1 * 10 = 1 second, then grows for 0.15 and flies for 0.6, so the
  // burst and its sound last 1.75 seconds.
  const float length = kEvery * kCoins + kGrow + kFly;
  burst.InsertCallback(length, [first] { first->Destroy(); });
  SoundManager::Instance()->PlayLoopSound("Sounds/effect/effect_ui_coin_count", length);
}

UserDiamond::UserDiamond() : engine::Node("UserDiamond") {
  auto* pill = AddPill(*this, "panel", 0, 220, "ui/diamond", engine::Color::Rgb(0x63d3ff));
  txtDiamond = AddValue(*pill, "txtDiamond", 220);
  auto* tap = pill->AddNew<engine::Button>("btExchange", "diamonds", engine::Vec2{220, 84});
  // Fully transparent: the button is there to take taps over the whole pill.
  tap->sprite->color = engine::Color{0, 0, 0, 0};
  // The exchange lists the boosters usable at the level being played or last joined.
  tap->AddListener([] { OpenIfExists(kExchange, JoinGameHelper::Instance()->GetSchedule()); });
}

void UserDiamond::OnEnable() {
  UserProfile::Instance()->AddCallbackDiamond({this, "OnChangeDiamond", [this](const std::any& v) {
                                                 engine::SetText(txtDiamond, Utils::FormatMoneyDot(std::any_cast<long long>(v), "."));
                                               }});
}

void UserDiamond::OnDisable() {
  if (auto* profile = UserProfile::TryInstance()) profile->RemoveCallbackDiamond(this, "OnChangeDiamond");
}

UserAvatar::UserAvatar() : engine::Node("UserAvatar") {
  auto* frame = engine::AddImage(*this, "frame", {104, 104}, engine::Color::Rgb(0xf6f1e3), "ui/panel");
  frame->sprite->cornerRadius = 52;
  imgAvatar = engine::AddImage(*frame, "imgAvatar", {96, 96}, engine::Color::White(), AvatarImage(kDefaultAvatar));
  auto* tap = frame->AddNew<engine::Button>("btSetting", "settings", engine::Vec2{104, 104});
  tap->sprite->color = engine::Color{0, 0, 0, 0};
  tap->AddListener([] { OpenIfExists(kSetting); });
}

void UserAvatar::ShowAvatar(const std::string& avatar) {
  // Only the game's own pictures: any other name shows the default avatar.
  imgAvatar->sprite->image = AvatarImage(avatar);
}

void UserAvatar::OnEnable() {
  auto* profile = UserProfile::Instance();
  // Both callbacks write the same picture, so the one that runs last decides what is seen.
  profile->AddCallbackAvatar({this, "OnChangeAvatar", [this](const std::any& v) { ShowAvatar(std::any_cast<std::string>(v)); }});
  profile->AddCallbackAvatarFb({this, "OnChangeAvatarFb", [this](const std::any& v) {
                                  const auto* picture = std::any_cast<const engine::Sprite*>(v);
                                  // A null picture leaves the present one in place. Just the image
                                  // is taken over; the sprite's pointer isn't kept.
                                  if (picture) imgAvatar->sprite->image = picture->image;
                                }});
}

void UserAvatar::OnDisable() {
  if (auto* profile = UserProfile::TryInstance()) {
    profile->RemoveCallbackAvatar(this, "OnChangeAvatar");
    profile->RemoveCallbackAvatarFb(this, "OnChangeAvatarFb");
  }
}

UserNickname::UserNickname() : engine::Node("UserNickname") {
  txtNickname = engine::AddText(*this, "txtNickname", "", 40, {190, 60}, engine::Color::White(), engine::TextAlign::Left);
  txtNickname->label->bold = true;
  txtNickname->label->outline = 2;
}

void UserNickname::OnEnable() {
  UserProfile::Instance()->AddCallbackNickname(
      {this, "OnChangeNickname", [this](const std::any& v) { engine::SetText(txtNickname, std::any_cast<std::string>(v)); }});
}

void UserNickname::OnDisable() {
  if (auto* profile = UserProfile::TryInstance()) profile->RemoveCallbackNickname(this, "OnChangeNickname");
}

UserStar::UserStar() : engine::Node("UserStar") {
  auto* pill = AddPill(*this, "panel", 0, 280, "ui/star", engine::Color::Rgb(0xffc83d));
  txtStars = AddValue(*pill, "txtStars", 280);
  // Smaller than the other pills' figures, as the word " Stars" has to share the 170 units of text
  // width.
  txtStars->label->fontSize = 36;
}

// There is no subscription here: the total is read on each enabling and stays until the next.
// Without a map it shows 0.
void UserStar::OnEnable() {
  const MapData* map = MapData::Instance();
  engine::SetText(txtStars, std::to_string(map ? map->GetTotalStar() : 0) + " Stars");
}

}  // namespace summit
