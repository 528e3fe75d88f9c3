/*
 * Drives one progress box and one short notice, both fetched from the application by type, so
 * texts set by one call stay for the next while the form is loaded. The box starts with its item
 * labels and OK button hidden, and the functions below turn on what they need. A modal showing
 * returns once the OK click or the notice's timer unloads the form.
 */
#include "services/boxes.h"

#include "services/placement.h"
#include "services/system.h"

namespace services {

TaskBox::TaskBox() : ui::Form("TaskBox") {
  setCaption("Task Box");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4800, 1800);
  Label1.setCaption("Label1");
  Label1.setAlignment(ui::Align::Center);
  Label1.setFont(ui::Font{.size = 12, .bold = false});
  Label1.setAutoSize(true);
  Label1.move(240, 240, 4200, 300);
  Label2.setCaption("Checking:");
  Label2.move(240, 720, 1000, 255);
  Label2.setVisible(false);
  Label3.move(1320, 720, 3120, 255);
  Label3.setVisible(false);
  Command1.setCaption("OK");
  Command1.move(1800, 1080, 1095, 375);
  Command1.setVisible(false);
  Command1.Click = [this] {
    // Hidden again before the box closes, because the modeless functions below show the box
    // without touching this button.
    Command1.setVisible(false);
    unload();
  };
}

RecSav::RecSav() : ui::Form("RecSav") {
  setCaption("");
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 3015, 1065);
  Label1.setCaption("SAVED");
  Label1.setAlignment(ui::Align::Center);
  Label1.setFont(ui::Font{.size = 13.5, .bold = true});
  Label1.setForeColor(0x0000FF);
  // The width is read after the move above, so the centred text spans the inside of the resized
  // window.
  Label1.move(0, 240, scaleWidth(), 375);
  Timer1.setInterval(600);
  Timer1.setEnabled(true);
  Load = [this] { CentreForm(*this); };
  Timer1.Tick = [this] {
    // Stopped first, so no second tick can arrive while the form unloads.
    Timer1.setEnabled(false);
    unload();
  };
}

void ShowSaved(System& sys, bool modal) {
  auto& notice = sys.app.form<RecSav>();
  if (modal) notice.showModal();
  else notice.show();
}

void ShowProgress(System& sys) { sys.app.form<TaskBox>().show(); }

void ShowProgress(System& sys, const std::string& label, const std::string& caption,
                  bool itemLabels) {
  auto& box = sys.app.form<TaskBox>();
  box.setCaption(caption);
  box.Label1.setCaption(label);
  box.Label2.setVisible(itemLabels);
  box.Label3.setVisible(itemLabels);
  box.show();
  box.Refresh();
}

void ShowProgress(System& sys, const std::string& label) {
  // Read and passed back so the title survives: a box titled "Data Entry" keeps that title, while
  // the default `itemLabels` of false hides both item labels.
  const std::string caption = sys.app.form<TaskBox>().caption();
  ShowProgress(sys, label, caption);
}

void ShowProgressForOk(System& sys, const std::string& label, const std::string& caption) {
  auto& box = sys.app.form<TaskBox>();
  box.setCaption(caption);
  box.Label1.setCaption(label);
  box.Label2.setVisible(false);
  box.Label3.setVisible(false);
  box.Command1.setVisible(true);
  box.Label1.Refresh();
  box.showModal();
}

void SetProgress(System& sys, const std::string& label) {
  auto& box = sys.app.form<TaskBox>();
  box.Label1.setCaption(label);
  box.Label1.Refresh();
}

void SetProgress(System& sys, const std::string& label, const std::string& caption) {
  sys.app.form<TaskBox>().setCaption(caption);
  SetProgress(sys, label);
}

void ShowProgressAsItStands(System& sys, const std::string& label) {
  auto& box = sys.app.form<TaskBox>();
  box.Label2.setVisible(false);
  box.Label3.setVisible(false);
  box.Label1.setCaption(label);
  box.show();
  box.Label1.Refresh();
}

// Tests for a loaded box, so one that is loaded but not visible counts too.
bool ProgressShown(const System& sys) { return sys.app.loaded<TaskBox>(); }

void CloseProgress(System& sys) { sys.app.unload<TaskBox>(); }

}  // namespace services
