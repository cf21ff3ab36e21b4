#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/base_dialog.h"
#include "shell/base_scene.h"
#include "shell/loading_scene.h"
#include "shell/mono_singleton.h"
#include "shell/shell_types.h"

namespace summit {

class MessageBox;
class Notification;
class Loading;

// Dialogs, scene changes, the message box, the banner, the loading curtain and the debug log.
class GameManager : public MonoSingleton<GameManager> {
 public:
  static constexpr bool kRunLong = true;
  GameManager();

  template <class T = BaseDialog>
  T* OnShowDialog(const std::string& path, std::any data = {}) {
    return dynamic_cast<T*>(ShowDialog(path, std::move(data), [](BaseDialog* d) { return dynamic_cast<T*>(d) != nullptr; }));
  }
  void OnHideDialog(BaseDialog* dialog);
  void setBaseScene(BaseScene* scene);
  BaseScene* GetBaseScene() const { return scene; }
  void OnLoadScene(const std::string& sceneName, std::any data = {});
  std::string GetCurrentScene() const;
  MessageBox* ShowMessageBox(const std::string& title, const std::string& content, MESSAGETYPE type,
                             CallbackOk callback = {});
  MessageBox* ShowMessageBox(const std::string& content, MESSAGETYPE type, CallbackOk callback = {});
  void ShowNotification(const std::string& content);
  // A notice (a message box with OK) that waits until the next scene has built its screen.
  void HoldNotice(std::string title, std::string content);
  void ShowHeldNotice();
  void OnShowLoading(bool isShow, std::function<void()> callback = {});
  void Log(const std::string& msg);
  void OnClickLog();

  // Shown dialogs in order of showing, the dialog cache of the current scene.
  const std::vector<BaseDialog*>& Dialogs() const { return baseDialogs; }
  BaseDialog* FrontDialog() const;
  MessageBox* ShownMessageBox() const;
  Notification* GetNotification() const { return notification; }
  Loading* GetLoading() const { return loading; }
  size_t CachedDialogCount() const { return tempDialog.size(); }

  std::string logMessage;
  bool isLog = false;
  StartupHooks startup;  // what the start-up scene calls into

 private:
  BaseDialog* ShowDialog(const std::string& path, std::any data, bool (*isWanted)(BaseDialog*));
  void Place(engine::Node& node);
  template <class T>
  T* CreateInPopup(const std::string& path);

  std::vector<BaseDialog*> baseDialogs;
  std::map<std::string, BaseDialog*> tempDialog;
  BaseScene* scene = nullptr;
  MessageBox* messageBox = nullptr;
  Notification* notification = nullptr;
  Loading* loading = nullptr;
  std::optional<std::pair<std::string, std::string>> heldNotice;  // title, content
};

}  // namespace summit
