// The main road of a new user on a person's desktop: the real program on a virtual X display
// under openbox, driven only by the X server's keys and clicks (xdotool), as a person drives it.
// The person works from a thread of their own, so that a modal window the program runs in its
// own event loop (the "SAVED" notice, the parcels to mark off, the open dialog) holds the
// program's stack and not the person's; what the person looks at is read on the program's
// thread. Pictures of each window on the way go to build/screenshots/.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>

#include "app/app_support.h"
#include "app/desktop/person.h"
#include "app/workbook_cells.h"
#include "banks/banks_list_window.h"
#include "cashbook/bankrec_window.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/cbbanklist_window.h"
#include "cashbook/glentry_window.h"
#include "cashbook/glsplit_window.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/buylist_window.h"
#include "entry/pfdata_window.h"
#include "entry/shorts_window.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/old_port.h"
#include "framework/period_dialogs.h"
#include "framework/pfonts.h"
#include "framework/print_dialog.h"
#include "framework/single_date.h"
#include "lists/brokers_window.h"
#include "lists/codes_tools.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "lists/industry_classes.h"
#include "lists/new_code.h"
#include "maintenance/backup_window.h"
#include "maintenance/clearance_window.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/chart_files.h"
#include "marketvalues/metastock_window.h"
#include "marketvalues/mv_delete.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/mv_picker.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/static_window.h"
#include "marketvalues/update_window.h"
#include "options/optbuys_window.h"
#include "options/optdata_window.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/convert.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/font_picker.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/printer_device.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "program/program.h"
#include "property/list_window.h"
#include "reports/current/costatus.h"
#include "reports/status/status_window.h"
#include "selective/datalstx_window.h"
#include "selective/thtype.h"
#include "services/boxes.h"
#include "services/recalc.h"
#include "services/system.h"
#include "shell/folder_windows.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/preferences.h"
#include "txnlist/chooser.h"
#include "txnlist/list_window.h"
#include "upkeep/adjust_window.h"
#include "upkeep/code_change_window.h"
#include "upkeep/confirm_div_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/gains_window.h"
#include "upkeep/index_window.h"
#include "upkeep/trans_edit.h"

namespace fs = std::filesystem;

namespace {

// The codes list of two records of 104 bytes each (code, name, flag, class, spare), no line ends.
std::string CodesList() {
  auto record = [](std::string code, std::string name) {
    code.resize(6, ' ');
    name.resize(98, ' ');
    return code + name;
  };
  return record("BHP", "BHP BILLITON") + record("CBA", "COMMONWEALTH BANK");
}

class MainRoad : public ::testing::Test, protected desktop::Person, private qttest::AppInit {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display with a window manager (tests/app/CMakeLists.txt)";
    home = apptest::makeProgramHome("road");
    std::ofstream(apptest::dataFolder(home) / "Growth.Equ", std::ios::binary);
    std::ofstream(apptest::dataFolder(home) / "ASXCodes.lst", std::ios::binary) << CodesList();
    // A market value file, in the folder the program keeps them in.
    const fs::path values = apptest::dataFolder(home).parent_path() / "pfvals";
    fs::create_directories(values);
    std::ofstream(values / "05Mar01.mv", std::ios::binary)
        << "BHP,1.00\r\nCBA,2.00\r\nNAB,3.00\r\n";
    apptest::writeSettingsWithPrinterFonts(home);
    if (storedSize) apptest::writeStoredMainSize(home);
    if (!moreSettings.empty())
      std::ofstream(home / "config" / "zerb" / "zerb.ini", std::ios::binary | std::ios::app)
          << moreSettings;
    if (moreFiles) moreFiles(apptest::dataFolder(home));
    host.attach(app);
    host.installPrinter();
    host.dispatch([&] { system = program::Boot(app); });
    ASSERT_TRUE(system);
  }
  void TearDown() override { host.release(); }

  // ---- what the person does and sees (called on the person's thread)

  void key(const std::string& k) { xdotool("key --clearmodifiers " + k); }
  void type(const std::string& text) { xdotool("type --delay 60 '" + text + "'"); }
  void clickAt(QPoint p) {
    xdotool("mousemove --sync " + std::to_string(p.x()) + " " + std::to_string(p.y()) + " click 1");
  }
  QWidget* widgetOf(const ui::Control& c) {
    qtview::FormView* v = host.view(c.form());
    return v ? v->widget(c) : nullptr;
  }
  // A click on the middle of a control as the screen shows it.
  void click(const ui::Control& c) {
    QPoint p = onProgram([&] {
      QWidget* w = widgetOf(c);
      return w && w->isVisible() ? w->mapToGlobal(w->rect().center()) : QPoint(-1, -1);
    });
    ASSERT_GE(p.x(), 0) << c.name() << " is not on the screen";
    clickAt(p);
  }
  // A click on a tick or an option where its box is drawn, at its left.
  void clickBox(const ui::Control& c) {
    QPoint p = onProgram([&] {
      QWidget* w = widgetOf(c);
      return w && w->isVisible() ? w->mapToGlobal(QPoint(8, w->height() / 2)) : QPoint(-1, -1);
    });
    ASSERT_GE(p.x(), 0) << c.name() << " is not on the screen";
    clickAt(p);
  }
  void clickItem(const ui::Control& list, int index) {
    QPoint p = onProgram([&] {
      auto* w = qobject_cast<QListWidget*>(widgetOf(list));
      if (!w || !w->item(index)) return QPoint(-1, -1);
      return w->viewport()->mapToGlobal(w->visualItemRect(w->item(index)).center());
    });
    ASSERT_GE(p.x(), 0) << list.name() << " has no item " << index;
    clickAt(p);
  }
  // What a list in columns shows, as the screen draws it: the entries drawn at one left edge
  // in the list's inside, "first-last" from the top down, column by column from the left; an
  // entry drawn out of its turn (not under the one before, nor at the top of the next column)
  // shows as "!".
  std::string columnsSeen(const ui::Control& list) {
    return onProgram([&] {
      host.flush();
      auto* w = qobject_cast<QListWidget*>(widgetOf(list));
      if (!w) return std::string("no list");
      const QRect inside = w->viewport()->rect();
      std::string out;
      int first = -1, last = -1;
      QRect prev;
      auto close = [&] {
        if (first < 0) return;
        out += (out.empty() ? "" : " ") + std::to_string(first) +
               (last > first ? "-" + std::to_string(last) : "");
      };
      for (int i = 0; i < w->count(); ++i) {
        const QRect r = w->visualItemRect(w->item(i));
        if (!inside.contains(r.topLeft()) || r.left() >= inside.right()) continue;
        if (first >= 0 && r.left() == prev.left() && r.top() > prev.top() && i == last + 1) {
          last = i;
        } else if (first < 0 || (r.left() > prev.left() && r.top() == 0 && i == last + 1)) {
          close();
          first = last = i;
        } else {
          out += " !" + std::to_string(i);
        }
        prev = r;
      }
      close();
      return out;
    });
  }
  // The window a command of the main menu opens, once it is on the screen; null, and a
  // failure, when none comes.
  template <class W>
  W* openFromMain(ui::Menu shell::Main::*item) {
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    if (!main) {
      ADD_FAILURE() << "no main window";
      return nullptr;
    }
    choose(main->*item);
    if (!waitFor([&] { return shown<W>() != nullptr; })) {
      ADD_FAILURE() << (main->*item).name() << " opened nothing";
      return nullptr;
    }
    return app.find<W>();
  }
  // Where the horizontal scroll bar of a list in columns stands: "value of min-max by page".
  std::string thumbOf(const ui::ListBox& list) {
    return onProgram([&] {
      auto* w = qobject_cast<QListWidget*>(widgetOf(list));
      if (!w) return std::string("no list");
      QScrollBar* bar = w->horizontalScrollBar();
      return std::to_string(bar->value()) + " of " + std::to_string(bar->minimum()) + "-" +
             std::to_string(bar->maximum()) + " by " + std::to_string(bar->pageStep());
    });
  }
  // Market value files a day apart from 1 January 2001, passing over 5 March 2001, the one
  // every walk has.
  // The entries of a list in columns that the screen cuts short: each entry in sight whose
  // text, from where its column draws it (past its box, if any), runs past the column's edge.
  std::string entriesCut(const ui::ListBox& list) {
    return onProgram([&] {
      host.flush();
      auto* w = qobject_cast<QListWidget*>(widgetOf(list));
      if (!w) return std::string("no list");
      const QFontMetrics metrics(w->font());
      const int start = list.checkboxes() ? ui::ListBox::kCheckBoxPx + 4 : 3;
      std::string cut;
      for (int i = 0; i < w->count(); ++i) {
        const QRect r = w->visualItemRect(w->item(i));
        if (!w->viewport()->rect().intersects(r)) continue;
        if (start + metrics.horizontalAdvance(w->item(i)->text()) > r.width())
          cut += (cut.empty() ? "" : " ") + w->item(i)->text().toStdString();
      }
      return cut;
    });
  }

  void writeValueFiles(int count) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    static const int days[] = {31, 28, 31, 30, 31, 30};
    const fs::path values = apptest::dataFolder(home).parent_path() / "pfvals";
    for (int m = 0, written = 0; m < 6 && written < count; ++m)
      for (int d = 1; d <= days[m] && written < count; ++d) {
        if (m == 2 && d == 5) continue;
        char name[16];
        std::snprintf(name, sizeof name, "%02d%s01.mv", d, months[m]);
        std::ofstream(values / name, std::ios::binary) << "BHP,1.00\r\n";
        ++written;
      }
  }

  // A click on a tab, counted from 0 as the screen shows them.
  void clickTab(const ui::Control& strip, int index) {
    QPoint p = onProgram([&] {
      QWidget* w = widgetOf(strip);
      auto* bar = w ? (qobject_cast<QTabBar*>(w) ? qobject_cast<QTabBar*>(w)
                                                 : w->findChild<QTabBar*>())
                    : nullptr;
      return bar ? bar->mapToGlobal(bar->tabRect(index).center()) : QPoint(-1, -1);
    });
    ASSERT_GE(p.x(), 0) << strip.name() << " has no tab " << index;
    clickAt(p);
  }
  void clickCell(const ui::Grid& grid, int row, int col) {
    QPoint p = onProgram([&] {
      auto* v = qobject_cast<QTableView*>(widgetOf(grid));
      if (!v) return QPoint(-1, -1);
      v->scrollTo(v->model()->index(row - 1, col - 1));
      return v->viewport()->mapToGlobal(
          v->visualRect(v->model()->index(row - 1, col - 1)).center());
    });
    ASSERT_GE(p.x(), 0) << grid.name() << " is not on the screen";
    clickAt(p);
  }
  // A menu command as a person chooses it; it may open a modal window, so the person does not
  // wait for it to end.
  void choose(ui::Menu& item) {
    onProgram([&] {
      QTimer::singleShot(0, qApp, [&] { host.dispatch([&] { ui::input::choose(item); }); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // A window a person sees: shown, and on the screen where the program has it (a window
  // manager maps a window in its own time, later still on a busy machine).
  template <class W>
  W* shown() {
    return onProgram([&]() -> W* {
      W* f = app.find<W>();
      qtview::FormView* v = f ? host.view(*f) : nullptr;
      QWidget* w = v ? v->window() : nullptr;
      QWindow* handle = w ? w->window()->windowHandle() : nullptr;
      return w && w->isVisible() && handle && handle->isExposed() ? f : nullptr;
    });
  }
  // The window of a form, framed as the window manager frames it, kept for a person to see.
  // `under` names the windows that their design leaves under another, showing only a strip.
  void picture(const ui::Form& form, const char* name, std::vector<std::string> under = {}) {
    onProgram([&] {
      host.flush();
      qtview::FormView* v = host.view(form);
      QWidget* w = v ? v->window() : nullptr;
      if (!w) return;
      if (!w->isWindow()) w = w->window();
      const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
      QDir().mkpath(folder);
      const QRect frame = w->frameGeometry();
      w->screen()
          ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
          .save(folder + QStringLiteral("/road-") + QLatin1String(name) + QStringLiteral(".png"),
                "PNG");
    });
    for (const std::string& strip : strips(under)) ADD_FAILURE() << name << ": " << strip;
  }
  // Each window inside the main window that is shown is seen as a window: a window the ones
  // over it hide all but a strip lower than a title bar reads as a stray line.
  std::vector<std::string> strips(const std::vector<std::string>& under) {
    return onProgram([&] {
      std::vector<std::string> found;
      auto* area = host.mainWindow() ? host.mainWindow()->findChild<QMdiArea*>() : nullptr;
      if (!area) return found;
      const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
      for (qsizetype i = 0; i < order.size(); ++i) {
        QMdiSubWindow* w = order[i];
        if (!w->isVisible()) continue;
        QRegion seen = QRegion(w->geometry()) & area->viewport()->rect();
        for (qsizetype j = i + 1; j < order.size(); ++j)
          if (order[j]->isVisible()) seen -= order[j]->geometry();
        if (seen.isEmpty()) continue;
        int deepest = 0;
        for (const QRect& r : seen) deepest = std::max(deepest, std::min(r.width(), r.height()));
        if (deepest < 12 &&
            std::find(under.begin(), under.end(), w->windowTitle().toStdString()) == under.end())
          found.push_back(w->windowTitle().toStdString() + " shows only a strip " +
                          std::to_string(seen.boundingRect().width()) + " x " +
                          std::to_string(seen.boundingRect().height()) + " at " +
                          std::to_string(seen.boundingRect().x()) + "," +
                          std::to_string(seen.boundingRect().y()));
      }
      return found;
    });
  }

  // Which of two windows inside the main window stands in front of the other.
  const ui::Form* topOf(const ui::Form& a, const ui::Form& b) {
    return onProgram([&]() -> const ui::Form* {
      auto* area = host.mainWindow() ? host.mainWindow()->findChild<QMdiArea*>() : nullptr;
      qtview::FormView* va = host.view(a);
      qtview::FormView* vb = host.view(b);
      if (!area || !va || !vb) return nullptr;
      const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
      const auto place = [&](QWidget* w) {
        for (qsizetype i = 0; i < order.size(); ++i)
          if (order[i] == w || order[i]->isAncestorOf(w)) return i;
        return qsizetype{-1};
      };
      const qsizetype pa = place(va->window()), pb = place(vb->window());
      if (pa < 0 || pb < 0) return nullptr;
      return pa > pb ? &a : &b;
    });
  }

  // Every control the form shows lies within the window's inner area.
  void wholeWithin(const ui::Form& form) {
    onProgram([&] {
      qtview::FormView* v = host.view(form);
      ASSERT_TRUE(v && v->canvas());
      const QRect inner = v->canvas()->rect();
      for (ui::Control* c : form.controls()) {
        QWidget* w = v->widget(*c);
        if (!w || !w->isVisible() || w->parentWidget() != v->canvas()) continue;
        EXPECT_TRUE(inner.contains(w->geometry()))
            << form.name() << "." << c->name() << " lies outside the window's " << inner.width()
            << " x " << inner.height();
      }
    });
  }

  // The window of a form the program opens lies over the main window: a child inside its
  // area for child windows, and no window shows its internal name as its title.
  void overTheMainWindow(const ui::Form& form) {
    onProgram([&] {
      qtview::FormView* v = host.view(form);
      ASSERT_TRUE(v && v->window() && host.mainWindow());
      QWidget* w = v->window();
      const QRect main = host.mainWindow()->frameGeometry();
      const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
      EXPECT_TRUE(main.contains(at))
          << form.name() << " lies at " << at.x() << "," << at.y() << " " << at.width() << " x "
          << at.height() << ", outside the main window";
      if (form.mdiChild()) {
        EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w) && host.mainWindow()->isAncestorOf(w))
            << form.name() << " is not a child window in the main window";
        EXPECT_GE(w->x(), 0);
        EXPECT_GE(w->y(), 0);
      }
      const std::string title = w->windowTitle().trimmed().toStdString();
      EXPECT_NE(title, form.name()) << "the title is the window's internal name";
      if (form.caption().empty()) {
        EXPECT_EQ(title, "") << form.name();
      }
    });
  }
  // A window of its own stands with its top at `y`: its frame's, or, where the window manager
  // framed it only after the program placed it (now and then with openbox), the top of its
  // inner area, the frame then reaching above it.
  static bool topAt(const QWidget& w, int y) {
    return std::abs(w.frameGeometry().y() - y) <= 2 || std::abs(w.geometry().y() - y) <= 2;
  }
  // The main window stands where the program last placed it, the desktop's moves told: what
  // places itself by the main window's top reads the top the screen shows.
  void mainWindowSettled() {
    EXPECT_TRUE(waitFor([&] {
      const ui::Form* main = app.find<shell::Main>();
      return main && qtview::px(main->top()) == host.mainWindow()->frameGeometry().y();
    })) << "the main window's form does not read where it stands";
  }
  // The main window moved as the window manager moves it (a person's drag of its title bar
  // ends the same way), to about `to`; then the form reads where it stands.
  void moveMainWindow(QPoint to) {
    const WId id = onProgram([&] { return host.mainWindow()->winId(); });
    xdotool("windowmove --sync " + std::to_string(id) + " " + std::to_string(to.x()) + " " +
            std::to_string(to.y()));
    const auto near = [&] {
      const QPoint at = host.mainWindow()->frameGeometry().topLeft();
      return std::abs(at.x() - to.x()) <= 40 && std::abs(at.y() - to.y()) <= 40;
    };
    ASSERT_TRUE(waitFor([&] { return near(); }))
        << "the main window stands at " << onProgram([&] { return host.mainWindow()->x(); }) << ","
        << onProgram([&] { return host.mainWindow()->y(); });
    const auto told = [&] {
      const ui::Form* main = app.find<shell::Main>();
      const QPoint at = host.mainWindow()->frameGeometry().topLeft();
      return main && qtview::px(main->left()) == at.x() && qtview::px(main->top()) == at.y();
    };
    EXPECT_TRUE(waitFor([&] { return told(); }))
        << "the main window stands at " << onProgram([&] { return host.mainWindow()->x(); }) << ","
        << onProgram([&] { return host.mainWindow()->y(); }) << ", its form reads "
        << onProgram([&] { return qtview::px(app.find<shell::Main>()->left()); }) << ","
        << onProgram([&] { return qtview::px(app.find<shell::Main>()->top()); });
  }
  // The titles the main window's menu bar shows, in their order.
  std::string barTitles() {
    return onProgram([&] {
      std::string out;
      QMenuBar* bar = host.mainWindow() ? host.mainWindow()->bar() : nullptr;
      if (!bar) return out;
      for (QAction* a : bar->actions())
        if (a->isVisible()) out += (out.empty() ? "" : " ") + a->text().toStdString();
      return out;
    });
  }
  // The window the screen shows in front at the middle of a form's window.
  bool inFront(const ui::Form& form) {
    return onProgram([&] {
      qtview::FormView* v = host.view(form);
      QWidget* w = v ? v->window() : nullptr;
      if (!w || !w->isVisible()) return false;
      QWidget* front = QApplication::topLevelAt(w->frameGeometry().center());
      return front == w->window();
    });
  }

  // A window a menu command opens as a child inside the main window, at the top left of its
  // inner area, with no window of its own on the desktop; then closed by `close`.
  template <class W>
  void atTopLeftThenClosed(ui::Menu& command, const char* picture_,
                           const std::function<void(W&)>& close) {
    choose(command);
    ASSERT_TRUE(waitFor([&] { return shown<W>() != nullptr; }))
        << command.name() << " opened nothing";
    W* w = app.find<W>();
    picture(*w, picture_);
    onProgram([&] {
      QWidget* window = host.view(*w)->window();
      auto* area = host.mainWindow()->findChild<QMdiArea*>();
      ASSERT_TRUE(area);
      auto* sub = qobject_cast<QMdiSubWindow*>(window);
      EXPECT_TRUE(sub && area->isAncestorOf(sub)) << w->name() << " is not inside the main window";
      EXPECT_FALSE(window->isWindow()) << w->name() << " has a window of its own";
      EXPECT_EQ(window->mapTo(area->viewport(), QPoint(0, 0)), QPoint(0, 0))
          << w->name() << " stands at " << window->mapTo(area->viewport(), QPoint(0, 0)).x() << ","
          << window->mapTo(area->viewport(), QPoint(0, 0)).y()
          << " in the main window's inner area";
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == host.mainWindow()) continue;
        EXPECT_FALSE(top->isAncestorOf(window)) << w->name() << " lies in another window";
      }
    });
    close(*w);
    ASSERT_TRUE(waitFor([&] { return !app.find<W>(); })) << w->name() << " stays open";
  }

  // The keyboard focus is in the main window (its active child or itself) and the desktop
  // gives it the keys.
  bool focusInTheMainWindow() {
    return onProgram([&] {
      QWidget* focus = QApplication::focusWidget();
      return host.mainWindow() && QApplication::activeWindow() == host.mainWindow() && focus &&
             focus->window() == host.mainWindow();
    });
  }
  // A picture of one control as the screen shows it.
  QImage look(const ui::Control& c) {
    return onProgram([&] {
      host.flush();
      QWidget* w = widgetOf(c);
      return w ? w->grab().toImage() : QImage();
    });
  }

  // Units changed in the list: the price is worked out again from the total.
  void answerRecalculation() {
    ASSERT_TRUE(waitFor([&] { return shown<services::Recalc>() != nullptr; }))
        << "no question about the recalculation";
    ASSERT_NO_FATAL_FAILURE(click(app.find<services::Recalc>()->Command1));
    ASSERT_TRUE(waitFor([&] { return !app.find<services::Recalc>(); }));
  }

  void choosePortfolio() {
    ASSERT_TRUE(waitFor([&] {
      return app.find<shell::PFSelection>() && shown<shell::PFSelection>();
    })) << "the portfolio selection did not come up";
    auto* pick = app.find<shell::PFSelection>();
    ASSERT_NO_FATAL_FAILURE(clickItem(pick->List1, 0));
    // SELECT once the click has chosen the portfolio.
    ASSERT_TRUE(waitFor([&] { return pick->List1.listIndex() == 0; }))
        << "the click on the portfolio chose nothing";
    ASSERT_NO_FATAL_FAILURE(click(pick->Command1[0]));
    ASSERT_TRUE(waitFor([&] { return !app.find<shell::PFSelection>(); }))
        << "the portfolio selection stays after SELECT";
  }

  // A report that starts from the market value dates: the portfolio chosen, then the report's
  // command from the main menu, and the dates' picker up.
  void chooseReportAtItsDates(ui::Menu shell::Main::*item) {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main) << "no main window";
    choose(main->*item);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVSel>() != nullptr; }))
        << "no market value date to choose";
  }

  // A market value file opened as a person opens it: Market Values' open command, a click on
  // its name, OK. Null, and a failure, when its prices do not come up.
  marketvalues::MPrice* openPriceFile(const char* name) {
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    if (!main) {
      ADD_FAILURE() << "no main window";
      return nullptr;
    }
    choose(main->mnTMV);
    if (!waitFor([&] { return shown<marketvalues::OpenZerb>() != nullptr; })) {
      ADD_FAILURE() << "no open dialog";
      return nullptr;
    }
    auto* open = app.find<marketvalues::OpenZerb>();
    const int index = onProgram([&] {
      for (int i = 0; i < open->File1.listCount(); ++i)
        if (open->File1.List(i) == name) return i;
      return -1;
    });
    if (index < 0) {
      ADD_FAILURE() << name << " is not listed";
      return nullptr;
    }
    clickItem(open->File1, index);
    click(open->Command1);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    if (!waitFor([&] { return shown<marketvalues::MPrice>() != nullptr; })) {
      ADD_FAILURE() << "the prices did not open";
      return nullptr;
    }
    return app.find<marketvalues::MPrice>();
  }

  // The data-entry window as F5 opens it; null, and a failure, when it does not come up.
  entry::PFData* dataEntryByF5() {
    key("F5");
    if (!waitFor([&] { return shown<entry::PFData>() != nullptr; })) {
      ADD_FAILURE() << "F5 opened nothing";
      return nullptr;
    }
    return app.find<entry::PFData>();
  }

  // A purchase of BHP on 1/7/03 typed into the open data-entry window, then SAVE: the notice
  // comes and goes, and the window is ready for the next entry.
  void buy(const char* units, const char* price) {
    auto* entry = app.find<entry::PFData>();
    ASSERT_TRUE(entry);
    ASSERT_NO_FATAL_FAILURE(click(entry->Text1));
    type("bhp");
    key("Return");
    ASSERT_TRUE(
        waitFor([&] { return entry->Text2.text().size() > 0 && app.activeForm() == entry; }));
    ASSERT_NO_FATAL_FAILURE(click(entry->Text4));
    type(units);
    ASSERT_NO_FATAL_FAILURE(click(entry->Text5));
    type(price);
    key("Tab");
    const std::string before = fileText(equity());
    ASSERT_NO_FATAL_FAILURE(click(entry->Command1));
    ASSERT_TRUE(waitFor([&] { return fileText(equity()) != before; })) << "nothing was saved";
    EXPECT_TRUE(waitFor([&] { return !app.find<services::RecSav>(); }))
        << "the SAVED notice stays up";
    EXPECT_TRUE(waitFor([&] { return entry->Command1.enabled() && entry->Text4.text().empty(); }))
        << "the entry is not ready again after the save";
  }

  // The data entry closed by its CLOSE button, then F6: the transaction-lists chooser.
  void closeEntryThenF6(entry::PFData& entry, txnlist::TLType*& chooser) {
    ASSERT_NO_FATAL_FAILURE(click(entry.Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<entry::PFData>(); })) << "CLOSE did not close";
    key("F6");
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; }))
        << "F6 opened nothing";
    chooser = app.find<txnlist::TLType>();
  }

  // A sale of bhp at 3 typed on the Sell tab and saved: the parcels to mark off come up.
  void sellToMarkOff(const std::string& units, entry::BuyList*& parcels) {
    auto* entry = app.find<entry::PFData>();
    ASSERT_TRUE(entry);
    ASSERT_NO_FATAL_FAILURE(clickTab(entry->TabStrip2[0], 2));  // Buy, Instalment, Sell
    ASSERT_TRUE(waitFor([&] { return entry->Label30.caption() == "S"; })) << "no Sell tab";
    ASSERT_NO_FATAL_FAILURE(click(entry->Text1));
    type("bhp");
    key("Return");
    ASSERT_NO_FATAL_FAILURE(click(entry->Text4));
    type(units);
    ASSERT_NO_FATAL_FAILURE(click(entry->Text5));
    type("3");
    key("Tab");
    ASSERT_NO_FATAL_FAILURE(click(entry->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<entry::BuyList>() != nullptr; })) << "no parcels";
    parcels = app.find<entry::BuyList>();
    ASSERT_TRUE(waitFor([&] { return parcels->Label4.caption() == " " + units; }));
  }

  fs::path equity() const { return apptest::dataFolder(home) / "Growth.Equ"; }
  static std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The message box that comes up, left waiting, with its text; null when none came.
  QPointer<QMessageBox> waitForBox(std::string& text) {
    QPointer<QMessageBox> box;
    waitFor([&] {
      box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box) text = box->text().toStdString();
      return !box.isNull();
    });
    return box;
  }
  // A message box that comes up answered with a key; its text, or "" when none came.
  std::string answer(const char* with = "Return") {
    std::string text;
    QPointer<QMessageBox> box = waitForBox(text);
    EXPECT_FALSE(box.isNull()) << "no message came";
    if (box.isNull()) return {};
    key(with);
    EXPECT_TRUE(waitFor([&] { return box.isNull() || !box->isVisible(); }))
        << "the message stays: " << text;
    return text;
  }
  // No message box is up.
  bool noMessage() {
    return onProgram([] { return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
  }
  // Nothing the form shows where `grid` lies is drawn over the grid: every visible control it
  // overlaps lies under it.
  void gridOnTop(const ui::Form& form, const ui::Grid& grid) {
    onProgram([&] {
      host.flush();
      qtview::FormView* v = host.view(form);
      ASSERT_TRUE(v);
      QWidget* g = v->widget(grid);
      ASSERT_TRUE(g && g->isVisible());
      int covered = 0;
      for (ui::Control* c : form.controls()) {
        QWidget* w = v->widget(*c);
        if (!w || w == g || !w->isVisible() || w->parentWidget() != g->parentWidget()) continue;
        const QRect both = w->geometry() & g->geometry();
        if (both.isEmpty()) continue;
        ++covered;
        QWidget* top = g->parentWidget()->childAt(both.center());
        EXPECT_TRUE(top && (top == g || g->isAncestorOf(top)))
            << form.name() << "." << c->name() << " is drawn over the grid " << grid.name();
      }
      EXPECT_GT(covered, 0) << "the grid covers nothing: the check proves nothing";
    });
  }
  static fs::path fixture(const char* path) {
    return fs::path(ZERB_SOURCE_DIR) / "tests" / "scenarios" / "fixtures" / path;
  }
  int activeRowWith(const ui::Grid& grid, int col, const std::string& text) {
    return onProgram([&] {
      for (int r = 1; r <= grid.maxRow(); ++r)
        if (grid.textRC(r, col) == text) return r;
      return 0;
    });
  }

  // The whole of a cell lies within the grid's view as the screen shows it.
  bool cellInView(const ui::Grid& grid, int row, int col) {
    return onProgram([&] {
      auto* v = qobject_cast<QTableView*>(widgetOf(grid));
      if (!v) return false;
      const QRect cell = v->visualRect(v->model()->index(row - 1, col - 1));
      return !cell.isEmpty() && v->viewport()->rect().contains(cell);
    });
  }
  // The colour the screen shows in the middle of a grid's cell.
  QColor cellOnScreen(const ui::Grid& grid, int row, int col) {
    return onProgram([&] {
      host.flush();
      auto* v = qobject_cast<QTableView*>(widgetOf(grid));
      if (!v) return QColor();
      const QPoint at = v->viewport()->mapToGlobal(
          v->visualRect(v->model()->index(row - 1, col - 1)).center());
      return v->screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    });
  }
  static bool near(const QColor& c, int r, int g, int b) {
    return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 &&
           std::abs(c.blue() - b) <= 2;
  }
  // How much of a title on the main window's bar the screen shows in the highlight colour,
  // from 0 to 1.
  double titleLit(const char* caption) {
    return onProgram([&] {
      QMenuBar* bar = host.mainWindow() ? host.mainWindow()->bar() : nullptr;
      if (!bar) return -1.0;
      for (QAction* a : bar->actions()) {
        if (a->text() != QLatin1String(caption)) continue;
        const QRect r(bar->mapToGlobal(bar->actionGeometry(a).topLeft()),
                      bar->actionGeometry(a).size());
        const QImage image =
            bar->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
        const QRgb lit = bar->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (lit & 0xFFFFFF);
        return image.isNull() ? -1.0 : double(count) / (image.width() * image.height());
      }
      return -1.0;
    });
  }

  // The control that has the keys, in the runtime and on the screen.
  bool keysIn(const ui::Control& c) {
    return onProgram(
        [&] { return app.activeControl() == &c && QApplication::focusWidget() == widgetOf(c); });
  }
  bool mainWindowShown() {
    return onProgram([&] {
      QWidget* m = host.mainWindow();
      return m && m->isVisible() && !m->isMinimized();
    });
  }
  // The window manager offers no iconify for a window, and a request to iconify it, as a task
  // bar sends it, hides neither the window nor the main window.
  void noIconify(QWidget* window, const std::string& title) {
    const WId id = onProgram([&] { return window->winId(); });
    const std::string actions = managerSays(id, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos)
        << "the window manager offers to iconify " << title << ": " << actions;
    xdotool("windowminimize " + std::to_string(id));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(onProgram([&] { return window->isVisible() && !window->isMinimized(); }))
        << title << " was iconified";
    EXPECT_TRUE(mainWindowShown()) << "iconifying " << title << " hid the main window";
  }

  // A window without a control box as the screen shows it: nothing of the window manager round
  // it (no title bar, so none of its buttons), the raised edge the window draws itself, and its
  // caption, when it has one, on the title bar the window draws, with nothing after it.
  void noButtons(const ui::Form& form) {
    const WId id = onProgram([&] {
      qtview::FormView* v = host.view(form);
      return v && v->window() ? v->window()->winId() : WId(0);
    });
    ASSERT_NE(id, WId(0)) << form.name() << " is not on the screen";
    const std::string extents = managerSays(id, "_NET_FRAME_EXTENTS");
    EXPECT_TRUE(extents.empty() || extents == "0, 0, 0, 0")
        << form.name() << ": the window manager frames it (" << extents << ")";
    onProgram([&] {
      host.flush();
      QWidget* w = host.view(form)->window();
      EXPECT_EQ(w->frameGeometry(), w->geometry()) << form.name() << " has a frame round it";
      const QImage image =
          w->screen()->grabWindow(0, w->x(), w->y(), w->width(), w->height()).toImage();
      ASSERT_FALSE(image.isNull());
      const QPalette& pal = w->palette();
      const int mx = w->width() / 2, my = w->height() / 2;
      auto at = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };
      auto rgb = [](const QColor& c) { return c.rgb() & 0xFFFFFF; };
      EXPECT_EQ(at(mx, 0), rgb(pal.light().color())) << form.name() << ": top edge";
      EXPECT_EQ(at(0, my), rgb(pal.light().color())) << form.name() << ": left edge";
      EXPECT_EQ(at(mx, w->height() - 1), rgb(pal.shadow().color())) << form.name() << ": foot";
      EXPECT_EQ(at(w->width() - 1, my), rgb(pal.shadow().color())) << form.name() << ": right";
      auto* bar = w->findChild<qtview::CaptionBar*>();
      if (form.caption().empty()) {
        EXPECT_TRUE(!bar || !bar->isVisible()) << form.name() << ": a title bar without a caption";
        return;
      }
      ASSERT_TRUE(bar && bar->isVisible()) << form.name() << " shows no title";
      EXPECT_EQ(bar->text().toStdString(), form.caption());
      // After the caption the bar is one colour to its end: no button is drawn there.
      const QRect r(bar->mapTo(w, QPoint(0, 0)), bar->size());
      const int after = r.left() + bar->room() + 2;
      ASSERT_LT(after, r.right() - 8) << form.name() << ": the caption fills the bar";
      const QRgb back = at(r.right() - 1, r.top() + 1);
      int other = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = after; x <= r.right(); ++x) other += at(x, y) != back;
      EXPECT_EQ(other, 0) << form.name()
                          << ": something is drawn on the title bar after its caption";
    });
    if (form.caption().empty()) return;
    // The window with the keys shows its title in the desktop's title colour.
    std::string seen;
    EXPECT_TRUE(waitFor([&] {
      QWidget* w = host.view(form)->window();
      auto* bar = w->findChild<qtview::CaptionBar*>();
      if (!bar) return false;
      if (QApplication::activeWindow() != w) {
        seen = "the window is not active";
        return false;
      }
      const QPoint end = bar->mapToGlobal(QPoint(bar->width() - 2, bar->height() / 2));
      const QColor c =
          w->screen()->grabWindow(0, end.x(), end.y(), 1, 1).toImage().pixelColor(0, 0);
      seen = "the title shows " + c.name().toStdString();
      return c.rgb() == bar->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    })) << form.name()
        << ": the active window's title is not in the title colour: " << seen;
  }

  bool storedSize = true;  // false: the main window at the size of a first start
  std::string moreSettings;
  std::function<void(const fs::path& data)> moreFiles;
  apptest::RemovedHome home_;
  fs::path& home = home_.path;
  std::unique_ptr<services::System> system;
  qtview::QtHost host;
  ui::Application app{host};
};

// Two purchases saved, a part sale marked off by typing in its parcels and saved, the
// transaction lists chosen with F6 and their OK, and a units cell retyped in the list.
TEST_F(MainRoad, PurchasesASaleMarkedOffByTypingTheListsAndAnEdit) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);

    auto* entry = dataEntryByF5();
    ASSERT_TRUE(entry);
    picture(*entry, "data-entry");
    overTheMainWindow(*entry);
    // Enter from the S.R.N box goes on to the details, not to the short-sell tick beside it,
    // whose tick opens a window: a blank typed there is the details' own.
    ASSERT_NO_FATAL_FAILURE(click(entry->Text15));
    key("Return");
    ASSERT_TRUE(waitFor([&] { return keysIn(entry->Text3); }))
        << "Enter in the S.R.N box went to "
        << onProgram([&] { return app.activeControl() ? app.activeControl()->name() : ""; });
    type("On market");
    EXPECT_TRUE(waitFor([&] { return entry->Text3.text() == "On market"; }));
    EXPECT_EQ(onProgram([&] { return entry->Check2.value(); }), 0);
    EXPECT_FALSE(onProgram([&] { return app.find<entry::Shorts>() != nullptr; }));
    onProgram([&] { entry->Text3.setText(""); });
    // Tab from the total, the last figure filled, reaches the tick, which shows the focus frame.
    const QImage unfocused = look(entry->Check2);
    ASSERT_NO_FATAL_FAILURE(click(entry->Text7));
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return app.activeControl() == &entry->Check2; }))
        << "Tab did not reach the short-sell tick";
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == widgetOf(entry->Check2); }));
    EXPECT_TRUE(waitFor([&] { return look(entry->Check2) != unfocused; }))
        << "the tick with the focus looks as it does without it";
    picture(*entry, "data-entry-tab-on-short-sell");
    key("shift+Tab");
    ASSERT_TRUE(waitFor([&] { return app.activeControl() == &entry->Text7; }));
    EXPECT_TRUE(waitFor([&] { return look(entry->Check2) == unfocused; }))
        << "the focus frame stays on the tick";
    ASSERT_NO_FATAL_FAILURE(buy("250", "2"));
    ASSERT_NO_FATAL_FAILURE(buy("150", "2"));
    const std::string twoParcels = fileText(equity());

    // A sale of 300: the parcels come up unmarked; 250 and 50 typed into their Mark Off cells.
    entry::BuyList* parcels = nullptr;
    ASSERT_NO_FATAL_FAILURE(sellToMarkOff("300", parcels));
    picture(*parcels, "mark-off");
    wholeWithin(*parcels);
    overTheMainWindow(*parcels);
    // Auto Mark Off has the keys: the first Mark Off cell, current in the grid, shows the grey of
    // a grid without the keys (Fusion's (184, 184, 184)), and once clicked the selection colour
    // (48, 140, 198) tinted with (0, 90, 200) at 60/255: (37, 128, 198), worked by hand.
    ASSERT_TRUE(waitFor([&] { return keysIn(parcels->Command3); }))
        << "the keys are not on Auto Mark Off";
    EXPECT_TRUE(waitFor([&] { return near(cellOnScreen(parcels->SS1, 1, 4), 184, 184, 184); }))
        << "the current cell of the grid without the keys shows "
        << cellOnScreen(parcels->SS1, 1, 4).name().toStdString();
    ASSERT_NO_FATAL_FAILURE(clickCell(parcels->SS1, 1, 4));
    EXPECT_TRUE(waitFor([&] { return near(cellOnScreen(parcels->SS1, 1, 4), 37, 128, 198); }))
        << "the current cell of the grid with the keys shows "
        << cellOnScreen(parcels->SS1, 1, 4).name().toStdString();
    type("250");
    key("Return");
    ASSERT_NO_FATAL_FAILURE(clickCell(parcels->SS1, 2, 4));
    type("50");
    key("Return");
    EXPECT_TRUE(waitFor([&] { return parcels->Label5.caption() == " 0"; }))
        << "Remaining to mark off: " << onProgram([&] { return parcels->Label5.caption(); });
    ASSERT_TRUE(waitFor([&] { return parcels->Command1.enabled(); })) << "SAVE stays grey";
    picture(*parcels, "mark-off-marked");
    ASSERT_NO_FATAL_FAILURE(click(parcels->Command1));
    EXPECT_TRUE(waitFor([&] { return !app.find<entry::BuyList>(); }));
    EXPECT_TRUE(waitFor([&] { return !app.find<services::RecSav>(); }))
        << "the SAVED notice stays up";
    EXPECT_TRUE(waitFor([&] { return entry->Text4.text().empty(); }));
    EXPECT_NE(fileText(equity()), twoParcels) << "the sale was not written";
    // F6 once the entry is closed: the chooser shows whole, OK included.
    txnlist::TLType* chooser = nullptr;
    ASSERT_NO_FATAL_FAILURE(closeEntryThenF6(*entry, chooser));
    picture(*chooser, "transaction-lists-chooser");
    wholeWithin(*chooser);
    ASSERT_NO_FATAL_FAILURE(click(chooser->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::DataList>() != nullptr; }))
        << "OK did not open the list";
    auto* list = app.find<txnlist::DataList>();
    ASSERT_TRUE(waitFor([&] { return list->SS1.textRC(2, 2) == "BHP"; }));
    picture(*list, "transaction-lists");
    overTheMainWindow(*list);

    // Units retyped in the list. Keys typed on the cell open nothing: Enter then finds its text
    // as it was.
    int unitsRow = 0;
    onProgram([&] {
      for (int r = 1; r <= list->SS1.maxRow() && !unitsRow; ++r)
        if (list->SS1.textRC(r, 2) == "BHP" && !list->SS1.textRC(r, 6).empty()) unitsRow = r;
    });
    ASSERT_GT(unitsRow, 0) << "no parcel in the list";
    const std::string units = onProgram([&] { return list->SS1.textRC(unitsRow, 6); });
    ASSERT_NE(units, "9");
    ASSERT_NO_FATAL_FAILURE(clickCell(list->SS1, unitsRow, 6));
    type("9");
    key("Return");
    EXPECT_TRUE(waitFor([&] { return list->SS1.editing() && list->SS1.editText() == units; }))
        << "Enter opened the cell with "
        << onProgram([&] { return list->SS1.editing() ? list->SS1.editText() : "no edit"; });
    // Ctrl+A selects the text, and what is typed replaces it.
    key("ctrl+a");
    type("160");
    key("Return");
    answerRecalculation();
    EXPECT_TRUE(waitFor([&] { return list->SS1.textRC(unitsRow, 6) == "160"; }))
        << "the cell reads " << onProgram([&] { return list->SS1.textRC(unitsRow, 6); });
    picture(*list, "transaction-lists-edited");
    // Without Ctrl+A the caret is after the text: Backspace takes its last figure.
    ASSERT_NO_FATAL_FAILURE(clickCell(list->SS1, unitsRow, 6));
    key("Return");
    key("BackSpace");
    type("5");
    key("Return");
    answerRecalculation();
    EXPECT_TRUE(waitFor([&] { return list->SS1.textRC(unitsRow, 6) == "165"; }))
        << "after Enter the cell reads "
        << onProgram([&] { return list->SS1.textRC(unitsRow, 6); });

    // The list closed: the keys go to the main window again, and F6 opens the chooser.
    choose(list->dlExit);
    // The edits are not to be saved.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() != nullptr; }))
        << "no question about the changed list";
    key("n");
    ASSERT_TRUE(waitFor([&] { return !app.find<txnlist::DataList>(); })) << "the list stays";
    EXPECT_TRUE(waitFor([&] { return focusInTheMainWindow(); }))
        << "the focus is not in the main window after the list closed";
    key("F6");
    EXPECT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; }))
        << "F6 after the list closed opened nothing";
  });
}

// The windows without a control box on their real paths, with a window manager and without
// one: the sale's mark-off (no caption, so no title bar at all, as the original desktop shows a
// window without caption and control box), the transaction-lists chooser with its caption on
// the title bar it draws, and the data entry, a child window whose title bar holds no button.
TEST_F(MainRoad, WindowsWithoutAControlBoxShowNoButtons) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* entry = dataEntryByF5();
    ASSERT_TRUE(entry);
    EXPECT_EQ(onProgram([&] {
                const Qt::WindowFlags f = host.view(*entry)->window()->windowFlags();
                return bool(f & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
              }),
              false)
        << "the data entry's title bar asks for buttons";
    picture(*entry, "data-entry-title");
    ASSERT_NO_FATAL_FAILURE(buy("250", "2"));
    entry::BuyList* parcels = nullptr;
    ASSERT_NO_FATAL_FAILURE(sellToMarkOff("100", parcels));
    picture(*parcels, "mark-off-frame");
    noButtons(*parcels);
    ASSERT_NO_FATAL_FAILURE(click(parcels->Command2));  // Cancel
    ASSERT_TRUE(waitFor([&] { return !app.find<entry::BuyList>(); })) << "Cancel left it";
    txnlist::TLType* chooser = nullptr;
    ASSERT_NO_FATAL_FAILURE(closeEntryThenF6(*entry, chooser));
    picture(*chooser, "transaction-lists-chooser-frame");
    noButtons(*chooser);
    wholeWithin(*chooser);
  });
}

// With no window open, Alt+T drops Transactions down and one Escape takes the menu away: the
// bar keeps the keys, so F5 opens nothing, and the screen shows it with the title highlighted;
// the second Escape gives the keys back, the highlight goes, and F5 opens the data entry.
TEST_F(MainRoad, TheBarHoldingTheKeysAfterEscapeShowsItsTitleHighlighted) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    ASSERT_TRUE(waitFor([&] { return focusInTheMainWindow(); }));
    EXPECT_EQ(titleLit("&Transactions"), 0.0);
    key("alt+t");
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        << "Alt+T dropped nothing down";
    key("Escape");
    EXPECT_TRUE(waitFor([&] { return titleLit("&Transactions") > 0.3; }))
        << "the bar holds the keys and its title is not highlighted";
    key("F5");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(onProgram([&] { return app.find<entry::PFData>() != nullptr; }))
        << "F5 reached the window under the bar";
    EXPECT_GT(titleLit("&Transactions"), 0.3);
    key("Escape");
    EXPECT_TRUE(waitFor([&] { return titleLit("&Transactions") == 0.0; }))
        << "the title stays highlighted after the bar gave the keys back";
    EXPECT_NE(dataEntryByF5(), nullptr);
  });
}

// The MetaStock folder window from the Market Values menu: Tab from the folder box reaches the
// folder picture, where Space opens nothing; the next Tab reaches the tick, which Space ticks; a
// click on the picture opens its picker, which Escape leaves open and Cancel closes; Enter and
// Escape leave the window open, and its Cancel closes it.
TEST_F(MainRoad, TheMetaStockFolderPictureAnswersAClickAlone) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnSMML);
    EXPECT_EQ(answer(),
              "Only needed to be used if your market values are obtained from Metastock data.");
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::SMPath>() != nullptr; }))
        << "no MetaStock folder window";
    auto* folder = app.find<marketvalues::SMPath>();
    ASSERT_NO_FATAL_FAILURE(click(folder->Text2));
    ASSERT_TRUE(waitFor([&] { return keysIn(folder->Text2); }));
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return keysIn(folder->Picture1); })) << "Tab passed the picture by";
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_FALSE(onProgram([&] { return app.find<shell::Locate>() != nullptr; }))
        << "Space on the picture opened the folder picker";
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return keysIn(folder->Check1); })) << "Tab stopped elsewhere";
    key("space");
    EXPECT_TRUE(waitFor([&] { return folder->Check1.value() == 1; }))
        << "Space did not tick \"dollars and cents\"";
    ASSERT_NO_FATAL_FAILURE(click(folder->Picture1));
    ASSERT_TRUE(waitFor([&] { return shown<shell::Locate>() != nullptr; }))
        << "a click on the picture opened no folder picker";
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(onProgram([&] { return app.find<shell::Locate>() != nullptr; }))
        << "Escape closed the folder picker";
    ASSERT_NO_FATAL_FAILURE(click(app.find<shell::Locate>()->Command3));
    ASSERT_TRUE(waitFor([&] { return !app.find<shell::Locate>(); })) << "the picker stays";
    ASSERT_NO_FATAL_FAILURE(click(folder->Text2));
    ASSERT_TRUE(waitFor([&] { return keysIn(folder->Text2); }));
    for (const char* k : {"Return", "Escape"}) {
      key(k);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ASSERT_TRUE(onProgram([&] { return app.find<marketvalues::SMPath>() != nullptr; }))
          << k << " closed the window";
    }
    ASSERT_NO_FATAL_FAILURE(click(folder->Command2));
    EXPECT_TRUE(waitFor([&] { return !app.find<marketvalues::SMPath>(); })) << "Cancel stays";
  });
}

// A market value file opened by a click on its name, and two prices typed each with Enter: each
// lands on its own code.
TEST_F(MainRoad, APriceFileOpenedAndTwoPricesTypedWithEnter) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnTMV);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::OpenZerb>() != nullptr; }))
        << "no open dialog";
    auto* open = app.find<marketvalues::OpenZerb>();
    picture(*open, "open-file");
    wholeWithin(*open);
    int index = onProgram([&] {
      for (int i = 0; i < open->File1.listCount(); ++i)
        if (open->File1.List(i) == "05Mar01.mv") return i;
      return -1;
    });
    ASSERT_GE(index, 0);
    ASSERT_NO_FATAL_FAILURE(clickItem(open->File1, index));
    EXPECT_TRUE(waitFor([&] { return open->Text1.text() == "05Mar01.mv"; }))
        << "a click on the file does not fill its name";
    ASSERT_NO_FATAL_FAILURE(click(open->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MPrice>() != nullptr; }))
        << "the prices did not open";
    auto* prices = app.find<marketvalues::MPrice>();
    ASSERT_TRUE(waitFor([&] { return prices->SS1.textRC(1, 1) == "BHP"; }));
    overTheMainWindow(*prices);
    ASSERT_NO_FATAL_FAILURE(clickCell(prices->SS1, 1, 2));
    type("2.5");
    key("Return");
    type("3.75");
    key("Return");
    EXPECT_TRUE(waitFor([&] {
      return prices->SS1.textRC(1, 2) == "2.50" && prices->SS1.textRC(2, 2) == "3.75";
    })) << "BHP "
        << onProgram([&] { return prices->SS1.textRC(1, 2); }) << ", CBA "
        << onProgram([&] { return prices->SS1.textRC(2, 2); });
    picture(*prices, "market-prices");
  });
}

// Edit > Add Row with its Ctrl+A, then a code and a price typed: in the last row neither Enter
// nor Tab moves on or adds a row, so the Right arrow takes the person from the code to its
// price; Ctrl+A again makes the next row, and above the last row Enter goes down.
TEST_F(MainRoad, RowsAddedToThePricesKeepTheLastRowOnEnterAndTab) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* prices = openPriceFile("05Mar01.mv");
    ASSERT_TRUE(prices);
    ASSERT_TRUE(waitFor([&] { return prices->SS1.maxRow() == 3; }));
    ASSERT_NO_FATAL_FAILURE(clickCell(prices->SS1, 3, 2));
    key("ctrl+a");
    ASSERT_TRUE(waitFor([&] { return prices->SS1.maxRow() == 4 && prices->SS1.row() == 4; }))
        << "Ctrl+A added no row";
    type("wes");
    key("Return");
    key("Right");
    type("4.5");
    key("Return");
    key("Tab");
    // Typed over the price a Tab left in place.
    type("5");
    key("Tab");
    key("ctrl+a");
    ASSERT_TRUE(waitFor([&] { return prices->SS1.maxRow() == 5 && prices->SS1.row() == 5; }))
        << "Ctrl+A added no second row; the sheet has " << prices->SS1.maxRow() << " rows";
    type("anz");
    key("Tab");
    key("Up");
    type("6");
    key("Return");
    type("7");
    key("Return");
    auto sheet = [&] {
      return onProgram([&] {
        std::string cells;
        for (int r = 4; r <= prices->SS1.maxRow(); ++r)
          cells += prices->SS1.textRC(r, 1) + "," + prices->SS1.textRC(r, 2) + " ";
        return cells + "at " + std::to_string(prices->SS1.row()) + "," +
               std::to_string(prices->SS1.col()) + (prices->SS1.editing() ? " in edit" : "");
      });
    };
    EXPECT_TRUE(waitFor([&] { return sheet() == "WES,6.00 ANZ,7.00 at 5,2"; })) << sheet();
    picture(*prices, "market-prices-rows-added");
  });
}

// A price past every number typed on the desktop is refused as one that is no number: the
// cell keeps its price, and no run-time error comes.
TEST_F(MainRoad, APricePastEveryNumberIsRefusedAsNoNumber) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* prices = openPriceFile("05Mar01.mv");
    ASSERT_TRUE(prices);
    ASSERT_TRUE(waitFor([&] { return prices->SS1.maxRow() == 3; }));
    const std::string before = onProgram([&] { return prices->SS1.textRC(2, 2); });
    ASSERT_NO_FATAL_FAILURE(clickCell(prices->SS1, 2, 2));
    type("1e400");
    key("Return");
    EXPECT_EQ(answer("Return"), "Price must be numeric.");
    key("Escape");
    EXPECT_TRUE(waitFor([&] {
      return onProgram(
          [&] { return !prices->SS1.editing() && prices->SS1.textRC(2, 2) == before; });
    })) << "the cell does not keep its price";
    EXPECT_TRUE(noMessage());
  });
}

// The Market Prices window's menus answer Alt with their letters and F10 from its grid, as the
// main window's do: Alt+E drops Edit down, F10 File, and Alt+F then C closes the window with
// nothing typed into the grid.
TEST_F(MainRoad, TheMarketPricesMenusAnswerAltAndF10FromTheGrid) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* prices = openPriceFile("05Mar01.mv");
    ASSERT_TRUE(prices);
    ASSERT_TRUE(waitFor([&] { return prices->SS1.maxRow() == 3; }));
    ASSERT_NO_FATAL_FAILURE(clickCell(prices->SS1, 2, 2));
    // The menu dropped down from the main window's bar, "" when none.
    auto opened = [&] {
      return onProgram([&] {
        QMenuBar* bar = host.mainWindow() ? host.mainWindow()->bar() : nullptr;
        return bar && QApplication::activePopupWidget() && bar->activeAction()
                   ? bar->activeAction()->text().toStdString()
                   : std::string();
      });
    };
    // A key no item of the open menu answers reaches nothing under it.
    auto sheet = [&] {
      return onProgram([&] {
        std::string cells;
        for (int r = 1; r <= prices->SS1.maxRow(); ++r)
          cells += prices->SS1.textRC(r, 1) + "," + prices->SS1.textRC(r, 2) + " ";
        return cells + (prices->SS1.editing() ? "in edit" : "");
      });
    };
    const std::string untouched = sheet();
    for (const char* opener : {"alt+f", "F10"}) {
      SCOPED_TRACE(opener);
      key(opener);
      EXPECT_TRUE(waitFor([&] { return opened() == "&File"; }));
      type("z");
      key("Escape");
      key("Escape");
      EXPECT_TRUE(waitFor([&] { return opened().empty(); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(sheet(), untouched);
    }
    key("alt+e");
    EXPECT_TRUE(waitFor([&] { return opened() == "&Edit"; }))
        << "Alt+E dropped down \"" << opened() << "\"";
    key("Escape");
    key("Escape");
    EXPECT_TRUE(waitFor([&] { return opened().empty(); }));
    key("F10");
    EXPECT_TRUE(waitFor([&] { return opened() == "&File"; }))
        << "F10 dropped down \"" << opened() << "\"";
    key("Escape");
    key("Escape");
    EXPECT_TRUE(waitFor([&] { return opened().empty(); }));
    key("alt+f");
    EXPECT_TRUE(waitFor([&] { return opened() == "&File"; }))
        << "Alt+F dropped down \"" << opened() << "\"";
    key("c");
    EXPECT_TRUE(waitFor([&] { return !app.find<marketvalues::MPrice>(); }))
        << "Alt+F then C did not close the window; the grid reads " << onProgram([&] {
             auto* p = app.find<marketvalues::MPrice>();
             std::string cells;
             for (int r = 1; p && r <= p->SS1.maxRow(); ++r)
               cells += p->SS1.textRC(r, 1) + "," + p->SS1.textRC(r, 2) + " ";
             return cells;
           });
    EXPECT_TRUE(waitFor([&] { return focusInTheMainWindow(); }));
  });
}

// Keys typed straight after a click on a type tab of the entry window, with no pause, all land
// in the code box the tab sends the focus to, tab after tab.
TEST_F(MainRoad, KeysTypedStraightAfterAClickOnATabAllLand) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* entry = dataEntryByF5();
    ASSERT_TRUE(entry);
    for (int tab : {3, 0, 4, 3, 2, 3}) {  // Dividend, Buy, Dividend Reinvestment, ...
      SCOPED_TRACE(tab);
      onProgram([&] { entry->Text1.setText(""); });
      const QPoint at = onProgram([&] {
        QWidget* w = widgetOf(entry->TabStrip2[0]);
        auto* bar = w ? w->findChild<QTabBar*>() : nullptr;
        return bar ? bar->mapToGlobal(bar->tabRect(tab).center()) : QPoint(-1, -1);
      });
      ASSERT_GE(at.x(), 0);
      xdotool("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
              " click 1 type --delay 20 'xyz'");
      EXPECT_TRUE(waitFor([&] { return entry->Text1.text() == "xyz" && keysIn(entry->Text1); }))
          << "the code box reads \"" << onProgram([&] { return entry->Text1.text(); })
          << "\", the keys are in "
          << onProgram([&] { return app.activeControl() ? app.activeControl()->name() : ""; });
    }
    onProgram([&] { entry->Text1.setText(""); });
  });
}

// Escape is no close box: the Market Prices Selection picker stays, and so does the report's
// Select Report Format window, closed afterwards by its close box; the program runs on.
TEST_F(MainRoad, EscapeLeavesThePickerAndSelectReportFormatOpen) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(chooseReportAtItsDates(&shell::Main::mnuCurrStat));
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(onProgram([&] { return app.find<marketvalues::MVSel>() != nullptr; }))
        << "Escape closed the picker";
    ASSERT_NO_FATAL_FAILURE(click(app.find<marketvalues::MVSel>()->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::OldPort>() != nullptr; }))
        << "no question about the holdings";
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::OldPort>()->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::COStatus>() != nullptr; })) << "no report";
    auto* report = app.find<reports::COStatus>();
    choose(report->csFmtRep);
    ASSERT_TRUE(waitFor([&] { return shown<reports::ReportForm>() != nullptr; }))
        << "no Select Report Format";
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(onProgram([&] { return app.find<reports::ReportForm>() != nullptr; }))
        << "Escape closed Select Report Format";
    key("alt+F4");
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::ReportForm>(); }))
        << "the close box left Select Report Format open";
    choose(report->csExit);
    EXPECT_TRUE(waitFor([&] { return !app.find<reports::COStatus>(); })) << "the report stays";
    EXPECT_TRUE(onProgram([&] { return app.find<shell::Main>() != nullptr; }));
  });
}

// The current-status report at the market value date of 5/3/01, before today: in the question
// about the holdings Recalculate is chosen and the window closed by its close box (Alt+F4 to
// the window manager). The close box answers as OK does: the report is the recalculated one.
TEST_F(MainRoad, TheHoldingsQuestionClosedByItsCloseBoxAnswersWithTheOptionShown) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(chooseReportAtItsDates(&shell::Main::mnuCurrStat));
    ASSERT_NO_FATAL_FAILURE(click(app.find<marketvalues::MVSel>()->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::OldPort>() != nullptr; }))
        << "no question about the holdings";
    auto* question = app.find<reports::OldPort>();
    ASSERT_NO_FATAL_FAILURE(clickBox(question->Option1[1]));
    ASSERT_TRUE(waitFor([&] { return question->Option1[1].value(); }))
        << "Recalculate is not chosen";
    key("alt+F4");
    ASSERT_TRUE(waitFor([&] { return shown<reports::COStatus>() != nullptr; }))
        << "the report did not open after the close box";
    auto* report = app.find<reports::COStatus>();
    EXPECT_FALSE(onProgram([&] { return app.find<reports::OldPort>() != nullptr; }));
    EXPECT_EQ(onProgram([&] { return report->caption(); }),
              "Recalculated Equity Status Report @ 5/3/01");
    choose(report->csExit);
    EXPECT_TRUE(waitFor([&] { return !app.find<reports::COStatus>(); })) << "the report stays";
  });
}

// The market prices printed with the print dialog closed by its close box (Alt+F4): the close
// box is Print, with the two copies typed in the dialog.
TEST_F(MainRoad, ThePrintDialogClosedByItsCloseBoxPrints) {
  const fs::path pdf = home / "prices.pdf";
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    marketvalues::MPrice* prices = openPriceFile("05Mar01.mv");
    ASSERT_TRUE(prices);
    onProgram([&] { host.printerDevice()->setPdfFile(QString::fromStdString(pdf.string())); });
    choose(prices->mvPrint);
    ASSERT_TRUE(waitFor([&] { return shown<reports::PrintZerb>() != nullptr; }))
        << "no print dialog";
    auto* dialog = app.find<reports::PrintZerb>();
    ASSERT_TRUE(waitFor([&] { return keysIn(dialog->Text1); }))
        << "the copies box does not have the keys";
    type("2");
    ASSERT_TRUE(waitFor([&] { return dialog->Text1.text() == "2"; }));
    key("alt+F4");
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::PrintZerb>(); }))
        << "the close box left the print dialog up";
    EXPECT_TRUE(waitFor([&] { return fileText(pdf).rfind("%PDF-", 0) == 0; }))
        << "nothing was printed";
    EXPECT_FALSE(onProgram([&] { return system->state.PrintCancelled; }));
    EXPECT_EQ(onProgram([&] { return system->state.PrintCopies; }), 2);
    EXPECT_GE(onProgram([&] { return host.printerDevice()->pagesPrinted(); }), 1);
    choose(prices->mvCMPrices);
    EXPECT_TRUE(waitFor([&] { return !app.find<marketvalues::MPrice>(); })) << "the prices stay";
  });
}

// The desktop's own dialogs ask the window manager for no iconify, as the program's do: the PDF
// file's save dialog and the font dialog each offer none, a request to iconify either (a task
// bar's) leaves it and the main window on the screen, and once each is answered the keys are
// back in the window that asked.
TEST_F(MainRoad, TheDesktopsDialogsOfferNoIconifyAndGiveTheKeysBack) {
  const fs::path pdf = home / "asked.pdf";
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    marketvalues::MPrice* prices = openPriceFile("05Mar01.mv");
    ASSERT_TRUE(prices);
    // No PDF file chosen yet: the print asks for one.
    onProgram([&] {
      host.printerDevice()->setPdfFile({});
      host.printerDevice()->printer().setOutputFormat(QPrinter::PdfFormat);
    });
    choose(prices->mvPrint);
    ASSERT_TRUE(waitFor([&] { return shown<reports::PrintZerb>() != nullptr; }))
        << "no print dialog";
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::PrintZerb>()->Command1));  // Print
    QPointer<QFileDialog> save;
    ASSERT_TRUE(waitFor([&] {
      save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      return save && save->isActiveWindow() &&
             qobject_cast<QLineEdit*>(QApplication::focusWidget());
    })) << "no PDF file asked for";
    EXPECT_EQ(onProgram([&] { return save->windowTitle().toStdString(); }), "Print to PDF file");
    ASSERT_NO_FATAL_FAILURE(noIconify(save, "the PDF file's save dialog"));
    key("ctrl+a");
    type(pdf.string());
    key("Return");
    EXPECT_TRUE(waitFor([&] { return save.isNull() || !save->isVisible(); }))
        << "the save dialog stays";
    EXPECT_TRUE(waitFor([&] { return fileText(pdf).rfind("%PDF-", 0) == 0; }))
        << "nothing was printed to " << pdf;
    EXPECT_TRUE(waitFor([&] { return focusInTheMainWindow() && app.activeForm() == prices; }))
        << "the keys are not back in the market prices";
    EXPECT_TRUE(mainWindowShown());
    choose(prices->mvCMPrices);
    ASSERT_TRUE(waitFor([&] { return !app.find<marketvalues::MPrice>(); })) << "the prices stay";

    // Tools > Preferences > Fonts > Select Font 1.
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuPref);
    ASSERT_TRUE(waitFor([&] { return shown<shell::Pref>() != nullptr; })) << "no preferences";
    auto* pref = app.find<shell::Pref>();
    ASSERT_NO_FATAL_FAILURE(click(pref->Picture1[3]));
    ASSERT_TRUE(waitFor([&] { return shown<reports::PFonts>() != nullptr; }))
        << "no printer fonts window";
    auto* fonts = app.find<reports::PFonts>();
    // Font 1 preset bold on the toolkit's alias family, as a first print stores it.
    onProgram([&] {
      system->state.Font1Name = "Sans Serif";
      system->state.Font1Size = "9";
      system->state.Font1Bold = true;
    });
    QPointer<qtview::FontPicker> font;
    auto fontDialogUp = [&] {
      return waitFor([&] {
        font = qobject_cast<qtview::FontPicker*>(QApplication::activeModalWidget());
        return font && font->isActiveWindow();
      });
    };
    // The printer's list: the sizes 5 to 12 and no others, no symbol font; OK with no change
    // keeps the preset whole.
    ASSERT_NO_FATAL_FAILURE(click(fonts->Command1));
    ASSERT_TRUE(fontDialogUp()) << "no font dialog";
    EXPECT_EQ(onProgram([&] { return font->windowTitle().toStdString(); }), "Printer Fonts 1");
    EXPECT_EQ(onProgram([&] {
                QStringList sizes;
                auto* list = font->findChild<QListWidget*>("sizes");
                for (int i = 0; i < list->count(); ++i) sizes << list->item(i)->text();
                return sizes.join(' ').toStdString();
              }),
              "5 6 7 8 9 10 11 12");
    EXPECT_FALSE(onProgram([&] {
      auto* list = font->findChild<QListWidget*>("families");
      for (int i = 0; i < list->count(); ++i)
        if (QFontDatabase::writingSystems(list->item(i)->text()).contains(QFontDatabase::Symbol))
          return true;
      return false;
    })) << "a symbol font is offered";
    key("Return");
    EXPECT_TRUE(waitFor([&] { return font.isNull() || !font->isVisible(); }))
        << "the font dialog stays";
    EXPECT_EQ(onProgram([&] { return system->state.Font1Name; }), "Sans Serif");
    EXPECT_EQ(onProgram([&] { return fonts->Label9.caption(); }), "9");
    EXPECT_TRUE(onProgram([&] { return system->state.Font1Bold; })) << "OK un-bolded font 1";
    // And again, to leave it by Escape.
    ASSERT_TRUE(waitFor([&] { return app.activeForm() == fonts; }));
    ASSERT_NO_FATAL_FAILURE(click(fonts->Command1));
    ASSERT_TRUE(fontDialogUp()) << "no font dialog";
    ASSERT_NO_FATAL_FAILURE(noIconify(font, "the font dialog"));
    key("Escape");
    EXPECT_TRUE(waitFor([&] { return font.isNull() || !font->isVisible(); }))
        << "the font dialog stays";
    EXPECT_TRUE(waitFor([&] {
      QWidget* window = host.view(*fonts)->window();
      QWidget* focus = QApplication::focusWidget();
      return QApplication::activeWindow() == window && focus && focus->window() == window &&
             app.activeForm() == fonts;
    })) << "the keys are not back in the printer fonts window";
    EXPECT_TRUE(mainWindowShown());
    ASSERT_NO_FATAL_FAILURE(click(fonts->Command4));  // CLOSE
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::PFonts>(); }));
    ASSERT_NO_FATAL_FAILURE(click(pref->Command1));  // Close
    ASSERT_TRUE(waitFor([&] { return !app.find<shell::Pref>(); }));
  });
}

// While the transaction report's period dialog is open the main menus stay on: a click on the
// Reports menu drops it down; Escape takes it away, and Cancel leaves the menus on.
TEST_F(MainRoad, ThePeriodDialogOfTheTransactionReportLeavesTheMainMenusOn) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuTR);
    ASSERT_TRUE(waitFor([&] { return shown<reports::FinYear>() != nullptr; }))
        << "no period dialog";
    auto* dialog = app.find<reports::FinYear>();
    EXPECT_TRUE(onProgram([&] { return main->mnuReports.enabled(); }));
    // The Reports title on the menu bar, as the screen shows it.
    auto reportsTitle = [&] {
      return onProgram([&] {
        QMenuBar* bar = host.mainWindow() ? host.mainWindow()->bar() : nullptr;
        if (!bar) return QPoint(-1, -1);
        for (QAction* a : bar->actions())
          if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Reports"))
            return bar->mapToGlobal(bar->actionGeometry(a).center());
        return QPoint(-1, -1);
      });
    };
    QPoint at = reportsTitle();
    ASSERT_GE(at.x(), 0) << "no Reports menu on the bar";
    clickAt(at);
    EXPECT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        << "the Reports menu did not drop down beside the period dialog";
    key("Escape");
    EXPECT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }))
        << "Escape left the Reports menu down";
    ASSERT_NO_FATAL_FAILURE(click(dialog->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::FinYear>(); }));
    EXPECT_TRUE(onProgram([&] { return main->mnuReports.enabled(); }))
        << "the menus are off after Cancel";
  });
}

// Transactions > Selective Transactions > in Date Order: "Trans History" comes up with OK
// holding the focus. Escape does nothing and Enter on the check box presses no button; back on
// OK, Enter opens the list for all transactions.
TEST_F(MainRoad, TransHistoryOpensTheListOnEnterOnOkOnly) {
  apptest::writeAHoldingAndADividend(home);
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnuTransDate);
    ASSERT_TRUE(waitFor([&] { return shown<selective::THType>() != nullptr; }))
        << "Trans History did not come up";
    auto* dialog = app.find<selective::THType>();
    EXPECT_TRUE(waitFor([&] {
      return app.activeControl() == &dialog->Command1 &&
             QApplication::focusWidget() == widgetOf(dialog->Command1);
    })) << "the focus is not on OK";
    picture(*dialog, "trans-history");
    key("Escape");
    key("Tab");
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return keysIn(dialog->Check1); })) << "the dialog went on Escape";
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(onProgram([&] { return app.find<selective::DataLstX>() != nullptr; }))
        << "Enter on the check box opened the list";
    EXPECT_TRUE(shown<selective::THType>()) << "Enter on the check box closed the dialog";
    key("shift+Tab");
    key("shift+Tab");
    ASSERT_TRUE(waitFor([&] { return keysIn(dialog->Command1); }));
    key("Return");
    ASSERT_TRUE(waitFor([&] { return shown<selective::DataLstX>() != nullptr; }))
        << "Enter opened no list";
    EXPECT_FALSE(onProgram([&] { return app.find<selective::THType>() != nullptr; }));
    EXPECT_EQ(onProgram([&] { return app.find<selective::DataLstX>()->Label7.caption(); }),
              "TRADING TRANSACTIONS - Date sequence");
  });
}

// The current-status report and the market values update open inside the main window; a
// heading longer than its column shows whole over the empty cells beside it; the main window
// maximised by a person stays on the screen and comes back to its own size.
TEST_F(MainRoad, ReportAndUpdateWindowsInsideTheMainWindowWhichMaximisesOnTheScreen) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);

    choose(main->mnuCurrStat);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVSel>() != nullptr; }))
        << "no market value date to choose";
    auto* dates = app.find<marketvalues::MVSel>();
    overTheMainWindow(*dates);
    ASSERT_NO_FATAL_FAILURE(click(dates->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::OldPort>() != nullptr; }))
        << "no question about the holdings";
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::OldPort>()->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::COStatus>() != nullptr; }))
        << "the report did not open";
    auto* report = app.find<reports::COStatus>();
    int heading = 0;
    ASSERT_TRUE(waitFor([&] {
      for (int r = 1; r <= report->SS1.maxRow(); ++r)
        if (report->SS1.textRC(r, 2).rfind("DIVIDEND SUMMARY ", 0) == 0) heading = r;
      return heading > 0;
    })) << "no dividend summary";
    picture(*report, "current-status");
    overTheMainWindow(*report);
    // The name column narrowed: the heading's date runs on over the empty cells beside it.
    onProgram([&] { report->SS1.setColWidthTwips(2, 1200); });
    QImage beside = onProgram([&] {
      host.flush();
      auto* v = qobject_cast<QTableView*>(widgetOf(report->SS1));
      if (!v) return QImage();
      const QRect cell = v->visualRect(v->model()->index(heading - 1, 2)).adjusted(2, 2, -2, -2);
      return v->viewport()->grab(cell).toImage();
    });
    ASSERT_FALSE(beside.isNull());
    int ink = 0;
    for (int y = 0; y < beside.height(); ++y)
      for (int x = 0; x < beside.width(); ++x) ink += qGray(beside.pixel(x, y)) < 128;
    EXPECT_GT(ink, 0) << "the heading stops at its column";
    picture(*report, "current-status-narrow-name");
    choose(report->csExit);
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::COStatus>(); })) << "the report stays";

    choose(main->mnuNewMV);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVUpdat1>() != nullptr; }))
        << "no market values update";
    auto* update = app.find<marketvalues::MVUpdat1>();
    picture(*update, "market-values-update");
    overTheMainWindow(*update);
    wholeWithin(*update);
    ASSERT_NO_FATAL_FAILURE(click(update->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<marketvalues::MVUpdat1>(); }));
    EXPECT_TRUE(waitFor([&] { return focusInTheMainWindow(); }))
        << "the focus is not in the main window after the update closed";

    // A double click on the title bar maximises the window on the screen, and a second one
    // gives it back its own size.
    const QSize own = onProgram([&] { return host.mainWindow()->size(); });
    auto titleBar = [&] {
      return onProgram([&] {
        QWidget* w = host.mainWindow();
        const QRect frame = w->frameGeometry();
        const QPoint inside = w->mapToGlobal(QPoint(0, 0));
        return QPoint(frame.center().x(), (frame.top() + inside.y()) / 2);
      });
    };
    QPoint bar = titleBar();
    xdotool("mousemove --sync " + std::to_string(bar.x()) + " " + std::to_string(bar.y()) +
            " click --repeat 2 --delay 80 1");
    ASSERT_TRUE(waitFor([&] { return host.mainWindow()->isMaximized(); }))
        << "the main window did not maximise";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    onProgram([&] {
      QWidget* w = host.mainWindow();
      const QRect room = w->screen()->availableGeometry();
      // Where the window is, as the program last placed it or the desktop told it; its frame's
      // edge may lie just beyond the screen's.
      const QRect at(w->pos(), w->size());
      EXPECT_TRUE(room.adjusted(-2, -2, 2, 2).contains(at))
          << "the maximised window lies at " << at.x() << "," << at.y() << " " << at.width()
          << " x " << at.height();
      EXPECT_EQ(main->windowState(), 2);
    });
    picture(*main, "main-maximised");
    bar = titleBar();
    xdotool("mousemove --sync " + std::to_string(bar.x()) + " " + std::to_string(bar.y()) +
            " click --repeat 2 --delay 80 1");
    ASSERT_TRUE(waitFor([&] { return !host.mainWindow()->isMaximized(); }))
        << "the main window stays maximised";
    // Within the window manager's border: openbox takes its frame off a maximised window and
    // gives it back a moment after the window is restored, and the inside may keep the
    // difference.
    EXPECT_TRUE(waitFor([&] {
      const QSize now = host.mainWindow()->size();
      return std::abs(now.width() - own.width()) <= 8 && std::abs(now.height() - own.height()) <= 8;
    })) << "the main window does not come back to its own size: "
        << onProgram([&] { return host.mainWindow()->width(); }) << " x "
        << onProgram([&] { return host.mainWindow()->height(); }) << " for " << own.width() << " x "
        << own.height() << ", the form " << main->width() << " x " << main->height();
    EXPECT_TRUE(waitFor([&] { return main->windowState() == 0; }));
  });
}

// Tools > Update Names in the codes list (F3) finds the master list the program put in place on
// its first start: the closing notice is the web site's, not the missing list's message, and
// every name in the list is replaced by the master list's, in the columns as they were.
TEST_F(MainRoad, UpdateNamesFromTheSuppliedMasterList) {
  // The codes list as its window saves it: 104-byte records (code 6, name 30, then 68 blanks:
  // flag, class, spare), no line ends.
  auto record = [](std::string code, std::string name) {
    code.resize(6, ' ');
    name.resize(98, ' ');
    return code + name;
  };
  std::ofstream(apptest::dataFolder(home) / "ASXCodes.lst", std::ios::binary)
      << record("BHP", "BHP BILLITON") << record("CBA", "COMMONWEALTH BANK")
      << record("XRA", "NOT IN THE LIST");
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    key("F3");
    ASSERT_TRUE(waitFor([&] { return shown<lists::ASXList>() != nullptr; })) << "F3 opened nothing";
    auto* list = app.find<lists::ASXList>();
    ASSERT_TRUE(waitFor([&] { return list->SS1.textRC(1, 2) == "BHP BILLITON"; }));
    const int nameWidth = onProgram([&] { return list->SS1.colWidthTwips(2); });
    choose(list->axMaster);
    ASSERT_TRUE(waitFor([&] { return shown<lists::MasterUp>() != nullptr; }))
        << "Tools > Update Names opened nothing";
    auto* update = app.find<lists::MasterUp>();
    picture(*update, "update-names");
    ASSERT_NO_FATAL_FAILURE(click(update->Option1[0]));  // all names and classes
    ASSERT_TRUE(waitFor([&] { return update->Option1[0].value(); }));
    ASSERT_NO_FATAL_FAILURE(click(update->Command1));
    // The message box the update ends with, over the update window.
    auto boxTitle = [&] {
      return onProgram([&] {
        QWidget* box = QApplication::activeModalWidget();
        return box && box->inherits("QMessageBox") ? box->windowTitle().toStdString()
                                                   : std::string();
      });
    };
    EXPECT_TRUE(waitFor([&] { return boxTitle() == "ZERB Web Site"; }))
        << "the update ended with \"" << boxTitle() << "\"";
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::MasterUp>(); })) << "the update stays";
    auto name = [&](int row) { return onProgram([&] { return list->SS1.textRC(row, 2); }); };
    EXPECT_TRUE(waitFor([&] {
      return name(1) == "BHP GROUP LTD" && name(2) == "COMMONWEALTH BANK OF AUSTRALIA" &&
             name(3) == "NOT IN THE LIST";
    })) << name(1)
        << ", " << name(2) << ", " << name(3);
    // The widths were fitted at loading, and stay: the longer names are cut at the column's edge.
    EXPECT_EQ(onProgram([&] { return list->SS1.colWidthTwips(2); }), nameWidth);
    picture(*list, "codes-list-names-updated");
  });
}

// Market Values > Delete Market Value File: a box drawn before each file, the latest file
// current and not ticked; a click on a box ticks it, a click on a file's name only makes it
// current, and Delete Selected Files removes exactly the ticked files.
TEST_F(MainRoad, TheDeleteWindowDeletesTheTickedFilesOnly) {
  const fs::path values = apptest::dataFolder(home).parent_path() / "pfvals";
  for (const char* name : {"01Apr97.mv", "15Mar98.mv", "02Jan99.mv"})
    std::ofstream(values / name, std::ios::binary) << "BHP,1.00\r\n";
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnRMV);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVDelete>() != nullptr; }))
        << "the delete window did not open";
    auto* del = app.find<marketvalues::MVDelete>();
    auto list = [&] { return qobject_cast<QListWidget*>(widgetOf(del->List1)); };
    // What the screen shows: each entry's box (x ticked, . clear) and * by the highlighted one.
    auto seen = [&] {
      return onProgram([&] {
        host.flush();
        std::string out;
        QListWidget* w = list();
        for (int i = 0; w && i < w->count(); ++i) {
          const QVariant tick = w->item(i)->data(Qt::CheckStateRole);
          out += w->item(i)->text().toStdString() +
                 (!tick.isValid()               ? "?"
                  : tick.toInt() == Qt::Checked ? "x"
                                                : ".") +
                 (w->item(i)->isSelected() ? "* " : " ");
        }
        return out;
      });
    };
    EXPECT_TRUE(waitFor([&] { return seen() == "01Apr97. 15Mar98. 02Jan99. 05Mar01.* "; }))
        << seen();
    picture(*del, "delete-market-values-opened");
    // A click on a box, where it is drawn at the entry's left.
    auto clickBoxOf = [&](int index) {
      QPoint p = onProgram([&] {
        QListWidget* w = list();
        if (!w || !w->item(index)) return QPoint(-1, -1);
        const QRect r = w->visualItemRect(w->item(index));
        return w->viewport()->mapToGlobal(QPoint(r.left() + 8, r.center().y()));
      });
      ASSERT_GE(p.x(), 0) << "no entry " << index;
      clickAt(p);
    };
    ASSERT_NO_FATAL_FAILURE(clickBoxOf(0));
    ASSERT_NO_FATAL_FAILURE(clickItem(del->List1, 1));
    ASSERT_NO_FATAL_FAILURE(clickBoxOf(2));
    EXPECT_TRUE(waitFor([&] { return seen() == "01Apr97x 15Mar98. 02Jan99x* 05Mar01. "; }))
        << seen();
    picture(*del, "delete-market-values-ticked");
    ASSERT_NO_FATAL_FAILURE(click(del->Command1[0]));
    EXPECT_TRUE(waitFor([&] { return seen() == "15Mar98. 05Mar01.* "; })) << seen();
    EXPECT_TRUE(noMessage());
  });
  EXPECT_FALSE(fs::exists(values / "01Apr97.mv"));
  EXPECT_FALSE(fs::exists(values / "02Jan99.mv"));
  EXPECT_TRUE(fs::exists(values / "15Mar98.mv"));
  EXPECT_TRUE(fs::exists(values / "05Mar01.mv"));
}

// The delete window's files in five columns as the screen shows them: 23 files run 14 down
// the first column and 9 down the second, the arrow keys move down and across, a click on a
// box in the second column ticks that file; with 30 files the third column's names stand in
// the right half of the list; with 71 a horizontal scroll bar shows, scrolled by a click on it,
// and the arrows bring the current file's column into sight.
TEST_F(MainRoad, TheDeleteWindowShowsItsFilesInColumns) {
  writeValueFiles(22);  // and 05Mar01.mv, the latest
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnRMV);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVDelete>() != nullptr; }))
        << "the delete window did not open";
    auto* del = app.find<marketvalues::MVDelete>();
    const ui::ListBox& files = del->List1;
    auto list = [&] { return qobject_cast<QListWidget*>(widgetOf(files)); };
    auto current = [&] { return onProgram([&] { return files.listIndex(); }); };
    auto barShown = [&] {
      return onProgram([&] { return list() && list()->horizontalScrollBar()->isVisible(); });
    };
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "0-13 14-22"; })) << columnsSeen(files);
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(onProgram([&] { return list()->verticalScrollBar()->isVisible(); }));
    picture(*del, "delete-market-values-in-columns");
    // A click on the box of the second column's third file, then the keys.
    const QPoint box = onProgram([&] {
      const QRect r = list()->visualItemRect(list()->item(16));
      return list()->viewport()->mapToGlobal(QPoint(r.left() + 8, r.center().y()));
    });
    clickAt(box);
    EXPECT_TRUE(waitFor([&] { return files.Selected(16) && files.listIndex() == 16; }));
    key("Left");
    EXPECT_TRUE(waitFor([&] { return current() == 2; })) << current();
    key("Down");
    key("Right");
    EXPECT_TRUE(waitFor([&] { return current() == 17; })) << current();
    key("Right");
    EXPECT_TRUE(waitFor([&] { return current() == 22; })) << current();
    EXPECT_TRUE(onProgram([&] { return list()->item(22)->isSelected(); }));
    ASSERT_NO_FATAL_FAILURE(clickItem(files, 5));
    EXPECT_TRUE(waitFor([&] { return current() == 5; })) << current();
    EXPECT_EQ(onProgram([&] { return files.selCount(); }), 1) << "the name's click ticks nothing";
    // 8 more files, the ticked one deleted: 30, the third column's names past the middle.
    writeValueFiles(30);
    ASSERT_NO_FATAL_FAILURE(click(del->Command1[0]));
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "0-13 14-27 28-29"; }))
        << columnsSeen(files);
    EXPECT_FALSE(fs::exists(apptest::dataFolder(home).parent_path() / "pfvals" / "17Jan01.mv"));
    EXPECT_EQ(entriesCut(files), "") << "names cut short in the five columns";
    const QImage shot = onProgram([&] { return list()->viewport()->grab().toImage(); });
    int right = 0;  // black text: the current file's highlight and white text are not counted
    for (int y = 0; y < shot.height(); ++y)
      for (int x = shot.width() / 2; x < shot.width(); ++x)
        if (qGray(shot.pixel(x, y)) < 64) ++right;
    EXPECT_GT(right, 20) << "no text in the right half of the list";
    picture(*del, "delete-market-values-thirty");
    // 71 (the deleted file made again): twelve a column under the bar, the last five of six
    // columns in sight. The pointer leaves the button first, as a person's hand does (a move
    // to where the pointer already is would not be seen as one).
    ASSERT_NO_FATAL_FAILURE(clickItem(files, 0));
    EXPECT_TRUE(waitFor([&] { return current() == 0; })) << current();
    writeValueFiles(70);
    ASSERT_NO_FATAL_FAILURE(click(del->Command1[0]));
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "12-23 24-35 36-47 48-59 60-70"; }))
        << columnsSeen(files);
    EXPECT_TRUE(barShown());
    picture(*del, "delete-market-values-scrolled");
    const QPoint barStart = onProgram([&] {
      QScrollBar* bar = list()->horizontalScrollBar();
      return bar->mapToGlobal(QPoint(4, bar->height() / 2));
    });
    clickAt(barStart);
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "0-11 12-23 24-35 36-47 48-59"; }))
        << columnsSeen(files);
    EXPECT_EQ(onProgram([&] { return files.firstColumn(); }), 0);
    ASSERT_NO_FATAL_FAILURE(clickItem(files, 40));
    EXPECT_TRUE(waitFor([&] { return current() == 40; })) << current();
    key("Right");
    key("Right");
    EXPECT_TRUE(waitFor([&] { return current() == 64; })) << current();
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "12-23 24-35 36-47 48-59 60-70"; }))
        << columnsSeen(files);
    EXPECT_TRUE(noMessage());
    ASSERT_NO_FATAL_FAILURE(click(del->Command1[1]));
    EXPECT_TRUE(waitFor([&] { return !app.find<marketvalues::MVDelete>(); }));
  });
}

// The market value file picker's files in four columns: 41 files overflow its ten rows a
// column, so a horizontal scroll bar shows and nine rows a column run down then across; a
// click lands on the file under the pointer and Left moves a column back, scrolling to it.
TEST_F(MainRoad, ThePickerShowsItsFilesInColumns) {
  writeValueFiles(40);  // and 05Mar01.mv, the latest
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* sel = openFromMain<marketvalues::MVSel>(&shell::Main::mnaddSMV);
    ASSERT_TRUE(sel);
    const ui::ListBox& files = sel->List2;
    auto current = [&] { return onProgram([&] { return files.listIndex(); }); };
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "9-17 18-26 27-35 36-40"; }))
        << columnsSeen(files);
    EXPECT_TRUE(onProgram([&] {
      auto* w = qobject_cast<QListWidget*>(widgetOf(files));
      return w && w->horizontalScrollBar()->isVisible() && !w->verticalScrollBar()->isVisible();
    }));
    // Opened on its last columns: the thumb at the bar's right end, and a click on the bar's
    // right arrow moves neither the thumb nor the view.
    auto thumb = [&] { return thumbOf(files); };
    EXPECT_EQ(thumb(), "1 of 0-1 by 4");
    const QPoint rightArrow = onProgram([&] {
      QScrollBar* bar = qobject_cast<QListWidget*>(widgetOf(files))->horizontalScrollBar();
      return bar->mapToGlobal(QPoint(bar->width() - 4, bar->height() / 2));
    });
    clickAt(rightArrow);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(thumb(), "1 of 0-1 by 4");
    EXPECT_EQ(columnsSeen(files), "9-17 18-26 27-35 36-40");
    EXPECT_EQ(entriesCut(files), "");
    picture(*sel, "picker-in-columns");
    ASSERT_NO_FATAL_FAILURE(clickItem(files, 38));
    EXPECT_TRUE(waitFor([&] { return current() == 38; })) << current();
    for (int i = 0; i < 4; ++i) key("Left");
    EXPECT_TRUE(waitFor([&] { return current() == 2; })) << current();
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "0-8 9-17 18-26 27-35"; }))
        << columnsSeen(files);
    EXPECT_EQ(onProgram([&] { return files.text(); }), "03JAN01");
    ASSERT_NO_FATAL_FAILURE(click(sel->Command2));
    EXPECT_TRUE(waitFor([&] { return !app.find<marketvalues::MVSel>(); }));
  });
}

// A long name among the market value files widens the picker's columns: "Static values long
// name" (116.79 pixels, 123 with 3 either side) leaves room for one column of the list's 245,
// which takes it all. 34 dated files and the long one, last, run 9 a column under the bar in
// four columns; the picker opens on the last, whole and as wide as the list, its thumb at the
// right end of four places; Left moves a column back and scrolls to it. Add Static MV's message
// answered, the keys are back in the picker, a window of its own beside the main window.
TEST_F(MainRoad, ThePickerWithALongNameOpensOnItsLastColumnWhole) {
  writeValueFiles(33);  // and 05Mar01.mv
  const fs::path values = apptest::dataFolder(home).parent_path() / "pfvals";
  std::ofstream(values / "Static values long name.mv", std::ios::binary) << "BHP,1.00\r\n";
  std::ofstream(apptest::dataFolder(home) / "StaticMV.dat", std::ios::binary) << "WES,3.00\r\n";
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* sel = openFromMain<marketvalues::MVSel>(&shell::Main::mnaddSMV);
    ASSERT_TRUE(sel);
    const ui::ListBox& files = sel->List2;
    auto list = [&] { return qobject_cast<QListWidget*>(widgetOf(files)); };
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "27-34"; })) << columnsSeen(files);
    EXPECT_EQ(onProgram([&] { return files.text(); }), "Static values long name");
    EXPECT_EQ(onProgram([&] { return list()->visualItemRect(list()->item(27)).width(); }), 245)
        << "the column in sight is not as wide as the list";
    EXPECT_EQ(onProgram([&] { return list()->viewport()->width(); }), 245);
    EXPECT_EQ(entriesCut(files), "");
    auto thumb = [&] { return thumbOf(files); };
    EXPECT_EQ(thumb(), "3 of 0-3 by 1");
    picture(*sel, "picker-long-name");

    // Left moves a column back, and the view with it.
    key("Left");
    EXPECT_TRUE(waitFor([&] { return files.listIndex() == 25; })) << files.listIndex();
    EXPECT_TRUE(waitFor([&] { return columnsSeen(files) == "18-26"; })) << columnsSeen(files);
    EXPECT_EQ(thumb(), "2 of 0-3 by 1");

    // The keys are back on Add Static MV once its message is answered: Space brings it again.
    ASSERT_NO_FATAL_FAILURE(click(sel->Command4));  // Add Static MV
    EXPECT_EQ(answer(), "Static Market Values added to file");
    auto keysBack = [&] {
      return waitFor([&] {
        return QApplication::activeWindow() == host.view(*sel)->window() &&
               app.activeForm() == sel && app.activeControl() == &sel->Command4 &&
               QApplication::focusWidget() == widgetOf(sel->Command4);
      });
    };
    EXPECT_TRUE(keysBack()) << "the keys are not back in the picker";
    key("space");
    EXPECT_EQ(answer(), "Static Market Values added to file") << "Space reached another window";
    EXPECT_TRUE(keysBack()) << "the keys are not back in the picker";
    ASSERT_NO_FATAL_FAILURE(click(sel->Command2));
    EXPECT_TRUE(waitFor([&] { return !app.find<marketvalues::MVSel>(); }));
  });
}

// The code chooser's codes in four columns: sixty codes, eleven a column under the horizontal
// scroll bar; a click lands on the code under the pointer and Right moves a column across,
// scrolling to it.
TEST_F(MainRoad, TheCodeChooserShowsItsCodesInColumns) {
  {
    std::ofstream equ(apptest::dataFolder(home) / "Growth.Equ", std::ios::binary);
    for (int n = 0; n < 60; ++n) {
      std::string code = (n < 10 ? "C0" : "C") + std::to_string(n);
      code.resize(8, ' ');
      equ << ' ' << code << std::string(279, ' ');
    }
  }
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnuTransCode);
    EXPECT_EQ(answer(), "There are no DIVIDEND transactions for this portfolio");
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::TranCode>() != nullptr; }))
        << "the code chooser did not open";
    auto* chooser = app.find<txnlist::TranCode>();
    const ui::ListBox& codes = chooser->List1;
    auto current = [&] { return onProgram([&] { return codes.listIndex(); }); };
    EXPECT_TRUE(waitFor([&] { return columnsSeen(codes) == "0-10 11-21 22-32 33-43"; }))
        << columnsSeen(codes);
    EXPECT_TRUE(onProgram([&] {
      auto* w = qobject_cast<QListWidget*>(widgetOf(codes));
      return w && w->horizontalScrollBar()->isVisible() && !w->verticalScrollBar()->isVisible();
    }));
    EXPECT_EQ(entriesCut(codes), "");
    picture(*chooser, "code-chooser-in-columns");
    ASSERT_NO_FATAL_FAILURE(clickItem(codes, 14));
    EXPECT_TRUE(waitFor([&] { return current() == 14; })) << current();
    for (int i = 0; i < 3; ++i) key("Right");
    EXPECT_TRUE(waitFor([&] { return current() == 47; })) << current();
    EXPECT_TRUE(waitFor([&] { return columnsSeen(codes) == "11-21 22-32 33-43 44-54"; }))
        << columnsSeen(codes);
    key("Up");
    EXPECT_TRUE(waitFor([&] { return current() == 46; })) << current();
    EXPECT_EQ(onProgram([&] { return codes.text(); }), "C46     ");
    ASSERT_NO_FATAL_FAILURE(click(chooser->Command2));
    EXPECT_TRUE(waitFor([&] { return !app.find<txnlist::TranCode>(); }));
  });
}

// Another program's numbers that no field can hold, in the static values and the industry
// classes: each window opens from its menu with a message naming the file and the line,
// answered with Enter, and lists the rest as it stands.
TEST_F(MainRoad, ListsHoldingANumberNoFieldCanHoldNameTheLineAndKeepTheRest) {
  std::ofstream(apptest::dataFolder(home) / "StaticMV.dat", std::ios::binary)
      << "BHP,1.5\r\nX,1E400\r\nWES,3\r\n";
  std::ofstream(apptest::dataFolder(home).parent_path() / "IndClass.dat", std::ios::binary)
      << "010,Mining\r\n"
      << std::string(400, '9') << ",Odd\r\n020,Oil\r\n";
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnSMV);
    std::string told = answer();
    EXPECT_NE(told.find("StaticMV.dat"), std::string::npos) << told;
    EXPECT_NE(told.find("line 2: an amount at or past the limit of 100000000000"),
              std::string::npos)
        << told;
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::StaticMV>() != nullptr; }))
        << "the static values did not open";
    auto* values = app.find<marketvalues::StaticMV>();
    auto cell = [&](const ui::Grid& grid, int row, int col) {
      return onProgram([&] { return grid.textRC(row, col); });
    };
    EXPECT_TRUE(waitFor([&] {
      return cell(values->SS1, 1, 2) == "1.50" && cell(values->SS1, 2, 2) == "1E400" &&
             cell(values->SS1, 3, 2) == "3.00";
    })) << cell(values->SS1, 2, 2);
    choose(main->mnuIndCls);
    told = answer();
    EXPECT_NE(told.find("IndClass.dat"), std::string::npos) << told;
    EXPECT_NE(told.find("line 2: a number too big for its field"), std::string::npos) << told;
    ASSERT_TRUE(waitFor([&] { return shown<lists::IndClassQEL>() != nullptr; }))
        << "the industry classes did not open";
    auto* classes = app.find<lists::IndClassQEL>();
    EXPECT_TRUE(waitFor([&] {
      return cell(classes->SS1, 1, 1) == "010" &&
             cell(classes->SS1, 2, 1) == std::string(400, '9') && cell(classes->SS1, 3, 2) == "Oil";
    }));
    EXPECT_TRUE(noMessage());
  });
  EXPECT_EQ(fileText(apptest::dataFolder(home) / "StaticMV.dat"),
            "BHP,1.5\r\nX,1E400\r\nWES,3\r\n");
}

// Reports > Realised Capital Gains read at the size it opens at: the code column is as wide as
// the codes, not as the report's title over the row, and the gains are in view beside them.
TEST_F(MainRoad, TheRealisedGainsShowTheirGainsAtTheOpeningSize) {
  core::TradingRecord sale;
  sale.Code = "BHP";
  sale.TransType = "S";
  sale.BuyDate = "20030701";
  sale.Units = rt::Currency::fromInt(250);
  sale.BuyPrice = 2;
  sale.BuyTotal = rt::Currency::fromInt(500);
  sale.SellDate = "20040801";
  sale.SellPrice = rt::Currency::fromInt(3);
  sale.SellTotal = rt::Currency::fromInt(750);
  sale.GainLoss = rt::Currency::fromInt(250);
  std::ofstream(equity(), std::ios::binary) << sale.write();
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuRealCG);
    ASSERT_TRUE(waitFor([&] { return shown<reports::FinYear>() != nullptr; })) << "no period";
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::FinYear>()->Command1));  // all transactions
    ASSERT_TRUE(waitFor([&] { return shown<reports::Status>() != nullptr; })) << "no report";
    auto* report = app.find<reports::Status>();
    int row = 0;
    ASSERT_TRUE(waitFor([&] {
      row = 0;
      for (int r = 1; r <= report->SS1.maxRow() && !row; ++r)
        if (report->SS1.textRC(r, 1) == "BHP") row = r;
      return row > 0;
    })) << "no sale listed";
    picture(*report, "realised-gains");
    overTheMainWindow(*report);
    EXPECT_EQ(onProgram([&] { return report->SS1.textRC(row, 13); }), "250.00 ");
    const int codeWidth = onProgram([&] {
      auto* v = qobject_cast<QTableView*>(widgetOf(report->SS1));
      return v ? v->visualRect(v->model()->index(row - 1, 0)).width() : -1;
    });
    EXPECT_GT(codeWidth, 0);
    EXPECT_LT(codeWidth, 100) << "the code column is " << codeWidth << " px wide";
    for (int col : {11, 13, 14})
      EXPECT_TRUE(cellInView(report->SS1, row, col)) << "column " << col << " is out of view";
    // Every figure shows whole in its cell as the screen draws it, the bold totals included;
    // the labels of the estimate run back over the empty cells before them.
    const std::string cut = onProgram([&] {
      std::string out;
      auto* v = qobject_cast<QTableView*>(widgetOf(report->SS1));
      if (!v) return std::string("no grid");
      const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
      const QAbstractItemModel* m = v->model();
      for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
          const QModelIndex at = m->index(r, c);
          const QString text = at.data(Qt::DisplayRole).toString();
          double figure = 0;
          if (text.isEmpty() || !(at.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight) ||
              !ui::gridNumber(text.toStdString(), figure))
            continue;
          const int need =
              QFontMetrics(at.data(Qt::FontRole).value<QFont>()).horizontalAdvance(text) +
              2 * margin;
          if (v->columnWidth(c) < need) out += " \"" + text.toStdString() + "\"";
        }
      return out;
    });
    EXPECT_EQ(cut, "") << "figures cut";
  });
}

// Reports > Current Status, then Show Graph: the screen shows the graph's picture taken back
// from the desktop's clipboard, which holds it in place of the text copied before, and another
// program reads it there, the same image, after the report is back on show.
TEST_F(MainRoad, TheGraphIsLeftOnTheDesktopsClipboard) {
  {
    std::ofstream out(equity(), std::ios::binary);
    for (const char* code : {"BHP", "CBA", "NAB"}) {
      core::TradingRecord lot;
      lot.Code = code;
      lot.TransType = "B";
      lot.BuyDate = "20000701";
      lot.Units = rt::Currency::fromInt(100);
      lot.BuyTotal = rt::Currency::fromInt(150);
      out << lot.write();
    }
  }
  const fs::path png = home / "clipboard.png";
  const fs::path targets = home / "clipboard-targets.txt";
  auto xclip = [](const std::string& target, const fs::path& into) {
    return std::system(
        ("xclip -selection clipboard -o -t " + target + " > '" + into.string() + "' 2>/dev/null")
            .c_str());
  };
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    onProgram([&] { QGuiApplication::clipboard()->setText(QStringLiteral("copied before")); });
    choose(main->mnuCurrStat);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVSel>() != nullptr; }))
        << "no market value date to choose";
    ASSERT_NO_FATAL_FAILURE(click(app.find<marketvalues::MVSel>()->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::OldPort>() != nullptr; }))
        << "no question about the holdings";
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::OldPort>()->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::COStatus>() != nullptr; }))
        << "the report did not open";
    auto* report = app.find<reports::COStatus>();
    ASSERT_TRUE(waitFor([&] { return report->built(); })) << "the report was not built";
    choose(report->csShowGr);
    ASSERT_TRUE(waitFor([&] { return report->graphShowing(); })) << "no graph";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The screen as the X server shows it where the graph stands: the chart hidden, the picture
    // taken back from the clipboard in its place.
    const QImage onScreen = onProgram([&] {
      QWidget* chart = widgetOf(report->MSChart1);
      QWidget* shown = widgetOf(report->Picture1);
      EXPECT_FALSE(chart && chart->isVisible());
      if (!shown || !shown->isVisible()) return QImage();
      const QRect at(shown->mapToGlobal(QPoint(0, 0)), shown->size());
      return shown->screen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
    });
    ASSERT_FALSE(onScreen.isNull()) << "the graph's picture is not on show";
    choose(report->csShowGr);
    ASSERT_TRUE(waitFor([&] { return !report->graphShowing(); })) << "the graph stays";
    ASSERT_EQ(xclip("TARGETS", targets), 0) << "the clipboard cannot be read";
    const std::string offered = fileText(targets);
    EXPECT_NE(offered.find("image/png"), std::string::npos) << offered;
    EXPECT_EQ(offered.find("UTF8_STRING"), std::string::npos) << offered;
    ASSERT_EQ(xclip("image/png", png), 0) << "no image on the clipboard";
    QImage held;
    ASSERT_TRUE(held.load(QString::fromStdString(png.string()), "PNG"));
    const QImage drawn = onProgram([&] {
      const ui::ChartPicture& taken = *report->graphPicture();
      return qtview::chartImage(taken, QSize(std::max(1, qtview::px(taken.width)),
                                             std::max(1, qtview::px(taken.height))));
    });
    EXPECT_EQ(held.convertToFormat(QImage::Format_RGB32), drawn);
    EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32),
              held.convertToFormat(QImage::Format_RGB32));
    choose(report->csExit);
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::COStatus>(); })) << "the report stays";
  });
}

// The index numbers list with the real keys: Delete empties an index number, the message that
// it is no number is answered Cancel with Escape and "0.0" stands; Delete on a date, answered
// OK with Enter, leaves the edit open, and Escape gives the old date back.
TEST_F(MainRoad, EmptiedIndexListCellsAreRefusedOrReplaced) {
  const float value = 114.7f;
  std::ofstream(apptest::dataFolder(home).parent_path() / "Indexnos.dat", std::ios::binary)
      << "31/3/95 " << std::string(reinterpret_cast<const char*>(&value), 4);
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnuIndNos);
    ASSERT_TRUE(waitFor([&] { return shown<upkeep::IndexNos>() != nullptr; }));
    auto* list = app.find<upkeep::IndexNos>();
    ASSERT_TRUE(waitFor([&] { return list->SS1.textRC(1, 2) == "114.7"; }));
    ASSERT_NO_FATAL_FAILURE(clickCell(list->SS1, 1, 2));
    key("Delete");
    EXPECT_EQ(answer("Escape"), "Data must be numeric.");
    EXPECT_TRUE(waitFor([&] { return list->SS1.textRC(1, 2) == "0.0"; }))
        << onProgram([&] { return list->SS1.textRC(1, 2); });
    ASSERT_NO_FATAL_FAILURE(clickCell(list->SS1, 1, 1));
    key("Delete");
    EXPECT_EQ(answer("Return"), "Not a valid date");
    EXPECT_TRUE(waitFor([&] { return list->SS1.editing(); })) << "the edit was not kept";
    key("Escape");
    EXPECT_TRUE(waitFor([&] {
      return !list->SS1.editing() && list->SS1.textRC(1, 1) == "31/3/95";
    })) << onProgram([&] { return list->SS1.textRC(1, 1); });
    EXPECT_TRUE(noMessage());
  });
}

// Options entry: a code picked from the codes list with a double click fills the empty contract
// date, and the expiry date box, next to be filled, has the keys once the list has gone.
TEST_F(MainRoad, ACodePickedForAnOptionLeavesTheKeysInTheExpiryDate) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnPCOp);
    ASSERT_TRUE(waitFor([&] { return shown<options::OptData>() != nullptr; }))
        << "no options entry";
    auto* entry = app.find<options::OptData>();
    onProgram([&] { entry->Text4.setText(""); });
    ASSERT_NO_FATAL_FAILURE(click(entry->Picture1));
    ASSERT_TRUE(waitFor([&] { return shown<lists::ASXList>() != nullptr; })) << "no codes list";
    auto* list = app.find<lists::ASXList>();
    ASSERT_TRUE(waitFor([&] { return list->SS1.textRC(1, 1) == "BHP"; }));
    const QPoint cell = onProgram([&] {
      auto* v = qobject_cast<QTableView*>(widgetOf(list->SS1));
      return v ? v->viewport()->mapToGlobal(v->visualRect(v->model()->index(0, 0)).center())
               : QPoint(-1, -1);
    });
    ASSERT_GE(cell.x(), 0);
    xdotool("mousemove --sync " + std::to_string(cell.x()) + " " + std::to_string(cell.y()) +
            " click --repeat 2 --delay 80 1");
    ASSERT_TRUE(waitFor([&] {
      return entry->Text1.text() == "BHP" && !entry->Text4.text().empty();
    })) << "the pick did not arrive";
    EXPECT_TRUE(waitFor([&] { return keysIn(entry->Text2); }))
        << "the keys are in "
        << onProgram([&] { return app.activeControl() ? app.activeControl()->name() : ""; });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(keysIn(entry->Text2)) << "the focus went back after the list had gone";
    type("18/12/04");
    EXPECT_TRUE(waitFor([&] { return entry->Text2.text() == "18/12/04"; }))
        << "the expiry date box reads " << onProgram([&] { return entry->Text2.text(); });
    picture(*entry, "options-entry-code-picked");
  });
}

// ---- the roads of the cash book, the lists and the upkeep

constexpr const char* kChart =
    "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n601,E,Bank Fees\r\n";

class CashBookRoad : public MainRoad {
 protected:
  CashBookRoad() {
    moreSettings = "[QELDefault]\r\nCashBook=True\r\n";
    moreFiles = [](const fs::path& data) {
      std::ofstream(data / "Growth.Coa", std::ios::binary) << kChart;
    };
  }
  // The cash book opened from its menu and one entry's boxes (a bank fee of 25.00) keyed in,
  // each closed by Enter; the focus is then wherever the last Enter sent it.
  cashbook::GLEntry* keyABankFee() {
    choosePortfolio();
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuGenLed);
    if (!waitFor([&] { return shown<cashbook::GLEntry>() != nullptr; })) return nullptr;
    auto* entry = app.find<cashbook::GLEntry>();
    click(entry->Text1[0]);
    for (const char* text : {"1/3/08", "C1", "25", "601", "101", "Bank fees"}) {
      type(text);
      key("Return");
    }
    return entry;
  }
  // The bank fee keyed in and added by the Enter that reaches Add Entry.
  cashbook::GLEntry* addABankFee() {
    cashbook::GLEntry* entry = keyABankFee();
    if (!entry) return nullptr;
    key("Return");
    if (!waitFor([&] { return entry->SS1.textRC(1, 3) == "25.00"; })) return nullptr;
    return entry;
  }
};

class ReconciliationRoad : public MainRoad {
 protected:
  ReconciliationRoad() {
    moreSettings = "[QELDefault]\r\nCashBook=True\r\n";
    moreFiles = [](const fs::path& data) {
      fs::copy_file(fixture("bankrec/Y08.CB"), data / "Growth.CB");
      fs::copy_file(fixture("bankrec/Y08.AL"), data / "Growth.AL");
      std::ofstream(data / "Growth.Coa", std::ios::binary)
          << "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n102,A,\"Savings\"\r\n200,H,Income\r\n"
             "250,I,Interest\r\n";
    };
  }

  // The reconciliation of the bank picker's first account, chosen by its OK.
  void openReconciliation(cashbook::BankRecon*& recon) {
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuBnkRec);
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::CBBankList>() != nullptr; }))
        << "no bank picker";
    ASSERT_NO_FATAL_FAILURE(click(app.find<cashbook::CBBankList>()->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::BankRecon>() != nullptr; }))
        << "OK in the picker started nothing";
    recon = app.find<cashbook::BankRecon>();
  }

  // The statement's date typed over the box's text and taken with Enter.
  void listStatement(cashbook::BankRecon& recon) {
    ASSERT_NO_FATAL_FAILURE(click(recon.Text1));
    key("ctrl+a");
    type("30/6/08");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return recon.SS1.textRC(1, 3) == "1/6/08"; }))
        << "the statement's lines did not come";
  }

  // The first line ticked by a double click on its tick cell, then the report made.
  void tickAndReport(cashbook::BankRecon& recon) {
    const QPoint tick = onProgram([&] {
      auto* v = qobject_cast<QTableView*>(widgetOf(recon.SS1));
      return v->viewport()->mapToGlobal(v->visualRect(v->model()->index(2, 0)).center());
    });
    xdotool("mousemove --sync " + std::to_string(tick.x()) + " " + std::to_string(tick.y()) +
            " click --repeat 2 --delay 80 1");
    ASSERT_TRUE(waitFor([&] { return recon.SS1.textRC(3, 1) == "X"; })) << "no tick";
    ASSERT_NO_FATAL_FAILURE(click(recon.Command1));
    ASSERT_TRUE(waitFor([&] { return recon.SS2.visible() && recon.Command2.visible(); }))
        << "no reconciliation report";
    EXPECT_TRUE(waitFor([&] { return !app.find<services::RecSav>(); }));
  }
};

// The reconciliation at the printer font a new user has, 9 points: the report's rows are then
// hardly taller than their font.
class ReconciliationAtNinePointsRoad : public ReconciliationRoad {
 protected:
  ReconciliationAtNinePointsRoad() {
    moreFiles = [this, files = moreFiles](const fs::path& data) {
      files(data);
      const fs::path ini = home / "config" / "zerb" / "zerb.ini";
      std::string text = fileText(ini);
      const std::string ten = "PFont1Sz=10\r\n";
      const auto at = text.find(ten);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, ten.size(), "PFont1Sz=9\r\n");
      std::ofstream(ini, std::ios::binary) << text;
    };
  }
};

class FirstStartReconciliationRoad : public ReconciliationRoad {
 protected:
  FirstStartReconciliationRoad() { storedSize = false; }
};

class PropertyRoad : public MainRoad {
 protected:
  PropertyRoad() {
    moreFiles = [](const fs::path& data) {
      fs::remove(data / "Growth.Equ");
      for (const char* f : {"Growth.Equ", "Growth.Pro", "MisCodes.DAT"})
        fs::copy_file(fixture((std::string("property/") + f).c_str()), data / f);
    };
  }
};

// Bank ledgers on, the cash book off, and a bought call of BHP on file: 3 contracts of 100
// units at a strike of 45.00, bought at 1.50 an option (450.00).
class OptionsRoad : public MainRoad {
 protected:
  OptionsRoad() {
    moreFiles = [](const fs::path& data) {
      core::OptionRecord cb;
      cb.OptCode = "BHPKO1";
      cb.ContractDate = "20040301";
      cb.OptType = "CB";
      cb.ExpiryDate = "18/12/04";
      cb.StrikePrice = rt::Currency::fromInt(45);
      cb.ContractNo = "C1";
      cb.OpenContracts = cb.Contracts = rt::Currency::fromInt(3);
      cb.ContractPrice = rt::Currency::fromInt(150);
      cb.TotalAmount = rt::Currency::fromInt(450);
      cb.AvgContractCost = 150;
      cb.UnitsPerContract = rt::Currency::fromInt(100);
      cb.TotalUnits = rt::Currency::fromInt(300);
      cb.AvgUnitCost = 1.5f;
      cb.LinkNo = 1;
      cb.BankNo = "1";
      cb.FormatMark = "7";
      std::ofstream(data / "Growth.Opt", std::ios::binary) << cb.write();
    };
  }
  void bankLedgers() {
    onProgram([&] {
      core::State& s = system->state;
      s.CashBookMode = 0;
      s.BankOn = true;
      s.BankCount = 2;
      s.LimitBanks = 0;
    });
  }
  // Opens the options entry from its menu, clicks the transaction type `kind` (whose code shows
  // as `code`), keys in BHPKO1 and double-clicks its open contract in the picker, as a person
  // does: answers the entry window with the keys in its date box, or nothing.
  options::OptData* pickTheOpenCall(int kind, const std::string& code) {
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnPCOp);
    if (!waitFor([&] { return shown<options::OptData>() != nullptr; })) {
      ADD_FAILURE() << "no options entry";
      return nullptr;
    }
    auto* w = app.find<options::OptData>();
    clickBox(w->Option1[kind]);
    if (HasFatalFailure()) return nullptr;
    if (!waitFor([&] { return w->Label30.caption() == code; })) {
      ADD_FAILURE() << "the type shows " << w->Label30.caption();
      return nullptr;
    }
    click(w->Text1);
    if (HasFatalFailure()) return nullptr;
    type("BHPKO1");
    key("Return");
    if (!waitFor([&] { return shown<options::OptBuys>() != nullptr; })) {
      ADD_FAILURE() << "no open contracts";
      return nullptr;
    }
    auto* list = app.find<options::OptBuys>();
    if (!waitFor([&] { return list->SS6.textRC(1, 2) == "BHPKO1"; })) {
      ADD_FAILURE() << "the open contract is not listed";
      return nullptr;
    }
    QPoint cell = onProgram([&] {
      auto* v = qobject_cast<QTableView*>(widgetOf(list->SS6));
      if (!v) return QPoint(-1, -1);
      return v->viewport()->mapToGlobal(v->visualRect(v->model()->index(0, 6)).center());
    });
    if (cell.x() < 0) {
      ADD_FAILURE() << "the picker's grid is not on the screen";
      return nullptr;
    }
    xdotool("mousemove --sync " + std::to_string(cell.x()) + " " + std::to_string(cell.y()) +
            " click --repeat 2 --delay 80 1");
    if (!waitFor([&] { return !app.find<options::OptBuys>(); })) {
      ADD_FAILURE() << "the pick stays open";
      return nullptr;
    }
    if (!waitFor([&] { return app.activeControl() == &w->Text4; })) {
      ADD_FAILURE() << "the keys are not in the date box";
      return nullptr;
    }
    return w;
  }
};

class ClearanceRoad : public MainRoad {
 protected:
  ClearanceRoad() {
    moreFiles = [](const fs::path& data) {
      fs::remove(data / "Growth.Equ");
      fs::copy_file(fixture("clearance/Smith.Equ"), data / "Growth.Equ");
    };
  }
};

class BackupRoad : public MainRoad {
 protected:
  BackupRoad() {
    moreFiles = [](const fs::path& data) {
      fs::create_directories(data.parent_path() / "pfbak");
      fs::remove(data / "Growth.Equ");
      fs::copy_file(fixture("clearance/Smith.Equ"), data / "Growth.Equ");
    };
  }
};

// The windows of equity upkeep that the main window's commands open stand inside it, each at
// the top left of its inner area, with no window of their own on the desktop.
TEST_F(MainRoad, UpkeepWindowsOpenInsideTheMainWindowAtItsTopLeft) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    ASSERT_NO_FATAL_FAILURE(atTopLeftThenClosed<upkeep::Adjust>(
        main->mnuAdj, "adjust", [&](upkeep::Adjust& w) { click(w.Command2); }));
    ASSERT_NO_FATAL_FAILURE(atTopLeftThenClosed<upkeep::FindInv>(
        main->mnFindInv, "search", [&](upkeep::FindInv& w) { choose(w.mnuClose); }));
    ASSERT_NO_FATAL_FAILURE(atTopLeftThenClosed<upkeep::CodeChg>(
        main->mnuASXChgd, "code-change", [&](upkeep::CodeChg& w) { click(w.Command2); }));
    ASSERT_NO_FATAL_FAILURE(atTopLeftThenClosed<upkeep::IndexNos>(
        main->mnuIndNos, "index-numbers", [&](upkeep::IndexNos& w) { choose(w.mnExit); }));
    ASSERT_NO_FATAL_FAILURE(atTopLeftThenClosed<upkeep::IndexUp>(
        main->mnuAddIndex, "gains-update", [&](upkeep::IndexUp& w) { click(w.Command2); }));
  });
}

// On the desktop as in the headless host: the adjustments take the main menus while in use and
// give them back once the instructions beside them take over.
TEST_F(MainRoad, TheAdjustmentsGiveTheMenusBackWhenAnotherWindowTakesOver) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    auto menusOn = [&] { return onProgram([&] { return main->mnuFile.enabled(); }); };
    choose(main->mnuAdj);
    ASSERT_TRUE(waitFor([&] { return shown<upkeep::Adjust>() != nullptr; }));
    auto* adjust = app.find<upkeep::Adjust>();
    EXPECT_TRUE(waitFor([&] { return !menusOn(); })) << "the menus stay on under the adjustments";
    click(adjust->Command6);
    ASSERT_TRUE(waitFor([&] { return shown<services::Instruct>() != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return menusOn(); }))
        << "the menus stay off with the instructions in front";
    click(adjust->Command2);
    ASSERT_TRUE(waitFor([&] { return !app.find<upkeep::Adjust>(); }));
    EXPECT_TRUE(menusOn());
  });
}

// Real keys under windows that hold the main menus off: the shortcuts that would select a
// portfolio or open a task do nothing there, F3 still opens the codes list. F3 after the key
// shows when the key has been handled: the codes list comes up only after it.
TEST_F(MainRoad, ShortcutsUnderWindowsHoldingTheMenusOff) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    auto menusOn = [&] { return onProgram([&] { return main->mnuFile.enabled(); }); };
    auto isOpen = [&](const char* name) {
      return onProgram([&] { return app.find(name) != nullptr; });
    };
    const struct {
      ui::Menu shell::Main::*opens;
      const char* holder;
      const char* key;
      const char* notOpened;  // what the key's command would open
      std::function<void()> close;
    } rows[] = {
        {&shell::Main::mnuPref, "Pref", "F2", "PFSelection",
         [&] { ASSERT_NO_FATAL_FAILURE(click(app.find<shell::Pref>()->Command1)); }},
        {&shell::Main::mnuSelPort, "PFSelection", "F5", "PFData",
         [&] { ASSERT_NO_FATAL_FAILURE(click(app.find<shell::PFSelection>()->Command1[4])); }},
        {&shell::Main::mnuBanklist, "BankList", "F2", "PFSelection",
         [&] { choose(app.find<banks::BankList>()->blClose); }},
        {&shell::Main::mnuUpdate, "PFData", "F6", "TLType",
         [&] { ASSERT_NO_FATAL_FAILURE(click(app.find<entry::PFData>()->Command2)); }},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.holder) + " " + row.key);
      choose(main->*row.opens);
      ASSERT_TRUE(waitFor([&] { return app.find(row.holder) != nullptr; }));
      ASSERT_TRUE(waitFor([&] { return !menusOn(); })) << "the menus stay on";
      key(row.key);
      key("F3");
      ASSERT_TRUE(waitFor([&] { return shown<lists::ASXList>() != nullptr; }))
          << "F3 opened nothing";
      EXPECT_FALSE(isOpen(row.notOpened)) << row.key << " opened " << row.notOpened;
      EXPECT_TRUE(isOpen(row.holder));
      EXPECT_FALSE(menusOn());
      choose(app.find<lists::ASXList>()->axClose);
      ASSERT_TRUE(waitFor([&] { return !app.find<lists::ASXList>(); }));
      // Whatever the key opened goes first, so that the holder's own close is reached.
      if (auto* opened = onProgram([&] { return app.find(row.notOpened); }))
        onProgram([&] { opened->unload(); });
      ASSERT_NO_FATAL_FAILURE(row.close());
      ASSERT_TRUE(waitFor([&] { return !app.find(row.holder); })) << row.holder << " stays";
      ASSERT_TRUE(waitFor([&] { return menusOn(); }));
    }
  });
}

// The blanket dividends' confirmation, a command of the cash book's, stands inside the main
// window at the top left of its inner area, as high as the room less the status panel.
TEST_F(CashBookRoad, TheBlanketDividendConfirmationOpensAtTheTopLeftOfTheMainWindow) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    ASSERT_NO_FATAL_FAILURE(atTopLeftThenClosed<upkeep::ConfirmDiv>(
        main->mnuConfBDivs, "blanket-dividend-confirmation", [&](upkeep::ConfirmDiv& w) {
          EXPECT_EQ(onProgram([&] { return w.height(); }), onProgram([&] {
                      return static_cast<int>(system->state.ChildFormHeight) -
                             main->SSPanel1.height();
                    }));
          onProgram([&] { host.dispatch([&] { w.closeBox(); }); });
        }));
  });
}

// A purchase held in the portfolio: a code to price, a row for the list's edit dialog.
class HoldingRoad : public MainRoad {
 protected:
  HoldingRoad() {
    moreFiles = [](const fs::path& data) {
      core::TradingRecord held;
      held.Code = "BHP";
      held.TransType = "B";
      held.BuyDate = "20030701";
      held.Units = rt::Currency::fromInt(1000);
      held.BuyPrice = 2.5;
      held.BuyCosts = rt::Currency::fromInt(20);
      held.BuyTotal = rt::Currency::fromInt(2520);
      held.BuyAUC = 2.52f;
      std::ofstream(data / "Growth.Equ", std::ios::binary) << held.write();
    };
  }
  // The holding's row of the equities list, from the open chooser's OK, edited: the transaction
  // edit dialog, or null.
  upkeep::TransEdit* editTheHolding(txnlist::TLType& chooser) {
    click(chooser.Command1);
    if (!waitFor([&] { return shown<txnlist::DataList>() != nullptr; })) return nullptr;
    auto* list = app.find<txnlist::DataList>();
    if (!waitFor([&] { return list->SS1.textRC(2, 2) == "BHP"; })) return nullptr;
    clickCell(list->SS1, 2, 2);
    mainWindowSettled();
    choose(list->dlEditTrans);
    if (!waitFor([&] { return shown<upkeep::TransEdit>() != nullptr; })) return nullptr;
    return app.find<upkeep::TransEdit>();
  }
  // The market value file's open dialog from the main window's command: centred across the
  // screen, its top at the main window's top plus its height less the room for children; then
  // cancelled.
  void openDialogBelowTheMainWindowsTop(shell::Main& main) {
    choose(main.mnTMV);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::OpenZerb>() != nullptr; }))
        << "no open dialog";
    auto* open = app.find<marketvalues::OpenZerb>();
    onProgram([&] {
      QWidget* w = host.view(*open)->window();
      const QRect frame = host.mainWindow()->frameGeometry();
      const int below = qtview::px(main.height() - system->state.ChildFormHeight);
      EXPECT_TRUE(topAt(*w, frame.y() + below))
          << "the open dialog's top lies at " << w->pos().y() << ", the main window's at "
          << frame.y() << ", not " << below << " px below it";
      EXPECT_NEAR(w->frameGeometry().center().x(), w->screen()->geometry().center().x(), 4);
    });
    ASSERT_NO_FATAL_FAILURE(click(open->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<marketvalues::OpenZerb>(); }));
  }
  // The transaction edit dialog at the main window's left, 1100 twips below its top, as high as
  // the room for children, frame included, and whole on the screen.
  void editDialogBelowTheMainWindowsTop(const upkeep::TransEdit& edit) {
    onProgram([&] {
      QWidget* w = host.view(edit)->window();
      const QRect frame = host.mainWindow()->frameGeometry();
      EXPECT_NEAR(w->pos().x(), frame.x(), 1);
      EXPECT_TRUE(topAt(*w, frame.y() + qtview::px(1100)))
          << "the dialog's top lies at " << w->pos().y() << ", the main window's at " << frame.y();
      EXPECT_NEAR(w->frameGeometry().height(), qtview::px(system->state.ChildFormHeight), 1);
      EXPECT_LE(w->frameGeometry().bottom(), w->screen()->geometry().bottom())
          << "the dialog reaches below the screen";
    });
  }
};

// The holding in cash-book mode, where Enter Blanket Dividends shows.
class BlanketRoad : public HoldingRoad {
 protected:
  BlanketRoad() { moreSettings = "[QELDefault]\r\nCashBook=True\r\n"; }
};

// Enter Blanket Dividends with the real keys: Enter in the code box finds the holding and in the
// dividend's box splits it, each pressing the Default button; Enter on a franked cell is the
// grid's, starting its edit with the text kept, so a digit typed goes after it and the next
// Enter ends the edit with that text in the cell.
TEST_F(BlanketRoad, EnterInTheDividendGridEditsTheCell) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnuBnkDiv);
    ASSERT_TRUE(waitFor([&] { return shown<upkeep::FindInv>() != nullptr; }))
        << "no blanket dividends";
    auto* w = app.find<upkeep::FindInv>();
    ASSERT_NO_FATAL_FAILURE(click(w->Text1));
    type("BHP");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return w->SS1.textRC(1, 2) == "BHP"; })) << "Enter found nothing";
    ASSERT_NO_FATAL_FAILURE(click(w->Text2[0]));
    type("0.25");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return w->SS1.textRC(1, 5) == "250.00"; })) << "Enter split nothing";
    ASSERT_NO_FATAL_FAILURE(clickCell(w->SS1, 1, 5));
    key("Return");
    EXPECT_TRUE(waitFor([&] { return w->SS1.editing() && w->SS1.editText() == "250.00"; }))
        << "Enter started no edit";
    type("5");
    key("Return");
    EXPECT_TRUE(waitFor([&] { return !w->SS1.editing() && w->SS1.textRC(1, 5) == "250.005"; }))
        << onProgram([&] { return w->SS1.textRC(1, 5); });
    EXPECT_TRUE(noMessage());
    choose(w->mnuClose);
    EXPECT_TRUE(waitFor([&] { return app.find<upkeep::FindInv>() == nullptr; }));
  });
}

// The data-service update's file picker stands centred on the screen across, its top where the
// main window's room for children begins: the main window's top, plus its height less that
// room's.
TEST_F(HoldingRoad, TheDataServicePickerStandsBelowTheMainWindowsTop) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnuNewMV);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVUpdat1>() != nullptr; }))
        << "no market values update";
    auto* update = app.find<marketvalues::MVUpdat1>();
    ASSERT_NO_FATAL_FAILURE(clickBox(update->Option4));
    ASSERT_TRUE(waitFor([&] { return update->Option4.value(); }));
    mainWindowSettled();
    ASSERT_NO_FATAL_FAILURE(click(update->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVNelro>() != nullptr; }))
        << "no data-service files to pick from";
    auto* picker = app.find<marketvalues::MVNelro>();
    picture(*picker, "data-service-picker");
    onProgram([&] {
      QWidget* w = host.view(*picker)->window();
      QWidget* frame = host.mainWindow();
      const int below = qtview::px(main->height() - system->state.ChildFormHeight);
      EXPECT_TRUE(topAt(*w, frame->pos().y() + below))
          << "the picker's top lies " << w->pos().y() - frame->pos().y()
          << " px below the main window's, not " << below;
      const QRect screen = w->screen()->geometry();
      EXPECT_NEAR(w->frameGeometry().center().x(), screen.center().x(), 4)
          << "the picker is not centred across the screen";
    });
    ASSERT_NO_FATAL_FAILURE(click(picker->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<marketvalues::MVNelro>(); }));
    while (!noMessage()) answer();
  });
}

// The charting program's data beside the holding: BHP's last day, 7 March 2008, has no close,
// so its latest price is 6 March's.
class ChartRoad : public HoldingRoad {
 protected:
  ChartRoad() {
    moreFiles = [this, files = moreFiles](const fs::path& data) {
      files(data);
      const fs::path root = data.parent_path();
      const fs::path charts = root / "charts";
      fs::create_directories(charts);
      std::ofstream(root / marketvalues::kChartProgram, std::ios::binary);
      std::ofstream(charts / "BHP.WDT", std::ios::binary) << marketvalues_test::chartFile(
          {{"20080305", 3.0f}, {"20080306", 3.10f}, {"20080307", 0}});
      const fs::path ini = home / "config" / "zerb" / "zerb.ini";
      std::string text = fileText(ini);
      const std::string paths = "[ZerbPaths]\r\n";
      const auto at = text.find(paths);
      ASSERT_NE(at, std::string::npos);
      text.insert(at + paths.size(), "ChtData=" + charts.string() + "/\r\n");
      std::ofstream(ini, std::ios::binary) << text;
    };
  }
};

// The latest prices from the charting data, where the first priced code's last day has no
// close: its price is the day before's, which dates nothing, so the window stays undated and
// closing it asks the day the prices are of, then saves that day's file.
TEST_F(ChartRoad, LatestChartPricesFromAnEarlierDayAskTheirDayAtTheClose) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    choose(main->mnuNewMV);
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVUpdat1>() != nullptr; }))
        << "no market values update";
    auto* update = app.find<marketvalues::MVUpdat1>();
    ASSERT_NO_FATAL_FAILURE(click(update->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MPrice>() != nullptr; }))
        << "the prices did not open";
    auto* prices = app.find<marketvalues::MPrice>();
    EXPECT_TRUE(waitFor([&] {
      return prices->caption() == "Market Prices" && prices->SS1.textRC(1, 2) == "3.10";
    })) << onProgram([&] { return prices->caption() + " " + prices->SS1.textRC(1, 2); });
    picture(*prices, "market-prices-latest-chart");
    choose(prices->mvCMPrices);
    EXPECT_EQ(answer(),
              "These prices have no date. Choose the day they are prices of, to save them as "
              "that day's market value file.");
    ASSERT_TRUE(waitFor([&] { return shown<reports::SelectDate>() != nullptr; })) << "no day asked";
    auto* day = app.find<reports::SelectDate>();
    onProgram([&] { ui::input::pickDate(day->ctDate1, 2008, 3, 6); });
    ASSERT_NO_FATAL_FAILURE(click(day->Command1[0]));
    ASSERT_TRUE(waitFor([&] { return !app.find<marketvalues::MPrice>(); }))
        << "the prices stay open";
    EXPECT_TRUE(noMessage());
    const fs::path saved = apptest::dataFolder(home).parent_path() / "pfvals" / "06Mar08.mv";
    EXPECT_EQ(fileText(saved), "BHP,3.10\r\n");
  });
}

// The transaction list's edit dialog opens at the main window's left, 1100 twips below its
// top, as high as the main window's room for children.
TEST_F(HoldingRoad, TheTransactionEditDialogTakesTheRoomsHeightBelowTheMainWindowsTop) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    key("F6");
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; })) << "no chooser";
    auto* edit = editTheHolding(*app.find<txnlist::TLType>());
    ASSERT_TRUE(edit) << "the edit dialog did not come up";
    picture(*edit, "transaction-edit");
    onProgram([&] {
      const ui::Form& main = *app.find<shell::Main>();
      EXPECT_EQ(edit->height(), static_cast<int>(system->state.ChildFormHeight));
      QWidget* w = host.view(*edit)->window();
      // The title bar the program draws lies within that height.
      EXPECT_NEAR(w->frameGeometry().height(), qtview::px(system->state.ChildFormHeight), 1)
          << "the dialog's outside is not the room's height";
      QWidget* frame = host.mainWindow();
      EXPECT_NEAR(w->pos().x(), frame->pos().x(), 1);
      EXPECT_TRUE(topAt(*w, frame->pos().y() + qtview::px(1100)))
          << "the dialog's top lies " << w->pos().y() - frame->pos().y()
          << " px below the main window's";
      // What the frame leaves is the form's own area.
      EXPECT_NEAR(host.view(*edit)->canvas()->height(), qtview::px(edit->scaleHeight()), 2)
          << "main window " << main.height() << " twips high";
    });
    // The buttons at the foot show whole at that height.
    onProgram([&] {
      const QRect inner = host.view(*edit)->canvas()->rect();
      for (const ui::CommandButton* b : {&edit->Command1, &edit->Command2, &edit->Command3}) {
        QWidget* w = widgetOf(*b);
        EXPECT_TRUE(w && inner.contains(w->geometry())) << b->name() << " is cut off";
      }
    });
    ASSERT_NO_FATAL_FAILURE(click(edit->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<upkeep::TransEdit>(); }));
  });
}

// The main window moved by the window manager: its form reads where it stands, and the windows
// placed from it follow. The open dialog stands centred across the screen with its top at the
// main window's top plus its height less the room for children; Transaction Lists, centred on
// the screen; with the main window at the screen's top left, the transaction edit dialog at its
// left, 1100 twips below its top, as high as the room, whole on the screen.
TEST_F(HoldingRoad, WindowsPlacedFromTheMainWindowFollowItWhenItIsMoved) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_NO_FATAL_FAILURE(moveMainWindow({301, 170}));
    ASSERT_NO_FATAL_FAILURE(openDialogBelowTheMainWindowsTop(*main));

    ASSERT_NO_FATAL_FAILURE(moveMainWindow({0, 0}));
    key("F6");
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; })) << "no chooser";
    auto* chooser = app.find<txnlist::TLType>();
    onProgram([&] {
      QWidget* w = host.view(*chooser)->window();
      const QPoint centre = w->screen()->geometry().center();
      EXPECT_NEAR(w->frameGeometry().center().x(), centre.x(), 4);
      EXPECT_NEAR(w->frameGeometry().center().y(), centre.y(), 4)
          << "Transaction Lists is not centred on the screen";
    });
    auto* edit = editTheHolding(*chooser);
    ASSERT_TRUE(edit) << "the edit dialog did not come up";
    ASSERT_NO_FATAL_FAILURE(editDialogBelowTheMainWindowsTop(*edit));
    ASSERT_NO_FATAL_FAILURE(click(edit->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<upkeep::TransEdit>(); }));
  });
}

// The main window maximised: its form reads the outside it then has, and the windows placed from
// it follow. The open dialog stands centred across the screen with its top at the main window's
// top plus its height less the room for children; the transaction edit dialog at its left, 1100
// twips below its top, as high as the room, whole on the screen.
TEST_F(HoldingRoad, WindowsPlacedFromTheMainWindowFollowItMaximised) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_NO_FATAL_FAILURE(moveMainWindow({301, 170}));
    // A double click on the title bar where a window manager draws one; where none does, the
    // program maximises it as it does a main window stored maximised.
    const bool framed = onProgram([&] {
      QWidget* w = host.mainWindow();
      return w->frameGeometry().top() < w->geometry().top();
    });
    if (framed) {
      const QPoint bar = onProgram([&] {
        QWidget* w = host.mainWindow();
        const QRect frame = w->frameGeometry();
        return QPoint(frame.center().x(), (frame.top() + w->geometry().top()) / 2);
      });
      xdotool("mousemove --sync " + std::to_string(bar.x()) + " " + std::to_string(bar.y()) +
              " click --repeat 2 --delay 80 1");
    } else {
      onProgram([&] { host.dispatch([&] { main->setWindowState(2); }); });
    }
    ASSERT_TRUE(waitFor([&] { return host.mainWindow()->isMaximized(); }))
        << "the main window did not maximise";
    const auto reads = [&] {
      const QRect frame = host.mainWindow()->frameGeometry();
      return main->windowState() == 2 && qtview::px(main->left()) == frame.x() &&
             qtview::px(main->top()) == frame.y() && qtview::px(main->width()) == frame.width() &&
             qtview::px(main->height()) == frame.height();
    };
    ASSERT_TRUE(waitFor(reads)) << "the main window stands at " << onProgram([&] {
      return host.mainWindow()->y();
    }) << ", " << onProgram([&] { return host.mainWindow()->frameGeometry().height(); })
                                << " high; its form reads "
                                << onProgram([&] { return qtview::px(main->top()); }) << ", "
                                << onProgram([&] { return qtview::px(main->height()); }) << " high";

    ASSERT_NO_FATAL_FAILURE(openDialogBelowTheMainWindowsTop(*main));

    key("F6");
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; })) << "no chooser";
    auto* edit = editTheHolding(*app.find<txnlist::TLType>());
    ASSERT_TRUE(edit) << "the edit dialog did not come up";
    ASSERT_NO_FATAL_FAILURE(editDialogBelowTheMainWindowsTop(*edit));
    ASSERT_NO_FATAL_FAILURE(click(edit->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<upkeep::TransEdit>(); }));
  });
}

// The H.I.N list stays in front of the main window when the Brokers List it opened closes, and
// when a person clicks the main window beside it.
TEST_F(HoldingRoad, TheHinListStaysInFrontOfTheMainWindowWhenTheBrokersListCloses) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuHIN);
    EXPECT_EQ(answer(), "There are no H.I.N. entries for this portfolio");
    ASSERT_TRUE(waitFor([&] { return shown<lists::BrokerH>() != nullptr; })) << "no H.I.N list";
    auto* hin = app.find<lists::BrokerH>();
    ASSERT_TRUE(waitFor([&] { return inFront(*hin); }));
    ASSERT_NO_FATAL_FAILURE(click(hin->Text1[0]));
    ASSERT_NO_FATAL_FAILURE(click(hin->Command3));  // Show Details, no broker: the list
    ASSERT_TRUE(waitFor([&] { return shown<lists::Broker3>() != nullptr; })) << "no Brokers List";
    auto* brokers = app.find<lists::Broker3>();
    choose(brokers->blClose);
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::Broker3>(); }));
    EXPECT_TRUE(waitFor([&] { return inFront(*hin); }))
        << "the H.I.N list fell behind the main window";
    // The Brokers List opened from the main window's menu, beside the H.I.N list, and closed.
    choose(main->mnuBrok);
    ASSERT_TRUE(waitFor([&] { return shown<lists::Broker3>() != nullptr; }))
        << "no Brokers List from the menu";
    choose(app.find<lists::Broker3>()->blClose);
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::Broker3>(); }));
    EXPECT_TRUE(waitFor([&] { return inFront(*hin); }))
        << "the H.I.N list fell behind the main window after the menu's Brokers List";
    const QPoint background = onProgram([&] {
      auto* area = host.mainWindow()->findChild<QMdiArea*>();
      const QRect r = area->viewport()->rect();
      return area->viewport()->mapToGlobal(QPoint(r.left() + 20, r.bottom() - 20));
    });
    clickAt(background);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(waitFor([&] { return inFront(*hin); }))
        << "a click on the main window put the H.I.N list behind it";
    // The keys come back to the list at a click on it, then Save/Close closes it.
    ASSERT_NO_FATAL_FAILURE(click(hin->Label3));
    ASSERT_TRUE(waitFor([&] { return app.activeForm() == hin; }));
    ASSERT_NO_FATAL_FAILURE(click(hin->Command1));  // Save/Close
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::BrokerH>(); }));
  });
}

// While a dialog is open over a window inside the main window, the main window's bar keeps
// that window's menus: the market prices with their print dialog.
TEST_F(HoldingRoad, TheMarketPricesKeepTheirMenusWhileThePrintDialogIsOpen) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    marketvalues::MPrice* prices = openPriceFile("05Mar01.mv");
    ASSERT_TRUE(prices);
    const std::string own = barTitles();
    ASSERT_NE(own, "");
    choose(prices->mvPrint);
    ASSERT_TRUE(waitFor([&] { return shown<reports::PrintZerb>() != nullptr; }))
        << "no print dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(barTitles(), own);
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::PrintZerb>()->Command2));  // Cancel
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::PrintZerb>(); }));
    EXPECT_EQ(barTitles(), own);
    choose(prices->mvCMPrices);
    EXPECT_TRUE(waitFor([&] { return !app.find<marketvalues::MPrice>(); })) << "the prices stay";
  });
}

// The cash book keeps its menus on the main window's bar while its period dialog is open.
TEST_F(CashBookRoad, TheCashBookKeepsItsMenusWhileItsPeriodDialogIsOpen) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    const std::string mains = barTitles();
    choose(main->mnuGenLed);
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::GLEntry>() != nullptr; })) << "no cash book";
    auto* entry = app.find<cashbook::GLEntry>();
    ASSERT_TRUE(waitFor([&] { return barTitles() != mains; }))
        << "the cash book shows the main window's menus";
    const std::string own = barTitles();
    choose(entry->glTransactions);
    ASSERT_TRUE(waitFor([&] { return shown<reports::FinYear>() != nullptr; }))
        << "no period dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(barTitles(), own);
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::FinYear>()->Command1));  // OK
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::FinYear>(); }));
    EXPECT_EQ(answer(), "No data");
  });
}

// The entry window's bank picker, "Cash Book Bank List", has OK and no Cancel: Escape leaves it
// open, picking nothing; OK then picks, and the keys go back to the entry window.
TEST_F(CashBookRoad, EscapeLeavesTheBankPickerOpen) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* entry = dataEntryByF5();
    ASSERT_TRUE(entry);
    onProgram([&] { entry->Text20.setText(""); });
    ASSERT_NO_FATAL_FAILURE(click(entry->Picture3));
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::CBBankList>() != nullptr; }))
        << "no bank picker";
    auto* picker = app.find<cashbook::CBBankList>();
    EXPECT_TRUE(waitFor([&] {
      return host.view(*picker) && host.view(*picker)->window()->isActiveWindow();
    })) << "the picker does not have the keys";
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(onProgram([&] { return app.find<cashbook::CBBankList>() != nullptr; }))
        << "Escape closed the picker";
    EXPECT_EQ(onProgram([&] { return entry->Text20.text(); }), "");
    EXPECT_EQ(onProgram([&] { return system->state.EntryBank; }), "");
    ASSERT_NO_FATAL_FAILURE(click(picker->Command1));
    EXPECT_TRUE(waitFor([&] { return !app.find<cashbook::CBBankList>(); }))
        << "OK did not close the picker";
    EXPECT_TRUE(waitFor([&] { return app.activeForm() == entry && focusInTheMainWindow(); }))
        << "the keys did not go back to the entry window";
  });
}

// A journal typed with the keys a person uses (Enter from the date box to the reference, Tab
// on into the lines; Delete empties an amount; a refused amount is told once and its cell gets
// its old value back), added and posted; then the transaction list chosen with Enter in its
// period dialog, its rows whole over the greyed entry boxes.
TEST_F(CashBookRoad, AJournalPostedWithTheKeysAndItsTransactionListRead) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuGenLed);
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::GLEntry>() != nullptr; })) << "no cash book";
    auto* entry = app.find<cashbook::GLEntry>();
    picture(*entry, "cash-book");
    ASSERT_NO_FATAL_FAILURE(click(entry->Command2));
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::GLSplit>() != nullptr; })) << "no journal";
    auto* split = app.find<cashbook::GLSplit>();

    ASSERT_NO_FATAL_FAILURE(click(split->jeText1[0]));
    type("15/3/08");
    key("Return");
    EXPECT_TRUE(waitFor([&] { return app.activeControl() == &split->jeText1[1]; }))
        << "Enter in the date box went to "
        << onProgram([&] { return app.activeControl() ? app.activeControl()->name() : ""; });
    type("J1");
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return app.activeControl() == &split->SS6; }))
        << "Tab from the reference did not reach the lines";
    EXPECT_EQ(onProgram([&] { return split->jeText1[1].text(); }), "J1");

    const struct {
      int row, col;
      const char* text;
    } cells[] = {{1, 1, "601"}, {1, 3, "100"}, {2, 1, "101"}, {2, 4, "100"}};
    for (const auto& c : cells) {
      ASSERT_NO_FATAL_FAILURE(clickCell(split->SS6, c.row, c.col));
      type(c.text);
      key("Return");
    }
    ASSERT_TRUE(waitFor([&] {
      return split->SS4.textRC(1, 3) == "100.00" && split->SS4.textRC(1, 4) == "100.00";
    })) << "totals "
        << onProgram([&] { return split->SS4.textRC(1, 3); });

    // Delete empties the debit; the debit total falls to nothing; typed again.
    ASSERT_NO_FATAL_FAILURE(clickCell(split->SS6, 1, 3));
    key("Delete");
    EXPECT_TRUE(waitFor([&] {
      return split->SS6.textRC(1, 3).empty() && split->SS4.textRC(1, 3) == ".00";
    })) << "Delete left "
        << onProgram([&] { return split->SS6.textRC(1, 3); });
    ASSERT_NO_FATAL_FAILURE(clickCell(split->SS6, 1, 3));
    type("100");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return split->SS4.textRC(1, 3) == "100.00"; }));

    // A credit of "4x": told once, the 100.00 back, and the next click is an ordinary one.
    ASSERT_NO_FATAL_FAILURE(clickCell(split->SS6, 2, 4));
    type("4x");
    key("Return");
    EXPECT_EQ(answer(), "Only numbers can be entered");
    EXPECT_TRUE(waitFor([&] {
      return !split->SS6.editing() && split->SS6.textRC(2, 4) == "100.00";
    })) << "the refused cell reads "
        << onProgram([&] { return split->SS6.textRC(2, 4); });
    ASSERT_NO_FATAL_FAILURE(clickCell(split->SS6, 2, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(noMessage()) << "the refusal is told again";
    EXPECT_TRUE(waitFor([&] { return split->SS6.row() == 2 && split->SS6.col() == 5; }));
    picture(*split, "journal");

    ASSERT_NO_FATAL_FAILURE(click(split->jeCommand2[0]));
    ASSERT_TRUE(waitFor([&] { return !app.find<cashbook::GLSplit>(); })) << "Add Entry stays";
    ASSERT_TRUE(waitFor([&] { return entry->Command1[2].enabled(); }));
    const fs::path cashBook = apptest::dataFolder(home) / "Growth.CB";
    ASSERT_NO_FATAL_FAILURE(click(entry->Command1[2]));
    ASSERT_TRUE(waitFor([&] { return fs::exists(cashBook) && fs::file_size(cashBook) > 0; }))
        << "nothing was posted";

    // The transaction list: OK in the period dialog takes all transactions.
    choose(entry->glTransactions);
    ASSERT_TRUE(waitFor([&] { return shown<reports::FinYear>() != nullptr; }))
        << "no period dialog";
    picture(*app.find<reports::FinYear>(), "cash-book-period");
    ASSERT_NO_FATAL_FAILURE(click(app.find<reports::FinYear>()->Command1));
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::FinYear>(); }))
        << "OK did not answer the period dialog";
    ASSERT_TRUE(waitFor([&] { return entry->SS3.visible() && entry->SS3.maxRow() > 1; }))
        << "no transaction list";
    EXPECT_GT(activeRowWith(entry->SS3, 2, "601"), 0) << "account 601 is not listed";
    EXPECT_GT(activeRowWith(entry->SS3, 2, "101"), 0) << "account 101 is not listed";
    gridOnTop(*entry, entry->SS3);
    picture(*entry, "cash-book-transaction-list");

    // The trial balance over a range of dates: its taller grid whole over the boxes as well.
    choose(entry->mnTBDRange);
    ASSERT_TRUE(waitFor([&] { return shown<reports::DateRange>() != nullptr; })) << "no date range";
    auto* dates = app.find<reports::DateRange>();
    ASSERT_NO_FATAL_FAILURE(click(dates->Text1[0]));
    key("ctrl+a");
    type("1/7/07");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::DateRange>(); }))
        << "Enter did not answer the date range";
    ASSERT_TRUE(waitFor([&] {
      return entry->caption().rfind("Account activity - 1/7/07", 0) == 0;
    })) << onProgram([&] { return entry->caption(); });
    EXPECT_GT(activeRowWith(entry->SS3, 1, "601"), 0) << "account 601 is not in the balance";
    gridOnTop(*entry, entry->SS3);
    picture(*entry, "cash-book-trial-balance-by-date");
  });
}

// The cash book's entry boxes filled with Enter: the Enter after the particulars reaches Add
// Entry and the next adds the entry, the focus back in the reference for the next one.
TEST_F(CashBookRoad, EnterFromTheParticularsAddsTheEntry) {
  walk([&] {
    cashbook::GLEntry* entry = nullptr;
    ASSERT_NO_FATAL_FAILURE(entry = keyABankFee());
    ASSERT_NE(entry, nullptr) << "no cash book";
    EXPECT_TRUE(waitFor([&] { return keysIn(entry->Command1[0]); }))
        << "Enter after the particulars went to "
        << onProgram([&] { return app.activeControl() ? app.activeControl()->name() : ""; });
    key("Return");
    EXPECT_TRUE(waitFor([&] {
      return entry->SS1.textRC(1, 3) == "25.00" && entry->SS1.textRC(1, 6) == "Bank fees";
    })) << "the entry was not added: "
        << onProgram([&] { return entry->SS1.textRC(1, 1) + "|" + entry->SS1.textRC(1, 3); });
    EXPECT_FALSE(onProgram([&] { return entry->SS1.editing(); }));
    EXPECT_TRUE(waitFor([&] { return keysIn(entry->Text1[1]); }));
    picture(*entry, "cash-book-entry-added-by-enter");
  });
}

// Enter in the cash book's list does its work on the cell before it opens it: on a date emptied
// with Delete it puts back the date last confirmed there with Enter, then the cell opens for
// typing, and Escape gives up only the typing.
TEST_F(CashBookRoad, EnterOnAnEmptiedDateFillsItBeforeTheCellOpens) {
  walk([&] {
    cashbook::GLEntry* entry = nullptr;
    ASSERT_NO_FATAL_FAILURE(entry = addABankFee());
    ASSERT_NE(entry, nullptr) << "no cash book, or the entry was not added";
    ASSERT_NO_FATAL_FAILURE(clickCell(entry->SS1, 1, 1));
    key("Return");
    ASSERT_TRUE(waitFor([&] { return entry->SS1.editing(); })) << "Enter opened no cell";
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return !entry->SS1.editing(); })) << "Escape left it open";
    key("Delete");
    ASSERT_TRUE(waitFor([&] { return entry->SS1.textRC(1, 1).empty(); }))
        << "Delete left " << onProgram([&] { return entry->SS1.textRC(1, 1); });
    key("Return");
    EXPECT_TRUE(waitFor([&] {
      return entry->SS1.editing() && entry->SS1.textRC(1, 1) == "1/3/08";
    })) << "the date cell reads \""
        << onProgram([&] { return entry->SS1.textRC(1, 1); }) << "\"";
    key("Escape");
    EXPECT_TRUE(waitFor([&] { return !entry->SS1.editing(); }));
    EXPECT_EQ(onProgram([&] { return entry->SS1.textRC(1, 1); }), "1/3/08");
  });
}

// The cash book's close box over an entry not yet posted asks; Yes (Enter) posts the entry and
// the window stays open with its list emptied; the close box then closes it without a question.
TEST_F(CashBookRoad, YesAtTheCloseBoxQuestionPostsAndTheWindowStays) {
  walk([&] {
    cashbook::GLEntry* entry = nullptr;
    ASSERT_NO_FATAL_FAILURE(entry = addABankFee());
    ASSERT_NE(entry, nullptr) << "no cash book, or the entry was not added";
    const fs::path cashBook = apptest::dataFolder(home) / "Growth.CB";
    const bool postedBefore = fs::exists(cashBook) && fs::file_size(cashBook) > 0;
    ASSERT_FALSE(postedBefore);
    // The close button of the window's own title bar, where the desktop draws it.
    const auto closeBoxAt = [&] {
      return onProgram([&] {
        auto* sub = qobject_cast<QMdiSubWindow*>(host.view(*entry)->window());
        QStyleOptionTitleBar bar;
        bar.initFrom(sub);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = sub->windowFlags();
        bar.titleBarState = sub->windowState();
        bar.rect = QRect(0, 0, sub->width(),
                         sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
        const QRect box = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar,
                                                       QStyle::SC_TitleBarCloseButton, sub);
        return sub->mapToGlobal(box.center());
      });
    };
    const QPoint at = closeBoxAt();
    // From inside the window, as a hand comes to the box.
    xdotool("mousemove --sync " + std::to_string(at.x() - 60) + " " + std::to_string(at.y() + 60) +
            " mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
            " click 1");
    EXPECT_EQ(answer("Return"), "File has changed. SAVE Changes?");
    ASSERT_TRUE(waitFor([&] { return fs::exists(cashBook) && fs::file_size(cashBook) == 2 * 128; }))
        << "Yes did not post the entry";
    ASSERT_TRUE(waitFor([&] { return !app.find<services::RecSav>(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(onProgram([&] { return app.find<cashbook::GLEntry>() != nullptr; }))
        << "Yes closed the cash book";
    EXPECT_EQ(onProgram([&] { return entry->SS1.textRC(1, 3); }), "");
    picture(*entry, "cash-book-posted-at-closing");
    // The person clicks again once the desktop has given the window the keys back: on a loaded
    // machine the question's going can take them a while.
    EXPECT_TRUE(waitFor([&] { return app.activeForm() == entry && focusInTheMainWindow(); }))
        << "the cash book did not get the keys back";
    // The hand has rested on the box since it was answered with Enter: no move comes before
    // this click (nor does one when the desktop reports a hand's way out and back only where
    // it ended), and the one click closes the window.
    ASSERT_EQ(closeBoxAt(), at) << "the box moved";
    clickAt(at);
    EXPECT_TRUE(waitFor([&] { return !app.find<cashbook::GLEntry>(); }))
        << "the second close box left it open";
    EXPECT_TRUE(noMessage());
  });
}

// A journal made with the keys alone: Enter from the date to the reference and into the lines,
// Tab along the first line and on to the next, the narration (8.5 twentieths of the grid, which
// the grid scrolls to) typed in view, Home back to the line's account, Down to the empty line and Tab out of the lines to the
// buttons, Enter on Add Entry; then posted, the audit list and the cash book as made by hand.
TEST_F(CashBookRoad, AJournalMadeWithTheKeysAloneIsPosted) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuGenLed);
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::GLEntry>() != nullptr; })) << "no cash book";
    auto* entry = app.find<cashbook::GLEntry>();
    ASSERT_NO_FATAL_FAILURE(click(entry->Command2));
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::GLSplit>() != nullptr; })) << "no journal";
    auto* split = app.find<cashbook::GLSplit>();
    wholeWithin(*split);
    // The lines' shares (2, 5, 3, 3 and 8.5 twentieths of the grid) run past its view: the
    // narration starts in view and ends beyond it.
    EXPECT_TRUE(cellInView(split->SS6, 1, 1));
    EXPECT_FALSE(cellInView(split->SS6, 1, 5)) << "the narration column is narrowed to the view";

    ASSERT_TRUE(waitFor([&] { return keysIn(split->jeText1[0]); }))
        << "the journal does not open in its date box";
    type("15/3/08");
    key("Return");
    type("J1");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return keysIn(split->SS6); }))
        << "Enter from the reference did not reach the lines";
    type("601");
    key("Tab");
    key("Tab");
    type("100");
    key("Tab");
    key("Tab");
    type("Bank fees");
    EXPECT_TRUE(cellInView(split->SS6, 1, 5)) << "the narration is typed out of view";
    picture(*split, "journal-by-keys-narration");
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return split->SS6.row() == 2 && split->SS6.col() == 1; }))
        << "Tab after the narration went to " << onProgram([&] { return split->SS6.row(); }) << ","
        << onProgram([&] { return split->SS6.col(); });
    type("101");
    key("Tab");
    key("Tab");
    key("Tab");
    type("100");
    key("Tab");
    type("Transfer");
    key("Return");
    key("Home");
    EXPECT_TRUE(waitFor([&] { return split->SS6.row() == 2 && split->SS6.col() == 1; }))
        << "Home went to column " << onProgram([&] { return split->SS6.col(); });
    EXPECT_TRUE(cellInView(split->SS6, 2, 1));
    ASSERT_TRUE(waitFor([&] {
      return split->SS4.textRC(1, 3) == "100.00" && split->SS4.textRC(1, 4) == "100.00" &&
             split->SS6.textRC(2, 5) == "Transfer";
    })) << "totals "
        << onProgram([&] { return split->SS4.textRC(1, 3) + " / " + split->SS4.textRC(1, 4); });
    picture(*split, "journal-by-keys");
    key("Down");
    key("Tab");
    EXPECT_TRUE(waitFor([&] { return keysIn(split->jeCommand1); }))
        << "Tab on the empty line did not leave the lines";
    key("Tab");
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return keysIn(split->jeCommand2[0]); }))
        << "Tab did not reach Add Entry";
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !app.find<cashbook::GLSplit>(); })) << "Add Entry stays";
    ASSERT_TRUE(waitFor([&] { return entry->Command1[2].enabled(); }));
    ASSERT_NO_FATAL_FAILURE(click(entry->Command1[2]));
    const fs::path data = apptest::dataFolder(home);
    using cashbook_test::alImage;
    using cashbook_test::cbImage;
    const std::string al = alImage("20080315", "J1", 100, 601, 0, "Bank fees") +
                           alImage("20080315", "J1", 100, 0, 101, "Transfer");
    // Sorted by account and date: account 0 carries both halves and ends at nothing.
    const std::string cb = cbImage(0, "20080315", "J1", -100, -100, "Bank fees", "", 601) +
                           cbImage(0, "20080315", "J1", 100, 0, "Transfer", "", 101) +
                           cbImage(101, "20080315", "J1", -100, -100, "Transfer", "", 0) +
                           cbImage(601, "20080315", "J1", 100, 100, "Bank fees", "", 0);
    EXPECT_TRUE(waitFor([&] { return fileText(data / "Growth.CB") == cb; }))
        << "the cash book differs from the image made by hand";
    EXPECT_EQ(fileText(data / "Growth.AL"), al);
  });
}

// The reconciliation started from its picker (the bank chosen with Down and Up, then its OK,
// which Enter does not press), a line ticked and saved, and its report printed at once after another
// report went to a PDF file the person chose: that report stays, the reconciliation goes beside
// it under its own name, and the program says where.
TEST_F(ReconciliationRoad, AReconciliationFromThePickerByKeysPrintsBesideAnEarlierPdf) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    // The realised gains report printed earlier to a PDF file the person chose.
    const fs::path gains = home / "gains.pdf";
    onProgram([&] {
      auto* device = host.printerDevice();
      device->setPdfFile(QString::fromStdString(gains.string()));
      device->beginDoc(1, " REALISED CAPITAL GAINS / LOSS REPORT ");
      device->beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
      device->drawText(720, 720, "Realised Capital Gains", ui::Font{"Arial", 10}, 0);
      device->endDoc();
    });
    const std::string before = fileText(gains);
    ASSERT_EQ(before.rfind("%PDF-", 0), 0u) << "the gains report was not printed";

    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuBnkRec);
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::CBBankList>() != nullptr; }))
        << "no bank picker";
    auto* picker = app.find<cashbook::CBBankList>();
    picture(*picker, "bank-picker");
    key("Down");
    EXPECT_TRUE(waitFor([&] { return picker->List1.listIndex() == 1; }));
    key("Up");
    EXPECT_TRUE(waitFor([&] { return picker->List1.listIndex() == 0; }));
    ASSERT_NO_FATAL_FAILURE(click(picker->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<cashbook::BankRecon>() != nullptr; }))
        << "OK in the picker started nothing";
    auto* recon = app.find<cashbook::BankRecon>();
    EXPECT_EQ(onProgram([&] { return recon->caption(); }),
              "Bank Reconcilliation - 101 Cheque Account");

    ASSERT_NO_FATAL_FAILURE(listStatement(*recon));
    picture(*recon, "bank-reconciliation");
    const int row = 3;
    EXPECT_EQ(onProgram([&] { return recon->SS1.textRC(row, 1); }), "");
    const QPoint tick = onProgram([&] {
      auto* v = qobject_cast<QTableView*>(widgetOf(recon->SS1));
      return v->viewport()->mapToGlobal(v->visualRect(v->model()->index(row - 1, 0)).center());
    });
    xdotool("mousemove --sync " + std::to_string(tick.x()) + " " + std::to_string(tick.y()) +
            " click --repeat 2 --delay 80 1");
    ASSERT_TRUE(waitFor([&] { return recon->SS1.textRC(row, 1) == "X"; })) << "no tick";
    ASSERT_NO_FATAL_FAILURE(click(recon->Command1));
    ASSERT_TRUE(waitFor([&] { return recon->SS2.visible() && recon->Command2.visible(); }))
        << "no reconciliation report";
    EXPECT_TRUE(waitFor([&] { return !app.find<services::RecSav>(); }));
    picture(*recon, "bank-reconciliation-report");

    ASSERT_NO_FATAL_FAILURE(click(recon->Command2));
    const fs::path beside = home / "Bank Reconcilliation - 101 Cheque Account.pdf";
    EXPECT_TRUE(waitFor([&] { return fs::exists(beside) && fs::file_size(beside) > 500; }))
        << "the reconciliation went nowhere beside the gains report";
    EXPECT_EQ(fileText(gains), before) << "the earlier PDF was replaced";
    EXPECT_FALSE(fs::exists(home / "gains (2).pdf")) << "named after the earlier report";
    // The notice, in the main window, where the person looks.
    EXPECT_TRUE(waitFor([&] {
      return host.notice() ==
             QStringLiteral("Printed to ") + QString::fromStdString(beside.string());
    })) << "the notice reads "
        << onProgram([&] { return host.notice(); }).toStdString();
    EXPECT_TRUE(onProgram([&] {
      auto* notice = host.mainWindow()->findChild<QWidget*>(QStringLiteral("notice"));
      return notice && notice->isVisible() &&
             host.mainWindow()->rect().contains(
                 QRect(notice->mapTo(host.mainWindow(), QPoint(0, 0)), notice->size()));
    })) << "the notice is not in sight in the main window";
    picture(*onProgram([&] { return app.find<shell::Main>(); }), "reconciliation-printed");
  });
}

// The reconciliation printed at the main window's first-start size, where a person has not
// made it larger: the notice that says where the print went names the file whole, within the
// main window, on as many lines as it needs.
TEST_F(FirstStartReconciliationRoad, ThePrintNoticeNamesTheFileWholeAtTheFirstStartSize) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_TRUE(main);
    EXPECT_EQ(onProgram([&] { return QSize(main->width(), main->height()); }), QSize(9045, 6645))
        << "not the first start's size";
    // A print to a PDF file the person chose once, in a folder of a long name as people give
    // them: the next print goes beside it without a question.
    const fs::path folder = home / "Documents" / "Reports for the year ending 30 June 2008";
    fs::create_directories(folder);
    onProgram([&] {
      auto* device = host.printerDevice();
      device->setPdfFile(QString::fromStdString((folder / "gains.pdf").string()));
      device->beginDoc(1, " REALISED CAPITAL GAINS / LOSS REPORT ");
      device->beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
      device->drawText(720, 720, "Realised Capital Gains", ui::Font{"Arial", 10}, 0);
      device->endDoc();
    });
    cashbook::BankRecon* recon = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReconciliation(recon));
    ASSERT_NO_FATAL_FAILURE(listStatement(*recon));
    ASSERT_NO_FATAL_FAILURE(tickAndReport(*recon));
    ASSERT_NO_FATAL_FAILURE(click(recon->Command2));
    const fs::path printed = folder / "Bank Reconcilliation - 101 Cheque Account.pdf";
    ASSERT_TRUE(waitFor([&] { return fs::exists(printed) && fs::file_size(printed) > 500; }))
        << "the reconciliation was not printed";
    const QString said = QStringLiteral("Printed to ") + QString::fromStdString(printed.string());
    ASSERT_TRUE(waitFor([&] { return host.notice() == said; }))
        << "the notice reads " << onProgram([&] { return host.notice(); }).toStdString();
    onProgram([&] {
      QWidget* window = host.mainWindow();
      auto* notice = window->findChild<QLabel*>(QStringLiteral("notice"));
      ASSERT_TRUE(notice && notice->isVisible());
      EXPECT_TRUE(
          window->rect().contains(QRect(notice->mapTo(window, QPoint(0, 0)), notice->size())))
          << "the notice reaches past the main window";
      const QStringList lines = notice->text().split(QLatin1Char('\n'));
      EXPECT_EQ(lines.join(QString()), said) << "the notice leaves something out";
      const QFontMetrics fm(notice->font());
      const int room = notice->contentsRect().width() - 2 * notice->margin();
      for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line.trimmed()), room) << line.toStdString() << " is cut";
      // Too long for one line, the notice gives the file's name a line to itself, whole.
      EXPECT_GT(lines.size(), 1);
      EXPECT_EQ(lines.last().toStdString(), printed.filename().string());
    });
    picture(*onProgram([&] { return app.find<shell::Main>(); }), "first-start-printed");
  });
}

// F6: Escape leaves the chooser open; OK with PROPERTY chosen opens the property list, where a
// cell retyped and Ctrl+S save the file as made by hand.
TEST_F(PropertyRoad, ThePropertyListFromF6EditedAndSaved) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    key("F6");
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; })) << "no chooser";
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(onProgram([&] { return app.find<txnlist::TLType>() != nullptr; }))
        << "Escape closed the chooser";
    auto* chooser = app.find<txnlist::TLType>();
    picture(*chooser, "transaction-lists-chooser-after-escape");
    ASSERT_NO_FATAL_FAILURE(clickBox(chooser->Option3));
    ASSERT_TRUE(waitFor([&] { return chooser->Option3.value(); }));
    ASSERT_NO_FATAL_FAILURE(click(chooser->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<property::Property>() != nullptr; }))
        << "OK on PROPERTY opened nothing";
    auto* list = app.find<property::Property>();
    ASSERT_TRUE(waitFor([&] { return list->SS1.textRC(5, 9) == "400.00 "; }));
    picture(*list, "property-list");
    ASSERT_NO_FATAL_FAILURE(clickCell(list->SS1, 5, 9));
    type("450");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return list->SS1.textRC(5, 9) == "450.00 "; }))
        << "the cell reads " << onProgram([&] { return list->SS1.textRC(5, 9); });
    const fs::path file = apptest::dataFolder(home) / "Growth.Pro";
    const std::string expected = fileText(fixture("property/edited.Pro"));
    key("ctrl+s");
    EXPECT_TRUE(waitFor([&] { return fileText(file) == expected; }))
        << "the saved list differs from the image made by hand";
    picture(*list, "property-list-saved");

    // Ctrl+E saves it as a workbook, which read alone says what its columns are.
    key("ctrl+e");
    ASSERT_TRUE(waitFor([&] { return shown<reports::SaveExl>() != nullptr; }))
        << "Ctrl+E offered no save";
    auto* save = app.find<reports::SaveExl>();
    EXPECT_EQ(onProgram([&] { return save->Text1.text(); }), "PRTR.XLS");
    const fs::path book = fs::path(onProgram([&] { return save->Dir1.path(); })) / "PRTR.XLS";
    picture(*save, "save-as-workbook");
    ASSERT_NO_FATAL_FAILURE(click(save->Command1));
    ASSERT_TRUE(waitFor([&] { return fs::exists(book); })) << book;
    EXPECT_TRUE(waitFor([&] { return !app.find<services::RecSav>(); }));
    auto cells = apptest::workbookCells(book);
    const std::pair<const char*, const char*> headings[] = {{"A1", "Item"},
                                                            {"C1", "Date"},
                                                            {"E1", "Details"},
                                                            {"I1", "Expenses"},
                                                            {"L1", "Net Income"}};
    for (const auto& [ref, text] : headings) EXPECT_EQ(cells[ref], text) << ref;
    EXPECT_EQ(cells["I6"], "450") << "the list's rows stand under the headings";
  });
}

// Data Clearance over 1/7/03 - 30/6/04 for the equities, the range given in its dialog and
// answered with Enter in the Finish box: the file as made by hand.
TEST_F(ClearanceRoad, DataClearanceOverARange) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuEOY);
    ASSERT_TRUE(waitFor([&] { return shown<maintenance::Clearance>() != nullptr; }))
        << "no clearance";
    auto* clearance = app.find<maintenance::Clearance>();
    picture(*clearance, "data-clearance");
    ASSERT_NO_FATAL_FAILURE(clickBox(clearance->Check1[0]));
    ASSERT_TRUE(waitFor([&] { return clearance->Check1[0].value() == 1; })) << "no tick";
    ASSERT_NO_FATAL_FAILURE(click(clearance->Command1));
    ASSERT_TRUE(waitFor([&] { return shown<reports::StatDt>() != nullptr; })) << "no range";
    auto* range = app.find<reports::StatDt>();
    ASSERT_NO_FATAL_FAILURE(click(range->Text1[0]));
    key("ctrl+a");
    type("1/7/03");
    ASSERT_NO_FATAL_FAILURE(click(range->Text1[1]));
    key("ctrl+a");
    type("30/6/04");
    picture(*range, "data-clearance-range");
    ASSERT_NO_FATAL_FAILURE(click(range->Command1));
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::StatDt>(); }))
        << "OK did not take the range";
    EXPECT_TRUE(waitFor([&] {
      return clearance->Label4[0].caption() == "1/7/03" &&
             clearance->Label4[1].caption() == "30/6/04";
    }));
    ASSERT_NO_FATAL_FAILURE(click(clearance->Command2[0]));
    const std::string question = answer();
    EXPECT_NE(question.find("Proceed with EQUITY clearance ?"), std::string::npos) << question;
    const std::string expected = fileText(fixture("clearance/Smith.Equ.cleared"));
    EXPECT_TRUE(waitFor([&] { return fileText(equity()) == expected; }))
        << "the cleared file differs from the image made by hand";
    picture(*clearance, "data-clearance-done");
  });
}

// Backup of every file, a change, then Restore: the file back byte for byte.
TEST_F(BackupRoad, BackupThenRestore) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    const std::string original = fileText(equity());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuBU);
    ASSERT_TRUE(waitFor([&] { return shown<maintenance::PFBak>() != nullptr; })) << "no backup";
    auto* backup = app.find<maintenance::PFBak>();
    picture(*backup, "backup");
    ASSERT_NO_FATAL_FAILURE(click(backup->Command3));
    EXPECT_NE(answer().find("To  :"), std::string::npos);
    EXPECT_NE(answer().find("completed"), std::string::npos);
    const fs::path saved = apptest::dataFolder(home).parent_path() / "pfbak" / "Growth.Equ";
    EXPECT_EQ(fileText(saved), original);
    ASSERT_NO_FATAL_FAILURE(click(backup->Command1));
    ASSERT_TRUE(waitFor([&] { return !app.find<maintenance::PFBak>(); }));

    std::ofstream(equity(), std::ios::binary) << "changed";
    choose(main->mnuRd);
    ASSERT_TRUE(waitFor([&] { return shown<maintenance::PFBak>() != nullptr; })) << "no restore";
    backup = app.find<maintenance::PFBak>();
    picture(*backup, "restore");
    ASSERT_NO_FATAL_FAILURE(click(backup->Command3));
    EXPECT_NE(answer().find("overwritten"), std::string::npos);  // Yes, the first button
    EXPECT_NE(answer().find("To  :"), std::string::npos);
    EXPECT_NE(answer().find("completed"), std::string::npos);
    EXPECT_EQ(fileText(equity()), original) << "the file did not come back";
    ASSERT_NO_FATAL_FAILURE(click(backup->Command1));
    ASSERT_TRUE(waitFor([&] { return !app.find<maintenance::PFBak>(); }));
  });
}

// A backup that cannot replace the earlier backup's trading file: while its failure box waits
// for the person, the data folder's journal lock is free for another process; the portfolio's
// earlier backup is left whole, its dividends not replaced beside the old trading file.
TEST_F(BackupRoad, AFailureBoxWaitsWithTheDataFolderFree) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    const fs::path data = apptest::dataFolder(home), bak = data.parent_path() / "pfbak";
    std::ofstream(data / "Growth.Div", std::ios::binary) << "new dividends";
    std::ofstream(bak / "Growth.Div", std::ios::binary) << "old dividends";
    std::ofstream(bak / "Growth.Equ", std::ios::binary) << "old trading";
    fs::permissions(bak / "Growth.Equ", fs::perms::owner_read);
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnuBU);
    ASSERT_TRUE(waitFor([&] { return shown<maintenance::PFBak>() != nullptr; })) << "no backup";
    auto* backup = app.find<maintenance::PFBak>();
    ASSERT_NO_FATAL_FAILURE(click(backup->Command3));
    EXPECT_NE(answer().find("To  :"), std::string::npos);
    std::string text;
    QPointer<QMessageBox> box = waitForBox(text);
    ASSERT_FALSE(box.isNull()) << "no failure came";
    // The file named with why, and under it every file of the run not copied, the portfolio's
    // among them.
    EXPECT_EQ(text.rfind("The backup is not complete: Growth.Equ could not be copied: the file "
                         "of that name in ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(" is read-only.\r\n\r\nNot copied:"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nGrowth.Div"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nGrowth.Equ"), std::string::npos) << text;
    const fs::path lock = data / ".journal.lock";
    EXPECT_EQ(std::system(("flock -n '" + lock.string() + "' true").c_str()), 0)
        << "the data folder is held while the failure box waits";
    key("Return");
    EXPECT_TRUE(waitFor([&] { return noMessage(); }));
    fs::permissions(bak / "Growth.Equ", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileText(bak / "Growth.Div"), "old dividends");
    EXPECT_EQ(fileText(bak / "Growth.Equ"), "old trading");
    ASSERT_NO_FATAL_FAILURE(click(backup->Command1));
    ASSERT_TRUE(waitFor([&] { return !app.find<maintenance::PFBak>(); }));
  });
}

// The reconciliation as a person sees it: 6570 twips wide on the screen at its opening, after
// its lines are listed and after the report, its list at the widths the grid was given; maximised
// by its title bar and restored, it comes back to its own size inside the main window's area,
// with its close box in view.
TEST_F(ReconciliationRoad, TheReconciliationKeepsItsWidthAndComesBackFromMaximised) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    cashbook::BankRecon* recon = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReconciliation(recon));
    // The window's width in the program, and its inner area as the screen draws it.
    auto widths = [&] {
      return onProgram([&] {
        host.flush();
        return std::make_pair(recon->width(), host.view(*recon)->canvas()->width());
      });
    };
    const auto sixtyFiveSeventy = [&] {
      return std::make_pair(6570, qtview::px(onProgram([&] { return recon->scaleWidth(); })));
    };
    EXPECT_EQ(widths(), sixtyFiveSeventy()) << "at the opening";
    const int details = onProgram([&] { return recon->SS1.colWidth(5); });
    ASSERT_NO_FATAL_FAILURE(listStatement(*recon));
    picture(*recon, "bank-reconciliation-opened");
    EXPECT_EQ(widths(), sixtyFiveSeventy()) << "with the lines listed";
    EXPECT_EQ(onProgram([&] { return recon->SS1.colWidth(5); }), details)
        << "the details were fitted";

    ASSERT_NO_FATAL_FAILURE(tickAndReport(*recon));
    picture(*recon, "bank-reconciliation-report-opened");
    EXPECT_EQ(widths(), sixtyFiveSeventy()) << "with the report";

    // Maximised with a double click on its title bar, then restored as its restore button does.
    auto frameOf = [&] {
      return onProgram([&] {
        QWidget* w = host.view(*recon)->window();
        return QRect(w->mapTo(host.mainWindow(), QPoint(0, 0)), w->size());
      });
    };
    const QRect before = frameOf();
    const QPoint bar = onProgram([&] {
      QWidget* w = host.view(*recon)->window();
      return w->mapToGlobal(QPoint(w->width() / 2, 8));
    });
    xdotool("mousemove --sync " + std::to_string(bar.x()) + " " + std::to_string(bar.y()) +
            " click --repeat 2 --delay 80 1");
    ASSERT_TRUE(waitFor([&] { return host.view(*recon)->window()->isMaximized(); }))
        << "the double click did not maximise the window";
    picture(*main, "bank-reconciliation-maximised");
    onProgram([&] { qobject_cast<QMdiSubWindow*>(host.view(*recon)->window())->showNormal(); });
    ASSERT_TRUE(waitFor([&] { return !host.view(*recon)->window()->isMaximized(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    picture(*main, "bank-reconciliation-restored");
    const QRect after = frameOf();
    EXPECT_EQ(after.size(), before.size())
        << "restored at " << after.width() << " x " << after.height() << ", opened at "
        << before.width() << " x " << before.height();
    onProgram([&] {
      auto* area = host.mainWindow()->findChild<QMdiArea*>();
      ASSERT_TRUE(area);
      QWidget* w = host.view(*recon)->window();
      const QRect inArea(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(area->viewport()->rect().contains(inArea))
          << "the restored window lies at " << inArea.x() << "," << inArea.y() << " "
          << inArea.width() << " x " << inArea.height() << ", beyond the area's "
          << area->viewport()->width() << " x " << area->viewport()->height();
    });
  });
}

// The reconciliation report at 9 points, read from the screen once its window is maximised with
// a double click on its title bar: the rule of "_" above each total and around the expected
// balance shows in column D, wider than the column, over the empty column C before it too.
TEST_F(ReconciliationAtNinePointsRoad, TheReportsRulesShowOnTheScreen) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    cashbook::BankRecon* recon = nullptr;
    ASSERT_NO_FATAL_FAILURE(openReconciliation(recon));
    ASSERT_NO_FATAL_FAILURE(listStatement(*recon));
    ASSERT_NO_FATAL_FAILURE(tickAndReport(*recon));
    const std::vector<int> rules = {8, 13, 17, 20};
    onProgram([&] {
      for (int r : rules) {
        ASSERT_EQ(recon->SS2.textRC(r, 4), "____________") << "row " << r;
        ASSERT_EQ(recon->SS2.textRC(r, 3), "") << "row " << r;
        ASSERT_EQ(recon->SS2.cellFont(r, 4).size, 9) << "row " << r;
      }
    });

    const QPoint bar = onProgram([&] {
      QWidget* w = host.view(*recon)->window();
      return w->mapToGlobal(QPoint(w->width() / 2, 8));
    });
    xdotool("mousemove --sync " + std::to_string(bar.x()) + " " + std::to_string(bar.y()) +
            " click --repeat 2 --delay 80 1");
    ASSERT_TRUE(waitFor([&] { return host.view(*recon)->window()->isMaximized(); }))
        << "the double click did not maximise the window";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    picture(*main, "bank-reconciliation-rules");
    // What the screen shows of a cell, between its grid lines (grey, not ink): dark pixels.
    auto inked = [&](int row, int col) {
      return onProgram([&] {
        auto* v = qobject_cast<QTableView*>(widgetOf(recon->SS2));
        const QRect cell = v->visualRect(v->model()->index(row - 1, col - 1));
        EXPECT_TRUE(v->viewport()->rect().contains(cell))
            << "row " << row << " column " << col << " is out of sight";
        const QPoint at = v->viewport()->mapToGlobal(cell.topLeft());
        const QImage seen =
            v->screen()->grabWindow(0, at.x(), at.y(), cell.width(), cell.height()).toImage();
        int ink = 0;
        for (int y = 0; y < seen.height(); ++y)
          for (int x = 0; x < seen.width(); ++x) ink += qGray(seen.pixel(x, y)) < 128;
        return ink;
      });
    };
    EXPECT_EQ(inked(10, 4), 0) << "an empty row of the report shows something";
    for (int r : rules) {
      EXPECT_GT(inked(r, 4), 0) << "no rule in column D of row " << r;
      EXPECT_GT(inked(r, 3), 0) << "the rule of row " << r << " does not run back over column C";
    }
  });
}

// A code the lists lack, typed into the data-entry window and left: the new-code dialog comes
// up over it, and once Cancel closes it nothing of the dialog stays drawn in the main window.
TEST_F(MainRoad, TheNewCodeDialogLeavesNothingDrawnBehind) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    auto* entry = dataEntryByF5();
    ASSERT_TRUE(entry);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    picture(*main, "new-code-before");
    const QImage before = onProgram([&] { return host.mainWindow()->grab().toImage(); });
    ASSERT_NO_FATAL_FAILURE(click(entry->Text1));
    type("zqx");
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return shown<lists::NewASX>() != nullptr; })) << "no new-code dialog";
    auto* dialog = app.find<lists::NewASX>();
    picture(*dialog, "new-code-dialog");
    ASSERT_NO_FATAL_FAILURE(click(dialog->Command2));
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::NewASX>(); })) << "Cancel left it open";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    picture(*main, "new-code-after");
    // The screen as the X server shows it, not as the widgets would paint themselves again.
    const auto screen = [&] {
      return onProgram([&] {
        QWidget* m = host.mainWindow();
        const QRect at(m->mapToGlobal(QPoint(0, 0)), m->size());
        return m->screen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
      });
    };
    (void)before;
    // The X server repaints in its own time, later on a busy machine.
    int differ = -1, width = 0;
    EXPECT_TRUE(eventually([&] {
      const QImage shown = screen();
      const QImage drawn = onProgram([&] { return host.mainWindow()->grab().toImage(); });
      if (shown.size() != drawn.size()) return false;
      differ = 0;
      width = shown.width();
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixel(x, y) != drawn.pixel(x, y)) ++differ;
      return differ < width;
    })) << differ
        << " pixels on the screen are not what the window draws (" << width << " wide)";
  });
}

// A call exercised as a person keys it in, Enter through every box to SAVE: the units box left
// on the way keeps the strike, so the shares cost 3 x 100 x 45.00 + 11.00 = 13,511.00 and the
// bank ledger is debited that.
TEST_F(OptionsRoad, ACallExercisedKeepsItsStrikeThroughEnter) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    bankLedgers();
    auto* w = pickTheOpenCall(2, "CE");
    ASSERT_TRUE(w);
    EXPECT_EQ(onProgram([&] { return w->Text10.text(); }), "45.00");
    type("15/12/04");
    key("Return");
    key("Return");  // the broker
    ASSERT_TRUE(waitFor([&] { return app.activeControl() == &w->Text20; })) << "no bank box";
    type("1");
    for (int i = 0; i < 5; ++i) key("Return");  // the bank, reference, memo, contracts, strike
    ASSERT_TRUE(waitFor([&] { return app.activeControl() == &w->Text11; }));
    type("11");
    for (int i = 0; i < 3; ++i) key("Return");  // commission, GST, total
    ASSERT_TRUE(waitFor([&] { return app.activeControl() == &w->Text8; }));
    EXPECT_EQ(onProgram([&] { return w->Text12.text(); }), "13511.00");
    key("Return");  // units per contract, left for SAVE
    ASSERT_TRUE(waitFor([&] { return app.activeControl() == &w->Command1; }));
    EXPECT_EQ(onProgram([&] { return w->Text10.text(); }), "45.00");
    EXPECT_EQ(onProgram([&] { return w->Text12.text(); }), "13511.00");
    const fs::path ledger = apptest::dataFolder(home) / "Growth.b1";
    key("Return");
    ASSERT_TRUE(waitFor([&] { return fs::exists(ledger) && fs::file_size(ledger) == 64; }))
        << "nothing was posted";
    EXPECT_TRUE(waitFor([&] { return !app.find<services::RecSav>(); }));
    const auto line = fileText(ledger);
    EXPECT_EQ(line.substr(9, 30), " Exercised  3   BHPKO1        ");
    std::int64_t debit = 0;  // stored x 10,000, little endian
    for (int b = 7; b >= 0; --b) debit = debit * 256 + static_cast<unsigned char>(line[39 + b]);
    EXPECT_EQ(debit, 135110000);
    const std::string equ = fileText(equity());
    ASSERT_EQ(equ.size(), 288u);
    const auto parcel = core::TradingRecord::read(equ);
    EXPECT_EQ(rt::trim(parcel.Code), "BHP");
    EXPECT_EQ(parcel.Units, rt::Currency::fromInt(300));
    EXPECT_EQ(parcel.BuyPrice, 45.0f);
    EXPECT_EQ(parcel.BuyCosts, rt::Currency::fromInt(11));
    EXPECT_EQ(parcel.BuyTotal, rt::Currency::fromInt(13511));
  });
}

// A sale of more contracts than are open, keyed in and saved: while "You have sold more than you
// have." waits for the person, the data folder's journal lock is free for another copy (tried
// by another process, at once), and Yes then stores the sale.
TEST_F(OptionsRoad, TheDataFolderIsFreeWhileTheSaleQuestionWaits) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* w = pickTheOpenCall(1, "CS");
    ASSERT_TRUE(w);
    type("15/12/04");
    ASSERT_NO_FATAL_FAILURE(click(w->Text6));
    type("S1");
    ASSERT_NO_FATAL_FAILURE(click(w->Text9));
    type("5");
    ASSERT_NO_FATAL_FAILURE(click(w->Text10));
    type("2");
    ASSERT_NO_FATAL_FAILURE(click(w->Command1));
    QPointer<QMessageBox> box;
    std::string text;
    ASSERT_TRUE(waitFor([&] {
      box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box) text = box->text().toStdString();
      return !box.isNull();
    })) << "no question came";
    EXPECT_EQ(text.substr(0, 33), "You have sold more than you have.");
    const fs::path lock = apptest::dataFolder(home) / ".journal.lock";
    EXPECT_EQ(std::system(("flock -n '" + lock.string() + "' true").c_str()), 0)
        << "the data folder is held while the person is asked";
    key("Return");  // Yes, the question's first button
    const fs::path options = apptest::dataFolder(home) / "Growth.Opt";
    EXPECT_TRUE(waitFor([&] { return fs::file_size(options) == 2 * 212; }))
        << "the sale was not stored";
  });
}

// A stray Escape in the options entry window leaves it open with what was typed; CLOSE closes it.
TEST_F(OptionsRoad, EscapeKeepsTheOptionsEntryAndWhatWasTyped) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    choose(main->mnPCOp);
    ASSERT_TRUE(waitFor([&] { return shown<options::OptData>() != nullptr; }))
        << "no options entry";
    auto* w = app.find<options::OptData>();
    ASSERT_NO_FATAL_FAILURE(click(w->Text1));
    type("bhp");
    ASSERT_NO_FATAL_FAILURE(click(w->Text2));
    type("18/12/04");
    ASSERT_NO_FATAL_FAILURE(click(w->Text3));
    type("45");
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(shown<options::OptData>()) << "Escape closed the options entry";
    EXPECT_EQ(onProgram([&] { return w->Text1.text(); }), "BHP");
    EXPECT_EQ(onProgram([&] { return w->Text2.text(); }), "18/12/04");
    EXPECT_EQ(onProgram([&] { return w->Text3.text(); }), "45");
    ASSERT_NO_FATAL_FAILURE(click(w->Command2));
    EXPECT_TRUE(waitFor([&] { return !app.find<options::OptData>(); })) << "CLOSE did not close";
  });
}

// Option Expired lists every open contract from the main window's left edge, wherever the
// person moved the main window; its Close menu item closes it and the entry stays.
TEST_F(OptionsRoad, TheExpiryListStandsAtTheMainWindowsLeftWhereverItWasMoved) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    ASSERT_NO_FATAL_FAILURE(moveMainWindow({301, 170}));
    choose(main->mnPCOp);
    ASSERT_TRUE(waitFor([&] { return shown<options::OptData>() != nullptr; }))
        << "no options entry";
    auto* w = app.find<options::OptData>();
    ASSERT_NO_FATAL_FAILURE(clickBox(w->Option1[8]));
    ASSERT_TRUE(waitFor([&] { return shown<options::OptBuys>() != nullptr; }))
        << "no open contracts";
    auto* list = app.find<options::OptBuys>();
    EXPECT_TRUE(waitFor([&] { return list->SS6.textRC(1, 2) == "BHPKO1"; }));
    onProgram([&] {
      QWidget* win = host.view(*list)->window();
      const QRect frame = host.mainWindow()->frameGeometry();
      EXPECT_NEAR(win->pos().x(), frame.x(), 1)
          << "the list's left lies at " << win->pos().x() << ", the main window's at " << frame.x();
    });
    choose(list->ocClse);
    ASSERT_TRUE(waitFor([&] { return !app.find<options::OptBuys>(); })) << "Close did not close";
    ASSERT_TRUE(shown<options::OptData>());
    ASSERT_NO_FATAL_FAILURE(click(w->Command2));
    EXPECT_TRUE(waitFor([&] { return !app.find<options::OptData>(); })) << "CLOSE did not close";
  });
}

// The Options Status report's File menu, dropped down by Alt+F or by a click: C answers no item
// ("C&lose" is Close's), so it does nothing, in the menu or in the report under it; L closes.
TEST_F(OptionsRoad, TheOptionsStatusMenuAnswersOnlyItsItemsKeys) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(chooseReportAtItsDates(&shell::Main::mnuOpStat));
    ASSERT_NO_FATAL_FAILURE(click(app.find<marketvalues::MVSel>()->Command1));
    if (waitFor([&] { return shown<reports::OldPort>() != nullptr; })) {
      ASSERT_NO_FATAL_FAILURE(click(app.find<reports::OldPort>()->Command1));
    }
    ASSERT_TRUE(waitFor([&] { return shown<reports::COStatus>() != nullptr; }))
        << "the report did not open";
    auto* report = app.find<reports::COStatus>();
    auto grid = [&] {
      return onProgram([&] {
        std::string cells;
        for (int r = 1; r <= report->SS1.maxRow(); ++r)
          for (int c = 1; c <= report->SS1.maxCol(); ++c) cells += report->SS1.textRC(r, c) + "|";
        return cells + (report->SS1.editing() ? "in edit" : "");
      });
    };
    ASSERT_TRUE(waitFor([&] { return grid().find("OPTION HOLDINGS:") != std::string::npos; }))
        << grid();
    ASSERT_NO_FATAL_FAILURE(click(report->SS1));
    const std::string shownBefore = grid();
    auto opened = [&] {
      return onProgram([&] {
        QMenuBar* bar = host.mainWindow() ? host.mainWindow()->bar() : nullptr;
        return bar && QApplication::activePopupWidget() && bar->activeAction()
                   ? bar->activeAction()->text().toStdString()
                   : std::string();
      });
    };
    const QPoint file = onProgram([&] {
      QMenuBar* bar = host.mainWindow()->bar();
      return bar->mapToGlobal(bar->actionGeometry(bar->actions().front()).center());
    });
    for (int byClick = 0; byClick < 2; ++byClick) {
      SCOPED_TRACE(byClick ? "File clicked" : "Alt+F");
      if (byClick) clickAt(file);
      else key("alt+f");
      ASSERT_TRUE(waitFor([&] { return opened() == "&File"; })) << opened();
      type("cc");
      key("Escape");
      key("Escape");
      EXPECT_TRUE(waitFor([&] { return opened().empty(); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ASSERT_TRUE(shown<reports::COStatus>()) << "C closed the report";
      EXPECT_EQ(grid(), shownBefore);
    }
    key("alt+f");
    ASSERT_TRUE(waitFor([&] { return opened() == "&File"; }));
    type("l");
    EXPECT_TRUE(waitFor([&] { return !app.find<reports::COStatus>(); }))
        << "Alt+F then L did not close the report";
  });
}

// The chooser's option buttons answer the arrows, moving the choice, and Space; Enter presses
// nothing, since its OK is no default button, and OK opens the list chosen.
TEST_F(PropertyRoad, TheChoosersArrowsAndSpaceChooseTheListThatOkOpens) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    key("F6");
    ASSERT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; })) << "no chooser";
    auto* chooser = app.find<txnlist::TLType>();
    ASSERT_NO_FATAL_FAILURE(clickBox(chooser->Option1));
    ASSERT_TRUE(waitFor([&] { return keysIn(chooser->Option1); }));
    auto chosen = [&] {
      return onProgram([&] {
        std::string names;
        for (const ui::OptionButton* o :
             {&chooser->Option1, &chooser->Option2, &chooser->Option3, &chooser->Option4})
          if (o->value()) names += o->caption();
        return names;
      });
    };
    const std::pair<const char*, const char*> steps[] = {
        {"Down", "INTEREST BEARING DEPOSITS"}, {"Down", "PROPERTY"},
        {"Down", "PUT and CALL OPTIONS"},      {"Down", "EQUITIES and DIVIDENDS"},
        {"Up", "PUT and CALL OPTIONS"},        {"Left", "PROPERTY"}};
    for (const auto& [k, name] : steps) {
      SCOPED_TRACE(k);
      key(k);
      EXPECT_TRUE(waitFor([&] { return chosen() == name; })) << "chosen: " << chosen();
    }
    // Space on a button that has the keys and is not chosen chooses it.
    onProgram([&] { host.dispatch([&] { chooser->Option2.SetFocus(); }); });
    ASSERT_TRUE(waitFor([&] { return keysIn(chooser->Option2); }));
    key("space");
    EXPECT_TRUE(waitFor([&] { return chosen() == "INTEREST BEARING DEPOSITS"; }))
        << "chosen: " << chosen();
    key("Down");
    ASSERT_TRUE(waitFor([&] { return chosen() == "PROPERTY"; })) << "chosen: " << chosen();
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(app.find<txnlist::TLType>() && !app.find<property::Property>())
        << "Enter on PROPERTY answered the chooser";
    ASSERT_NO_FATAL_FAILURE(click(chooser->Command1));
    EXPECT_TRUE(waitFor([&] { return shown<property::Property>() != nullptr; }))
        << "OK on PROPERTY opened "
        << onProgram([&] { return app.activeForm() ? app.activeForm()->name() : ""; });
  });
}

// A property code the lists lack, added through the new-code dialog: the miscellaneous codes
// list opens showing it, and the entry window comes to the front over it with the keys in its
// date box (the list, a little taller, shows its lower edge under the entry); a click on the main
// window's background brings the list to the front.
TEST_F(MainRoad, ANewPropertyCodeOpensTheCodesListBehindTheEntry) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* main = onProgram([&] { return app.find<shell::Main>(); });
    auto* entry = dataEntryByF5();
    ASSERT_TRUE(entry);
    ASSERT_NO_FATAL_FAILURE(clickTab(entry->TabStrip1, 2));
    ASSERT_TRUE(waitFor([&] { return entry->Label1.caption() == "Property ID"; }));
    ASSERT_NO_FATAL_FAILURE(click(entry->Text1));
    type("hse9");
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return shown<lists::NewASX>() != nullptr; })) << "no new-code dialog";
    type("House");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::NewASX>(); })) << "SAVE left it open";
    ASSERT_TRUE(waitFor([&] { return entry->Label4.caption() == "House"; }));
    ASSERT_TRUE(waitFor([&] { return shown<lists::ASXList>() != nullptr; }))
        << "the codes list did not open";
    picture(*main, "new-property-code-after", {"Miscellaneous Codes List"});
    auto* list = app.find<lists::ASXList>();
    EXPECT_EQ(onProgram([&] { return list->caption(); }), "Miscellaneous Codes List");
    EXPECT_EQ(onProgram([&] { return list->SS1.textRC(1, 1); }), "HSE9");
    EXPECT_EQ(topOf(*entry, *list), entry) << "the entry is not in front of the codes list";
    EXPECT_TRUE(onProgram([&] { return app.activeControl() == &entry->Text2; }))
        << "the keys are not in the date box";
    const QPoint background = onProgram([&] {
      auto* area = host.mainWindow()->findChild<QMdiArea*>();
      const QRect r = area->viewport()->rect();
      return area->viewport()->mapToGlobal(QPoint(r.right() - 20, r.bottom() - 20));
    });
    clickAt(background);
    ASSERT_TRUE(waitFor([&] { return topOf(*entry, *list) == list; }))
        << "a click on the background did not bring the codes list to the front";
    picture(*main, "new-property-code-list-in-front");
  });
}

// A new Deposit ID left by a click on the "Interest / Expenses" tab: the new-code dialog comes up
// over the click, and once it is saved that one click has switched the form, the tab and the
// form showing the same type.
TEST_F(MainRoad, ATabClickedFromANewDepositIdSwitchesOnceTheCodeIsAdded) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto* entry = dataEntryByF5();
    ASSERT_TRUE(entry);
    ASSERT_NO_FATAL_FAILURE(clickTab(entry->TabStrip1, 1));
    ASSERT_TRUE(waitFor([&] { return entry->TabStrip2[1].visible(); })) << "no deposit tabs";
    ASSERT_NO_FATAL_FAILURE(click(entry->Text1));
    type("td9");
    ASSERT_NO_FATAL_FAILURE(clickTab(entry->TabStrip2[1], 1));
    ASSERT_TRUE(waitFor([&] { return shown<lists::NewASX>() != nullptr; })) << "no new-code dialog";
    type("Term deposit");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::NewASX>(); })) << "SAVE left it open";
    EXPECT_TRUE(waitFor([&] { return entry->Combo1.visible(); }))
        << "the form is still the deposit form";
    EXPECT_EQ(onProgram([&] { return entry->TabStrip2[1].selectedIndex(); }), 2);
    EXPECT_EQ(onProgram([&] {
                auto* bar = widgetOf(entry->TabStrip2[1])->findChild<QTabBar*>();
                return bar ? bar->currentIndex() : -1;
              }),
              1);
  });
}

// The main window stands centred on the screen at every start, its frame included: the window
// manager frames it only after the program placed it, early or late, and the place the program
// gave was for its outside. Without a manager it stands unframed at the middle. Ten starts,
// each at the size of a first start.
class StartRoad : public MainRoad, public ::testing::WithParamInterface<int> {
 protected:
  StartRoad() { storedSize = false; }
};

TEST_P(StartRoad, TheMainWindowStandsCentredWithItsFrame) {
  walk([&] {
    ASSERT_TRUE(waitFor([&] { return shown<shell::PFSelection>() != nullptr; }))
        << "the program did not come up";
    auto place = [&] {
      return onProgram([&] {
        QWidget* m = host.mainWindow();
        return m ? m->frameGeometry() : QRect();
      });
    };
    // Without a window manager nothing frames it: its outside is its inside.
    const bool framed = managed();
    auto centred = [&] {
      return onProgram([&] {
        QWidget* m = host.mainWindow();
        if (!m || !m->isVisible()) return false;
        const QRect outer = m->frameGeometry();
        const QRect screen = m->screen()->geometry();
        // Framed where a manager frames it (its title bar above the inside), and halves of odd
        // sizes round either way: within 2 pixels of the middle.
        return (framed ? outer.height() > m->height() : outer == m->geometry()) &&
               std::abs(2 * outer.x() + outer.width() - screen.width()) <= 4 &&
               std::abs(2 * outer.y() + outer.height() - screen.height()) <= 4;
      });
    };
    EXPECT_TRUE(waitFor(centred)) << "start " << GetParam() << ": the main window stands at "
                                  << place().x() << ", " << place().y() << ", " << place().width()
                                  << " x " << place().height();
    // And stays there once the window manager is done with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(centred()) << "start " << GetParam() << ": the main window moved to " << place().x()
                           << ", " << place().y();
  });
}

INSTANTIATE_TEST_SUITE_P(TenStarts, StartRoad, ::testing::Range(0, 10));

}  // namespace
