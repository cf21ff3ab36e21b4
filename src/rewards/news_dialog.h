#pragma once

#include <any>
#include <string>
#include <vector>

#include "rewards/news_config.h"
#include "shell/base_dialog.h"

namespace summit {

// One entry of the inbox: its picture, title and description, its reward and its button (pressed
// as "claim-N" for the Nth entry).
class NewsItem : public engine::Node {
 public:
  NewsItem(int index, float width);
  int index;
  engine::Node* imgIcon = nullptr;
  engine::Node* txtTitle = nullptr;
  engine::Node* txtDescription = nullptr;
  engine::Node* panelReward = nullptr;  // the coin amount, or the chest mark
  engine::Node* txtReward = nullptr;
  engine::Node* imgCoin = nullptr;
  engine::Node* imgChest = nullptr;
  engine::Node* imgCollected = nullptr;
  engine::Button* button = nullptr;

  void ParseNews(const NewsData& config);
  void ClickNews();

 private:
  bool hasNews_ = false;
};

// The inbox: one item per entry, made at each opening and gone at each hiding.
class NewsDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/News/News";
  NewsDialog();
  std::vector<NewsItem*> items;
  engine::Node* panelNews = nullptr;

  void OnShow(std::any data) override;
  void OnHide() override;
  void ShowNews();

 protected:
  void OnDestroy() override;

 private:
  void ShowAgain();
};

}  // namespace summit
