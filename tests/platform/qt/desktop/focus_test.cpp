// The view on an X display, under a window manager and without one: after a message box
// closes over a window the focus stays on that window, and the keys a person types reach its
// box whole. Run on a virtual X display, with openbox and without (see CMakeLists.txt); the keys
// and the answer to the box come from outside the program, through the X server, as a
// person's would.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace {

struct Frame : ui::Form {
  Frame() : ui::Form("Main") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
  }
};

// A modeless list window whose load finds nothing to show and says so before it appears.
struct HinList : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  explicit HinList(bool mdiChild) : ui::Form(mdiChild ? "HinChild" : "HinList") {
    setMdiChild(mdiChild);
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 6450, 4860);
    Text1.move(720, 1200, 2175, 315);
    Text2.move(3120, 1200, 2175, 315);
    Load = [this] {
      app().MsgBox("There are no H.I.N. entries for this portfolio", ui::vbOKOnly,
                   "H.I.N / Broker");
    };
    Activate = [this] { Text1.SetFocus(); };
  }
};
struct HinDialog : HinList {
  HinDialog() : HinList(false) {}
};
struct HinChild : HinList {
  HinChild() : HinList(true) {}
};

// Runs the X tool that acts as the person's keyboard, letting the program run meanwhile.
void keyboard(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  ASSERT_TRUE(p.waitForStarted()) << "xdotool is needed";
  while (p.state() != QProcess::NotRunning) qttest::settle(10);
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Lets the program and the window manager run for `ms`; counts how often the window with
// the focus changed meanwhile.
int focusChangesWithin(int ms) {
  int changes = 0;
  auto c = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&] { ++changes; });
  qttest::settle(ms);
  QObject::disconnect(c);
  return changes;
}

class WindowManager : public qttest::ViewTest {
 protected:
  template <class W>
  void focusSettlesAfterTheMessageAndTypingArrivesWhole() {
    auto& frame = app.form<Frame>();
    host.dispatch([&] { frame.show(); });
    ASSERT_TRUE(host.mainWindow());
    // The window manager maps the window in its own time.
    for (int wait = 0; wait < 50 && !host.mainWindow()->isActiveWindow(); ++wait)
      qttest::settle(100);
    ASSERT_TRUE(host.mainWindow()->isActiveWindow());

    // The person answers the box with Enter once it has the focus.
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (answered || !box || !box->isActiveWindow()) return;
      answered = true;
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("key"), QStringLiteral("Return")});
    });
    poll.start(50);
    host.dispatch([&] { app.form<W>().show(); });
    poll.stop();
    ASSERT_TRUE(answered);
    W* list = app.find<W>();
    ASSERT_TRUE(list);

    // The window manager answers the box's closing in its own time; on a busy machine that
    // may take a while. Then the focus stays where it is.
    for (int wait = 0; wait < 10 && focusChangesWithin(500) > 0; ++wait) {
    }
    EXPECT_EQ(focusChangesWithin(1500), 0) << "the focus goes back and forth between the windows";
    EXPECT_EQ(app.activeForm(), list);
    QWidget* shown = list->mdiChild() ? host.mainWindow() : host.view(*list)->window();
    EXPECT_TRUE(shown->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), host.view(*list)->widget(list->Text1));

    keyboard({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
              QStringLiteral("X0012345678")});
    qttest::settle(200);
    EXPECT_EQ(list->Text1.text(), "X0012345678");
  }
};

// A box and a combo box whose text keeps the last entry's description.
struct Describing : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  Describing() : ui::Form("Describing") {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 6450, 3000);
    Text1.move(720, 600, 2175, 315);
    Combo1.move(720, 1200, 2175, 315);
    Combo1.setSorted(true);
    for (const char* item : {" ", "Agents Fees", "Council Rates"}) Combo1.AddItem(item);
    Activate = [this] { Text1.SetFocus(); };
  }
};

// Real keys in the text of a combo box: Tab into it selects it, Ctrl+A selects it again after
// the caret moved or after a click in it, and what is typed then replaces it.
TEST_F(WindowManager, CtrlASelectsTheTextOfAComboBoxAndTypingReplacesIt) {
  auto& frame = app.form<Frame>();
  host.dispatch([&] { frame.show(); });
  ASSERT_TRUE(host.mainWindow());
  for (int wait = 0; wait < 50 && !host.mainWindow()->isActiveWindow(); ++wait) qttest::settle(100);
  auto& d = app.form<Describing>();
  host.dispatch([&] {
    d.show();
    d.Combo1.setListIndex(1);
  });
  QWidget* box = host.view(d)->widget(d.Text1);
  for (int wait = 0; wait < 50 && QApplication::focusWidget() != box; ++wait) qttest::settle(100);
  ASSERT_EQ(QApplication::focusWidget(), box);
  auto keys = [](const QStringList& args) {
    keyboard(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + args);
    qttest::settle(150);
  };
  auto typed = [](const char* text) {
    keyboard({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
              QString::fromLatin1(text)});
    qttest::settle(200);
  };
  keys({QStringLiteral("Tab")});
  typed("Council Rates");
  EXPECT_EQ(d.Combo1.text(), "Council Rates");
  keys({QStringLiteral("End"), QStringLiteral("Left"), QStringLiteral("ctrl+a")});
  typed("Rent");
  EXPECT_EQ(d.Combo1.text(), "Rent");
  // The caret sent home, then a click at the end of the text puts it there, as the screen
  // shows; Ctrl+A then selects it all.
  keys({QStringLiteral("Home")});
  auto* combo = qobject_cast<QComboBox*>(host.view(d)->widget(d.Combo1));
  ASSERT_TRUE(combo && combo->lineEdit());
  const QPoint end = combo->lineEdit()->mapToGlobal(
      QPoint(combo->lineEdit()->width() - 4, combo->lineEdit()->height() / 2));
  keyboard({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(end.x()),
            QString::number(end.y()), QStringLiteral("click"), QStringLiteral("1")});
  qttest::settle(200);
  typed("al");
  EXPECT_EQ(d.Combo1.text(), "Rental");
  keys({QStringLiteral("ctrl+a")});
  typed("Agents Fees");
  EXPECT_EQ(d.Combo1.text(), "Agents Fees");
  EXPECT_EQ(d.Combo1.listIndex(), 1);
}

TEST_F(WindowManager, FocusSettlesOnAWindowAfterItsMessageAndTypedTextArrivesWhole) {
  focusSettlesAfterTheMessageAndTypingArrivesWhole<HinDialog>();
}

TEST_F(WindowManager, FocusSettlesOnAChildWindowAfterItsMessageAndTypedTextArrivesWhole) {
  focusSettlesAfterTheMessageAndTypingArrivesWhole<HinChild>();
}

}  // namespace
