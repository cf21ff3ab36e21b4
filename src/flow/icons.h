#pragma once

#include <string>

#include "engine/ui.h"

namespace summit {

// A round icon button of the map screens, with a badge for a number.
class Icon : public engine::Button {
 public:
  Icon(std::string name, std::string command, std::string image, std::string caption);
  engine::Node* txtValue = nullptr;
  engine::Node* panelNoti = nullptr;

  virtual void Init() {}
  virtual void Clear();
  virtual void PushNoti(int value);  // hides the badge for 0 or less
  virtual void OnClick() {}          // the click sound comes with every button
  // Whether the feature behind the icon exists yet; icons without one stay hidden.
  virtual bool IsAvailable() const { return true; }

 protected:
  void OnEnable() override { Init(); }
  void OnDisable() override { Clear(); }
};

// On the world chooser it opens the chapter list, elsewhere the world chooser.
class IconHome : public Icon {
 public:
  IconHome();
  void OnClick() override;
};

// An icon that opens a dialog; it stays hidden until that dialog exists.
class DialogIcon : public Icon {
 public:
  DialogIcon(std::string name, std::string command, std::string image, std::string caption, std::string dialog);
  void OnClick() override;
  bool IsAvailable() const override;
  const std::string& DialogPath() const { return dialog_; }

 private:
  std::string dialog_;
};

class IconQuest : public DialogIcon {
 public:
  IconQuest();
  bool IsAvailable() const override;  // once a level above 13 is won
};

class IconBag : public DialogIcon {
 public:
  IconBag();
};

// Its badge counts the complete achievements the player has not looked at yet.
class IconStats : public DialogIcon {
 public:
  IconStats();
};


class IconAchievement : public DialogIcon {
 public:
  IconAchievement();
  void Init() override;
  void Clear() override;

 private:
  void OnDestroy() override;
  void ShowUnseen();
};

// Its badge counts the inbox entries waiting, every frame.
class IconInbox : public DialogIcon {
 public:
  IconInbox();

 protected:
  void Update(float dt) override;
};

// Its badge shows 1 while the free coins can be collected.
class IconBonus : public DialogIcon {
 public:
  IconBonus();

 protected:
  void Update(float dt) override;
};

// The card-back chooser; its badge announces a newly unlocked back until the chooser is opened.
class IconPoker : public DialogIcon {
 public:
  IconPoker();
  void Init() override;
  void OnClick() override;
};

class IconSetting : public DialogIcon {
 public:
  IconSetting();
};

// Starts the sign-in; hidden while the player is signed in.
class IconFacebook : public Icon {
 public:
  IconFacebook();
  void OnClick() override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

// Shows the leaderboard, signing in first (and then sending the best level won) when needed.
class IconLeaderboard : public Icon {
 public:
  IconLeaderboard();
  void OnClick() override;
};

// Places the icons of a map screen: home at the bottom left, with the leaderboard, the settings
// and the sign-in above it when `profileIcons` (the world chooser's islands leave them no room),
// the dialogs' icons up the right side.
void AddMapIcons(engine::Node& canvas, bool profileIcons = true);

}  // namespace summit
