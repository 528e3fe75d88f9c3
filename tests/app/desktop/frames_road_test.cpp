// The frames of the real program's windows on a person's desktop, with openbox and without a
// window manager, tried as a person tries them with the X server's clicks and drags
// (xdotool): a message box and a dialog with a control box show a close box alone, in their
// own frames and in what the manager offers, and a request to iconify them hides nothing; a
// child window with a fixed border keeps its size when its edge is dragged; a sizable dialog
// without a control box is sized from its frame's corner. The person works from a thread of
// their own, so that a box the program runs in its own event loop holds the program's stack
// and not the person's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionTitleBar>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>

#include "app/app_support.h"
#include "app/desktop/person.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "entry/shorts_window.h"
#include "framework/pfonts.h"
#include "lists/brokers_window.h"
#include "lists/codes_tools.h"
#include "lists/hin_window.h"
#include "lists/srn_window.h"
#include "maintenance/mortgage_window.h"
#include "marketvalues/keyboard_entry.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/update_window.h"
#include "options/optbuys_window.h"
#include "options/options_test_support.h"
#include "platform/qt/convert.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/font_picker.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/runtime/currency.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "program/program.h"
#include "property/expense_list.h"
#include "selective/thtype.h"
#include "services/system.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/preferences.h"
#include "txnlist/chooser.h"

namespace fs = std::filesystem;

namespace {

class FrameRoad : public ::testing::Test, protected desktop::Person, private qttest::AppInit {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display (tests/app/CMakeLists.txt)";
    home = apptest::makeProgramHome("frames");
    std::ofstream(apptest::dataFolder(home) / "Growth.Equ", std::ios::binary);
    apptest::writeSettingsWithPrinterFonts(home);
    if (storedSize) apptest::writeStoredMainSize(home);
    host.attach(app);
    host.installPrinter();
    host.dispatch([&] { system = program::Boot(app); });
    ASSERT_TRUE(system);
  }
  void TearDown() override { host.release(); }
  bool storedSize = true;  // false: the main window at the size of a first start

  // Current Short Sells, shown modally as its caller shows it; the person does not wait for it.
  void openShortSells() {
    onProgram([&] {
      QTimer::singleShot(0, qApp, [&] {
        host.dispatch([&] {
          auto& picker = app.form<entry::Shorts>();
          picker.ListShorts("");
          picker.showModal();
        });
      });
    });
    ASSERT_TRUE(waitFor([&] { return shown<entry::Shorts>() != nullptr; })) << "no short sells";
  }
  void type(const std::string& text) { xdotool("type --delay 60 '" + text + "'"); }
  static std::string at(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }
  void clickAt(QPoint p) { xdotool("mousemove --sync " + at(p) + " click 1"); }
  // The left button pressed at `from`, drawn by `by` in a few steps and let go.
  void drag(QPoint from, QPoint by) {
    xdotool("mousemove --sync " + at(from) + " mousedown 1");
    for (int step = 1; step <= 4; ++step) xdotool("mousemove --sync " + at(from + by * step / 4));
    xdotool("mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  QWidget* widgetOf(const ui::Control& c) {
    qtview::FormView* v = host.view(c.form());
    return v ? v->widget(c) : nullptr;
  }
  // Where a person sees the control: the middle of it, where nothing else stands over it
  // (another window, the edge of the main window's inside); (-1, -1) where it is not seen.
  QPoint seenAt(const ui::Control& c) {
    return onProgram([&] {
      QWidget* w = widgetOf(c);
      if (!w || !w->isVisible()) return QPoint(-1, -1);
      const QPoint p = w->mapToGlobal(w->rect().center());
      QWidget* there = QApplication::widgetAt(p);
      return there && (there == w || w->isAncestorOf(there)) ? p : QPoint(-1, -1);
    });
  }
  void click(const ui::Control& c) {
    const QPoint p = seenAt(c);
    ASSERT_GE(p.x(), 0) << c.name() << " is not seen on the screen";
    clickAt(p);
  }
  // The main window's inside scrolled down, a page at a time by a click below its scroll bar's
  // handle, until the control in a child window is seen.
  void scrolledIntoSight(const ui::Control& c) {
    for (int page = 0; page < 10 && seenAt(c).x() < 0; ++page) {
      const QPoint below = onProgram([&] {
        QScrollBar* bar = host.mainWindow()->findChild<QMdiArea*>()->verticalScrollBar();
        if (!bar->isVisible() || bar->value() == bar->maximum()) return QPoint(-1, -1);
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.pageStep = bar->pageStep();
        opt.singleStep = bar->singleStep();
        opt.subControls = QStyle::SC_All;
        const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt,
                                                     QStyle::SC_ScrollBarAddPage, bar);
        return r.isValid() ? bar->mapToGlobal(r.center()) : QPoint(-1, -1);
      });
      ASSERT_GE(below.x(), 0) << c.name() << " is out of sight, and the inside scrolls no further";
      clickAt(below);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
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
  QWidget* windowOf(const ui::Form& f) {
    return onProgram([&]() -> QWidget* {
      qtview::FormView* v = host.view(f);
      return v ? v->window() : nullptr;
    });
  }
  void choosePortfolio() {
    ASSERT_TRUE(waitFor([&] { return shown<shell::PFSelection>() != nullptr; }))
        << "the portfolio selection did not come up";
    auto* pick = app.find<shell::PFSelection>();
    const QPoint item = onProgram([&] {
      auto* list = qobject_cast<QListWidget*>(widgetOf(pick->List1));
      return list && list->item(0)
                 ? list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center())
                 : QPoint(-1, -1);
    });
    ASSERT_GE(item.x(), 0) << "no portfolio listed";
    clickAt(item);
    // SELECT once the click has chosen the portfolio.
    ASSERT_TRUE(waitFor([&] { return pick->List1.listIndex() == 0; }))
        << "the click on the portfolio chose nothing";
    ASSERT_NO_FATAL_FAILURE(click(pick->Command1[0]));
    ASSERT_TRUE(waitFor([&] { return !app.find<shell::PFSelection>(); }))
        << "the portfolio selection stays after SELECT";
  }
  shell::Main* mainForm() {
    return onProgram([&] { return app.find<shell::Main>(); });
  }
  bool mainWindowShown() {
    return onProgram([&] {
      QWidget* m = host.mainWindow();
      return m && m->isVisible() && !m->isMinimized();
    });
  }

  // A box or dialog shows a close box alone: the manager draws nothing round it and offers to
  // close and move it but neither to iconify nor to maximise it; the window's own title bar
  // shows its title and, at its right, a close box and no other button, and nothing else is
  // drawn on the bar between the title and the box.
  void closeBoxAlone(QWidget* window, const std::string& title, bool closeEnabled = true) {
    const WId id = onProgram([&] { return window->winId(); });
    if (managed()) {
      const std::string actions = managerSays(id, "_NET_WM_ALLOWED_ACTIONS");
      EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos)
          << title << ": " << actions;
      EXPECT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << title << ": " << actions;
      for (const char* offered : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                  "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN"})
        EXPECT_EQ(actions.find(offered), std::string::npos)
            << title << ": the window manager offers " << offered;
      const std::string extents = property(id, "_NET_FRAME_EXTENTS");
      EXPECT_TRUE(extents.empty() || extents == "0, 0, 0, 0")
          << title << ": the window manager frames it (" << extents << ")";
    }
    onProgram([&] {
      host.flush();
      // Kept for a person to see.
      const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
      QDir().mkpath(folder);
      const QRect whole = window->frameGeometry();
      window->screen()
          ->grabWindow(0, whole.x(), whole.y(), whole.width(), whole.height())
          .save(
              folder + QStringLiteral("/frames-") +
                  QString::fromStdString(title).remove(QLatin1Char(' ')).remove(QLatin1Char('/')) +
                  (managed() ? QStringLiteral("-openbox.png") : QStringLiteral("-bare.png")),
              "PNG");
      auto* bar = window->findChild<qtview::CaptionBar*>();
      ASSERT_TRUE(bar && bar->isVisible()) << title << " draws no title bar";
      EXPECT_EQ(bar->text().toStdString(), title);
      using Kind = qtview::FrameButton::Kind;
      auto* close = bar->button(Kind::Close);
      ASSERT_TRUE(close && close->isVisible()) << title << ": no close box";
      EXPECT_EQ(close->isEnabled(), closeEnabled) << title;
      EXPECT_FALSE(bar->button(Kind::Minimise)) << title << ": a minimise button";
      EXPECT_FALSE(bar->button(Kind::Maximise)) << title << ": a maximise button";
      const QRect r(bar->mapToGlobal(QPoint(0, 0)), bar->size());
      const QImage image =
          window->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
      ASSERT_FALSE(image.isNull());
      auto px = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };
      // From the end of the title to the close box the bar is one colour.
      const int from = bar->room() - (bar->width() - close->x()) + 2;
      const QRgb back = px(close->x() - 1, 1);
      int other = 0;
      for (int y = 0; y < r.height(); ++y)
        for (int x = std::max(from, 0); x < close->x(); ++x) other += px(x, y) != back;
      EXPECT_EQ(other, 0) << title << ": something is drawn on the bar before the close box";
      // The box itself is drawn: its face and its sign.
      int face = 0;
      for (int y = close->y(); y <= close->geometry().bottom(); ++y)
        for (int x = close->x(); x <= close->geometry().right(); ++x) face += px(x, y) != back;
      EXPECT_GT(face, close->width() * close->height() / 2)
          << title << ": the close box is not drawn";
    });
    // A request to iconify the window, as a task bar or a key of the manager would send it,
    // hides neither the window nor the main window.
    xdotool("windowminimize " + std::to_string(id));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(onProgram([&] { return window->isVisible() && !window->isMinimized(); }))
        << title << " was iconified";
    EXPECT_TRUE(mainWindowShown()) << "iconifying " << title << " hid the main window";
  }

  // The message box that comes up, left waiting; null when none came.
  QPointer<QMessageBox> waitForBox() {
    QPointer<QMessageBox> box;
    waitFor([&] {
      box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      return box && box->isVisible();
    });
    return box;
  }

  // The close box of a window's drawn title bar, on the screen.
  QPoint closeBoxOf(QWidget* window) {
    return onProgram([&] {
      auto* bar = window->findChild<qtview::CaptionBar*>();
      auto* close = bar ? bar->button(qtview::FrameButton::Close) : nullptr;
      return close && close->isVisible() ? close->mapToGlobal(close->rect().center())
                                         : QPoint(-1, -1);
    });
  }

  // A button of a window's drawn title bar, on the screen; (-1, -1) when it has none.
  QPoint frameButton(QWidget* window, qtview::FrameButton::Kind kind) {
    return onProgram([&] {
      auto* bar = window->findChild<qtview::CaptionBar*>();
      auto* b = bar ? bar->button(kind) : nullptr;
      return b && b->isVisible() ? b->mapToGlobal(b->rect().center()) : QPoint(-1, -1);
    });
  }
  QRect placeOf(QWidget* window) {
    return onProgram([&] { return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()); });
  }
  QRect screenRoom() {
    return onProgram([&] { return host.mainWindow()->screen()->availableGeometry(); });
  }
  // The drawn minimise: the window stays as its title bar at the foot of the screen, the main
  // window shown; a click on the bar brings it back where it was, at its size.
  void minimisedAndBack(QWidget* window, const std::string& title) {
    const QRect before = placeOf(window);
    const QPoint minimise = frameButton(window, qtview::FrameButton::Minimise);
    ASSERT_GE(minimise.x(), 0) << title << ": no minimise button";
    clickAt(minimise);
    const int barHigh = onProgram([&] {
      return window->findChild<qtview::CaptionBar*>()->height() + 2 * qtview::DrawnFrame::kEdge;
    });
    EXPECT_TRUE(waitFor([&] {
      const QRect r(window->mapToGlobal(QPoint(0, 0)), window->size());
      return window->isVisible() && r.height() == barHigh &&
             r.bottom() == window->screen()->availableGeometry().bottom();
    })) << title
        << " minimised stands at " << placeOf(window).y() << ", " << placeOf(window).height()
        << " high";
    EXPECT_TRUE(mainWindowShown()) << "minimising " << title << " hid the main window";
    const QRect bar = placeOf(window);
    clickAt(bar.topLeft() + QPoint(20, barHigh / 2));
    EXPECT_TRUE(waitFor([&] { return placeOf(window) == before; }))
        << title << " came back at " << placeOf(window).x() << "," << placeOf(window).y() << " "
        << placeOf(window).width() << "x" << placeOf(window).height();
    EXPECT_TRUE(mainWindowShown());
  }
  // The drawn maximise: the window fills the screen and the form hears of its size; the same
  // button brings it back.
  void maximisedAndBack(QWidget* window, const ui::Form& form, const std::string& title) {
    const QRect before = placeOf(window);
    const int width = onProgram([&] { return form.width(); });
    const QPoint maximise = frameButton(window, qtview::FrameButton::Maximise);
    ASSERT_GE(maximise.x(), 0) << title << ": no maximise button";
    clickAt(maximise);
    EXPECT_TRUE(waitFor([&] { return placeOf(window) == screenRoom(); }))
        << title << " maximised is " << placeOf(window).width() << "x" << placeOf(window).height();
    EXPECT_TRUE(waitFor([&] { return form.width() > width; }))
        << title << ": the form did not hear of its size";
    EXPECT_TRUE(mainWindowShown()) << "maximising " << title << " hid the main window";
    clickAt(frameButton(window, qtview::FrameButton::Maximise));
    EXPECT_TRUE(waitFor([&] { return placeOf(window) == before; }))
        << title << " came back at " << placeOf(window).width() << "x" << placeOf(window).height();
    EXPECT_TRUE(waitFor([&] { return form.width() == width; }));
  }
  // A request to iconify, as the manager's own Iconify or a task bar sends it, hides nothing.
  void iconifyRefused(QWidget* window, const std::string& title) {
    const WId id = onProgram([&] { return window->winId(); });
    xdotool("windowminimize " + std::to_string(id));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(onProgram([&] { return window->isVisible() && !window->isMinimized(); }))
        << title << " was iconified";
    EXPECT_TRUE(mainWindowShown()) << "iconifying " << title << " hid the main window";
  }

  apptest::RemovedHome home_;
  fs::path& home = home_.path;
  std::unique_ptr<services::System> system;
  qtview::QtHost host;
  ui::Application app{host};
};

// The notice that the portfolio has no H.I.N. entries, as the H.I.N list opens, and the Trans
// History dialog, each with a close box alone; a click on it closes the message (its OK) and
// the dialog.
TEST_F(FrameRoad, AMessageBoxAndADialogShowACloseBoxAlone) {
  apptest::writeAHoldingAndADividend(home);
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    ASSERT_TRUE(main);
    choose(main->mnuHIN);
    QPointer<QMessageBox> box = waitForBox();
    ASSERT_TRUE(box) << "no message came";
    EXPECT_EQ(onProgram([&] { return box->text().toStdString(); }),
              "There are no H.I.N. entries for this portfolio");
    closeBoxAlone(box, "H.I.N / Broker");
    clickAt(closeBoxOf(box));
    EXPECT_TRUE(waitFor([&] { return box.isNull() || !box->isVisible(); }))
        << "the close box left the message up";
    ASSERT_TRUE(waitFor([&] { return shown<lists::BrokerH>() != nullptr; })) << "no H.I.N list";
    ASSERT_NO_FATAL_FAILURE(click(app.find<lists::BrokerH>()->Command1));  // Save/Close
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::BrokerH>(); }));

    choose(main->mnuTransDate);
    ASSERT_TRUE(waitFor([&] { return shown<selective::THType>() != nullptr; }))
        << "Trans History did not come up";
    QWidget* dialog = windowOf(*app.find<selective::THType>());
    ASSERT_TRUE(dialog);
    closeBoxAlone(dialog, "Trans History");
    const QPoint dialogClose = closeBoxOf(dialog);
    ASSERT_GE(dialogClose.x(), 0);
    clickAt(dialogClose);
    EXPECT_TRUE(waitFor([&] { return !app.find<selective::THType>(); }))
        << "the close box left Trans History open";
    EXPECT_TRUE(mainWindowShown());
  });
}

// The program's own font dialog, asked for by the printer fonts window under Preferences,
// stands in a frame of its own with its title and a close box alone, as every box does; its
// labels' access keys take the keys to the boxes under them (an ampersand is no letter of
// the label), and its close box leaves it as Cancel does.
TEST_F(FrameRoad, TheFontDialogDrawsItsFrameAndAnswersItsAccessKeys) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    ASSERT_TRUE(main);
    choose(main->mnuPref);
    ASSERT_TRUE(waitFor([&] { return shown<shell::Pref>() != nullptr; })) << "no preferences";
    auto* pref = app.find<shell::Pref>();
    ASSERT_NO_FATAL_FAILURE(click(pref->Picture1[3]));
    ASSERT_TRUE(waitFor([&] { return shown<reports::PFonts>() != nullptr; }))
        << "no printer fonts window";
    auto* fonts = app.find<reports::PFonts>();
    ASSERT_NO_FATAL_FAILURE(click(fonts->Command1));
    QPointer<qtview::FontPicker> font;
    ASSERT_TRUE(waitFor([&] {
      font = qobject_cast<qtview::FontPicker*>(QApplication::activeModalWidget());
      return font && font->isActiveWindow();
    })) << "no font dialog";
    closeBoxAlone(font, "Printer Fonts 1");
    const struct {
      const char* key;
      const char* box;
    } keys[] = {{"alt+s", "size"}, {"alt+y", "styles"}, {"alt+f", "family"}};
    for (const auto& k : keys) {
      xdotool(std::string("key --clearmodifiers ") + k.key);
      EXPECT_TRUE(waitFor([&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->objectName() == QLatin1String(k.box);
      })) << k.key
          << " took the keys to " << onProgram([&] {
               QWidget* focus = QApplication::focusWidget();
               return focus ? focus->objectName().toStdString() : std::string("nothing");
             });
    }
    EXPECT_EQ(onProgram([&] { return system->state.Font1Name; }), "Arial");
    clickAt(closeBoxOf(font));
    EXPECT_TRUE(waitFor([&] { return font.isNull() || !font->isVisible(); }))
        << "the close box left the font dialog up";
    EXPECT_EQ(onProgram([&] { return fonts->Label8.caption(); }), "Arial");
    ASSERT_TRUE(waitFor([&] { return app.activeForm() == fonts; }));
    ASSERT_NO_FATAL_FAILURE(click(fonts->Command4));  // CLOSE
    ASSERT_TRUE(waitFor([&] { return !app.find<reports::PFonts>(); }));
    EXPECT_TRUE(mainWindowShown());
  });
}

// A question without Cancel shows its close box greyed: closing it would give no answer.
TEST_F(FrameRoad, AQuestionWithoutCancelShowsItsCloseBoxGreyed) {
  walk([&] {
    ASSERT_TRUE(waitFor([&] { return shown<shell::PFSelection>() != nullptr; }));
    int answer = 0;
    onProgram([&] {
      QTimer::singleShot(0, qApp, [&] {
        host.dispatch([&] { answer = app.MsgBox("Is this correct ?", ui::vbYesNo, "Check"); });
      });
    });
    QPointer<QMessageBox> box = waitForBox();
    ASSERT_TRUE(box) << "no question came";
    closeBoxAlone(box, "Check", false);
    clickAt(closeBoxOf(box));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(onProgram([&] { return !box.isNull() && box->isVisible(); }))
        << "a click on the greyed close box closed the question";
    xdotool("key --clearmodifiers n");
    EXPECT_TRUE(waitFor([&] { return box.isNull() || !box->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return answer == ui::vbNo; }));
  });
}

// The Portfolio Selection, a child of the main window with a fixed border, keeps its size
// however its edges and corner are dragged; it still moves by its title bar.
TEST_F(FrameRoad, AFixedChildKeepsItsSizeWhenItsEdgeIsDragged) {
  walk([&] {
    ASSERT_TRUE(waitFor([&] { return shown<shell::PFSelection>() != nullptr; }));
    auto* pick = app.find<shell::PFSelection>();
    QWidget* sub = windowOf(*pick);
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(sub)) << "not a child of the main window";
    const QRect before = onProgram(
        [&] { return QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size()); });
    const int width = onProgram([&] { return pick->width(); });
    const int height = onProgram([&] { return pick->height(); });
    struct Grip {
      const char* what;
      QPoint at;
      QPoint by;
    };
    const Grip grips[] = {
        {"right edge", {before.right() - 1, before.center().y()}, {90, 0}},
        {"foot", {before.center().x(), before.bottom() - 1}, {0, 70}},
        {"bottom right corner", before.bottomRight() - QPoint(1, 1), {90, 70}},
        {"left edge", {before.left() + 1, before.center().y()}, {40, 0}},
    };
    for (const Grip& g : grips) {
      drag(g.at, g.by);
      EXPECT_EQ(onProgram([&] { return sub->size(); }), before.size())
          << "dragged by the " << g.what;
      EXPECT_EQ(onProgram([&] { return pick->width(); }), width) << g.what;
      EXPECT_EQ(onProgram([&] { return pick->height(); }), height) << g.what;
    }
    // The drags reach the window: its title bar moves it.
    const QPoint title(before.left() + 60, before.top() + 10);
    drag(title, {30, 20});
    EXPECT_NE(onProgram([&] { return sub->mapToGlobal(QPoint(0, 0)); }), before.topLeft())
        << "a drag of the title bar did not move it";
    EXPECT_EQ(onProgram([&] { return sub->size(); }), before.size());
  });
}

// Broker1, sizable without a control box, grows by a drag of its frame's corner and of its
// edge, as far as the pointer went, and the window's size reaches the form.
TEST_F(FrameRoad, ASizableDialogWithoutAControlBoxIsSizedFromItsFrame) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    choose(main->mnuHIN);
    QPointer<QMessageBox> box = waitForBox();  // no H.I.N. entries yet
    ASSERT_TRUE(box) << "no message came";
    xdotool("key --clearmodifiers Return");
    ASSERT_TRUE(waitFor([&] { return shown<lists::BrokerH>() != nullptr; })) << "no H.I.N list";
    auto* list = app.find<lists::BrokerH>();
    ASSERT_NO_FATAL_FAILURE(click(list->Text2[0]));
    type("abc");
    ASSERT_NO_FATAL_FAILURE(click(list->Command3));
    box = waitForBox();  // none kept for that broker yet
    ASSERT_TRUE(box) << "no message came";
    xdotool("key --clearmodifiers Return");
    ASSERT_TRUE(waitFor([&] { return shown<lists::Broker1>() != nullptr; }))
        << "Show Details opened no broker's details";
    auto* details = app.find<lists::Broker1>();
    QWidget* window = windowOf(*details);
    ASSERT_TRUE(window && window->isWindow());
    const QRect before = onProgram([&] { return window->geometry(); });
    const int formWidth = onProgram([&] { return details->width(); });
    drag(before.bottomRight(), {60, 40});
    EXPECT_TRUE(waitFor([&] { return window->size() == before.size() + QSize(60, 40); }))
        << "a drag of the corner left it " << onProgram([&] { return window->width(); }) << " x "
        << onProgram([&] { return window->height(); });
    EXPECT_EQ(onProgram([&] { return window->pos(); }), before.topLeft());
    EXPECT_TRUE(waitFor([&] { return details->width() > formWidth; }))
        << "the form did not hear of its new size";
    const QRect grown = onProgram([&] { return window->geometry(); });
    drag({grown.left(), grown.center().y()}, {-30, 0});
    EXPECT_TRUE(waitFor([&] { return window->geometry() == grown.adjusted(-30, 0, 0, 0); }))
        << "a drag of the left edge did not widen it";
  });
}

// Current Short Sells, the modal picker of data entry, and the Brokers List draw their own
// minimise and maximise: each does what it says, a minimised window comes back at a click on
// its title bar, and the main window stays on the screen throughout, as it does when the
// manager is asked to iconify either.
TEST_F(FrameRoad, TheDrawnMinimiseAndMaximiseKeepTheMainWindowShown) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    ASSERT_TRUE(main);
    ASSERT_NO_FATAL_FAILURE(openShortSells());
    auto* shorts = app.find<entry::Shorts>();
    QWidget* window = windowOf(*shorts);
    ASSERT_TRUE(window && window->isWindow());
    ASSERT_NO_FATAL_FAILURE(minimisedAndBack(window, "Current Short Sells"));
    ASSERT_NO_FATAL_FAILURE(maximisedAndBack(window, *shorts, "Current Short Sells"));
    ASSERT_NO_FATAL_FAILURE(minimisedAndBack(window, "Current Short Sells"));
    iconifyRefused(window, "Current Short Sells");
    clickAt(closeBoxOf(window));
    ASSERT_TRUE(waitFor([&] { return !app.find<entry::Shorts>(); }));

    choose(main->mnuBrok);
    ASSERT_TRUE(waitFor([&] { return shown<lists::Broker3>() != nullptr; })) << "no Brokers List";
    auto* brokers = app.find<lists::Broker3>();
    window = windowOf(*brokers);
    ASSERT_TRUE(window && window->isWindow());
    EXPECT_LT(frameButton(window, qtview::FrameButton::Minimise).x(), 0)
        << "the Brokers List has no minimise button";
    iconifyRefused(window, "Brokers List");
    const int gridWidth = onProgram([&] { return brokers->SS1.width(); });
    ASSERT_NO_FATAL_FAILURE(maximisedAndBack(window, *brokers, "Brokers List"));
    EXPECT_EQ(onProgram([&] { return brokers->SS1.width(); }), gridWidth);
    choose(brokers->blClose);
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::Broker3>(); }));
    EXPECT_TRUE(mainWindowShown());
  });
}

// The form's figures for its window: the outside as the screen shows it, frame included.
QRect formPlace(const ui::Form& f) {
  return QRect(qtview::px(f.left()), qtview::px(f.top()), qtview::px(f.width()),
               qtview::px(f.height()));
}

bool near(const QRect& a, const QRect& b) {
  return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 &&
         std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
}

// Windows centred on the screen as they load stand at its middle with their frames, the title
// and menu bars the program draws within their sizes, whether designed by their outside or
// their inside: Trans History and the Brokers List (by their insides), Current Short Sells (by
// its outside, with a menu bar), and across the screen Property Expenses List, whose top lies
// at the main window's top plus its height less the room for children. Each form reads the
// outside its window shows; minimised to the foot of the screen, Current Short Sells keeps its
// own place and size.
TEST_F(FrameRoad, WindowsCentredOnTheScreenStandAtItsMiddleFramesIncluded) {
  apptest::writeAHoldingAndADividend(home);
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    ASSERT_TRUE(main);
    auto centred = [&](const ui::Form& form, const std::string& title, bool down) {
      QWidget* window = windowOf(form);
      ASSERT_TRUE(window) << title;
      EXPECT_TRUE(waitFor([&] { return near(formPlace(form), window->frameGeometry()); }))
          << title << " stands at " << onProgram([&] { return window->x(); }) << ","
          << onProgram([&] { return window->y(); }) << ", "
          << onProgram([&] { return window->frameGeometry().height(); }) << " high; its form reads "
          << onProgram([&] { return formPlace(form).y(); }) << ", "
          << onProgram([&] { return formPlace(form).height(); }) << " high";
      onProgram([&] {
        const QRect outer = window->frameGeometry();
        const QRect screen = window->screen()->geometry();
        // Halves of odd sizes round either way: within 3 pixels of the middle.
        EXPECT_LE(std::abs(2 * outer.x() + outer.width() - screen.width()), 6)
            << title << " stands at " << outer.x() << ", " << outer.width() << " wide";
        if (down) {
          EXPECT_LE(std::abs(2 * outer.y() + outer.height() - screen.height()), 6)
              << title << " stands at " << outer.y() << ", " << outer.height() << " high";
        }
      });
    };

    choose(main->mnuTransDate);
    ASSERT_TRUE(waitFor([&] { return shown<selective::THType>() != nullptr; }))
        << "Trans History did not come up";
    auto* history = app.find<selective::THType>();
    ASSERT_NO_FATAL_FAILURE(centred(*history, "Trans History", true));
    clickAt(closeBoxOf(windowOf(*history)));
    ASSERT_TRUE(waitFor([&] { return !app.find<selective::THType>(); }));

    ASSERT_NO_FATAL_FAILURE(openShortSells());
    auto* shorts = app.find<entry::Shorts>();
    ASSERT_NO_FATAL_FAILURE(centred(*shorts, "Current Short Sells", true));
    QWidget* window = windowOf(*shorts);
    const QRect own = onProgram([&] { return formPlace(*shorts); });
    clickAt(frameButton(window, qtview::FrameButton::Minimise));
    ASSERT_TRUE(waitFor([&] { return shorts->windowState() == 1; })) << "not minimised";
    ASSERT_TRUE(waitFor([&] {
      return window->geometry().bottom() == window->screen()->availableGeometry().bottom();
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(onProgram([&] { return formPlace(*shorts); }), own)
        << "the window minimised at the foot of the screen gave its form a place";
    clickAt(placeOf(window).topLeft() + QPoint(20, 8));
    EXPECT_TRUE(waitFor([&] { return shorts->windowState() == 0; }));
    EXPECT_TRUE(waitFor([&] { return near(formPlace(*shorts), window->frameGeometry()); }));
    EXPECT_EQ(onProgram([&] { return formPlace(*shorts); }), own);
    clickAt(closeBoxOf(window));
    ASSERT_TRUE(waitFor([&] { return !app.find<entry::Shorts>(); }));

    choose(main->mnuBrok);
    ASSERT_TRUE(waitFor([&] { return shown<lists::Broker3>() != nullptr; })) << "no Brokers List";
    auto* brokers = app.find<lists::Broker3>();
    ASSERT_NO_FATAL_FAILURE(centred(*brokers, "Brokers List", true));
    choose(brokers->blClose);
    ASSERT_TRUE(waitFor([&] { return !app.find<lists::Broker3>(); }));

    onProgram([&] {
      std::ofstream(core::SharedList::Expenses(system->state).path(), std::ios::binary)
          << "Rates\r\nWater\r\n";
      QTimer::singleShot(
          0, qApp, [&] { host.dispatch([&] { app.form<property::PropExpList>().showModal(); }); });
    });
    ASSERT_TRUE(waitFor([&] { return shown<property::PropExpList>() != nullptr; }))
        << "no Property Expenses List";
    auto* expenses = app.find<property::PropExpList>();
    ASSERT_NO_FATAL_FAILURE(centred(*expenses, "Property Expenses List", false));
    onProgram([&] {
      const int below = qtview::px(main->height() - system->state.ChildFormHeight);
      const int top = host.mainWindow()->frameGeometry().y();
      EXPECT_NEAR(windowOf(*expenses)->frameGeometry().y(), top + below, 1)
          << "Property Expenses List stands " << windowOf(*expenses)->frameGeometry().y() - top
          << " px below the main window's top, not " << below;
    });
    clickAt(closeBoxOf(windowOf(*expenses)));
    ASSERT_TRUE(waitFor([&] { return !app.find<property::PropExpList>(); }));
    EXPECT_TRUE(mainWindowShown());
  });
}

// Windows stand on the desktop at the size their descriptions give them outside, frames, title
// and menu bars included, with a window manager and without one: Market Values Update, a child
// with a title (5415 by 3735 twips, 361 x 249 pixels); the market prices message, a child with
// a thin border of one pixel and no title bar (4005 by 2535, 267 x 169) and no title drawn over
// its text; the open contracts list as a picker, a dialog with a menu bar (7995 by 2925, 533 x
// 195), its grid filling what the bar leaves; the Mortgage Calculator larger only so far as the
// controls its 8055 by 3270 would cut need; the S.R.N list, given by its inside (4665 by 5505,
// 311 x 367), its long title cut short; and three dialogs in the frame the program draws (6
// pixels across): Update Ex Master List at its 4680 (312 pixels) across, higher only where its
// buttons need it; the data-service update at its 4755 by 4740 (317 x 316), whose folder
// choices lose only empty space; and Market Values - Keyboard just as wide as its boxed note
// under its choices needs.
TEST_F(FrameRoad, WindowsStandTheSizeTheirDescriptionsGiveThem) {
  apptest::writeAHoldingAndADividend(home);
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    auto outside = [&](const ui::Form& form) {
      return onProgram([&] {
        QWidget* w = windowOf(form);
        return w ? w->frameGeometry().size() : QSize();
      });
    };
    auto inside = [&](const ui::Form& form) {
      return onProgram([&] {
        qtview::FormView* v = host.view(form);
        return v && v->canvas() ? v->canvas()->size() : QSize();
      });
    };
    // `foot` and `right`, where given, are the lowest foot and the furthest right of what its
    // controls show (pixels): where the desktop's frame leaves less inside than that, the
    // window grows just to hold them, and no more.
    auto sized = [&](const ui::Form& form, QSize want, const std::string& title, int foot = 0,
                     int right = 0) {
      EXPECT_TRUE(waitFor([&] {
        const QSize got = outside(form), in = inside(form);
        const QSize frame = got - in;
        if (right > want.width() - frame.width()) {
          if (std::abs(in.width() - right) > 1) return false;
        } else if (std::abs(got.width() - want.width()) > 1) {
          return false;
        }
        if (foot > want.height() - frame.height()) return std::abs(in.height() - foot) <= 1;
        return std::abs(got.height() - want.height()) <= 1;
      })) << title
          << " stands " << outside(form).width() << " x " << outside(form).height()
          << " outside, not " << want.width() << " x " << want.height() << "; inside "
          << inside(form).width() << " x " << inside(form).height();
    };
    auto showIt = [&](auto* type) {
      using W = std::remove_pointer_t<decltype(type)>;
      onProgram([&] { host.dispatch([&] { app.form<W>().show(); }); });
      EXPECT_TRUE(waitFor([&] { return shown<W>() != nullptr; }));
      return app.find<W>();
    };
    auto closeIt = [&](ui::Form* form) {
      onProgram([&] { host.dispatch([&] { form->unload(); }); });
    };

    auto* update = showIt(static_cast<marketvalues::MVUpdat1*>(nullptr));
    ASSERT_TRUE(update);
    // Its Update and Close buttons' foot is at 3330 (222 pixels).
    sized(*update, QSize(361, 249), "Market Values Update", 222);
    closeIt(update);

    auto* message = showIt(static_cast<marketvalues::MVMsg*>(nullptr));
    ASSERT_TRUE(message);
    sized(*message, QSize(267, 169), "the market prices message");
    onProgram([&] {
      auto* sub = qobject_cast<QMdiSubWindow*>(windowOf(*message));
      ASSERT_TRUE(sub);
      EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint) << "a title bar is drawn";
      // Its thin border, a line of one pixel within its outside, round an inside two pixels
      // smaller each way.
      QWidget* canvas = host.view(*message)->canvas();
      EXPECT_EQ(QRect(canvas->mapTo(sub, QPoint(0, 0)), canvas->size()),
                QRect(1, 1, sub->width() - 2, sub->height() - 2))
          << "the inside is not within a border of one pixel";
      host.flush();
      const QRect outer(sub->mapToGlobal(QPoint(0, 0)), sub->size());
      const QImage image = sub->screen()
                               ->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height())
                               .toImage();
      ASSERT_FALSE(image.isNull());
      const QRgb line = canvas->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
      const QRgb back = image.pixelColor(2, 2).rgb() & 0xFFFFFF;  // the inside, by no control
      ASSERT_NE(line, back);
      struct Edge {
        const char* what;
        QPoint on, within;
      } edges[] = {
          {"top", {outer.width() / 3, 0}, {outer.width() / 3, 1}},
          {"foot",
           {outer.width() / 3, outer.height() - 1},
           {outer.width() / 3, outer.height() - 2}},
          {"left", {0, outer.height() / 3}, {1, outer.height() / 3}},
          {"right",
           {outer.width() - 1, outer.height() / 3},
           {outer.width() - 2, outer.height() / 3}},
      };
      for (const Edge& e : edges) {
        EXPECT_EQ(image.pixelColor(e.on).rgb() & 0xFFFFFF, line) << "no border at its " << e.what;
        EXPECT_EQ(image.pixelColor(e.within).rgb() & 0xFFFFFF, back)
            << "the border at its " << e.what << " is more than a pixel";
      }
    });
    closeIt(message);

    // Its right-hand frame ends at 7965 (531 pixels), its frames' foot at 3105 (207), both past
    // the inside its 8055 by 3270 would leave: the inside holds them and no more.
    auto* mortgage = showIt(static_cast<maintenance::Mortgage*>(nullptr));
    ASSERT_TRUE(mortgage);
    EXPECT_TRUE(waitFor([&] {
      const QSize in = inside(*mortgage);
      return std::abs(in.width() - 531) <= 1 && std::abs(in.height() - 207) <= 1;
    })) << "Mortgage Calculator's inside is "
        << inside(*mortgage).width() << " x " << inside(*mortgage).height();
    closeIt(mortgage);

    // Its buttons' foot at 1980 (132 pixels) lies past the inside its 2100 would leave.
    auto* master = showIt(static_cast<lists::MasterUp*>(nullptr));
    ASSERT_TRUE(master);
    sized(*master, QSize(312, 140), "Update Ex Master List", 132);
    closeIt(master);

    auto* service = showIt(static_cast<marketvalues::MVNelro*>(nullptr));
    ASSERT_TRUE(service);
    sized(*service, QSize(317, 316), "the data-service update");
    closeIt(service);

    // The boxed note at 120 (8 pixels), 4464 wide, ends at 4584 (306 pixels), past the inside
    // its 4275 would leave.
    auto* keyboard = showIt(static_cast<marketvalues::MVKB*>(nullptr));
    ASSERT_TRUE(keyboard);
    sized(*keyboard, QSize(285, 184), "Market Values - Keyboard", 0, 306);
    closeIt(keyboard);

    auto* srn = showIt(static_cast<lists::SRNO*>(nullptr));
    ASSERT_TRUE(srn);
    EXPECT_TRUE(waitFor([&] {
      const QSize in = inside(*srn);
      return std::abs(in.width() - 311) <= 1 && std::abs(in.height() - 367) <= 1;
    })) << "the S.R.N list's inside is "
        << inside(*srn).width() << " x " << inside(*srn).height();
    // Its title, longer than the frame the program draws, is cut short on its bar: a title
    // is no control to widen the window for.
    onProgram([&] {
      auto* bar = windowOf(*srn)->findChild<qtview::CaptionBar*>();
      ASSERT_TRUE(bar && bar->isVisible());
      EXPECT_EQ(bar->text().toStdString(), "( S.R.N)  Security Holder Reference Numbers");
      EXPECT_TRUE(bar->shownText().startsWith(QStringLiteral("( S.R.N)  Security")) &&
                  bar->shownText().endsWith(QChar(0x2026)))
          << "the bar shows " << bar->shownText().toStdString();
    });
    closeIt(srn);

    onProgram([&] {
      std::ofstream(apptest::dataFolder(home) / "Growth.Opt", std::ios::binary)
          << options_test::optImage(
                 options_test::opening("CB", "XYZKO1", 1, "C100", 10, 10, 4500, 450));
      system->state.OptionFileName = "Growth.Opt";
      host.dispatch([&] { app.form<options::OptBuys>().OpenForPick("CS", "XYZKO1", {}, {}); });
    });
    ASSERT_TRUE(waitFor([&] { return shown<options::OptBuys>() != nullptr; }))
        << "no open contracts";
    auto* contracts = app.find<options::OptBuys>();
    sized(*contracts, QSize(533, 195), "the open contracts list");
    onProgram([&] {
      QWidget* grid = widgetOf(contracts->SS6);
      ASSERT_TRUE(grid);
      EXPECT_EQ(grid->size(), host.view(*contracts)->canvas()->size())
          << "the grid does not fill the list";
    });
    closeIt(contracts);
    EXPECT_TRUE(mainWindowShown());
  });
}

// A window minimised by its own title bar's button inside the main window stands as a bar at
// the foot of what the screen shows of the main window's inside, where its restore button
// brings it back at its own size, its Close then closing it; it leaves nothing of itself drawn
// where it stood. Without a window manager the main window is at the size of a first start,
// whose inside is lower than Preferences and scrolls; with one, maximised.
class FirstStartFrameRoad : public FrameRoad {
 protected:
  FirstStartFrameRoad() { storedSize = false; }
};

TEST_F(FirstStartFrameRoad, PreferencesMinimisedStandsAsABarWithinReach) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    ASSERT_TRUE(main);
    if (managed()) {
      onProgram([&] { host.mainWindow()->showMaximized(); });
      ASSERT_TRUE(waitFor([&] { return main->windowState() == 2; })) << "not maximised";
    }
    choose(main->mnuPref);
    ASSERT_TRUE(waitFor([&] { return shown<shell::Pref>() != nullptr; })) << "no preferences";
    auto* pref = app.find<shell::Pref>();
    auto* sub = qobject_cast<QMdiSubWindow*>(windowOf(*pref));
    ASSERT_TRUE(sub);
    const QSize normal = onProgram([&] { return sub->size(); });
    // A button of the child's title bar, where the style draws it.
    auto button = [&](QStyle::SubControl which) {
      return onProgram([&] {
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.titleBarFlags = sub->windowFlags();
        opt.titleBarState = sub->windowState();
        opt.subControls = QStyle::SC_All;
        const int high = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
        opt.rect = QRect(0, 0, sub->width(), high);
        const QRect r = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, which, sub);
        return r.isValid() ? sub->mapToGlobal(r.center()) : QPoint(-1, -1);
      });
    };
    const QPoint minimise = button(QStyle::SC_TitleBarMinButton);
    ASSERT_GE(minimise.x(), 0) << "no minimise button";
    clickAt(minimise);
    ASSERT_TRUE(waitFor([&] { return pref->windowState() == 1; })) << "not minimised";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    onProgram([&] {
      QWidget* area = sub->parentWidget();  // the main window's inside, behind its children
      ASSERT_TRUE(area);
      const QRect bar(sub->mapToGlobal(QPoint(0, 0)), sub->size());
      QRect seen(area->mapToGlobal(QPoint(0, 0)), area->size());
      seen &= host.mainWindow()->geometry();
      seen &= host.mainWindow()->screen()->geometry();
      EXPECT_TRUE(seen.contains(bar))
          << "the bar stands at " << bar.x() << ", " << bar.y() << ", " << bar.width() << " x "
          << bar.height() << " outside what is seen of the main window's inside, " << seen.x()
          << ", " << seen.y() << ", " << seen.width() << " x " << seen.height();
      EXPECT_LE(std::abs(bar.bottom() - seen.bottom()), 2) << "the bar is not at the foot";
      EXPECT_LT(sub->height(), normal.height() / 4) << "the minimised window stays drawn whole";
      EXPECT_FALSE(sub->widget() && sub->widget()->isVisible()) << "its inside is still drawn";
    });
    const QPoint restore = button(QStyle::SC_TitleBarNormalButton);
    ASSERT_GE(restore.x(), 0) << "no restore button on the bar";
    clickAt(restore);
    EXPECT_TRUE(waitFor([&] { return pref->windowState() == 0; })) << "not brought back";
    EXPECT_TRUE(waitFor([&] { return onProgram([&] { return sub->size(); }) == normal; }))
        << "brought back at another size";
    // Back whole, it answers a click on its own Close, brought into sight first where the
    // main window at the size of a first start shows less than the whole of it.
    ASSERT_NO_FATAL_FAILURE(scrolledIntoSight(pref->Command1));
    ASSERT_NO_FATAL_FAILURE(click(pref->Command1));
    EXPECT_TRUE(waitFor([&] { return !app.find<shell::Pref>(); }))
        << "a click on Close left Preferences open";
    EXPECT_TRUE(mainWindowShown());
  });
}

// Preferences minimised by its title bar's button and brought back, time and again, keeps the
// keys in the box that had them: nothing on the way moves them one control on, and typing then
// goes where it went before.
TEST_F(FirstStartFrameRoad, PreferencesMinimisedAndBackKeepsTheFocusWhereItWas) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    ASSERT_TRUE(main);
    if (managed()) {
      onProgram([&] { host.mainWindow()->showMaximized(); });
      ASSERT_TRUE(waitFor([&] { return main->windowState() == 2; })) << "not maximised";
    }
    choose(main->mnuPref);
    ASSERT_TRUE(waitFor([&] { return shown<shell::Pref>() != nullptr; })) << "no preferences";
    auto* pref = app.find<shell::Pref>();
    auto* sub = qobject_cast<QMdiSubWindow*>(windowOf(*pref));
    ASSERT_TRUE(sub);
    ASSERT_NO_FATAL_FAILURE(click(pref->Text1));
    QWidget* box = onProgram([&] { return widgetOf(pref->Text1); });
    auto keysIn = [&] {
      return pref->activeControl() == &pref->Text1 && QApplication::focusWidget() == box;
    };
    ASSERT_TRUE(waitFor(keysIn)) << "the click left the keys elsewhere";
    auto button = [&](QStyle::SubControl which) {
      return onProgram([&] {
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.titleBarFlags = sub->windowFlags();
        opt.titleBarState = sub->windowState();
        opt.subControls = QStyle::SC_All;
        const int high = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
        opt.rect = QRect(0, 0, sub->width(), high);
        const QRect r = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, which, sub);
        return r.isValid() ? sub->mapToGlobal(r.center()) : QPoint(-1, -1);
      });
    };
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      const QPoint minimise = button(QStyle::SC_TitleBarMinButton);
      ASSERT_GE(minimise.x(), 0) << "no minimise button";
      clickAt(minimise);
      ASSERT_TRUE(waitFor([&] { return pref->windowState() == 1; })) << "not minimised";
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const QPoint restore = button(QStyle::SC_TitleBarNormalButton);
      ASSERT_GE(restore.x(), 0) << "no restore button on the bar";
      clickAt(restore);
      ASSERT_TRUE(waitFor([&] { return pref->windowState() == 0; })) << "not brought back";
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_TRUE(waitFor(keysIn)) << "the keys went to " << onProgram([&] {
        const ui::Control* c = pref->activeControl();
        return c ? c->name() : std::string("nothing");
      });
    }
    onProgram([&] { pref->Text1.setText(""); });
    type("35");
    EXPECT_TRUE(waitFor([&] { return pref->Text1.text() == "35"; }))
        << "typed into the deduction: " << onProgram([&] { return pref->Text1.text(); });
    ASSERT_NO_FATAL_FAILURE(scrolledIntoSight(pref->Command1));
    ASSERT_NO_FATAL_FAILURE(click(pref->Command1));
    EXPECT_TRUE(waitFor([&] { return !app.find<shell::Pref>(); }));
  });
}

// The main window moved by its title bar, maximised by a double click on it and brought back
// by another, time and again with Preferences open inside it, stands where it stood at the
// size it had, frame included, and its form reads that outside. Only a window manager draws a
// title bar round it.
TEST_F(FirstStartFrameRoad, TheMainWindowMaximisedAndBackKeepsItsPlaceAndSize) {
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    shell::Main* main = mainForm();
    ASSERT_TRUE(main);
    if (!managed()) GTEST_SKIP() << "no title bar round the main window to double-click";
    auto outer = [&] { return onProgram([&] { return host.mainWindow()->frameGeometry(); }); };
    ASSERT_TRUE(waitFor([&] {
      return host.mainWindow()->frameGeometry().height() > host.mainWindow()->height();
    })) << "the window manager did not frame the main window";
    drag(outer().topLeft() + QPoint(100, 8), {-38, -21});
    choose(main->mnuPref);
    ASSERT_TRUE(waitFor([&] { return shown<shell::Pref>() != nullptr; })) << "no preferences";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QRect before = outer();
    auto doubleClickTitle = [&] {
      const QRect r = outer();
      xdotool("mousemove --sync " + at(QPoint(r.center().x(), r.top() + 8)) +
              " click --repeat 2 --delay 80 1");
    };
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      doubleClickTitle();
      ASSERT_TRUE(waitFor([&] { return main->windowState() == 2; })) << "not maximised";
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      doubleClickTitle();
      ASSERT_TRUE(waitFor([&] { return main->windowState() == 0; })) << "not brought back";
      EXPECT_TRUE(waitFor([&] {
        return host.mainWindow()->frameGeometry() == before && formPlace(*main) == before;
      })) << "it came back at "
          << outer().x() << ", " << outer().y() << ", " << outer().width() << " x "
          << outer().height() << ", its form reading "
          << onProgram([&] { return formPlace(*main).width(); }) << " x "
          << onProgram([&] { return formPlace(*main).height(); }) << ", not " << before.x() << ", "
          << before.y() << ", " << before.width() << " x " << before.height();
    }
  });
}

// The windows whose double click on a control other than a list or a grid does something, that
// double click given by the desktop's own mouse (the events of every kind of control are
// tests/platform/qt/desktop/events_test.cpp's): a row a window and control.
class WindowEvents : public FrameRoad {
 protected:
  void doubleClick(const ui::Control& c) {
    const QPoint p = seenAt(c);
    ASSERT_GE(p.x(), 0) << c.name() << " is not seen on the screen";
    // Apart from any click before by more than the desktop's double-click time.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    xdotool("mousemove --sync " + at(p) + " click --repeat 2 --delay 80 1");
  }
  // The text of the message box that came, answered with Enter; "" when none came.
  std::string answered() {
    QPointer<QMessageBox> box = waitForBox();
    if (!box) return "";
    const std::string text = onProgram([&] { return box->text().toStdString(); });
    xdotool("key --clearmodifiers Return");
    waitFor([&] { return !box; });
    return text;
  }
};

// A row a window: the H.I.N list's broker code boxes (a double click on an empty one opens the
// brokers list, on a filled one the details of that broker); the transaction lists chooser's
// kinds (a double click, on the kind chosen already too, presses OK, which finds no transactions
// of that kind and says so); the market prices instructions' label (a double click gives the
// prices the focus). One start of the program for all.
TEST_F(WindowEvents, TheDoubleClicksTheWindowsActOnArriveFromTheDesktop) {
  std::ofstream(apptest::dataFolder(home) / "Growth.hin", std::ios::binary)
      << "X100,\r\nX200,abc\r\n";
  walk([&] {
    ASSERT_NO_FATAL_FAILURE(choosePortfolio());
    {
      SCOPED_TRACE("H.I.N list");
      choose(mainForm()->mnuHIN);
      ASSERT_TRUE(waitFor([&] { return shown<lists::BrokerH>() != nullptr; })) << "no H.I.N list";
      auto* list = app.find<lists::BrokerH>();
      ASSERT_NO_FATAL_FAILURE(doubleClick(list->Text2[0]));
      ASSERT_TRUE(waitFor([&] { return shown<lists::Broker3>() != nullptr; }))
          << "a double click on the empty broker code box opened no brokers list";
      choose(app.find<lists::Broker3>()->blClose);
      ASSERT_TRUE(waitFor([&] { return !app.find<lists::Broker3>(); }));
      ASSERT_NO_FATAL_FAILURE(doubleClick(list->Text2[1]));
      EXPECT_EQ(answered(), "No details for this broker");
      ASSERT_TRUE(waitFor([&] { return shown<lists::Broker1>() != nullptr; }))
          << "a double click on the filled broker code box opened no broker's details";
      EXPECT_EQ(onProgram([&] { return app.find<lists::Broker1>()->Text7.text(); }), "ABC");
      ASSERT_NO_FATAL_FAILURE(click(app.find<lists::Broker1>()->Command1));
      ASSERT_TRUE(waitFor([&] { return !app.find<lists::Broker1>(); }));
      ASSERT_NO_FATAL_FAILURE(click(list->Command1));  // Save/Close
      ASSERT_TRUE(waitFor([&] { return !app.find<lists::BrokerH>(); }));
    }
    {
      SCOPED_TRACE("transaction lists");
      choose(mainForm()->mnuTransList);
      ASSERT_TRUE(waitFor([&] { return shown<txnlist::TLType>() != nullptr; })) << "no chooser";
      auto* chooser = app.find<txnlist::TLType>();
      ASSERT_NO_FATAL_FAILURE(doubleClick(chooser->Option1));
      EXPECT_EQ(answered(), "There are no TRADING or DIVIDEND transactions for this portfolio");
      ASSERT_NO_FATAL_FAILURE(doubleClick(chooser->Option3));
      EXPECT_EQ(answered(), "There are no PROPERTY transactions for this portfolio");
      ASSERT_NO_FATAL_FAILURE(click(chooser->Command2));
      ASSERT_TRUE(waitFor([&] { return !app.find<txnlist::TLType>(); }));
    }
    {
      SCOPED_TRACE("market prices instructions");
      onProgram([&] {
        host.dispatch([&] {
          // As an update opens them: the prices window then asks for no file.
          system->state.DialogCode = 64;
          app.form<marketvalues::MPrice>().show();
          app.form<marketvalues::MVMsg>().show();
        });
      });
      ASSERT_TRUE(waitFor([&] { return shown<marketvalues::MVMsg>() != nullptr; }));
      auto* prices = app.find<marketvalues::MPrice>();
      auto* message = app.find<marketvalues::MVMsg>();
      ASSERT_TRUE(waitFor([&] { return app.activeForm() == message; }));
      ASSERT_NO_FATAL_FAILURE(doubleClick(message->Label1));
      EXPECT_TRUE(waitFor([&] {
        return app.activeForm() == prices && prices->activeControl() == &prices->SS1;
      })) << "the prices did not get the focus";
    }
  });
}

}  // namespace
