/*
 * Turns key presses into the same taps and clicks a pointer makes, and draws a ring round what has
 * the focus. Press finds the front place, builds a fresh list of its targets, then moves through
 * that list or takes the focused entry. The focus is kept between calls as a node id and an index,
 * not as a pointer, and Resolve matches it against each new list. While the ring is shown, Update
 * repeats that lookup so the ring follows moving or vanishing targets; DrawRing switches updates
 * off when nothing is focused.
 */
#include "flow/keyboard_play.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/desk.h"
#include "board/hand_piles.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "flow/island.h"
#include "flow/map_scenes.h"
#include "rewards/setting_dialog.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"
#include "tutorial/fullscreen_guide.h"
#include "tutorial/guide_helper.h"

namespace summit {

namespace {
// ParseKey casts the index found here straight to Key, so the order must match the enum: "return"
// is at index 4, the value of Key::Return.
constexpr const char* kKeyNames[] = {"left", "right", "up", "down", "return", "space", "tab", "escape", "h", "u"};
constexpr float kRowTolerance = 0.35f;  // world units: cards this close in height read as one row
constexpr int kRingOrder = 30000;       // above every dialog
constexpr float kRingGap = 0.06f;       // between the focused thing and the ring, in world units
constexpr float kRingWidth = 0.09f;     // the bright band
constexpr float kRingEdge = 0.035f;     // the dark edge on either side of it, so it reads on any face
const engine::Color kRingBright = engine::Color::Rgb(0xffd21f);
const engine::Color kRingDark = engine::Color::Rgb(0x101010);
constexpr float kDegrees = 3.14159265f / 180;

engine::Vec3 At(const engine::Node& node) { return node.WorldPosition(); }

// Reading order: rows from the top, left to right inside a row.
bool ReadsBefore(const engine::Node& a, const engine::Node& b) {
  const engine::Vec3 p = At(a), q = At(b);
  // Heights 2.0 and 1.8 differ by 0.2, so x decides; 2.0 and 1.5 differ by 0.5, so the higher node
  // comes first.
  if (std::fabs(p.y - q.y) > kRowTolerance) return p.y > q.y;
  return p.x < q.x;
}

std::string ControlName(const engine::Node& node) {
  // A button without a command is known by its node name, like a node that is no button.
  if (auto* button = dynamic_cast<const engine::Button*>(&node); button && !button->command.empty()) return button->command;
  return node.Name();
}

void CollectButtons(engine::Node& node, std::vector<engine::Button*>& out) {
  // An inactive node cuts off its whole subtree, while a button that cannot be pressed is left out
  // but its children are still visited.
  if (!node.ActiveSelf()) return;
  if (auto* button = dynamic_cast<engine::Button*>(&node); button && button->IsPressable()) out.push_back(button);
  for (auto& child : node.Children()) CollectButtons(*child, out);
}

// The pressable buttons under `root` in reading order, the close button last.
std::vector<engine::Button*> ButtonsOf(engine::Node* root) {
  std::vector<engine::Button*> buttons;
  if (root) CollectButtons(*root, buttons);
  // The sort is stable, so buttons at the same spot keep the order of the node tree.
  std::stable_sort(buttons.begin(), buttons.end(), [](const engine::Button* a, const engine::Button* b) {
    const bool aClose = a->command == "close", bClose = b->command == "close";
    // When just one of the two is the close button the other goes first, wherever they stand on
    // the screen.
    if (aClose != bClose) return bClose;
    return ReadsBefore(*a, *b);
  });
  return buttons;
}

// Goes by position: the tap is given the node's x and y, not the node itself. A node outside a
// world is not tapped.
void TapAt(const engine::Node& node) {
  const engine::Vec3 at = At(node);
  if (engine::World* world = node.GetWorld()) world->Tap({at.x, at.y});
}

void PressCommand(const char* command) {
  auto* gm = GameManager::TryInstance();
  // Searches the base scene and not the dialogs. With no manager, no scene or no pressable button
  // of that command, the key does nothing.
  if (engine::Button* button = gm && gm->GetBaseScene() ? engine::FindPressable(*gm->GetBaseScene(), command) : nullptr) {
    button->Click();
  }
}

// The box a ring goes round: a collider's (cards), else the picture's size.
engine::OrientedBox BoxOf(const engine::Node& node) {
  if (node.collider) return engine::OrientedBox::OfCollider(node, true);
  engine::OrientedBox box;
  box.center = node.WorldPosition();
  const engine::Vec3 scale = node.WorldScale();
  // A node with neither picture nor label gets a size of zero, which draws the ring tightly round
  // its centre.
  const engine::Vec2 size = node.sprite ? node.sprite->size : node.label ? node.label->box : engine::Vec2{0, 0};
  box.half = {size.x * scale.x / 2, size.y * scale.y / 2, 0};
  const float z = node.WorldEuler().z * kDegrees;
  // Only the turn about z counts. At 90 degrees axis[0] is (0, 1), and DrawRing reads the angle
  // back from that axis.
  box.axis[0] = {std::cos(z), std::sin(z), 0};
  box.axis[1] = {-std::sin(z), std::cos(z), 0};
  return box;
}
}  // namespace

std::optional<Key> ParseKey(const std::string& name) {
  // The name must match exactly, case included; an unknown one gives nullopt.
  for (size_t i = 0; i < std::size(kKeyNames); ++i) {
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  }
  return std::nullopt;
}

KeyboardPlay::KeyboardPlay() : MonoSingleton("KeyboardPlay") {
  ring_ = AddNew<engine::Node>("FocusRing");
  // Outer dark edge, the bright band, inner dark edge: four bars each, drawn in that order.
  for (int band = 0; band < 3; ++band) {
    for (int side = 0; side < 4; ++side) {
      auto* bar = ring_->AddNew<engine::Node>("bar");
      engine::Sprite sprite;
      sprite.color = band == 1 ? kRingBright : kRingDark;
      bar->sprite = sprite;
      bar->layer = engine::SortingLayer::UI;
      // The bright band is ordered one step above both dark edges. The bars go into bars_ band by
      // band, four sides each, which is the layout DrawRing indexes.
      bar->order = kRingOrder + (band == 1 ? 1 : 0);
      bars_.push_back(bar);
    }
  }
  ring_->SetActive(false);
}

// The order of the checks is the order of precedence: a message box hides a dialog from the keys,
// and a dialog hides the scene under it. The table needs both its scene and a live desk.
KeyboardPlay::Place KeyboardPlay::Front() const {
  auto* gm = GameManager::TryInstance();
  if (!gm) return Place::None;
  if (gm->ShownMessageBox()) return Place::MessageBox;
  if (gm->FrontDialog()) return Place::Dialog;
  const engine::World* world = GetWorld();
  if (world && world->SceneName() == SceneName::DADIDIRUD && GameDesk::TryInstance()) return Place::Table;
  if (dynamic_cast<HomeScene*>(gm->GetBaseScene())) return Place::Map;
  return gm->GetBaseScene() ? Place::Scene : Place::None;
}

std::vector<KeyboardPlay::Target> KeyboardPlay::TabTargets(Place place) const {
  auto* gm = GameManager::TryInstance();
  std::vector<Target> targets;
  if (!gm) return targets;
  if (place == Place::Dialog) {
    // A full-screen highlight leaves one control to press: the one under its hole.
    if (GuideHelper* tip = GuideHelper::Shown(); tip && tip->fullscreenGuide && tip->fullscreenGuide->ActiveSelf()) {
      if (engine::Node* hole = tip->fullscreenGuide->Hole(); hole && tip->fullscreenGuide->Target) {
        // The ring and the tap go to the hole, while the reported name is that of the control
        // behind it. If either is missing the list stays empty, so Tab cannot reach a control
        // outside the highlight.
        targets.push_back({hole, {-1, ControlName(*tip->fullscreenGuide->Target)}, true});
      }
      return targets;
    }
  }
  engine::Node* root = place == Place::MessageBox ? static_cast<engine::Node*>(gm->ShownMessageBox())
                       : place == Place::Dialog   ? static_cast<engine::Node*>(gm->FrontDialog())
                                                  : static_cast<engine::Node*>(gm->GetBaseScene());
  // These targets leave tap false, so Take clicks the button directly.
  for (engine::Button* button : ButtonsOf(root)) targets.push_back({button, {-1, ControlName(*button)}});
  return targets;
}

std::vector<KeyboardPlay::Target> KeyboardPlay::ArrowTargets(Place place) const {
  std::vector<Target> targets;
  if (place == Place::Table) {
    const GameDesk* desk = GameDesk::TryInstance();
    // Works on a copy, so sorting into reading order leaves the desk's own list as it was.
    std::vector<BaseCard*> cards = desk ? desk->Uppers : std::vector<BaseCard*>{};
    std::stable_sort(cards.begin(), cards.end(), [](const BaseCard* a, const BaseCard* b) { return ReadsBefore(*a, *b); });
    for (BaseCard* card : cards) targets.push_back({card, {card->entry, {}}, true});
    const HandCardSystem* hand = HandCardSystem::TryInstance();
    // The draw pile comes after the desk cards, so Left from the first card wraps round to it. An
    // empty pile is no target.
    if (BaseCard* top = hand ? hand->_LeftHandGroup->GetTop() : nullptr) targets.push_back({top, {-1, "draw"}, true});
    return targets;
  }
  if (place == Place::Map) {
    auto* home = dynamic_cast<HomeScene*>(GameManager::Instance()->GetBaseScene());
    if (home && home->island) {
      for (LevelItem* item : home->island->levels) {
        // Levels keep the island's own order rather than being sorted by position, so Left and
        // Right step through that list.
        if (!item->isLock && item->bg && item->bg->IsPressable()) targets.push_back({item->bg, {-1, item->bg->command}, true});
      }
    }
    return targets;
  }
  return TabTargets(place);
}

// The result points into `targets`, so the caller must keep that list alive while using it. An id
// of 0 means no focus.
const KeyboardPlay::Target* KeyboardPlay::Resolve(const std::vector<Target>& targets) {
  if (focused_ == 0 || targets.empty()) return nullptr;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].node->Id() == focused_) {
      index_ = i;
      return &targets[i];
    }
  }
  // The focused card was taken (or the button went): the ring moves on to what took its place.
  index_ = std::min(index_, targets.size() - 1);
  // If the last of five targets, index 4, is gone, the index is cut to 3 and the focus passes to
  // the node there. Storing its id makes the next lookup find it directly.
  focused_ = targets[index_].node->Id();
  return &targets[index_];
}

void KeyboardPlay::Move(const std::vector<Target>& targets, int step, bool vertical) {
  if (targets.empty()) return;
  const Target* current = Resolve(targets);
  // With nothing focused, a step forward starts at the first target and a step back at the last.
  size_t next = step > 0 ? 0 : targets.size() - 1;
  if (current && vertical && place_ == Place::Table) {
    // Up and down go to the nearest target in that direction, if there is one.
    const engine::Vec3 from = At(*current->node);
    float best = std::numeric_limits<float>::max();
    // Stays on the current target unless the loop finds one in the wanted direction.
    next = index_;
    for (size_t i = 0; i < targets.size(); ++i) {
      const engine::Vec3 to = At(*targets[i].node);
      // Up comes with step -1, so dy is positive for targets above; Down flips the sign. Targets
      // in the same row or behind are passed over.
      const float dy = (to.y - from.y) * static_cast<float>(-step);
      if (dy <= kRowTolerance) continue;
      // Sideways distance counts double: a card 2 up and 0.5 aside costs 3, and beats one 1.5 up
      // and 1 aside, which costs 3.5.
      const float cost = dy + 2 * std::fabs(to.x - from.x);
      if (cost < best) {
        best = cost;
        next = i;
      }
    }
  } else if (current) {
    const auto count = static_cast<long>(targets.size());
    // Adding count before the second remainder keeps the result from going negative: from index 0
    // of 5, step -1 gives (-1 + 5) % 5 = 4.
    next = static_cast<size_t>(((static_cast<long>(index_) + step) % count + count) % count);
  }
  index_ = next;
  focused_ = targets[next].node->Id();
  ScrollIntoView(*targets[next].node);
  DrawRing(targets[next].node);
}

// A focused button inside a scrolling list is scrolled into the list's view.
void KeyboardPlay::ScrollIntoView(const engine::Node& target) {
  for (engine::Node* up = target.Parent(); up; up = up->Parent()) {
    auto* scroll = dynamic_cast<engine::ScrollView*>(up);
    if (!scroll) continue;
    constexpr float kMargin = 70;
    // The target's height is taken in the content's own space, where y falls from the top and the
    // visible part runs from -at.y down to -at.y - view.
    const float y = scroll->content->WorldMatrix().Inverse().Point(target.WorldPosition()).y;
    const float view = scroll->Viewport().y;
    engine::Vec2 at = scroll->Position();
    if (y > -at.y - kMargin) at.y = -y - kMargin;
    // With a view of 600 at position 0, a target at -580 is below -530, so the position becomes
    // 580 - 600 + 70 = 50 and the target ends 70 above the lower edge.
    if (y < -at.y - view + kMargin) at.y = -y - view + kMargin;
    // Movement still under way is stopped first, so that it does not carry the list off the new
    // position.
    scroll->StopMovement();
    scroll->SetPosition(at);
    return;
  }
}

void KeyboardPlay::Take(const Target& target) {
  auto* button = dynamic_cast<engine::Button*>(target.node);
  // A level's background is a button too, but its tap flag sends it through the tap path like a
  // card.
  if (button && !target.tap) {
    button->Click();
  } else {
    TapAt(*target.node);
  }
}

void KeyboardPlay::Press(Key key) {
  const Place place = Front();
  // The stored id and index belong to the old place's list, so a change of place drops them before
  // the key is handled.
  if (place != place_) {
    place_ = place;
    focused_ = 0;
    index_ = 0;
    tabFocus_ = false;
  }
  const bool vertical = key == Key::Up || key == Key::Down;
  switch (key) {
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
      // The focus itself is kept. Coming from a Tab button, Move may not find its id among the
      // arrow targets and then steps on from the same index.
      tabFocus_ = false;
      Move(ArrowTargets(place), key == Key::Left || key == Key::Up ? -1 : 1, vertical);
      break;
    case Key::Tab:
      // The first Tab after the arrows starts at the first button; further Tabs go on from there
      // and wrap.
      if (!tabFocus_) focused_ = 0;
      tabFocus_ = true;
      Move(TabTargets(place), 1, false);
      break;
    case Key::Return:
    case Key::Space: {
      // The list must be the one the focus was set from, or Resolve would take whatever has the
      // same index in the other.
      const auto targets = tabFocus_ ? TabTargets(place) : ArrowTargets(place);
      if (const Target* target = Resolve(targets)) {
        Take(*target);
      } else if (key == Key::Space && place == Place::Table) {
        // Reached when Resolve finds no target; Return has no such default.
        if (const HandCardSystem* hand = HandCardSystem::TryInstance(); hand && hand->_LeftHandGroup->GetTop()) {
          TapAt(*hand->_LeftHandGroup->GetTop());
        }
      }
      break;
    }
    case Key::Escape: Escape(place); break;
    case Key::H:
      if (place == Place::Table) PressCommand("hint");
      break;
    case Key::U:
      if (place == Place::Table) PressCommand("undo");
      break;
  }
  // Taking a target can remove it or bring up another place, so the ring is set right at once
  // instead of on a later frame.
  Update(0);
}

void KeyboardPlay::Escape(Place place) {
  auto* gm = GameManager::TryInstance();
  if (!gm) return;
  if (place == Place::MessageBox) {
    // A single-button notice is acknowledged; a question is answered no, pressed as a tap presses it.
    MessageBox* box = gm->ShownMessageBox();
    (box->type == MESSAGETYPE::OK ? box->btnOk : box->btnLeft)->Click();
  } else if (place == Place::Dialog) {
    // A dialog without a pressable close button ignores Escape, as do the map and other scenes.
    if (engine::Button* close = engine::FindPressable(*gm->FrontDialog(), "close")) close->Click();
  } else if (place == Place::Table) {
    AskToQuit();
  }
}

void KeyboardPlay::AskToQuit() {
  const GameDesk* desk = GameDesk::TryInstance();
  // Once the level is over, or before play has begun, there is nothing to quit and the question is
  // not asked.
  if (desk && desk->IsPlaying && !desk->IsGameOver) SettingDialog::AskToQuitLevel();
}

KeyboardPlay::Focus KeyboardPlay::Focused() {
  // A focus from another place counts as none, even if no key has been pressed since the front
  // changed.
  if (Front() != place_ || focused_ == 0) return {};
  const std::vector<Target> targets = tabFocus_ ? TabTargets(place_) : ArrowTargets(place_);
  const Target* target = Resolve(targets);
  return target ? target->focus : Focus{};
}

void KeyboardPlay::Update(float /*dt*/) {
  const Target* target = nullptr;
  std::vector<Target> targets;
  // The place is compared on each update, so a dialog opening over the table hides the ring
  // without a key press.
  if (Front() == place_ && focused_ != 0) {
    targets = tabFocus_ ? TabTargets(place_) : ArrowTargets(place_);
    target = Resolve(targets);
  }
  DrawRing(target ? target->node : nullptr);
}

void KeyboardPlay::DrawRing(const engine::Node* around) {
  // The ring follows what it is on while it is shown; without it nothing here needs frames.
  EnableUpdate(around != nullptr);
  ring_->SetActive(around != nullptr);
  if (!around) return;
  const engine::OrientedBox box = BoxOf(*around);
  ring_->SetWorldPosition({box.center.x, box.center.y, 0});
  // Dividing by kDegrees turns radians into degrees. The bars are children of the ring node, so
  // they turn with it.
  ring_->SetLocalEuler({0, 0, std::atan2(box.axis[0].y, box.axis[0].x) / kDegrees});
  // From the outside in: a dark edge, the bright band, a dark edge, then a gap to the target.
  const float outer[3] = {kRingGap + 2 * kRingEdge + kRingWidth, kRingGap + kRingEdge + kRingWidth, kRingGap + kRingEdge};
  for (int band = 0; band < 3; ++band) {
    const float thick = band == 1 ? kRingWidth : kRingEdge;
    // The outer edges lie 0.22, 0.185 and 0.095 beyond the target. The steps between them equal
    // the bands' widths, 0.035 and 0.09, so the bands touch without a gap.
    const float w = box.half.x + outer[band], h = box.half.y + outer[band];  // to the band's outer edge
    const engine::Vec2 sizes[4] = {{2 * w, thick}, {2 * w, thick}, {thick, 2 * h}, {thick, 2 * h}};
    // Top, bottom, left, right. Each bar is moved in by half its thickness so that its outside
    // lies on the band's outer edge, and the full-length bars meet at the corners.
    const engine::Vec3 places[4] = {{0, h - thick / 2, 0}, {0, -h + thick / 2, 0}, {-w + thick / 2, 0, 0}, {w - thick / 2, 0, 0}};
    for (int side = 0; side < 4; ++side) {
      engine::Node* bar = bars_[static_cast<size_t>(band * 4 + side)];
      bar->sprite->size = sizes[side];
      bar->SetLocalPosition(places[side]);
    }
  }
}

}  // namespace summit
