#include "scenario/demo/demo_forms.h"

#include <cctype>
#include <fstream>

namespace demo {

DemoMain::DemoMain(std::filesystem::path home) : ui::Form("DemoMain"), home_(std::move(home)) {
  setCaption("Demo");
  Text1.setMaxLength(8);
  Combo1.setStyle(ui::ComboBox::DropDownList);
  Combo1.setSorted(true);
  Check1.setCaption("Add &line end");
  Check1.setValue(1);
  Command1[0].setCaption("&Save");
  Command1[2].setCaption("Close");
  Timer1.setInterval(600);
  Timer1.setEnabled(false);

  Load = [this] {
    std::ifstream in(home_ / "data" / "codes.txt");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) Combo1.AddItem(line);
    }
  };
  // Codes are upper case; Enter moves on to the next box.
  Text1.KeyPress = [this](int& key) {
    if (key == ui::key::Return) {
      key = 0;
      app().SendKeys("{TAB}");
    } else if (key >= 'a' && key <= 'z') {
      key -= 32;
    }
  };
  Text1.Change = [this] { changed_ = true; };
  Combo1.Click = [this] { Text1.setText(Combo1.text()); };
  mnuName.Click = [this] { app().form<DemoName>().showModal(); };
  mnuExit.Click = [this] { unload(); };
  Command1.on(&ui::CommandButton::Click, [this](int index) {
    if (index == 0) save();
    else unload();
  });
  Timer1.Tick = [this] {
    Panel1.setCaption("");
    Timer1.setEnabled(false);
  };
  QueryUnload = [this](int& cancel, int) {
    if (changed_ &&
        app().MsgBox("Close without saving?", ui::vbYesNo + ui::vbQuestion, "Demo") != ui::vbYes)
      cancel = 1;
  };
}

void DemoMain::save() {
  if (Text1.text().empty()) {
    app().MsgBox("CODE must be entered", ui::vbOKOnly, "Data Input");
    Text1.SetFocus();
    return;
  }
  if (app().MsgBox("Save " + Text1.text() + "?", ui::vbYesNo, "Demo") != ui::vbYes) return;
  std::filesystem::create_directories(home_ / "out");
  std::ofstream out(home_ / "out" / "demo.txt", std::ios::binary | std::ios::app);
  out << Text1.text() << "," << Label1.caption() << (Check1.value() == 1 ? "\r\n" : "");
  changed_ = false;
  Panel1.setCaption("SAVED");
  Timer1.setEnabled(true);
}

DemoName::DemoName() : ui::Form("DemoName") {
  setCaption("Name");
  setBorderStyle(ui::bsFixedDialog);
  Command1.setCaption("OK");
  Command1.setDefault(true);
  Command2.setCaption("Cancel");
  Command2.setCancel(true);
  Command1.Click = [this] {
    // A picker writes straight into the asking window.
    app().form<DemoMain>().Label1.setCaption(Text1.text());
    unload();
  };
  Command2.Click = [this] { unload(); };
}

scenario::Program program() {
  scenario::Program p;
  p.boot = [](scenario::TestHost& host, const std::filesystem::path& home) {
    auto app = std::make_unique<ui::Application>(host);
    app->setTitle("Demo");
    app->define<DemoMain>("DemoMain", [home] { return std::make_unique<DemoMain>(home); });
    app->define<DemoName>("DemoName");
    return app;
  };
  return p;
}

}  // namespace demo
