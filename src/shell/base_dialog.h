#pragma once

#include <any>
#include <string>

#include "engine/ui.h"

namespace summit {

// A dialog opened by resource path through GameManager::OnShowDialog. `panel` is the part that
// grows when it opens and shrinks when it closes; `data` is the object it was shown with.
class BaseDialog : public engine::Node {
 public:
  explicit BaseDialog(std::string name, engine::Vec2 panelSize = {1100, 760});
  engine::Node* panel = nullptr;
  std::any data;
  std::string resourcePath;  // set by GameManager when the dialog is created

  virtual void OnShow(std::any data);
  virtual void OnHide();
  virtual void OnCloseDialog();
  engine::Vec3 TargetScale() const;

  // A caption, a close button and a row of buttons, in the look every dialog shares.
  engine::Node* AddTitle(const std::string& text);
  engine::Button* AddButton(const std::string& name, const std::string& command, const std::string& caption,
                            engine::Vec2 position, engine::Vec2 size = {320, 110});
  engine::Button* AddCloseButton();

 protected:
  std::string TweenId() const;
};

}  // namespace summit
