#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/event.h"
#include "engine/node.h"

namespace summit {

class CommonGuide;
class GameDesk;
class HandCardSystem;
class PlayStreaksSystem;
class TipManager;

// The fixed draw piles of the three lessons, as face codes consumed from the front (the first
// lies at the bottom of the pile); null for a level without a lesson.
const std::vector<int>* LessonDrawPile(int level);

// What the three lessons share. A lesson lives on the desk of its level: it fixes the draw pile
// when it attaches, before the pile is dealt, and talks to the player through the bubble and the
// hint markers. It listens to the desk's and the streaks' events as their own listener, so that
// stopping removes its listeners only; once the level is over it hears nothing more.
class Tutorial : public engine::Node {
 public:
  Tutorial(std::string name, int level);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Play has begun: the lesson's first words.
  virtual void OnPlay() = 0;

  template <class... Args>
  void Listen(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> fn) {
    event.Add(this, [this, fn = std::move(fn)](Args... args) {
      if (!Over()) fn(args...);
    });
  }
  template <class... Args>
  void StopListening(Event<Args...>& event) {
    event.Remove(this);
  }
  // The hint markers after `delay` seconds, in place of a hint still waiting.
  void HintAfter(float delay);
  bool Over() const;

  GameDesk* desk_ = nullptr;
  HandCardSystem* hand_ = nullptr;
  PlayStreaksSystem* streaks_ = nullptr;
  TipManager* tips_ = nullptr;
  CommonGuide* guide_ = nullptr;

 private:
  int level_;
};

// The texts of a lesson that teaches collecting and, the first time the player is stuck, drawing.
struct DrawingTexts {
  const char* welcome;
  const char* afterFirstCard;  // null: none
  const char* stuck;
  const char* gotIt;
};

// Lessons 0 and 1: a welcome with the markers; after the first card taken from the desk, hints a
// few seconds after each change; the first time nothing on the desk fits, the lesson on drawing.
class DrawingLesson : public Tutorial {
 public:
  int index = 0;         // desk changes seen
  bool handing = false;  // the lesson on drawing has been given

 protected:
  DrawingLesson(std::string name, int level, DrawingTexts texts);
  void OnPlay() override;

 private:
  void OnFirstTap(bool isDesk);
  void DeskChanged();
  DrawingTexts texts_;
};

// Collecting and drawing; finished, it pays 5,000 coins and goes straight on to level 1.
class Tutorial00 final : public DrawingLesson {
 public:
  Tutorial00();
  static const DrawingTexts kTexts;
};

// The one-above-one-below rule.
class Tutorial01 final : public DrawingLesson {
 public:
  Tutorial01();
  static const DrawingTexts kTexts;
};

// Streaks and the streak star.
class Tutorial02 final : public Tutorial {
 public:
  Tutorial02();
  int index = 0;

  static constexpr const char* kStart = "Now, let's practice.\nCollect cards in a row to get Combo Bonus!";
  static constexpr const char* kGoingOn = "You're doing great! Continue the combo!";
  static constexpr const char* kFirstGrade = "Collect 5 cards in a row will win Combo Bonus Coins each time!";
  static constexpr const char* kStar =
      "You got the Combo Star!\nCollect 5 cards in a row reach 3 times will get the Combo Star!!!";

 protected:
  void OnPlay() override;

 private:
  void LevelChanged();
  void GradeChanged();
  void DeskChanged();
};

}  // namespace summit
