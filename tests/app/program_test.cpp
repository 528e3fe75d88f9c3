// The real program on the Qt host, offscreen: a first start in an empty home shows the main
// window and, once the splash has gone, the portfolio selection over it. The pictures are
// written to the build folder for a person to look at.
#include <gtest/gtest.h>

#include "app/app_support.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/ui/application.h"
#include "program/program.h"

namespace fs = std::filesystem;

TEST(Program, FirstStartShowsTheMainWindowAndThePortfolioSelection) {
  fs::path home = apptest::makeProgramHome("program");
  // One portfolio in the data folder, so the selection has something to list.
  {
    std::FILE* f = std::fopen((apptest::dataFolder(home) / "Smith Super.Equ").c_str(), "wb");
    std::fclose(f);
  }

  qttest::qtApp();
  std::unique_ptr<services::System> system;
  {
    qtview::QtHost host;
    ui::Application app(host);
    host.attach(app);
    host.dispatch([&] { system = program::Boot(app); });
    ASSERT_TRUE(system);
    ASSERT_FALSE(system->ended());
    // The splash hands over to the main window after 3000 ms.
    qttest::settle(3400);
    host.flush();
    qtview::MainWindow* mw = host.mainWindow();
    ASSERT_TRUE(mw);
    ui::Form* selection = nullptr;
    for (ui::Form* f : app.forms())
      if (f->name() == "PFSelection") selection = f;
    ASSERT_TRUE(selection);
    QWidget* dialog = host.view(*selection)->window();
    ASSERT_TRUE(dialog && dialog->isVisible());

    // The selection is a child of the main window, so one picture shows both.
    qttest::settle(100);
    QPixmap shot = mw->grab();
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/program.png"), "PNG"));
    ASSERT_TRUE(dialog->grab().save(folder + QStringLiteral("/pfselection.png"), "PNG"));
    EXPECT_GT(QFileInfo(folder + QStringLiteral("/program.png")).size(), 5000);
    host.release();
  }
  system.reset();
  fs::remove_all(home);
}
