#pragma once

#include <string>
#include <vector>

#include "config/level_config.h"
#include "engine/node.h"
#include "engine/physics.h"

namespace summit {

class BaseExtra;

// One face of a card. The node draws its own sprite.
class CardPoker : public engine::Node {
 public:
  explicit CardPoker(std::string name = "FrontPoker");
  engine::Node* cardSpirte = this;
  std::vector<engine::Node*> ornaments;  // small pictures drawn just over the face (a coin card's coin)

  virtual void InitPoker() {}
  virtual void UpdateLayer(int layer);
  virtual void UpdateColor(bool white);
  virtual void UpdateLayer(const std::string& layerName);
  // The number face of a face code: "a1" (the ace of suit 0) to "d13".
  virtual void UpdateNumber(int index);
  virtual void SetSprite(const std::string& image) { cardSpirte->sprite->image = image; }
  virtual void SetSuitVisable(bool visible) { cardSpirte->SetActive(visible); }

  static std::string NumberSpriteName(int index);
};

// The back of a card: the player's chosen back, unless the kind has a back of its own.
class CardBGPoker : public CardPoker {
 public:
  CardBGPoker() : CardPoker("BackgroundPoker") {}
  void InitPoker() override;
};

// A card on the desk, in the draw pile or in the collected pile: two faces on a turning pivot, a
// box for taps and the cover rule, its own copy of its level-file entry and its obstacles. Kinds
// of card override the virtual operations; nothing else.
class BaseCard : public engine::Node {
 public:
  static constexpr float PokerWidth = 1.67f;
  static constexpr float PokerHeight = 2.46f;
  static constexpr const char* kDefaultBack = "Prefabs/Pokers/BackgroundPoker";

  BaseCard();

  CardConfig Config;
  std::vector<BaseExtra*> extras;
  bool isAnimtoring = false;
  bool opening = false;
  engine::Node* PokerTransform = nullptr;
  CardPoker* FrontPoker = nullptr;
  CardBGPoker* BackgroundPoker = nullptr;
  int entry = -1;  // the level-file entry the card was built from; −1 for cards not from the file

  virtual void SetFontSprite(bool state, int index);
  virtual bool IsApplyGloden() const { return true; }
  virtual void DestoryByBooster() {}
  virtual void DestoryCollect(bool step);
  virtual bool CalcClickMatch(const BaseCard* /*top*/) const { return false; }
  virtual bool StayInTop() const { return true; }
  virtual void CollectedToRightHand() {}
  virtual std::string GetBackground() const { return kDefaultBack; }
  virtual std::string GetFont() const { return "Prefabs/Pokers/NumberPoker"; }
  virtual int GetColor() const { return -1; }
  virtual int GetNumber() const { return -1; }
  virtual int GetSuit() const { return -1; }
  virtual void StartInitialized() {}

  void OnStart(const CardConfig& config);
  void Initialized();
  void ExtraInitialized();
  void UpdateOrderLayer(int zIndex);
  void UpdateFaceWithConfig();
  void SetSprite(bool state, int index);
  void SetMagicEye();
  void SetPokerFaceAllShow();
  void PlayOpenAnimtor(bool isOpen);
  // Turns the card; true when its logical face-up state changed.
  bool TryOpenCard(bool open);
  void SetBoxCollider(bool enabled);
  engine::Vec3 GetHalfExtents() const;
  // The box of the cover rule: the card's size, its rotation, and its world x-scale on every axis.
  engine::OrientedBox GetBox() const { return engine::OrientedBox::OfCollider(*this, true); }
  bool IsFree() const;
  bool IsBusy() const { return isAnimtoring; }
  // Shakes the card when `top` would have taken it: a match the player missed.
  bool DoCheckMiss(const BaseCard* top);
  void MatchedError();
  void OnHandChange();
  void Undo(bool match);
  void ClearCard();
  void RemoveExtra(BaseExtra* extra);
  void HideAndRemoveAllExtra();
  template <class T>
  T* GetExtra() const {
    for (BaseExtra* e : extras) {
      if (auto* t = dynamic_cast<T*>(e)) return t;
    }
    return nullptr;
  }

  // Every way of taking a card does nothing once it has left the desk.
  void DestoryByMatch(BaseCard* top);
  void DestoryByGolden();
  void DestoryByRocket();
  void DestoryByColor();
  bool IsOnDesk() const;

  std::string MoveId() const { return "MoveToHandCard_" + std::to_string(Id()); }
  std::string ShakeId() const { return "PokerTransform_" + std::to_string(PokerTransform->Id()); }
  std::string FlipId() const { return "PokerFlip_" + std::to_string(PokerTransform->Id()); }

 private:
  void ShowFaces(bool front, bool back);
};

}  // namespace summit
