/*
 * Fills a dialog with the shared player settings rows, stacking them downwards through a callback
 * that creates each row's node.
 */
#include "flow/options_dialog.h"

#include "shell/settings_rows.h"

namespace summit {

namespace {
constexpr engine::Vec2 kPanel{1180, 960};
constexpr float kRowWidth = 1000, kRowGap = 14, kFirstRow = 330;
}  // namespace

OptionsDialog::OptionsDialog() : BaseDialog("OptionsDialog", kPanel) {
  AddTitle("OPTIONS");
  AddCloseButton();
  AddPlayerSettingsRows(
      [this](const std::string& name, float height) {
        auto* row = panel->AddNew<engine::Node>(name);
        // Rows are placed by their centre: a first row 80 high sits at 330 - 40 = 290, and the
        // next one's top edge is at 330 - 94 = 236.
        row->SetLocalPosition({0, kFirstRow - rowsHeight_ - height / 2, 0});
        rowsHeight_ += height + kRowGap;
        return row;
      },
      kRowWidth, true);
}

}  // namespace summit
