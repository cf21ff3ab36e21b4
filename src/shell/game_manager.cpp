/*
 * Puts dialogs, the message box, the banner and the curtain into the current scene's popup canvas,
 * which owns them; the pointers kept here are only borrowed. setBaseScene therefore drops them
 * when a new scene registers. tempDialog holds the dialogs created in this scene, shown or hidden,
 * and baseDialogs the ones now open. A scene change runs through the curtain's callback: clear the
 * lists, tell the old scene, then load after a short delay.
 */
#include "shell/game_manager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "engine/world.h"
#include "shell/loading.h"
#include "shell/message_box.h"
#include "shell/notification.h"

namespace summit {

namespace {
constexpr float kSceneLoadDelay = 0.2f;
}

GameManager::GameManager() : MonoSingleton("GameManager") {}

void GameManager::Place(engine::Node& node) {
  node.SetActive(true);
  node.SetLocalPosition({0, 0, 0});
  node.SetLocalScale(1);
}

// The first showing in a scene creates the dialog and later ones reuse it. isWanted checks the
// caller's type before the new dialog joins the tree; a refused one is freed with `created`.
BaseDialog* GameManager::ShowDialog(const std::string& path, std::any data, bool (*isWanted)(BaseDialog*)) {
  if (auto it = tempDialog.find(path); it != tempDialog.end()) {
    BaseDialog* dialog = it->second;
    Place(*dialog);
    dialog->OnShow(std::move(data));
    baseDialogs.push_back(dialog);
    dialog->SetSiblingIndex(tempDialog.size());
    return dialog;
  }
  if (!scene || !scene->popup) return nullptr;
  auto created = GetWorld()->GetResources().Instantiate(path);
  auto* dialog = dynamic_cast<BaseDialog*>(created.get());
  if (!dialog || !isWanted(dialog)) {
    spdlog::error("DIALOG NOT FOUND: {}", path);
    return nullptr;
  }
  dialog->resourcePath = path;
  // It has to join the tree before OnShow, because TargetScale needs a world to fit a narrow
  // screen.
  scene->popup->AddChild(std::move(created));
  Place(*dialog);
  dialog->OnShow(std::move(data));
  baseDialogs.push_back(dialog);
  tempDialog[path] = dialog;
  dialog->SetSiblingIndex(tempDialog.size());
  return dialog;
}

// The dialog stays in tempDialog for the next showing, and stays active until its shrink ends.
void GameManager::OnHideDialog(BaseDialog* dialog) {
  if (!dialog) return;
  dialog->OnHide();
  if (auto it = std::find(baseDialogs.begin(), baseDialogs.end(), dialog); it != baseDialogs.end()) {
    baseDialogs.erase(it);
  }
}

void GameManager::setBaseScene(BaseScene* newScene) {
  scene = newScene;
  // The old scene took its dialogs, message box, banner and curtain with it.
  baseDialogs.clear();
  tempDialog.clear();
  messageBox = nullptr;
  notification = nullptr;
  loading = nullptr;
}

std::string GameManager::GetCurrentScene() const { return GetWorld() ? GetWorld()->SceneName() : std::string(); }

void GameManager::OnLoadScene(const std::string& sceneName, std::any) {
  OnShowLoading(true, [this, sceneName] {
    baseDialogs.clear();
    tempDialog.clear();
    if (scene) scene->OnClear();
    Invoke("LoadScene", kSceneLoadDelay, [this, sceneName] { GetWorld()->LoadScene(sceneName); });
  });
}

template <class T>
T* GameManager::CreateInPopup(const std::string& path) {
  if (!scene || !scene->popup) return nullptr;
  auto created = GetWorld()->GetResources().Instantiate(path);
  // Without a T registered at the path a plain T is built, so only a missing popup gives null. The
  // check also makes the static_cast below valid.
  if (!dynamic_cast<T*>(created.get())) created = std::make_unique<T>();
  return static_cast<T*>(scene->popup->AddChild(std::move(created)));
}

void GameManager::OnShowLoading(bool isShow, std::function<void()> callback) {
  if (!isShow) {
    if (loading) loading->SetActive(false);
    return;
  }
  if (loading) {
    loading->SetActive(true);
  } else {
    loading = CreateInPopup<Loading>("GUI/Loading");
    if (!loading) {
      spdlog::error("LOADING FAIL: {}", "no scene to show the curtain in");
      // Without a curtain the callback does not run, so no scene load follows.
      return;
    }
  }
  loading->SetSiblingIndex(scene->popup->ChildCount());
  loading->OnShowLoading(std::move(callback));
}

MessageBox* GameManager::ShowMessageBox(const std::string& title, const std::string& content, MESSAGETYPE type,
                                        CallbackOk callback) {
  if (!messageBox) {
    messageBox = CreateInPopup<MessageBox>("GUI/MessageBox");
    if (!messageBox) return nullptr;
  } else if (scene && scene->popup && messageBox->Parent() != scene->popup) {
    messageBox->SetParent(scene->popup, false);
  }
  Place(*messageBox);
  messageBox->ShowMessageBox(title, content, type, std::move(callback));
  messageBox->SetSiblingIndex(tempDialog.size());
  return messageBox;
}

MessageBox* GameManager::ShowMessageBox(const std::string& content, MESSAGETYPE type, CallbackOk callback) {
  return ShowMessageBox("", content, type, std::move(callback));
}

void GameManager::ShowNotification(const std::string& content) {
  if (!notification) {
    notification = CreateInPopup<Notification>("GUI/Notification");
    if (!notification) return;
  }
  notification->SetActive(true);
  notification->SetLocalScale(1);
  notification->Show(content);
}

void GameManager::HoldNotice(std::string title, std::string content) {
  // A second notice replaces one not yet shown.
  heldNotice.emplace(std::move(title), std::move(content));
}

void GameManager::ShowHeldNotice() {
  if (!heldNotice) return;
  ShowMessageBox(heldNotice->first, heldNotice->second, MESSAGETYPE::OK);
  // The strings are passed by reference, so they are released only after the call.
  heldNotice.reset();
}

// Searches from the last child back. Membership in baseDialogs rules out a dialog that is closing,
// which is still active while it shrinks.
BaseDialog* GameManager::FrontDialog() const {
  if (!scene || !scene->popup) return nullptr;
  const auto& children = scene->popup->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* dialog = dynamic_cast<BaseDialog*>(it->get());
    if (dialog && dialog->ActiveSelf() && std::find(baseDialogs.begin(), baseDialogs.end(), dialog) != baseDialogs.end()) {
      return dialog;
    }
  }
  return nullptr;
}

MessageBox* GameManager::ShownMessageBox() const { return messageBox && messageBox->IsShown() ? messageBox : nullptr; }

void GameManager::Log(const std::string& msg) { logMessage += msg + "\n"; }

void GameManager::OnClickLog() { logMessage.clear(); }

}  // namespace summit
