// Pictures of the shell's views for a look at them: a dialog, the message box, the banner, the
// curtain half closed, the log dialog and the on-screen log.
#include <iostream>
#include <string>

#include "app/bootstrap.h"
#include "art/art.h"
#include "engine/log.h"
#include "engine/software_renderer.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "lib/args.h"
#include "shell/game_manager.h"
#include "shell/loading.h"
#include "shell/log_dialog.h"
#include "shell/message_box.h"
#include "shell/utils.h"

namespace {

// Builds all its content in the constructor, so a fresh instance is complete as soon as the
// factory registered in main under "Test/Sample" returns it.
class SampleDialog : public summit::BaseDialog {
 public:
  SampleDialog() : BaseDialog("SampleDialog") {
    AddTitle("Level 12");
    AddCloseButton();
    auto* text = engine::AddText(*panel, "txtInfo", "Clear the peaks to win three stars.\nEntry: 2.500 coins", 44, {900, 200});
    text->SetLocalPosition({0, 80, 0});
    // Three stars side by side at x = -160, 0 and 160; the first two use the filled picture and
    // the last the empty one, so one shot shows both.
    for (int i = 0; i < 3; ++i) {
      auto* star = engine::AddImage(*panel, "star", {130, 130}, engine::Color::White(), i < 2 ? "ui/star" : "ui/star_empty");
      star->SetLocalPosition({-160.0f + 160.0f * static_cast<float>(i), -90, 0});
    }
    AddButton("btPlay", "play", "Play", {0, -270});
    auto* field = panel->AddNew<engine::InputField>("name", engine::Vec2{500, 80}, "Your name");
    field->SetLocalPosition({-260, 250, 0});
    field->SetActive(false);
  }
};

// Advances the world by `n` fixed steps of 1/60 s, whatever the real time taken: 30 frames are
// half a second of animation.
void Frames(engine::World& world, int n) {
  for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
}

// Refreshes the on-screen log first, when there is one, so that the picture includes lines logged
// since the last frame. A failed save is marked on the printed line and returned as false; main
// goes on to the next picture either way.
bool Shot(engine::World& world, const std::string& path) {
  if (auto* log = summit::DebugLogView::TryInstance()) log->Refresh();
  const bool ok = engine::SaveScreenshot(world, path, art::Provider());
  std::cout << path << (ok ? "" : " (failed)") << std::endl;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Args args("shell_sheet",
                   "Saves pictures of the shell's views: a dialog, the message box, the banner, the log dialog and\n"
                   "the curtain, as PREFIX_dialog.png, PREFIX_message.png and so on.",
                   {{"PREFIX", "", "the start of every picture's path", tools::kRequired},
                    {"WxH", "", "the screen's size", "1920x1080", tools::Kind::Size}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string& prefix = args.Text("PREFIX");
  const auto [width, height] = args.Screen("WxH");
  engine::InstallLogging(true);
  engine::WorldOptions options;
  options.screenWidth = width;
  options.screenHeight = height;
  engine::World world(options);
  app::Bootstrap(world);
  // Must come before the OnShowDialog call that asks for this path.
  world.GetResources().RegisterTemplate("Test/Sample", [] { return std::make_unique<SampleDialog>(); });
  auto* gm = summit::GameManager::Instance();
  // Replaced before the scene loads, so that calling it during startup does nothing.
  gm->startup.handover = [] {};
  world.LoadSceneNow(summit::SceneName::DADIDIRUD);
  Frames(world, 5);

  gm->OnShowDialog("Test/Sample");
  Frames(world, 30);
  Shot(world, prefix + "_dialog.png");

  gm->ShowMessageBox("Congratulations", "Unlock new pyramid!", summit::MESSAGETYPE::YES_NO);
  Frames(world, 30);
  Shot(world, prefix + "_message.png");
  // Message box and dialog are both dismissed, then given half a second, so that neither is left
  // over in the banner's picture.
  gm->ShownMessageBox()->OnClickCancel();
  gm->OnHideDialog(gm->FrontDialog());
  Frames(world, 30);

  gm->ShowNotification("Four-colour deck on");
  Frames(world, 20);
  Shot(world, prefix + "_banner.png");
  // Another 1.5 s pass before the log dialog opens, to keep the banner out of the next picture.
  Frames(world, 90);

  // Logged before the dialog is opened, so that it has lines to list.
  for (int i = 0; i < 12; ++i) summit::LogManager::Instance()->Log("LEVEL CONFIG: 1-0-" + std::to_string(i));
  gm->OnShowDialog(summit::LogDialog::kPath);
  // The flag is on before the two Log calls and stays on through the shot, then goes off ahead of
  // the curtain pictures.
  gm->isLog = true;
  gm->Log("LeaderBoard: Login Success");
  gm->Log("Facebook:Login Facebook Success");
  Frames(world, 30);
  Shot(world, prefix + "_log.png");
  gm->isLog = false;

  gm->OnShowLoading(true, [] {});
  // The first curtain shot comes 0.75 s into the movement, the second after 1.75 s in all;
  // changing the curtain's speed means changing these counts.
  Frames(world, 45);
  Shot(world, prefix + "_curtain_half.png");
  Frames(world, 60);
  Shot(world, prefix + "_curtain_closed.png");
  return 0;
}
