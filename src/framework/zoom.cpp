/*
 * Lets the user pick one of eight zoom steps for the grids. Load selects the button for the
 * current GridZoom, SAVE puts the chosen step in GridZoom, and the Unload handler writes that
 * value to the shared settings.
 */
#include "framework/zoom.h"

#include "core/errors.h"
#include "core/settings.h"
#include "core/state.h"
#include "framework/settings_failure.h"
#include "platform/runtime/numformat.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"

namespace reports {

namespace {
// Option1 and its captions use the same index as this table, so the three must change together;
// kNormal is the index of 100.
constexpr int kSteps[] = {80, 90, 100, 110, 120, 130, 150, 200};
constexpr int kNormal = 2;
}  // namespace

F1Size::F1Size(services::System& sys) : ui::Form("F1Size"), sys_(sys) {
  setCaption("Spreadsheet Display");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 3420, 3900);
  const char* captions[] = {"80% ", "90%", "100% (normal)", "110%", "120%", "130%", "150%", "200%"};
  for (int i = 0; i < 8; ++i) {
    Option1[i].setCaption(captions[i]);
    Option1[i].move(600, 240 + i * 300, 2175, 255);
  }
  Option1[kNormal].setForeColor(0xFF0000);
  Command1.setCaption("SAVE");
  Command1.move(240, 2760, 1215, 435);
  Command2.setCaption("Cancel");
  Command2.move(1800, 2760, 1215, 435);

  Load = [this] {
    services::CentreForm(*this);
    // A GridZoom that is no step, such as 115, shows as 100%.
    int chosen = kNormal;
    for (int i = 0; i < 8; ++i)
      if (sys_.state.GridZoom == kSteps[i]) chosen = i;
    Option1[chosen].setValue(true);
  };
  // GridZoom must be set before unload(), whose handler stores it.
  Command1.Click = [this] {
    for (int i = 0; i < 8; ++i)
      if (Option1[i].value()) sys_.state.GridZoom = kSteps[i];
    unload();
  };
  Command2.Click = [this] { unload(); };
  Unload = [this](int&) { SaveZoom(); };
}

void F1Size::SaveZoom() {
  SaveSharedSettings(sys_, {{"QELSForms", "Zoom", rt::toText(sys_.state.GridZoom)}});
}

}  // namespace reports
