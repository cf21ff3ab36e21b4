#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/base_dialog.h"
#include "shell/mono_singleton.h"

namespace engine {
class Random;
}

namespace summit {

struct SymbolModel {
  int id = 0;
  std::string sprSymbol;  // the symbol's picture
};

// The slot machine's symbols (authored, "Games/Configs/SlotConfig") and its two fixed tables: the
// weight of each symbol on each reel, and the prizes.
class SlotConfig {
 public:
  static constexpr const char* kPath = "Games/Configs/SlotConfig";
  static constexpr int kReels = 3, kSymbols = 6;
  static constexpr int kSpecialSymbol = 5;  // one or two of it pay without three of a kind
  static constexpr int ItemProbabilitys[kReels][kSymbols] = {
      {2, 10, 8, 12, 16, 25},
      {5, 5, 8, 15, 18, 22},
      {2, 5, 5, 10, 10, 25},
  };
  // Row s is symbol s: the prize for one and for two of the special symbol, then three of a kind.
  static constexpr int ItemPrizeConfig[kSymbols][3] = {
      {0, 0, 1000000}, {0, 0, 100000}, {0, 0, 50000}, {0, 0, 20000}, {0, 0, 10000}, {2000, 3000, 6000},
  };

  std::vector<SymbolModel> symbols;

  // The running game's configuration, read once per run; without the resource, no symbols.
  static const SlotConfig& Instance();
  static SlotConfig Parse(const std::string& text);
  const SymbolModel* getSymbolById(int id) const;
  // The middle symbol of reel `column`: a uniform draw a from 0 to the reel's weight sum
  // inclusive, then the weight walk (ReelSymbolAt).
  static int RandomResult(int column, engine::Random& random);
  static int ReelSymbolAt(int column, int a);
  static int GetReward(const std::vector<int>& middle);
};

class SlotConfigHolder : public MonoSingleton<SlotConfigHolder> {
 public:
  static constexpr bool kRunLong = true;
  SlotConfigHolder() : MonoSingleton("SlotConfigHolder") {}
  std::optional<SlotConfig> config;
};

// One row of a reel: the picture of a symbol, or nothing for an id without one.
class SlotSymbol : public engine::Node {
 public:
  SlotSymbol();
  engine::Node* image = nullptr;
  int id = -1;
  void ParseSymbol(int symbolId);
};

// One reel: a strip of symbols that runs down behind its window and stops on the drawn symbol.
class SlotReel : public engine::Node {
 public:
  static constexpr float kRestHeight = -110.5f, kRunTo = -2000;
  explicit SlotReel(float width);
  engine::Node* panel = nullptr;      // the strip
  std::vector<SlotSymbol*> symbols;   // the rows in the window: top, middle, bottom

  // After index × 0.2 s the strip runs for 1 s and stops with `id` in the middle; the last
  // reel (index 2) then calls back.
  void Spin(int index, int id, std::function<void()> callback);

 private:
  SlotSymbol* Row(int k) const { return strip_[static_cast<size_t>(k + 1)]; }  // k from −1
  std::vector<SlotSymbol*> strip_;
};

// The slot machine: 2500 coins a spin; three reels stop on their drawn symbols and the prize
// table pays.
class SlotGame : public BaseDialog {
 public:
  static constexpr const char* kPath = "Games/MiniGame/Slot/Slot";
  static constexpr long long MONEY_TICKET_SPIN = 2500;
  SlotGame();

  std::vector<SlotReel*> reels;
  engine::Node* txtWin = nullptr;
  engine::Node* txtTicket = nullptr;
  std::vector<engine::Node*> cangats;  // the lever up (idle) and down (spinning)
  std::vector<engine::Button*> buttons;
  engine::Node* panelCoin = nullptr;
  std::vector<int> symbols;  // the middle symbols of the current spin, reel order
  long long prize = 0;       // what the last spin paid

  void OnShow(std::any data) override;
  void OnCloseDialog() override;  // not while the reels run
  void ClickSpin();
  bool IsCanSpin();
  void Spin();
  void OnCompleteSpin();
  void setWinMoney(long long money);
  void UpdateButton(bool interactive);
  bool IsSpinning() const { return spinning_; }

 private:
  bool spinning_ = false;
};

}  // namespace summit
