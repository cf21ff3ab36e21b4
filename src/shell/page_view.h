#pragma once

#include <string>
#include <vector>

#include "engine/widgets.h"

namespace summit {

// Turns a scroll view into pages: its content's children are laid out one viewport apart, a drag
// ends on a page (the next one for a quick short swipe, else the nearest), and the view glides
// there. Place it on the scroll view (as a child) or around it (as its parent).
class PageView : public engine::Node {
 public:
  PageView() : engine::Node("PageView") {}

  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;      // seconds
  float fastSwipeThresholdDistance = 100;   // scroll view units
  float decelerationRate = 10;
  engine::Button* prevButton = nullptr;     // optional; must live as long as the page view
  engine::Button* nextButton = nullptr;
  std::string unselectedPage, selectedPage;  // pictures of the page dots
  engine::Node* pageSelectionIcons = nullptr;  // one dot per page

  void NextScreen();
  void PreviousScreen();
  void LerpToPage(int page);
  void SetPage(int page);  // at once, without gliding
  int GetNearestPage() const;
  int CurrentPage() const { return currentPage_; }
  int PageCount() const { return pageCount_; }
  bool IsSnapping() const { return lerp_; }
  bool IsHorizontal() const { return horizontal_; }
  bool ShowsPageSelection() const { return showPageSelection_; }
  const std::vector<engine::Vec2>& PagePositions() const { return pagePositions_; }
  engine::ScrollView* Scroll() const { return scroll_; }

 protected:
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  void OnDragPhase(engine::DragPhase phase, engine::Vec2 position);
  void SetPageSelection(int page);
  engine::ScrollView* scroll_ = nullptr;
  bool horizontal_ = true;
  int pageCount_ = 0;
  int currentPage_ = 0;
  std::vector<engine::Vec2> pagePositions_;
  bool lerp_ = false;
  engine::Vec2 lerpTo_{0, 0};
  bool dragging_ = false;
  double timeStamp_ = 0;
  engine::Vec2 startPosition_{0, 0};
  float fastSwipeThresholdMaxLimit_ = 0;
  bool showPageSelection_ = false;
  int previousPageSelectionIndex_ = -1;
};

}  // namespace summit
