// The program people start: the system's start-up on the Qt host. Until the shell's start-up
// takes its place, it opens a stand-in of the main window: the frame with its File and Help
// menus and the status panel.
#include <algorithm>

#include "platform/qt/program.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"

namespace {

class StandInMain : public ui::Form {
 public:
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "&Exit"};
  ui::Menu mnuHlp{*this, "mnuHlp", "&Help"};
  ui::Menu mnuAZerb{mnuHlp, "mnuAZerb", "About ZERB"};
  ui::StatusPanel SSPanel1{*this, "SSPanel1"};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};

  StandInMain() : ui::Form("Main") {
    setMdiFrame(true);
    setCaption("ZERB Portfolio Manager 8");
    setBackColor(0xC0C0C0);
    move(0, 0, 9045, 6645);
    SSPanel1.setAlign(1);
    SSPanel1.move(0, 0, 9045, 420);
    SSPanel1.setCaption("No Portfolio Selected");
    SSPanel1.setToolTipText("The active selected portfolio");
    ProgressBar1.setContainer(&SSPanel1);
    ProgressBar1.move(0, 45, 2900, 315);
    ProgressBar1.setVisible(false);
    Load = [this] {
      ui::ScreenSize s = app().host().screenSize();
      move(std::max(0, (s.width - width()) / 2), std::max(0, (s.height - height()) / 2), width(), height());
    };
    mnuExit.Click = [this] { unload(); };
    mnuAZerb.Click = [this] { app().MsgBox("ZERB Portfolio Manager 8", ui::vbOKOnly + ui::vbInformation, "About ZERB"); };
  }
};

}  // namespace

int main(int argc, char** argv) {
  return qtview::runProgram(argc, argv, [](ui::Application& app) {
    app.setTitle("ZERB Portfolio Manager");
    app.form<StandInMain>().show();
  });
}
