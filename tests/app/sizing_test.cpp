// The child-window sizing in the real program on the Qt host, offscreen: a stand-in list
// window (registered as "Deposits", with its grid below a band) is open while the main window
// is made smaller and then larger; the window and its grid follow. Both pictures are written
// to the build folder for a person to look at.
#include <gtest/gtest.h>

#include "app/app_support.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/state.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "services/sizing.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/boot.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace fs = std::filesystem;

namespace {

// Checks that resizing the main window resizes an open child window and the grid inside it. The
// form here records itself as a task when it loads and forgets itself when it unloads, and the
// test registers it with sizing rules under the same task name. After booting and opening it, the
// test gives the main window two sizes in turn, and each time compares the form with the room held
// in the shared state, and the grid with the form's inner area.
struct StandInList : ui::Form {
  ui::Label Label1{*this, "Label1"};
  ui::Grid SS1{*this, "SS1"};
  // The grid starts 5000 wide in a form 6000 wide, so the later check that it spans the full inner
  // width cannot pass on the starting layout.
  explicit StandInList(services::System& sys) : ui::Form("Deposits"), sys_(sys) {
    setCaption("Deposits (stand-in task window)");
    setMdiChild(true);
    move(0, 0, 6000, 4000);
    Label1.setCaption("The band above the grid keeps its height");
    Label1.move(120, 120, 4000, 255);
    SS1.move(0, 480, 5000, 3000);
    SS1.setMaxRow(40);
    SS1.setMaxCol(12);
    // Each cell shows its own position, row times 100 plus column: row 3, column 7 reads 307. With
    // 12 columns no two cells share a number.
    for (int r = 1; r <= 40; ++r)
      for (int c = 1; c <= 12; ++c) SS1.setTextRC(r, c, std::to_string(r * 100 + c));
    Load = [this] { services::RecordTask(sys_, *this, "Deposits"); };
    Unload = [this](int&) { services::ForgetTask(sys_, *this); };
  }
  services::System& sys_;
};

}  // namespace

TEST(Program, TheTaskWindowAndItsGridFollowTheMainWindowsSize) {
  fs::path home = apptest::makeProgramHome("sizing");

  qttest::qtApp();
  // Declared outside the block so that it outlives the application, the windows and the host,
  // which are all destroyed at the block's end; the form keeps a reference to it.
  std::unique_ptr<services::System> system;
  {
    qtview::QtHost host;
    ui::Application app(host);
    host.attach(app);
    host.dispatch([&] {
      shell::BootOptions options;
      options.defineWindows = [](services::System& s) {
        // The first rule sizes the window to the room and the second sizes the grid, which it
        // finds by name, so "SS1" must match the name the form gives its grid.
        s.define<StandInList>({.name = "Deposits",
                               .task = "Deposits",
                               .sizing = {services::fillRoom(), services::fullGrid("SS1")}},
                              [&s] { return std::make_unique<StandInList>(s); });
      };
      system = shell::boot(app, options);
    });
    ASSERT_TRUE(system && !system->ended());
    qttest::settle(3400);
    host.flush();
    qtview::MainWindow* mw = host.mainWindow();
    ASSERT_TRUE(mw);
    host.dispatch([&] {
      ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
      app.form<StandInList>().show();
    });
    qttest::settle(100);
    auto& list = app.form<StandInList>();
    auto& main = app.form<shell::Main>();
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);

    // Smaller first, then larger, so that both shrinking and growing are exercised on the same
    // open window.
    struct Size {
      int w, h;
      const char* file;
    } sizes[] = {{7500, 5400, "/sizing-small.png"}, {12000, 8400, "/sizing-large.png"}};
    for (const Size& s : sizes) {
      // Only the size changes; the position is passed back as it was.
      host.dispatch([&] { main.move(main.left(), main.top(), s.w, s.h); });
      qttest::settle(200);
      host.flush();
      // Read again after every resize, because the room changes with the main window. The
      // fractions are cut off before comparing, so a room of 5400.7 is matched against 5400.
      const float roomH = system->state.ChildFormHeight, roomW = system->state.ChildFormWidth;
      EXPECT_EQ(list.height(), static_cast<int>(roomH)) << s.file;
      EXPECT_EQ(list.width(), static_cast<int>(roomW)) << s.file;
      EXPECT_EQ(list.SS1.top(), 480);
      EXPECT_EQ(list.SS1.width(), list.scaleWidth());
      // The band of 480 above the grid is fixed and the grid takes what remains: an inner height
      // of 4000 would leave it 3520.
      EXPECT_EQ(list.SS1.height(), list.scaleHeight() - 480);
      QWidget* grid = host.view(list)->window();
      ASSERT_TRUE(grid && grid->isVisible());
      ASSERT_TRUE(mw->grab().save(folder + QString::fromLatin1(s.file), "PNG"));
      // A file of 5000 bytes or less is taken as a picture with next to nothing drawn in it.
      EXPECT_GT(QFileInfo(folder + QString::fromLatin1(s.file)).size(), 5000);
    }
    // Called while the application and its windows still exist; the application, declared after
    // the host, is destroyed before it at the closing brace.
    host.release();
  }
  // The system goes before its home folder is deleted, so it is no longer there to use the files.
  system.reset();
  fs::remove_all(home);
}
