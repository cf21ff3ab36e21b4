/*
 * Supplies the default behaviour of obstacles and builds them from templates. Match, golden and
 * colour takes all lead to DestoryByRocket, so a kind can override one route or change them all
 * there. That method unlinks the obstacle, removes it and then has the card collected, whereas a
 * booster removes the obstacle and leaves the card on the desk.
 */
#include "board/base_extra.h"

#include <spdlog/spdlog.h>

#include "board/base_card.h"
#include "board/desk.h"
#include "board/operating_helper.h"
#include "engine/world.h"

namespace summit {

bool BaseExtra::DestoryByMatch(BaseCard*) { return DestoryByRocket(); }
bool BaseExtra::DestoryByGolden() { return DestoryByRocket(); }
bool BaseExtra::DestoryByColor() { return DestoryByRocket(); }

bool BaseExtra::DestoryByRocket() {
  // Kept in a local because RemoveAnimtor may destroy this obstacle at once, after which no member
  // may be read.
  BaseCard* card = baseCard;
  if (card) card->RemoveExtra(this);
  RemoveAnimtor([this] { Destroy(); });
  if (card) card->DestoryCollect(false);
  return true;
}

void BaseExtra::DestoryByBooster() {
  if (baseCard) baseCard->RemoveExtra(this);
  RemoveAnimtor([this] {
    Destroy();
    // The desk is recalculated inside the callback, so it sees the card without its obstacle even
    // when a removal animation delays this.
    GameDesk::Instance()->CalcTopCard(nullptr);
    GameDesk::Instance()->DestopChanged();
  });
  OperatingHelper::Instance()->ClearStep();
}

void BaseExtra::UpdateOrderLayer(int zIndex, int index) {
  if (!spriteRenderer) return;
  spriteRenderer->layer = engine::SortingLayer::Card;
  spriteRenderer->order = zIndex + index + 1;
}

// An override must run the action when its animation ends, or the obstacle is never destroyed.
void BaseExtra::RemoveAnimtor(std::function<void()> action) {
  if (action) action();
}

void BaseExtra::UpdateColor(bool white) {
  if (spriteRenderer) spriteRenderer->tint = white ? engine::Color::White() : engine::Color::Grey();
}

void BaseExtra::OnStart(BaseCard* card, int index) {
  baseCard = card;
  Index = index;
  StartInitialized();
}

engine::Node* BaseExtra::AddPicture(const std::string& image, engine::Vec2 size) {
  engine::Node* picture = AddNew<engine::Node>("spriteRenderer");
  engine::Sprite sprite;
  sprite.image = image;
  sprite.size = size;
  picture->sprite = sprite;
  picture->layer = engine::SortingLayer::Card;
  spriteRenderer = picture;
  return picture;
}

std::unique_ptr<BaseExtra> ExtraManager::CreateExtraByType(ExtraType type) {
  const std::string name = ExtraTypeName(type);
  auto node = GetWorld()->GetResources().Instantiate(TemplatePath(type));
  auto* extra = dynamic_cast<BaseExtra*>(node.get());
  // The cast gives null both for a missing node and for one of another type; only the second gets
  // the extra log line.
  if (!extra) {
    if (node) spdlog::error("{} is not an obstacle", TemplatePath(type));
    spdlog::error("EO TAO DC EXTRA: {}: this obstacle cannot be made; the card goes without it", name);  // fixed text: tests read it
    return nullptr;
  }
  // Ownership passes to the returned pointer; without the release both would delete the obstacle.
  node.release();
  extra->extraType = type;
  return std::unique_ptr<BaseExtra>(extra);
}

}  // namespace summit
