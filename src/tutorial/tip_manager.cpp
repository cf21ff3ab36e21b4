/*
 * Marks cards with glowing frames, rank labels and a pointing hand, and keeps the guide bubble
 * away from them. OpenTip marks what can be played now and HideTip takes that back; OpenTargetTip
 * and CloseTargetTip do the same for chosen nodes, with lists of their own, so either set can go
 * without the other. Markers come from pools and are hidden rather than destroyed. Each opening
 * ends in KeepBubbleClear, which passes the boxes of both sets to the bubble.
 */
#include "tutorial/tip_manager.h"

#include <spdlog/spdlog.h>

#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/number_card.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "shell/base_scene.h"
#include "tutorial/guide_timing.h"

namespace summit {

namespace T = GuideTiming;
namespace tw = engine::tween;

namespace {
constexpr int kFrameOrder = 2990;
constexpr int kLabelOrder = 3000;  // the rank labels stand above every card
constexpr int kHandOrder = 3010;
const engine::Vec2 kCard{BaseCard::PokerWidth, BaseCard::PokerHeight};
const engine::Vec2 kFrame{BaseCard::PokerWidth * 1.18f, BaseCard::PokerHeight * 1.12f};
const engine::Vec2 kPill{1.3f, 0.46f};
constexpr float kPillBelow = 0.16f;  // how far the label's centre lies below the card's bottom edge
const engine::Vec2 kHand{1.05f, 1.05f};
constexpr float kHandBeside = 0.5f;  // the hand's centre right of the card's right edge
constexpr float kHandNudge = 0.16f;
const engine::Color kHintGold = engine::Color::Rgb(0xffd54a);
const engine::Color kTargetGlow = engine::Color::Rgb(0x8fe8ff);

// Returns the node so that creating it and setting its layer fit in one expression.
engine::Node* OnLayer(engine::Node* node, int order) {
  node->layer = engine::SortingLayer::Scene;
  node->order = order;
  return node;
}

// The level's bubble stands below the top bar (across, or in either corner), else down either
// side, else just above the piles.
std::vector<CommonGuide::Place> LevelPlaces(const engine::World& world) {
  // The bubble is scaled by this factor in Awake, so screen distances are divided by it to get the
  // bubble's own units.
  const float a = world.NarrowScreenScale();
  const float w = world.CameraHalfWidth() * engine::Canvas::kUnitsPerWorld / a;
  const float h = engine::Canvas::kHalfHeight / a;
  const float top = h - 112;
  // The order is the order of preference. The corner places end 30 units from the screen's side:
  // 410 less half of 760, and 290 less half of 520.
  return {{{0, top}, 1240, true},         {{-w + 410, top}, 760, true}, {{w - 410, top}, 760, true},
          {{-w + 290, top}, 520, true},   {{w - 290, top}, 520, true},  {{0, -h + 258}, 1240, false}};
}

GuideBox CardBox(const engine::Node& card) { return GuideBox::Around(card, kCard); }
}  // namespace

TipManager::TipManager() : MonoSingleton("TipManager") {
  hand_ = OnLayer(engine::AddImage(*this, "TipHand", kHand, engine::Color::White(), "ui/hand"), kHandOrder);
  hand_->SetActive(false);
}

void TipManager::Awake() {
  MonoSingleton::Awake();
  if (IsDuplicate()) return;
  // The bubble lives on the interface of the scene the manager belongs to.
  engine::Node* host = nullptr;
  for (engine::Node* p = Parent(); p && !host; p = p->Parent()) {
    if (auto* scene = dynamic_cast<BaseScene*>(p)) host = scene->canvas;
  }
  // Without a scene canvas among the ancestors, the manager makes one of its own.
  if (!host) host = AddNew<engine::Canvas>("GuideCanvas");
  common = host->AddNew<CommonGuide>();
  // Scaled before the places are set, because choosing among them already uses the bubble's world
  // matrix.
  common->SetLocalScale(GetWorld()->NarrowScreenScale());
  common->SetPlaces(LevelPlaces(*GetWorld()));
}

std::string TipManager::RankName(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

std::string TipManager::RankLabel(int cardRank, int topRank) {
  // Tells which step leads from the card to the top one: a 5 on a 4 reads "5-1", a 5 on a 6 reads
  // "5+1".
  return RankName(cardRank) + (topRank < cardRank ? "-1" : "+1");
}

engine::Node* TipManager::Marker(size_t index, std::vector<engine::Node*>& pool, bool target) {
  // Grows the pool up to the index and otherwise reuses a marker, which may still carry an earlier
  // label and pose. Callers therefore set the pill's visibility themselves.
  while (pool.size() <= index) {
    auto* marker = AddNew<engine::Node>(target ? "TargetMarker" : "TipMarker");
    OnLayer(engine::AddImage(*marker, "frame", kFrame, target ? kTargetGlow : kHintGold, "ui/tip_frame"), kFrameOrder);
    auto* pill = OnLayer(engine::AddImage(*marker, "pill", kPill, kHintGold), kLabelOrder - 1);
    pill->sprite->cornerRadius = kPill.y / 2;
    pill->SetLocalPosition({0, -kCard.y / 2 - kPillBelow, 0});
    auto* text = OnLayer(engine::AddText(*pill, "txtRank", "", 0.32f, kPill, engine::Color::Rgb(0x14213f)), kLabelOrder);
    text->label->bold = true;
    pill->SetActive(false);
    marker->SetActive(false);
    pool.push_back(marker);
  }
  return pool[index];
}

void TipManager::Place(engine::Node& marker, const engine::Node& card, float scaleY) const {
  const float turn = card.WorldEuler().z;
  const float s = card.WorldScale().x;
  // World values are written as local ones, which agree only while the manager itself is neither
  // moved, turned nor scaled.
  marker.SetLocalPosition(card.WorldPosition());
  marker.SetLocalEuler({0, 0, turn});
  marker.SetLocalScale({s, s * scaleY, s});
  if (engine::Node* pill = marker.FindChild("pill")) pill->SetLocalEuler({0, 0, -turn});  // labels read upright
  marker.SetActive(true);
  // The glow swells from its full pose, and for a target grows a little too.
  engine::Node& frame = *marker.FindChild("frame");
  // A reused marker may have stopped in mid-swell; without the reset, the new tweens would start
  // from that faded or enlarged state.
  tw::KillTarget(frame);
  frame.alpha = 1;
  frame.SetLocalScale(1);
  tw::Fade(frame, 0.45f, T::kMarkerPulse).SetLoops(-1, engine::LoopType::Yoyo).SetDecoration().SetRestAfter(T::kMarkerPulseFor);
  // Relies on the name given in Marker; both must change together.
  if (marker.Name() == "TargetMarker") {
    tw::Scale(frame, 1.08f, T::kMarkerPulse).SetLoops(-1, engine::LoopType::Yoyo).SetDecoration().SetRestAfter(T::kMarkerPulseFor);
  }
}

void TipManager::Hide(engine::Node& marker) {
  marker.SetActive(false);
  if (engine::Node* frame = marker.FindChild("frame")) tw::KillTarget(*frame);  // a hidden glow does not keep the screen awake
}

void TipManager::OpenTip() {
  spdlog::info("OPEN TIP");
  HideTip();
  auto* desk = GameDesk::TryInstance();
  auto* hand = HandCardSystem::TryInstance();
  if (!desk || !hand || desk->IsGameOver) return;
  // Counted only once the tip can really open. HintHelper compares this count with the one it
  // remembered to tell its own markers from later ones.
  ++opens_;
  BaseCard* top = hand->_RightHandGroup->GetTop();
  // Card numbers start at 0 and the ranks used for labels at 1, which leaves 0 to mean that there
  // is no top card.
  const int topRank = top ? top->GetNumber() + 1 : 0;
  for (BaseCard* card : desk->Uppers) {
    if (!GameDesk::CanTake(card, top)) continue;
    // One mark is added for each marker taken, so the size of marks_ is the next free index in the
    // pool.
    engine::Node* marker = Marker(marks_.size(), markerPool_, false);
    Place(*marker, *card, 1);
    Mark mark{card->entry, {}};
    engine::Node* pill = marker->FindChild("pill");
    if (dynamic_cast<NumberCard*>(card)) {
      mark.label = RankLabel(card->GetNumber() + 1, topRank);
      engine::SetText(pill->FindChild("txtRank"), mark.label);
      pill->SetActive(true);
    } else {
      spdlog::info("KHONG PHAI NUMBER CARD");
      // Hides a label that the pooled marker may have kept from an earlier tip.
      pill->SetActive(false);
    }
    GuideBox box = CardBox(*card);
    // Widens the box downwards for the label. Its lower edge lies 0.16 + 0.23 = 0.39 below an
    // upright card, so 0.62 leaves some room.
    box.y0 -= (kPillBelow + kPill.y) * card->WorldScale().x;
    tipBoxes_.push_back(box);
    tips.push_back(marker);
    marks_.push_back(std::move(mark));
  }
  if (!marks_.empty() && top) {
    // Beside where the top card comes to rest, even while it is still flying there.
    const engine::Node& pile = *hand->_RightHandGroup;
    const float s = pile.WorldScale().x;
    const engine::Vec3 at = pile.WorldPosition() + engine::Vec3{(kCard.x / 2 + kHandBeside) * s, -0.3f * s, 0};
    hand_->SetLocalPosition(at);
    hand_->SetLocalScale(s);
    hand_->SetActive(true);
    tw::KillTarget(*hand_);
    tw::LocalMoveX(*hand_, at.x + kHandNudge * s, T::kHandBob)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDecoration()
        .SetRestAfter(T::kMarkerPulseFor);
    // The pile and the hand count as talked about too, so the bubble avoids covering them.
    tipBoxes_.push_back(GuideBox::Around(pile, kCard));
    tipBoxes_.push_back(GuideBox::Around(*hand_, kHand));
    tips.push_back(hand_);
  } else if (marks_.empty()) {
    // With nothing to take, the draw pile's top card is marked instead. Index 0 is free, since the
    // loop used no marker.
    if (BaseCard* drawTop = hand->_LeftHandGroup->GetTop()) {
      engine::Node* marker = Marker(0, markerPool_, false);
      Place(*marker, *drawTop, 1);
      marker->FindChild("pill")->SetActive(false);
      tipBoxes_.push_back(CardBox(*drawTop));
      tips.push_back(marker);
      drawMarked_ = true;
    }
  }
  KeepBubbleClear();
}

void TipManager::HideTip() {
  for (engine::Node* node : tips) Hide(*node);
  // Hide looks for a child named "frame", which the hand lacks, so its nudge is stopped here.
  tw::KillTarget(*hand_);
  tips.clear();
  marks_.clear();
  tipBoxes_.clear();
  drawMarked_ = false;
}

bool TipManager::OnlyHand() const {
  auto* desk = GameDesk::TryInstance();
  auto* hand = HandCardSystem::TryInstance();
  const BaseCard* top = hand ? hand->_RightHandGroup->GetTop() : nullptr;
  if (!desk || !top) return false;
  // An empty desk also counts as having nothing to take, because none_of is true for an empty
  // range.
  return std::none_of(desk->Uppers.begin(), desk->Uppers.end(), [top](const BaseCard* c) { return GameDesk::CanTake(c, top); });
}

void TipManager::OpenTargetTip(engine::Node* target, float scaleY) {
  if (!target) return;
  engine::Node* marker = Marker(targetTips.size(), targetPool_, true);
  Place(*marker, *target, scaleY);
  marker->FindChild("pill")->SetActive(false);
  targetTips.push_back(marker);
  const auto* card = dynamic_cast<const BaseCard*>(target);
  // Nodes that are not cards get -1, which keeps this list in step with targetTips and
  // targetBoxes_.
  targetEntries_.push_back(card ? card->entry : -1);
  targetBoxes_.push_back(GuideBox::Around(*target, kCard));
  KeepBubbleClear();
}

// The bubble is not placed again here or in HideTip; it keeps the boxes it was last given until
// the next opening.
void TipManager::CloseTargetTip() {
  for (engine::Node* node : targetTips) Hide(*node);
  targetTips.clear();
  targetEntries_.clear();
  targetBoxes_.clear();
}

void TipManager::Clear() {
  HideTip();
  if (common) common->CloseGuide();
  CloseTargetTip();
}

void TipManager::KeepBubbleClear() {
  if (!common) return;
  std::vector<GuideBox> talkedAbout = tipBoxes_;
  talkedAbout.insert(talkedAbout.end(), targetBoxes_.begin(), targetBoxes_.end());
  std::vector<GuideBox> open;
  if (auto* desk = GameDesk::TryInstance()) {
    // Open cards weigh less than the marked things: their number decides only between places that
    // cover equally many marked boxes.
    for (const BaseCard* card : desk->Uppers) open.push_back(CardBox(*card));
  }
  common->KeepClear(std::move(talkedAbout), std::move(open));
}

}  // namespace summit
