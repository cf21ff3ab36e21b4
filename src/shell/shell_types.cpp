/*
 * Gives a drawing layer its name as text; a value outside the listed cases reads as "Default".
 */
#include "shell/shell_types.h"

namespace summit {

const char* OrderLayerName(OrderLayer layer) {
  switch (layer) {
    case OrderLayer::Default: return "Default";
    case OrderLayer::Card: return "Card";
    case OrderLayer::Scene: return "Scene";
    case OrderLayer::UI: return "UI";
    case OrderLayer::Loading: return "Loading";
  }
  return "Default";
}

}  // namespace summit
