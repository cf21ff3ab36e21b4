/*
 * Runs the scripted lessons of levels 0 to 2 as chains of bubble texts and hint markers. The base
 * class fixes the draw pile and waits for play to begin, and OnPlay then opens the first bubble.
 * Each later step is started by a bubble's callback or by a desk or streak event, and a step that
 * should happen once removes its own listener or sets a flag. Delayed hints run on a single named
 * timer that every new request restarts.
 */
#include "tutorial/tutorial.h"

#include <map>

#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/streaks.h"
#include "tutorial/common_guide.h"
#include "tutorial/guide_timing.h"
#include "tutorial/tip_manager.h"

namespace summit {

namespace T = GuideTiming;

// The map is built on the first call and never changed, so the returned pointer stays valid. With
// 13 codes to a suit, pile 1 ends in 32, a 6 (32 - 26), which is the rank Tutorial01's welcome
// text names, so the two have to change together.
const std::vector<int>* LessonDrawPile(int level) {
  static const std::map<int, std::vector<int>> piles = {
      {0, {16, 25, 9, 48, 16, 25, 9, 48, 16, 25, 9, 48}},
      {1, {46, 23, 27, 37, 9, 13, 1, 49, 50, 33, 26, 15, 40, 11, 28, 21, 38, 29, 8, 4, 12, 36, 45, 32}},
      {2, {25, 22, 51, 20, 39, 11, 37, 6, 7, 45, 38, 50, 4, 1, 26, 8, 10, 52, 44, 29, 21, 18, 43, 14}},
  };
  auto it = piles.find(level);
  return it == piles.end() ? nullptr : &it->second;
}

Tutorial::Tutorial(std::string name, int level) : engine::Node(std::move(name)), level_(level) {}

void Tutorial::Awake() {
  desk_ = GameDesk::Instance();
  hand_ = HandCardSystem::Instance();
  streaks_ = PlayStreaksSystem::Instance();
  tips_ = TipManager::Instance();
  guide_ = tips_->common;
  if (const auto* pile = LessonDrawPile(level_)) hand_->PutHandNumber(*pile);
  // The listener removes itself before the lesson starts, so a second play event does not open the
  // first bubble again.
  Listen(desk_->OnPlayChange, [this] {
    StopListening(desk_->OnPlayChange);
    OnPlay();
  });
}

// Needs the pointers that Awake fills. Events the lesson never joined are in the list too, so it
// need not track which steps were reached. OnClickCardChange carries a bool and so cannot join the
// list of Event<>.
void Tutorial::OnDestroy() {
  for (Event<>* event : {&desk_->OnCardChanged, &desk_->OnPlayChange, &desk_->OnDestopChanged,
                         &desk_->OnReadyPlayChanged, &streaks_->StreaksLevelChanged, &streaks_->StreaksGradeChanged}) {
    event->Remove(this);
  }
  desk_->OnClickCardChange.Remove(this);
}

bool Tutorial::Over() const { return desk_->IsGameOver; }

void Tutorial::HintAfter(float delay) {
  CancelInvoke("OpenTip");
  Invoke("OpenTip", delay, [this] {
    // The timer does not pass through Listen, so the end of the game during the delay has to be
    // checked here.
    if (!Over()) tips_->OpenTip();
  });
}

DrawingLesson::DrawingLesson(std::string name, int level, DrawingTexts texts)
    : Tutorial(std::move(name), level), texts_(texts) {}

void DrawingLesson::OnPlay() {
  guide_->CreateGuide(texts_.welcome, 0, [this] {
    tips_->OpenTip();
    Listen(desk_->OnClickCardChange, [this](bool isDesk) { OnFirstTap(isDesk); });
  });
}

// Draws before the first card is taken from the desk do not move the lesson on.
void DrawingLesson::OnFirstTap(bool isDesk) {
  if (!isDesk) return;
  tips_->HideTip();
  StopListening(desk_->OnClickCardChange);
  // The first desk change is counted by a direct call, because the listener is added after it.
  // That call leaves index at 1, so the listener's calls use the later hint delay.
  auto follow = [this] {
    DeskChanged();
    Listen(desk_->OnDestopChanged, [this] { DeskChanged(); });
  };
  if (texts_.afterFirstCard) {
    guide_->ChangeGuide(texts_.afterFirstCard, 0, follow);
  } else {
    follow();
  }
}

// Every change takes down the old markers and restarts the hint timer, so a player who keeps
// moving is not shown one.
void DrawingLesson::DeskChanged() {
  tips_->HideTip();
  HintAfter(index <= 0 ? T::kFirstHintDelay : T::kHintDelay);
  index += 1;
  // Told once, and only when a card can be drawn.
  if (handing || !tips_->OnlyHand() || hand_->_LeftHandGroup->baseCards.empty()) return;
  handing = true;
  tips_->OpenTip();
  guide_->CreateGuide(texts_.stuck, 0, [this] {
    // Any next tap counts, on the desk or on the draw pile, and the listener leaves at once so the
    // closing text appears a single time.
    Listen(desk_->OnClickCardChange, [this](bool) {
      StopListening(desk_->OnClickCardChange);
      guide_->ChangeGuide(texts_.gotIt, T::kGotItShown, [this] { guide_->CloseGuide(); });
    });
  });
}

// The null second text makes OnFirstTap go straight on to counting desk changes.
const DrawingTexts Tutorial00::kTexts{
    "Welcome, Have you ever played Tripeaks Solitaire?\n Complete the Tutorial to receive 5,000G or Skip",
    nullptr,
    "No cards available. Tap the desk for a new card.",
    "Got it!, Now try to collect all cards on the desks!\nGood Luck! It's time to unwind",
};

Tutorial00::Tutorial00() : DrawingLesson("Tutorial00", 0, kTexts) {}

const DrawingTexts Tutorial01::kTexts{
    "Welcome! Now, you have a <color=#FFC300FF>'6'</color>. Tap cards on the desk that are 1 above or 1 below your "
    "<color=#FFC300FF>'6'</color> Card to collect them!",
    "Good! You will win Coins each time when you collect a card.\nGo on, do it again.",
    "Tap your Deck to get new cards if none can be collected from the desk.",
    "You got it! Now try to collect all cards on the desk!\nGood Luck! See you later.",
};

Tutorial01::Tutorial01() : DrawingLesson("Tutorial01", 1, kTexts) {}

Tutorial02::Tutorial02() : Tutorial("Tutorial02", 2) {}

void Tutorial02::OnPlay() {
  guide_->CreateGuide(kStart, 0, [this] {
    tips_->OpenTip();
    Listen(desk_->OnDestopChanged, [this] { DeskChanged(); });
    Listen(streaks_->StreaksLevelChanged, [this] { LevelChanged(); });
    Listen(streaks_->StreaksGradeChanged, [this] { GradeChanged(); });
  });
}

// Praises the first streak level above 1 and then stops listening, so later levels leave the
// bubble alone.
void Tutorial02::LevelChanged() {
  if (streaks_->StreaksLevel <= 1) return;
  StopListening(streaks_->StreaksLevelChanged);
  guide_->ChangeGuide(kGoingOn, 0);
}

// Grade 1 explains the bonus, grade 2 changes nothing, and grade 3 or more shows the star text,
// ends the listening and lets the bubble close.
void Tutorial02::GradeChanged() {
  if (streaks_->StreaksGrade == 1) guide_->ChangeGuide(kFirstGrade, 0);
  if (streaks_->StreaksGrade <= 2) return;
  StopListening(streaks_->StreaksGradeChanged);
  guide_->ChangeGuide(kStar, T::kComboStarShown, [this] { guide_->CloseGuide(); });
}

// The first change just hides the opening markers and is counted. Delayed hints begin with the
// second.
void Tutorial02::DeskChanged() {
  tips_->HideTip();
  if (index > 0) {
    HintAfter(T::kHintDelay);
    // A draw pile left refusing taps with nothing to take on the desk opens again.
    if (tips_->OnlyHand() && !hand_->IsClickEnable) {
      tips_->OpenTip();
      hand_->IsClickEnable = true;
      // Leaving before the increment loses nothing, since index is already above 0 here and is
      // tested for nothing else.
      return;
    }
  }
  index += 1;
}

}  // namespace summit
