// A person's keyboard and clipboard on the Qt view: characters the system cannot hold, the
// desktop's clipboard in text boxes, message box access keys, and the caption widths the
// layout checks use measured against the font the view draws with.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <tuple>

#include "menu_sheet.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_view.h"
#include "platform/qt/widgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/host.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_metrics.h"
#include "qt_support.h"

namespace {

// A code box that upper-cases letters and refuses commas, as the windows' boxes do.
struct CodeBox : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  CodeBox() : ui::Form("CodeBox") {
    move(0, 0, 4800, 1800);
    Text1.move(120, 120, 3000, 315);
    Text1.KeyPress = [](int& k) {
      if (k == ',') k = 0;
      else if (k >= 'a' && k <= 'z') k -= 32;
    };
  }
};

class KeyboardTest : public qttest::ViewTest {
 protected:
  // Shows the code box's window; its box's editor.
  QLineEdit* showBox() {
    f = &app.form<CodeBox>();
    f->show();
    qttest::settle();
    return qobject_cast<QLineEdit*>(host.view(*f)->widget(f->Text1));
  }
  CodeBox* f = nullptr;
};

void sendText(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

TEST_F(KeyboardTest, ACharacterOutsideWindows1252NeitherArrivesNorTurnsIntoAQuestionMark) {
  QLineEdit* edit = showBox();
  ASSERT_TRUE(edit);
  sendText(edit, 0x3A9, QStringLiteral("\u03A9"));            // a Greek keyboard's omega
  sendText(edit, Qt::Key_unknown, QStringLiteral("\u80A1"));  // a Chinese letter
  sendText(edit, Qt::Key_A, QStringLiteral("a"));
  sendText(edit, Qt::Key_E, QStringLiteral("\u00E9"));  // e acute is Windows-1252's own
  // Text composed by an input method comes whole: what the box can hold arrives.
  QInputMethodEvent composed;
  composed.setCommitString(QStringLiteral("\u80A1\u7968b"));
  QApplication::sendEvent(edit, &composed);
  EXPECT_EQ(f->Text1.text(),
            "A\xE9"
            "B");
  EXPECT_EQ(edit->text(), QStringLiteral("A\u00E9B"));
  // They reach the runtime, which refuses them with a beep, rather than being lost here.
  for (const QString& text :
       {QStringLiteral("\u03A9"), QStringLiteral("\u80A1"), QStringLiteral("\U0001F600")}) {
    auto stroke = qtview::keyStroke(
        QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
    ASSERT_TRUE(stroke) << text.toStdString();
    EXPECT_EQ(stroke->ascii, ui::kUnheldChar) << text.toStdString();
  }
}

TEST_F(KeyboardTest, TextBoxesUseTheDesktopsClipboardThroughTheRuntime) {
  QLineEdit* edit = showBox();
  ASSERT_TRUE(edit);
  QClipboard* cb = QGuiApplication::clipboard();
  cb->setText(QStringLiteral("bhp,ax \u03A9"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->Text1.text(), "BHPAX ");  // the box's filter ran on each pasted character
  QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(f->Text1.text(), "BHPAX BHPAX ");
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(cb->text(), QStringLiteral("BHPAX BHPAX "));
  EXPECT_EQ(f->Text1.text(), "");
  EXPECT_EQ(edit->text(), QString());
}

// Right-clicks the box and, once its edit menu is up, notes which items are enabled and
// presses `key` in the menu.
QStringList rightClick(QLineEdit* edit, Qt::Key key) {
  QStringList enabled;
  QTimer::singleShot(50, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    for (QAction* a : popup->actions())
      if (!a->isSeparator() && a->isEnabled()) enabled << a->text();
    QTest::keyClick(popup, key);
  });
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(edit, &e);
  return enabled;
}

TEST_F(KeyboardTest, TheRightClickMenuEditsThroughTheRuntime) {
  QLineEdit* edit = showBox();
  ASSERT_TRUE(edit);
  QGuiApplication::clipboard()->setText(QStringLiteral("a,b"));
  EXPECT_EQ(rightClick(edit, Qt::Key_P), (QStringList{"&Paste"}));
  EXPECT_EQ(f->Text1.text(), "AB");
  EXPECT_EQ(rightClick(edit, Qt::Key_A), (QStringList{"&Paste", "Select &All"}));
  EXPECT_EQ(f->Text1.selLength(), 2);
  EXPECT_EQ(rightClick(edit, Qt::Key_T), (QStringList{"Cu&t", "&Copy", "&Paste", "&Delete"}));
  EXPECT_EQ(f->Text1.text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("AB"));
}

// A main window whose menus "&Tools" and "&Table" share their access key.
struct Twins : ui::Form {
  ui::Menu mnuTools{*this, "mnuTools", "&Tools"};
  ui::Menu mnuSort{mnuTools, "mnuSort", "&Sort"};
  ui::Menu mnuTable{*this, "mnuTable", "&Table"};
  ui::Menu mnuRows{mnuTable, "mnuRows", "&Rows"};
  ui::Menu mnuView{*this, "mnuView", "&View"};
  ui::Menu mnuZoom{mnuView, "mnuZoom", "&Zoom"};
  ui::TextBox Text1{*this, "Text1"};
  Twins() : ui::Form("Twins") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
  }
};

TEST_F(KeyboardTest, MenusSharingAnAccessKeyAreReachedInTurn) {
  auto& f = app.form<Twins>();
  f.show();
  qttest::settle();
  QMenuBar* bar = host.mainWindow()->bar();
  ASSERT_TRUE(bar);
  host.mainWindow()->activateWindow();
  qttest::settle();
  QStringList reached;
  for (int press = 0; press < 3; ++press) {
    QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                    : QApplication::focusWidget();
    if (!to) to = host.mainWindow();
    QTest::keyClick(to, Qt::Key_T, Qt::AltModifier);
    qttest::settle();
    reached << (bar->activeAction() ? bar->activeAction()->text() : QString());
  }
  EXPECT_EQ(reached, (QStringList{"&Tools", "&Table", "&Tools"}));
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// A box the program filled and one before it.
struct Filled : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  Filled() : ui::Form("Filled") {
    move(0, 0, 4800, 1800);
    Text1.move(120, 120, 3000, 315);
    Text2.move(120, 600, 3000, 315);
  }
};

// Tab brings the focus to the filled box with its text selected on the screen too, so what is
// typed replaces it; a click at its end puts the caret there and selects nothing.
TEST_F(KeyboardTest, TabSelectsAFilledBoxAndAClickPutsTheCaret) {
  auto& d = app.form<Filled>();
  host.dispatch([&] {
    d.show();
    d.Text2.setText("6.25");
  });
  qttest::settle();
  auto* first = qobject_cast<QLineEdit*>(host.view(d)->widget(d.Text1));
  auto* price = qobject_cast<QLineEdit*>(host.view(d)->widget(d.Text2));
  ASSERT_TRUE(first && price);
  ASSERT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Tab);
  qttest::settle();
  ASSERT_EQ(QApplication::focusWidget(), price);
  EXPECT_EQ(price->selectedText().toStdString(), "6.25");
  QTest::keyClicks(price, QStringLiteral("6.25"));
  EXPECT_EQ(d.Text2.text(), "6.25");

  QTest::keyClick(price, Qt::Key_Tab, Qt::ShiftModifier);
  qttest::settle();
  ASSERT_EQ(QApplication::focusWidget(), first);
  QTest::mouseClick(price, Qt::LeftButton, {}, QPoint(price->width() - 4, price->height() / 2));
  qttest::settle();
  ASSERT_EQ(QApplication::focusWidget(), price);
  EXPECT_FALSE(price->hasSelectedText());
  QTest::keyClicks(price, QStringLiteral("7"));
  EXPECT_EQ(d.Text2.text(), "6.257");
}

using qttest::MainMenus;
using qttest::SheetWithMenus;

// In the grid, Alt with a menu's letter drops that menu down, and its item's letter chooses the
// item: nothing is typed into the grid. F10 drops the first menu down.
TEST_F(KeyboardTest, AChildWindowsMenusAnswerTheirAccessKeysAndF10FromItsGrid) {
  host.dispatch([&] { app.form<MainMenus>().show(); });
  auto& w = app.form<SheetWithMenus>();
  host.dispatch([&] {
    w.show();
    w.SS1.SetFocus();
    w.SS1.SetActiveCell(1, 1);
  });
  qttest::settle();
  QMenuBar* bar = host.mainWindow()->bar();
  QWidget* grid = host.view(w)->widget(w.SS1);
  ASSERT_TRUE(bar && grid);
  host.mainWindow()->activateWindow();
  qttest::settle();
  ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == grid);
  auto opened = [&] {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && bar->activeAction() ? bar->activeAction()->text().toStdString() : std::string();
  };
  auto closePopup = [] {
    while (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      qttest::settle();
    }
  };
  for (auto [key, mods, menu] : {std::tuple{Qt::Key_E, Qt::AltModifier, "&Edit"},
                                 std::tuple{Qt::Key_F10, Qt::NoModifier, "&File"},
                                 std::tuple{Qt::Key_F, Qt::AltModifier, "&File"}}) {
    closePopup();
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    qttest::settle(50);
    EXPECT_EQ(opened(), menu) << key;
  }
  ASSERT_TRUE(QApplication::activePopupWidget());
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
  qttest::settle(50);
  EXPECT_FALSE(app.find<SheetWithMenus>()) << "C did not choose Close Market Prices";
  if (SheetWithMenus* still = app.find<SheetWithMenus>()) {
    EXPECT_EQ(still->SS1.textRC(1, 1), "");
  }
  closePopup();
}

TEST_F(KeyboardTest, MessageBoxesAnswerToTheirButtonsAccessKeys) {
  struct Case {
    Qt::Key key;
    int style;
    int answer;
  } cases[] = {
      {Qt::Key_N, ui::vbYesNo, ui::vbNo},
      {Qt::Key_Y, ui::vbYesNoCancel, ui::vbYes},
      {Qt::Key_R, ui::vbRetryCancel, ui::vbRetry},
      {Qt::Key_I, ui::vbAbortRetryIgnore, ui::vbIgnore},
      {Qt::Key_Escape, ui::vbYesNoCancel, ui::vbCancel},
  };
  for (const Case& c : cases) {
    QTimer::singleShot(50, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, c.key);
    });
    // Should the key be ignored, the box is closed after a while so the test ends.
    QTimer::singleShot(3000, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    EXPECT_EQ(host.msgBox("Save the changes?", c.style, "Test"), c.answer) << c.key;
  }
}

// Escape answers as on the system's message box: Cancel where there is one, OK where OK is alone;
// a question without Cancel takes no answer from it, and waits for the next key.
TEST_F(KeyboardTest, EscapeAnswersAMessageBoxOnlyWithItsCancelOrItsOneOK) {
  struct Case {
    int style;
    Qt::Key then;  // pressed a moment after Escape, should the box still be up
    int answer;
  } cases[] = {
      {ui::vbOKOnly, Qt::Key_unknown, ui::vbOK},
      {ui::vbOKCancel, Qt::Key_unknown, ui::vbCancel},
      {ui::vbRetryCancel, Qt::Key_unknown, ui::vbCancel},
      {ui::vbYesNo, Qt::Key_Y, ui::vbYes},
      {ui::vbAbortRetryIgnore, Qt::Key_I, ui::vbIgnore},
  };
  for (const Case& c : cases) {
    QTimer::singleShot(50, [] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    QTimer::singleShot(600, [&] {
      if (QWidget* box = QApplication::activeModalWidget())
        if (c.then != Qt::Key_unknown) QTest::keyClick(box, c.then);
    });
    QTimer::singleShot(3000, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    EXPECT_EQ(host.msgBox("Do you want to continue ?", c.style, "Test"), c.answer) << c.style;
  }
}

TEST_F(KeyboardTest, CaptionWidthsAreTheViewsOwn) {
  struct Case {
    double size;
    bool bold;
    const char* text;
  } cases[] = {
      {8.25, false, "Portfolio Market Values "},
      {8.25, false, "BROKER Participant Identification No  /  Code"},
      {8.25, true, "Password"},
      {12, true, "ZERB INVESTOR SOFTWARE"},
      {9.75, false,
       "Fr\xE9"
       "d\xE9ric's \x80 5,000.00"},
  };
  // The windows' own family, a report's, and one the desktop draws in its sans-serif face.
  for (const Case& c : cases)
    for (const char* family : {"MS Sans Serif", "Times New Roman", "DejaVu Sans"}) {
      ui::Font f;
      f.name = family;
      f.size = c.size;
      f.bold = c.bold;
      const QFont q = qtview::qfont(f);
      // scripts/setup installs the faces; a desktop without them draws in another.
      ASSERT_EQ(QFontInfo(q).family().toStdString(), ui::desktopFamily(family)) << family;
      const double drawn = qtview::twips(QFontMetricsF(q).horizontalAdvance(qtview::qstr(c.text)));
      const double measured = ui::textWidth(f, c.text);
      // Never narrower than drawn (pairs of letters drawn closer only make it wider).
      EXPECT_GE(measured + 1, drawn) << family << ": " << c.text;
      EXPECT_LE(measured, drawn * 1.02 + 15) << family << ": " << c.text;
      EXPECT_NEAR(ui::lineHeight(f), qtview::twips(QFontMetricsF(q).height()), 15) << c.size;
    }
}

}  // namespace
