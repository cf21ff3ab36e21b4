#pragma once

#include <stack>
#include <string>

#include "engine/node.h"

namespace summit {

// The banner that slides down, waits a second and slides back; texts that arrive meanwhile wait
// on a stack, so the newest waiting text is shown next.
class Notification : public engine::Node {
 public:
  Notification();
  void Show(const std::string& text);
  bool IsRunning() const { return !isComplete; }

  engine::Node* panel = nullptr;
  engine::Node* txtContent = nullptr;
  bool isComplete = true;
  std::string content;
  std::stack<std::string> contents;

 private:
  void Run(const std::string& text);
};

}  // namespace summit
