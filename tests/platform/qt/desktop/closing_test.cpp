// A window that closes itself from its own menu or button, and the main menus used
// afterwards: the menu or button whose click is running must outlive that click. Run under a memory checker (see
// CMakeLists.txt), so a read of freed memory fails the test even when it happens not to crash.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"

namespace {

struct Frame : ui::Form {
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuSelPort{mnuFile, "mnuSelPort", "&Portfolio"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "E&xit"};
  ui::Menu mnuHlp{*this, "mnuHlp", "&Help"};
  ui::Menu mnuAbout{mnuHlp, "mnuAbout", "&About"};
  std::vector<std::string> chosen;
  Frame() : ui::Form("Main") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
    mnuSelPort.Click = [this] { chosen.push_back("Portfolio"); };
    mnuAbout.Click = [this] { chosen.push_back("About"); };
  }
};

// A list window with a File menu of its own whose Close unloads it.
struct ListWindow : ui::Form {
  ui::Menu psFile{*this, "psFile", "&File"};
  ui::Menu psPrint{psFile, "psPrint", "&Print"};
  ui::Menu psExit{psFile, "psExit", "&Close"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ListWindow(const char* name, bool mdiChild) : ui::Form(name) {
    setMdiChild(mdiChild);
    move(0, 0, 6000, 3000);
    Text1.move(120, 120, 1200, 315);
    Command1.move(120, 600, 1200, 375);
    Command1.setCaption("Close");
    psExit.Click = [this] { unload(); };
    Command1.Click = [this] { unload(); };
  }
};
struct ChildList : ListWindow {
  ChildList() : ListWindow("ChildList", true) {}
};
struct DialogList : ListWindow {
  DialogList() : ListWindow("DialogList", false) {}
};

QAction* byText(const QList<QAction*>& actions, const QString& text) {
  for (QAction* a : actions)
    if (a->text() == text || a->text().startsWith(text + QLatin1Char('\t'))) return a;
  return nullptr;
}

// Opens the menu titled `top` on `bar` with a click and clicks its item `item`, as a person does.
void choose(QMenuBar* bar, const QString& top, const QString& item) {
  QAction* title = byText(bar->actions(), top);
  ASSERT_TRUE(title) << top.toStdString();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
  QMenu* menu = title->menu();
  ASSERT_TRUE(menu);
  qttest::settle();
  ASSERT_TRUE(menu->isVisible()) << top.toStdString();
  QAction* a = byText(menu->actions(), item);
  ASSERT_TRUE(a) << item.toStdString();
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
  qttest::settle();
}

class Closing : public qttest::ViewTest {
 protected:
  // Opens the window twice, closing it from its own File menu and then from its own button,
  // each time choosing from the main window's menus afterwards.
  template <class W>
  void closeItselfThenUseTheMainMenus() {
    auto& frame = app.form<Frame>();
    host.dispatch([&] { frame.show(); });
    qttest::settle();
    qtview::MainWindow* main = host.mainWindow();
    ASSERT_TRUE(main);
    frame.chosen.clear();
    for (int round = 0; round < 2; ++round) {
      auto& list = app.form<W>();
      host.dispatch([&] { list.show(); });
      qttest::settle();
      qtview::FormView* view = host.view(list);
      ASSERT_TRUE(view);
      QPointer<QWidget> window = view->window();
      // A child's menus take the main window's bar; a dialog shows its own.
      QMenuBar* bar = list.mdiChild() ? main->bar() : view->menuBar();
      ASSERT_TRUE(bar);
      // Whatever else hears the click, after the program has handled it, still finds the
      // window there: it goes once the click's event is over.
      bool aliveAfterTheHandler = false;
      auto stillThere = [&] { aliveAfterTheHandler = !window.isNull(); };
      if (round == 0) {
        QAction* file = byText(bar->actions(), "&File");
        ASSERT_TRUE(file && file->menu());
        QAction* close = byText(file->menu()->actions(), "&Close");
        ASSERT_TRUE(close);
        QObject::connect(close, &QAction::triggered, stillThere);
        choose(bar, "&File", "&Close");
      } else {
        // Its own Close button does the same from the button's click.
        auto* button = qobject_cast<QPushButton*>(view->widget(list.Command1));
        ASSERT_TRUE(button);
        QObject::connect(button, &QPushButton::clicked, stillThere);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      }
      EXPECT_FALSE(app.loaded<W>());
      EXPECT_TRUE(aliveAfterTheHandler);
      qttest::settle();
      EXPECT_TRUE(window.isNull()) << "the closed window is destroyed once its menu has returned";

      choose(main->bar(), "&File", "&Portfolio");
      choose(main->bar(), "&Help", "&About");
    }
    EXPECT_EQ(frame.chosen, (std::vector<std::string>{"Portfolio", "About", "Portfolio", "About"}));
  }
};

TEST_F(Closing, AChildWindowClosedFromItsOwnMenuOrButtonLeavesTheMainMenusWorking) {
  closeItselfThenUseTheMainMenus<ChildList>();
}

TEST_F(Closing, ADialogClosedFromItsOwnMenuOrButtonLeavesTheMainMenusWorking) {
  closeItselfThenUseTheMainMenus<DialogList>();
}

}  // namespace
