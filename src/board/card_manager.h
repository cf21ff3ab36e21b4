#pragma once

#include <map>
#include <optional>
#include <string>

#include "board/base_card.h"
#include "shell/mono_singleton.h"

namespace engine {
class World;
}

namespace summit {

// Builds cards from their templates and knows the faces of the 52 playing cards.
class CardManager : public MonoSingleton<CardManager> {
 public:
  CardManager();

  std::map<std::string, std::string, std::less<>> cardSprites;

  // A started card under this manager, or null when the kind has no template. With `random`, or
  // for an entry whose face code is 1, the card gets a face code of its own: number kinds the next
  // code of the shared deck, other kinds any code.
  BaseCard* GetBaseCard(CardConfig config, bool random);
  // The same card unstarted, its face code as given.
  BaseCard* GetHandBaseCard(const CardConfig& config);
  std::optional<std::string> GetCardSpriteById(std::string_view id) const;

  static std::string TemplatePath(CardType type) { return "Games/Prefabs/Cards/" + CardTypeName(type); }
  static bool IsNumberKind(CardType type);

 private:
  BaseCard* Instantiate(CardType type);
};

// The templates of every card kind that has a class (all but the seagull).
void RegisterCardTemplates(engine::World& world);

}  // namespace summit
