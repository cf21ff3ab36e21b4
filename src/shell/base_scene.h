#pragma once

#include <any>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui.h"

namespace summit {

// The controller of one scene. It holds the scene's interface canvas and the `popup` container in
// which dialogs, the message box, the banner and the loading curtain are placed. It registers with
// GameManager when it joins the tree and builds its screen in OnParseData one frame later.
class BaseScene : public engine::Node {
 public:
  explicit BaseScene(std::string name);
  engine::Canvas* canvas = nullptr;  // the scene's own interface
  engine::Canvas* popup = nullptr;   // drawn above the scene's interface
  std::any data;
  std::string music;  // played when the scene builds its screen, if set

  virtual void OnParseData() {}
  virtual void OnLoadScene() {}
  virtual void OnClear() {}
  // Commands the driver presses when no dialog or message box offers them.
  engine::Node& ButtonRoot() { return *canvas; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ParseNextFrame();
};

}  // namespace summit
