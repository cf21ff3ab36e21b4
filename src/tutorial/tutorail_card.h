#pragma once

#include <string>

#include "core/extra_type.h"
#include "core/schedule_data.h"
#include "shell/mono_singleton.h"

namespace summit {

class BaseCard;

// The introduction of a special card or an obstacle on the level the type catalogue names: its
// first open card gets a target marker and the catalogue's hint, and the draw pile waits until
// that card is taken, or until nothing on the desk fits the top card. An obstacle's introduction
// puts a card on the draw pile that takes the card (two for a cobweb, which uses one up).
class TutorailCard : public MonoSingleton<TutorailCard> {
 public:
  TutorailCard();
  ScheduleData TotemSchedulData{1, 0, 100};

  static constexpr const char* kColourText =
      "Use Spade/Club 'K' to collect this card. You will lose your hand card if you use Heart/Diamond 'K'.";

  // The card being introduced, while the introduction runs; null otherwise.
  const BaseCard* Introduced() const { return found_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnReady();
  void Introduce(BaseCard* card, const std::string& guide);
  void OnCardChanged();
  void OnDeskChanged();
  void Finish();
  BaseCard* found_ = nullptr;
  const BaseCard* colourTarget_ = nullptr;
  bool obstacle_ = false;
  ExtraType extraType_{};
  uint64_t myOpens_ = 0;  // the markers this introduction showed when the draw pile opened
};

}  // namespace summit
