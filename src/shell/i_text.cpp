/*
 * Draws a bold, outlined label whose text and drawing order can be changed after it is built.
 */
#include "shell/i_text.h"

#include <spdlog/spdlog.h>

#include "shell/shell_types.h"

namespace summit {

IText::IText(std::string name, float fontSize) : engine::Node(std::move(name)) {
  engine::Label l;
  l.fontSize = fontSize;
  l.bold = true;
  l.outline = outline;
  label = l;
  txtValue = this;
  meshValue = this;
}

void IText::SetText(const std::string& value) {
  txtValue->label->text = value;
  // Set again so that a change to `outline` shows with the next text.
  txtValue->label->outline = outline;
}

void IText::SetLayer(const std::string& layerName, int sortingOrder) {
  for (OrderLayer candidate : {OrderLayer::Default, OrderLayer::Card, OrderLayer::Scene, OrderLayer::UI, OrderLayer::Loading}) {
    if (layerName == OrderLayerName(candidate)) {
      meshValue->layer = candidate;
      meshValue->order = sortingOrder + 1;
      return;
    }
  }
  spdlog::error("UNKNOWN LAYER: {}", layerName);
  // An unknown name keeps the old layer but still takes the order, so 10 gives 11.
  meshValue->order = sortingOrder + 1;
}

}  // namespace summit
