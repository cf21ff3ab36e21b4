#pragma once

#include <functional>
#include <vector>

#include "board/base_card.h"
#include "shell/mono_singleton.h"

namespace engine {
class Tween;
}

namespace summit {

// A pile of cards below the desk; the top is the last card pushed.
class HandGroup : public engine::Node {
 public:
  static constexpr int StartZIndex = 1000;
  explicit HandGroup(std::string name) : engine::Node(std::move(name)) {}

  std::vector<BaseCard*> baseCards;
  bool IsDestory = false;

  virtual void AppendCard(BaseCard* /*card*/) {}
  virtual BaseCard* FlyCard() { return nullptr; }
  virtual void DestoryWhenSuccess(std::function<void()> /*action*/) {}
  virtual void DestoryWhenFaild(std::function<void()> /*action*/) {}
  virtual void UpdatePosition() {}
  virtual float GetPositionX(int /*depth*/) const { return 0; }

  BaseCard* GetTop() const { return baseCards.empty() ? nullptr : baseCards.back(); }
  // Where the layout puts the pile, and its scale.
  void Place(engine::Vec3 position, float scale);
  // The losing flight of the i-th card of a pile or the desk: it spins up and out of sight (with
  // less motion, straight up a little and fading out); the tween of its rise.
  static engine::Tween& RiseAway(BaseCard& card, size_t i);

 protected:
  // The losing flight shared by both piles: the cards rise away, the top one first.
  void FlyAwayOnLoss(std::function<void()> action);

 protected:
  // Empties the pile and marks it thrown away; returns its cards top first. With no cards the
  // action runs at once.
  std::vector<BaseCard*> ThrowAway(const std::function<void()>& action);
};

// The draw pile: face down, fanned away from the collected pile.
class LeftHandGroup final : public HandGroup {
 public:
  static constexpr float min = 0.2f;    // spacing of the fan
  static constexpr float width = 6.0f;  // largest fan offset
  LeftHandGroup();

  float fanWidth = width;     // as far as the screen leaves room for
  float fanDirection = -1;    // to the left; to the right in the left-handed layout
  engine::Node* panelCount = nullptr;  // the cards left, on the top card's corner away from the fan

  bool IsMagicEye = false;

  void AppendCard(BaseCard* card) override;
  // The same, at `index` from the bottom of the pile (0: the bottom).
  void InsertCard(BaseCard* card, size_t index = 0);
  BaseCard* FlyCard() override;
  void UpdatePosition() override;
  float GetPositionX(int depth) const override;
  void OpenMagicEye() { IsMagicEye = true; }
  void UpdateMagicEye();
  void DestoryWhenSuccess(std::function<void()> action) override;
  void DestoryWhenFaild(std::function<void()> action) override;

 private:
  void Adopt(BaseCard* card);
  void UpdateOrders();
  void UpdateCount();
  std::string MagicEyeId() const { return "_UpdateMagicEye"; }
};

// The collected pile: face up, stacked; its top is the card the player matches against.
class RightHandGroup final : public HandGroup {
 public:
  RightHandGroup() : HandGroup("RightHandGroup") {}
  void AppendCard(BaseCard* card) override;
  BaseCard* FlyCard() override;
  void DestoryWhenSuccess(std::function<void()> action) override;
  void DestoryWhenFaild(std::function<void()> action) override;
};

struct CardProbability {
  CardType cardType = CardType::Number;
  int Index = 0;
  float probability = 0;
  CardType GetCardType() const { return cardType; }
};

// The fixed chances of special cards in the draw pile and on the desk.
struct HandConfig {
  std::vector<CardProbability> CardProbabilitys;
  std::vector<CardProbability> DeskCardProbabilitys;

  static const HandConfig& GetNormal();
  static const HandConfig& GetBella();
  // A weighted choice among `CardProbabilitys`; on a lesson always a golden card.
  CardProbability Random() const;
};

// Owns the draw pile and the collected pile, and the shared shuffled deck that the desk and the
// draw pile take their face codes from.
class HandCardSystem : public MonoSingleton<HandCardSystem> {
 public:
  HandCardSystem();

  std::vector<int> numbers;
  LeftHandGroup* _LeftHandGroup = nullptr;
  RightHandGroup* _RightHandGroup = nullptr;
  bool IsClickEnable = true;
  std::vector<int> hands;
  const HandConfig* chances = &HandConfig::GetNormal();  // the special cards' chances, draw pile and desk

  static constexpr engine::Vec3 kDrawPilePosition{-2.2f, -4.2f, 0};
  static constexpr engine::Vec3 kCollectedPilePosition{2.2f, -4.2f, 0};

  // Deals the draw pile, then calls `action`.
  void OnStart(int handCount, std::function<void()> action);
  // A tap: the draw pile's top card among the hits turns over.
  bool InsertClick(const std::vector<engine::Node*>& hits);
  void DoNextCardForce(bool thinkMiss, std::function<void()> callback);
  // Draws when the collected pile is empty or its top may not stay there, else calls `action`.
  void CheckRightHandCard(std::function<void()> action);
  void FromDeskToRightHandCard(BaseCard* card);
  void AppendRightCardNormal(BaseCard* card, std::function<void()> callback);
  BaseCard* FlyRightCard();
  void FlyRightToLeft(std::function<void()> action);
  // New number cards at the bottom of the draw pile.
  void AppendLeftCards(int count, std::function<void()> action);
  // A special card joins the draw pile during play, placed as the deal places them.
  BaseCard* AppendSpecialCard(const CardProbability& kind);
  // Where a special card joins a pile of `size` cards (0: the bottom): never the bottom card nor
  // the next one turned over, unless the pile holds one card or none; then on top.
  int SpecialCardIndex(int size);
  void AppendLeftCard(int index);
  void PutHandNumber(const std::vector<int>& codes);
  int GetHandRandom();
  int GetRandom();
  BaseCard* GetBaseCard(const CardConfig& config);
  void UpdateNeedHasCard() {}
  void LayOut();

 protected:
  void Awake() override;

 private:
  BaseCard* NewNumberCard(int code);
  BaseCard* NewSpecialCard(const CardProbability& kind);
};

}  // namespace summit
