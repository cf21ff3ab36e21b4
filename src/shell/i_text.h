#pragma once

#include <string>

#include "engine/node.h"

namespace summit {

// A text among the table's sprites (world units), drawn just above the sprite it labels.
class IText : public engine::Node {
 public:
  explicit IText(std::string name = "IText", float fontSize = 0.5f);
  engine::Node* txtValue = nullptr;   // the node holding the text
  engine::Node* meshValue = nullptr;  // the node that draws it
  float outline = 1;

  const std::string& text() const { return txtValue->label->text; }
  void SetText(const std::string& value);
  // Puts the text on the drawing layer named `layer` (an OrderLayer name) at order + 1.
  void SetLayer(const std::string& layer, int order);
};

}  // namespace summit
