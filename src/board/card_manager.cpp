/*
 * Turns a card kind into a live card node. TemplatePath gives the name under which
 * RegisterCardTemplates stores a factory and under which Instantiate later asks for it, so
 * registration has to come before the first card is requested. A node that passes the type check
 * becomes a child of the manager, and callers receive a plain pointer that they may move to
 * another parent. GetBaseCard also settles the face code and starts the card.
 */
#include "board/card_manager.h"

#include <spdlog/spdlog.h>

#include "board/hand_piles.h"
#include "board/fork_snake.h"
#include "board/number_card.h"
#include "board/card_kinds.h"
#include "engine/world.h"

namespace summit {

CardManager::CardManager() : MonoSingleton("CardManager") {
  // The faces under "Games/Cards/News" are drawn by the art subsystem by these names.
  for (const char suit : {'a', 'b', 'c', 'd'}) {
    for (int rank = 1; rank <= 13; ++rank) {
      // Suit letter plus rank gives keys from "a1" to "d13"; key and value are the same text.
      const std::string name = suit + std::to_string(rank);
      cardSprites.emplace(name, name);
    }
  }
}

bool CardManager::IsNumberKind(CardType type) {
  return type == CardType::Number || type == CardType::Scarecrow || type == CardType::Coin ||
         type == CardType::Swallowed;
}

BaseCard* CardManager::Instantiate(CardType type) {
  const std::string path = TemplatePath(type);
  auto node = GetWorld()->GetResources().Instantiate(path);
  // The cast also fails on a null node, so a missing template and a template that is not a card
  // end the same way: null, with nothing added to the tree.
  if (!dynamic_cast<BaseCard*>(node.get())) {
    spdlog::error("KHONG LOAD DC CARD: {}: no card of this kind can be made; the entry is left out", path);
    return nullptr;
  }
  return static_cast<BaseCard*>(AddChild(std::move(node)));
}

BaseCard* CardManager::GetBaseCard(CardConfig config, bool random) {
  BaseCard* card = Instantiate(config.CardType);
  if (!card) return nullptr;
  if (random || config.Index == 1) {
    // Range excludes its upper bound, so the codes run from 1 to 52. The code must be settled
    // before OnStart receives the config.
    config.Index = IsNumberKind(config.CardType) ? HandCardSystem::Instance()->GetRandom()
                                                 : GetWorld()->PlayRandom().Range(1, 53);
  }
  card->OnStart(config);
  return card;
}

BaseCard* CardManager::GetHandBaseCard(const CardConfig& config) { return Instantiate(config.CardType); }

std::optional<std::string> CardManager::GetCardSpriteById(std::string_view id) const {
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string.
  if (auto it = cardSprites.find(id); it != cardSprites.end()) return it->second;
  spdlog::error("KHONG LOAD DC SPRITE CARD: {}: there is no card picture of this name", id);
  return std::nullopt;
}

namespace {
template <class T>
void AddCard(engine::World& world, CardType type) {
  // T has to derive from BaseCard, or Instantiate will reject what this factory makes.
  world.GetResources().RegisterTemplate(CardManager::TemplatePath(type), [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterCardTemplates(engine::World& world) {
  AddCard<NumberCard>(world, CardType::Number);
  AddCard<WildCard>(world, CardType::Wild);
  AddCard<ColorCard>(world, CardType::Color);
  AddCard<ScarecrowCard>(world, CardType::Scarecrow);
  AddCard<ForkCard>(world, CardType::Fork);
  AddCard<SnakeCard>(world, CardType::Snake);
  AddCard<FoxCard>(world, CardType::Fox);
  AddCard<GoldenCard>(world, CardType::Golden);
  AddCard<RocketCard>(world, CardType::Rocket);
  AddCard<SellRocketCard>(world, CardType::SellRocket);
  AddCard<CoinCard>(world, CardType::Coin);
  AddCard<SwallowedCard>(world, CardType::Swallowed);
}

}  // namespace summit
