/*
 * Lays out the children of a scroll view as pages and moves between them. Start finds the scroll
 * view, computes one scroll position per page and hooks up the buttons and drag events. Buttons
 * and ended drags lead to LerpToPage, which sets a target that Update approaches frame by frame;
 * SetPage jumps there instead. Updates are switched on only for a glide, and the page dots follow
 * the nearest page meanwhile.
 */
#include "shell/page_view.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/world.h"

namespace summit {

void PageView::Start() {
  scroll_ = dynamic_cast<engine::ScrollView*>(Parent());
  if (!scroll_) scroll_ = FindInChildren<engine::ScrollView>();
  // Without a scroll view scroll_ stays null, and the paging methods return early on that.
  if (!scroll_) {
    spdlog::error("PageView without a scroll view: {}", Name());
    return;
  }
  if (scroll_->horizontal && !scroll_->vertical) {
    horizontal_ = true;
  } else if (!scroll_->horizontal && scroll_->vertical) {
    horizontal_ = false;
  } else {
    spdlog::warn("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    horizontal_ = true;
    scroll_->horizontal = true;
    scroll_->vertical = false;
  }
  // Pages side by side, one viewport apart.
  const engine::Vec2 view = scroll_->Viewport();
  engine::Node& content = *scroll_->content;
  pageCount_ = static_cast<int>(content.ChildCount());
  pagePositions_.clear();
  for (int i = 0; i < pageCount_; ++i) {
    const float k = static_cast<float>(i);
    engine::Node* page = content.ChildAt(static_cast<size_t>(i));
    // With a viewport of 800 × 600, page 2 has its centre at x = 400 + 1600 = 2000 and is shown at
    // scroll position -1600. In a vertical view its centre is at y = -1500 and its scroll position
    // is 1200, since y points up.
    if (horizontal_) {
      page->SetLocalPosition({view.x / 2 + k * view.x, -view.y / 2, 0});
      pagePositions_.push_back({-k * view.x, 0});
    } else {
      page->SetLocalPosition({view.x / 2, -view.y / 2 - k * view.y, 0});
      pagePositions_.push_back({0, k * view.y});
    }
  }
  const float count = static_cast<float>(std::max(pageCount_, 1));
  scroll_->contentSize = horizontal_ ? engine::Vec2{count * view.x, view.y} : engine::Vec2{view.x, count * view.y};
  // A swipe as long as a whole viewport no longer counts as a short one.
  fastSwipeThresholdMaxLimit_ = horizontal_ ? view.x : view.y;

  showPageSelection_ = false;
  if (!unselectedPage.empty() && !selectedPage.empty()) {
    if (pageSelectionIcons && static_cast<int>(pageSelectionIcons->ChildCount()) == pageCount_) {
      showPageSelection_ = true;
      for (int i = 0; i < pageCount_; ++i) {
        if (!pageSelectionIcons->ChildAt(static_cast<size_t>(i))->sprite) {
          // Only a warning: SetPageSelection skips dots that have no sprite.
          spdlog::warn("Page selection icon at position {} is missing Image component", i);
        }
      }
    } else {
      spdlog::warn("Different count of pages and selection icons - will not show page selection");
    }
  }
  if (pageSelectionIcons) pageSelectionIcons->SetActive(showPageSelection_);

  // Needs the page positions and showPageSelection_ from above, so it can't move further up.
  SetPage(startingPage);
  if (prevButton) prevButton->AddListener([this] { PreviousScreen(); });
  if (nextButton) nextButton->AddListener([this] { NextScreen(); });
  scroll_->AddDragListener(this, [this](engine::DragPhase phase, engine::Vec2 position) { OnDragPhase(phase, position); });
  GetWorld()->AddActivity(this, [this] { return lerp_; });  // the glide is drawn at full rate
}

void PageView::OnDestroy() {
  // The listener holds a pointer to this object and must not outlive it. The scroll view may have
  // been destroyed first.
  if (scroll_ && !scroll_->IsDestroyed()) scroll_->RemoveDragListeners(this);
}

void PageView::SetPage(int page) {
  if (!scroll_ || pageCount_ == 0) return;
  page = std::clamp(page, 0, pageCount_ - 1);
  scroll_->SetPosition(pagePositions_[static_cast<size_t>(page)]);
  currentPage_ = page;
  lerp_ = false;
  EnableUpdate(false);
  if (showPageSelection_) SetPageSelection(page);
}

// The target becomes the current page at once, so pressing "next" twice during a glide moves two
// pages on. Clamping makes "next" on the last page glide to that same page.
void PageView::LerpToPage(int page) {
  if (!scroll_ || pageCount_ == 0) return;
  page = std::clamp(page, 0, pageCount_ - 1);
  lerpTo_ = pagePositions_[static_cast<size_t>(page)];
  lerp_ = true;
  currentPage_ = page;
  scroll_->StopMovement();  // the glide is the page view's, not the scroll view's
  EnableUpdate(true);
}

void PageView::NextScreen() { LerpToPage(currentPage_ + 1); }
void PageView::PreviousScreen() { LerpToPage(currentPage_ - 1); }

int PageView::GetNearestPage() const {
  if (!scroll_ || pagePositions_.empty()) return 0;
  const engine::Vec2 at = scroll_->Position();
  int nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < pageCount_; ++i) {
    const engine::Vec2 d = pagePositions_[static_cast<size_t>(i)] - at;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < best) {  // strictly less: a tie goes to the lower page
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

void PageView::Update(float dt) {
  if (!lerp_ || !scroll_) {
    EnableUpdate(false);
    return;
  }
  // Moves a share of the remaining distance, so the glide slows down towards its end. At rate 10
  // and dt = 0.02 the share is 0.2: of 600 units, 120 are covered and 480 remain. The limit of 1
  // keeps a long frame from overshooting.
  const float step = std::min(decelerationRate * dt, 1.0f);
  const engine::Vec2 at = scroll_->Position();
  engine::Vec2 next = at + (lerpTo_ - at) * step;
  const engine::Vec2 left = next - lerpTo_;
  // The shares alone would hardly ever reach the target exactly, so within half a unit (0.25 is
  // its square) the view snaps to it and updates stop.
  if (left.x * left.x + left.y * left.y < 0.25f) {
    next = lerpTo_;
    lerp_ = false;
    scroll_->StopMovement();
    EnableUpdate(false);
  }
  scroll_->SetPosition(next);
  if (showPageSelection_) SetPageSelection(GetNearestPage());
}

void PageView::OnDragPhase(engine::DragPhase phase, engine::Vec2 position) {
  switch (phase) {
    case engine::DragPhase::Begin:
      // The finger takes over from a running glide; the next Update sees the flag and switches
      // itself off.
      lerp_ = false;
      dragging_ = false;
      break;
    case engine::DragPhase::Move:
      // Time and position are taken at the first move, not at the press, so holding still before
      // moving doesn't make a swipe count as slow.
      if (!dragging_) {
        dragging_ = true;
        timeStamp_ = GetWorld()->Time();
        startPosition_ = position;
      } else if (showPageSelection_) {
        SetPageSelection(GetNearestPage());
      }
      break;
    case engine::DragPhase::End: {
      // Content moving left (or up, for a vertical view) goes on to the following page.
      const float difference = horizontal_ ? startPosition_.x - position.x : position.y - startPosition_.y;
      const double elapsed = GetWorld()->Time() - timeStamp_;
      // With the default limits, a horizontal drag from x = 500 to x = 350 in 0.2 seconds gives
      // 150 and goes to the next page. The same drag in 0.5 seconds ends on the nearest page, as
      // does a press that never moved.
      if (dragging_ && elapsed < fastSwipeThresholdTime && std::fabs(difference) > fastSwipeThresholdDistance &&
          std::fabs(difference) < fastSwipeThresholdMaxLimit_) {
        if (difference > 0) {
          NextScreen();
        } else {
          PreviousScreen();
        }
      } else {
        LerpToPage(GetNearestPage());
      }
      dragging_ = false;
      break;
    }
  }
}

void PageView::SetPageSelection(int page) {
  // Called on every step of a glide or drag, so an unchanged page returns at once. The index
  // starts at -1, meaning that no dot has been marked yet and there is none to reset.
  if (!pageSelectionIcons || page == previousPageSelectionIndex_) return;
  if (previousPageSelectionIndex_ >= 0) {
    engine::Node* old = pageSelectionIcons->ChildAt(static_cast<size_t>(previousPageSelectionIndex_));
    if (old && old->sprite) old->sprite->image = unselectedPage;
  }
  engine::Node* dot = pageSelectionIcons->ChildAt(static_cast<size_t>(page));
  if (dot && dot->sprite) dot->sprite->image = selectedPage;
  previousPageSelectionIndex_ = page;
}

}  // namespace summit
