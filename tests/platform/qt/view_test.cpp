// The renderer against the runtime: widgets for every control kind, change notices reaching
// them, and a person's keys and clicks reaching the windows' handlers through the runtime.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QChartView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/convert.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/font_picker.h"
#include "platform/qt/form_view.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/menus.h"
#include "platform/qt/widgets.h"
#include "platform/ui/chart.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "qt_support.h"

namespace {

using qtview::px;

struct AllKinds : ui::Form {
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ListBox List1{*this, "List1"};
  ui::Shape Shape1{*this, "Shape1"};
  ui::Line Line1{*this, "Line1"};
  ui::PictureBox Picture1{*this, "Picture1"};
  ui::Image Image1{*this, "Image1"};
  ui::TabStrip TabStrip1{*this, "TabStrip1"};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};
  ui::Timer Timer1{*this, "Timer1"};
  ui::DriveListBox Drive1{*this, "Drive1"};
  ui::DirListBox Dir1{*this, "Dir1"};
  ui::FileListBox File1{*this, "File1"};
  ui::DateBox Date1{*this, "Date1"};
  ui::StatusPanel SSPanel1{*this, "SSPanel1"};
  ui::Grid SS1{*this, "SS1"};
  ui::Chart MSChart1{*this, "MSChart1"};
  int changes = 0;
  std::string typed;

  AllKinds() : ui::Form("AllKinds") {
    move(0, 0, 9000, 7000);
    Label1.move(120, 120, 1200, 255);
    Label1.setCaption("&Code");
    Text1.move(1440, 120, 1800, 315);
    Command1.move(3480, 120, 1200, 375);
    Command1.setCaption("&Save");
    Check1.move(120, 600, 1800, 255);
    Frame1.move(120, 960, 2400, 1200);
    Option1.setContainer(&Frame1);
    Option1.move(150, 300, 1800, 255);
    Combo1.move(2640, 960, 1800, 315);
    List1.move(4560, 960, 1800, 1200);
    Shape1.move(6480, 960, 600, 600);
    Line1.setPoints(6480, 1700, 7080, 1700);
    Picture1.move(7200, 960, 600, 600);
    Image1.move(7920, 960, 600, 600);
    TabStrip1.move(120, 2280, 4200, 600);
    TabStrip1.AddTab("a", "First");
    TabStrip1.AddTab("b", "Second");
    ProgressBar1.move(4440, 2280, 2000, 255);
    Drive1.move(120, 3000, 1800, 315);
    Dir1.move(120, 3400, 1800, 1200);
    File1.move(2040, 3000, 1800, 1600);
    Date1.move(3960, 3000, 3600, 2400);
    SSPanel1.setAlign(1);
    SSPanel1.move(0, 0, 9000, 0);
    SS1.move(120, 4700, 3600, 1200);
    MSChart1.move(7680, 3000, 1200, 1200);
    Text1.KeyPress = [this](int& k) {
      if (k >= '0' && k <= '9') k = 0;         // digits are refused
      else if (k >= 'a' && k <= 'z') k -= 32;  // letters go in upper case
    };
    Text1.Change = [this] {
      ++changes;
      typed = Text1.text();
    };
  }
};

template <class W>
W* widgetAs(qtview::QtHost& host, ui::Form& f, ui::Control& c) {
  auto* v = host.view(f);
  return v ? qobject_cast<W*>(v->widget(c)) : nullptr;
}

// The form's sheet given its size and shown on the screen: its view.
qtview::GridView* shownSheet(qtview::QtHost& host, AllKinds& f, int rows, int cols) {
  f.SS1.setMaxRow(rows);
  f.SS1.setMaxCol(cols);
  f.show();
  qttest::settle();
  return widgetAs<qtview::GridView>(host, f, f.SS1);
}

using ViewTest = qttest::ViewTest;

TEST_F(ViewTest, BuildsAWidgetForEveryControlKind) {
  auto& f = app.form<AllKinds>();
  f.show();
  qttest::settle();
  EXPECT_TRUE(widgetAs<QLabel>(host, f, f.Label1));
  EXPECT_TRUE(widgetAs<QLineEdit>(host, f, f.Text1));
  EXPECT_TRUE(widgetAs<QPushButton>(host, f, f.Command1));
  EXPECT_TRUE(widgetAs<QCheckBox>(host, f, f.Check1));
  EXPECT_TRUE(widgetAs<QGroupBox>(host, f, f.Frame1));
  EXPECT_TRUE(widgetAs<QRadioButton>(host, f, f.Option1));
  EXPECT_TRUE(widgetAs<QComboBox>(host, f, f.Combo1));
  EXPECT_TRUE(widgetAs<QListWidget>(host, f, f.List1));
  EXPECT_TRUE(widgetAs<qtview::ShapeWidget>(host, f, f.Shape1));
  EXPECT_TRUE(widgetAs<qtview::LineWidget>(host, f, f.Line1));
  EXPECT_TRUE(widgetAs<QLabel>(host, f, f.Picture1));
  EXPECT_TRUE(widgetAs<QLabel>(host, f, f.Image1));
  EXPECT_TRUE(widgetAs<QTabWidget>(host, f, f.TabStrip1));
  EXPECT_TRUE(widgetAs<QProgressBar>(host, f, f.ProgressBar1));
  EXPECT_EQ(host.view(f)->widget(f.Timer1), nullptr);
  EXPECT_TRUE(widgetAs<QComboBox>(host, f, f.Drive1));
  EXPECT_TRUE(widgetAs<QListWidget>(host, f, f.Dir1));
  EXPECT_TRUE(widgetAs<QListWidget>(host, f, f.File1));
  EXPECT_TRUE(widgetAs<QCalendarWidget>(host, f, f.Date1));
  EXPECT_TRUE(widgetAs<QLabel>(host, f, f.SSPanel1));
  EXPECT_TRUE(widgetAs<QTableView>(host, f, f.SS1));
  EXPECT_TRUE(widgetAs<QChartView>(host, f, f.MSChart1));

  // Twips become pixels; a control in a frame sits relative to the frame.
  QWidget* text = host.view(f)->widget(f.Text1);
  EXPECT_EQ(text->geometry(), QRect(px(1440), px(120), px(1800), px(315)));
  QWidget* option = host.view(f)->widget(f.Option1);
  EXPECT_EQ(option->parentWidget(), host.view(f)->widget(f.Frame1));
  EXPECT_EQ(option->pos(), QPoint(px(150), px(300)));
  // The access key mark of a label is not shown; a button keeps it as its access key.
  EXPECT_EQ(widgetAs<QLabel>(host, f, f.Label1)->text(), QStringLiteral("Code"));
  EXPECT_EQ(widgetAs<QPushButton>(host, f, f.Command1)->text(), QStringLiteral("&Save"));
  EXPECT_EQ(widgetAs<QTabWidget>(host, f, f.TabStrip1)->count(), 2);
  // The inner area is the form's ScaleWidth x ScaleHeight.
  EXPECT_EQ(host.view(f)->canvas()->size(), QSize(px(f.scaleWidth()), px(f.scaleHeight())));
}

TEST_F(ViewTest, PropertyChangesReachTheWidgets) {
  auto& f = app.form<AllKinds>();
  f.show();
  qttest::settle();
  f.Label1.setCaption("Price \xE9t\xE9");  // Windows-1252 inside, Unicode on the screen
  f.Text1.setText("BHP");
  f.Text1.move(1440, 600, 2400, 315);
  f.Command1.setEnabled(false);
  f.Check1.setValue(1);
  f.Option1.setValue(true);
  f.Combo1.AddItem("one");
  f.Combo1.AddItem("two");
  f.Combo1.setListIndex(1);
  f.List1.AddItem("x");
  f.List1.AddItem("y");
  f.List1.setListIndex(0);
  f.ProgressBar1.setValue(50);
  f.SSPanel1.setCaption("No Portfolio Selected");
  f.SSPanel1.setToolTipText("The active selected portfolio");
  f.Picture1.setVisible(false);
  f.TabStrip1.select("b");
  ui::Font bold = f.Label1.font();
  bold.bold = true;
  f.Label1.setFont(bold);
  f.Label1.setForeColor(ui::rgb(255, 0, 0));
  f.setCaption("Renamed");
  host.flush();

  EXPECT_EQ(widgetAs<QLabel>(host, f, f.Label1)->text(),
            QString::fromUtf8("Price \xC3\xA9t\xC3\xA9"));
  EXPECT_TRUE(widgetAs<QLabel>(host, f, f.Label1)->font().bold());
  EXPECT_EQ(widgetAs<QLabel>(host, f, f.Label1)->palette().color(QPalette::WindowText),
            QColor(255, 0, 0));
  EXPECT_EQ(widgetAs<QLineEdit>(host, f, f.Text1)->text(), QStringLiteral("BHP"));
  EXPECT_EQ(host.view(f)->widget(f.Text1)->geometry(), QRect(px(1440), px(600), px(2400), px(315)));
  EXPECT_FALSE(host.view(f)->widget(f.Command1)->isEnabled());
  EXPECT_EQ(widgetAs<QCheckBox>(host, f, f.Check1)->checkState(), Qt::Checked);
  EXPECT_TRUE(widgetAs<QRadioButton>(host, f, f.Option1)->isChecked());
  EXPECT_EQ(widgetAs<QComboBox>(host, f, f.Combo1)->count(), 2);
  EXPECT_EQ(widgetAs<QComboBox>(host, f, f.Combo1)->currentIndex(), 1);
  EXPECT_EQ(widgetAs<QListWidget>(host, f, f.List1)->count(), 2);
  EXPECT_TRUE(widgetAs<QListWidget>(host, f, f.List1)->item(0)->isSelected());
  EXPECT_EQ(widgetAs<QProgressBar>(host, f, f.ProgressBar1)->value(), 5000);
  EXPECT_EQ(widgetAs<QLabel>(host, f, f.SSPanel1)->text(), QStringLiteral("No Portfolio Selected"));
  EXPECT_EQ(host.view(f)->widget(f.SSPanel1)->toolTip(),
            QStringLiteral("The active selected portfolio"));
  EXPECT_FALSE(host.view(f)->widget(f.Picture1)->isVisible());
  EXPECT_EQ(widgetAs<QTabWidget>(host, f, f.TabStrip1)->currentIndex(), 1);
  EXPECT_EQ(host.view(f)->window()->windowTitle(), QStringLiteral("Renamed"));
  // The docked panel spans the form.
  EXPECT_EQ(host.view(f)->widget(f.SSPanel1)->width(), host.view(f)->canvas()->width());
}

TEST_F(ViewTest, AnAutoSizeLabelFollowsItsCaptionFromItsCorner) {
  auto& f = app.form<AllKinds>();
  f.Label1.setAutoSize(true);
  f.show();
  qttest::settle();
  QWidget* w = host.view(f)->widget(f.Label1);
  const int shortWidth = w->width();
  f.Label1.setCaption("A caption much wider than the label was drawn");
  host.flush();
  const int longWidth = w->width();
  EXPECT_GT(longWidth, px(1200));
  EXPECT_EQ(w->pos(), QPoint(px(120), px(120)));
  EXPECT_LT(w->height(), 2 * w->fontMetrics().height());  // one line: no wrapping
  const ui::Font plain = f.Label1.font();
  ui::Font big = plain;
  big.size *= 2;
  f.Label1.setFont(big);
  host.flush();
  EXPECT_GT(w->width(), longWidth);
  f.Label1.setFont(plain);
  f.Label1.setCaption("&Code");
  host.flush();
  EXPECT_EQ(w->width(), shortWidth);
  // With WordWrap the width stays and the height takes the wrapped lines; without AutoSize
  // the label has the size the window gave it.
  f.Label1.setWordWrap(true);
  f.Label1.setCaption("A caption much wider than the label was drawn");
  host.flush();
  EXPECT_EQ(w->width(), px(1200));
  EXPECT_GT(w->height(), 2 * w->fontMetrics().height());
  f.Label1.setAutoSize(false);
  host.flush();
  EXPECT_EQ(w->geometry(), QRect(px(120), px(120), px(1200), px(255)));
}

TEST_F(ViewTest, TypedKeysGoThroughKeyPressAndTheWidgetShowsTheRuntimeText) {
  auto& f = app.form<AllKinds>();
  f.show();
  qttest::settle();
  auto* edit = widgetAs<QLineEdit>(host, f, f.Text1);
  ASSERT_TRUE(edit);
  QTest::keyClicks(edit, "ab1c");
  EXPECT_EQ(f.Text1.text(), "ABC");
  EXPECT_EQ(edit->text(), QStringLiteral("ABC"));
  EXPECT_EQ(f.changes, 3);
  EXPECT_EQ(app.activeControl(), &f.Text1);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QStringLiteral("AB"));
  EXPECT_EQ(f.typed, "AB");
  // Home then typing inserts at the runtime's caret, which the widget shows.
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_X);
  EXPECT_EQ(edit->text(), QStringLiteral("XAB"));
  EXPECT_EQ(edit->cursorPosition(), 1);
  // Tab is the runtime's: the focus moves to the next control in tab order.
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(app.activeControl(), f.nextInTabOrder(&f.Text1));
}

TEST_F(ViewTest, ClicksAndChoicesRunTheHandlers) {
  auto& f = app.form<AllKinds>();
  int clicks = 0, comboClicks = 0, checkClicks = 0;
  f.Command1.Click = [&] { ++clicks; };
  f.Combo1.Click = [&] { ++comboClicks; };
  f.Check1.Click = [&] { ++checkClicks; };
  f.Combo1.AddItem("one");
  f.Combo1.AddItem("two");
  f.show();
  qttest::settle();
  widgetAs<QPushButton>(host, f, f.Command1)->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(app.activeControl(), &f.Command1);
  widgetAs<QCheckBox>(host, f, f.Check1)->click();
  EXPECT_EQ(f.Check1.value(), 1);
  EXPECT_EQ(checkClicks, 1);
  // A LostFocus that keeps the focus stops the click, and the widget shows the runtime's state.
  f.Check1.LostFocus = [&] { f.Check1.SetFocus(); };
  widgetAs<QPushButton>(host, f, f.Command1)->click();
  EXPECT_EQ(clicks, 1);
  f.Check1.LostFocus = [] {};
  auto* combo = widgetAs<QComboBox>(host, f, f.Combo1);
  emit combo->activated(1);
  EXPECT_EQ(f.Combo1.listIndex(), 1);
  EXPECT_EQ(comboClicks, 1);
  EXPECT_EQ(combo->currentIndex(), 1);
  // A locked combo box takes no choice: the item the person pointed at gives way to the
  // runtime's again.
  f.Combo1.setLocked(true);
  combo->setCurrentIndex(0);
  emit combo->activated(0);
  qttest::settle();
  EXPECT_EQ(f.Combo1.listIndex(), 1);
  EXPECT_EQ(comboClicks, 1);
  EXPECT_EQ(combo->currentIndex(), 1);
}

// A list with check boxes draws a box per item, ticked as the runtime's Selected says, and
// highlights the current item alone. A press on an item's box ticks or clears it; a press on
// another item's text makes it current and ticks nothing.
TEST_F(ViewTest, AListWithCheckBoxesDrawsTheTicksApartFromTheCurrentItem) {
  auto& f = app.form<AllKinds>();
  f.List1.setStyle(ui::ListBox::Checkbox);
  for (const char* s : {"one", "two", "three"}) f.List1.AddItem(s);
  f.List1.setListIndex(2);
  f.List1.setSelected(0, true);
  f.show();
  qttest::settle();
  auto* w = widgetAs<QListWidget>(host, f, f.List1);
  ASSERT_TRUE(w);
  auto shown = [&] {
    std::string out;
    for (int i = 0; i < w->count(); ++i) {
      const QVariant tick = w->item(i)->data(Qt::CheckStateRole);
      out += !tick.isValid() ? '?' : tick.toInt() == Qt::Checked ? 'x' : '.';
      out += w->item(i)->isSelected() ? "* " : "  ";
    }
    return out;
  };
  EXPECT_EQ(shown(), "x  .  .* ");
  // Not checkable in Qt's own way: only the runtime ticks.
  EXPECT_FALSE(w->item(0)->flags() & Qt::ItemIsUserCheckable);
  const QRect second = w->visualItemRect(w->item(1));
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {},
                    QPoint(second.left() + 6, second.center().y()));
  qttest::settle();
  EXPECT_EQ(f.List1.listIndex(), 1);
  EXPECT_TRUE(f.List1.Selected(1));
  EXPECT_EQ(shown(), "x  x* .  ");
  const QRect third = w->visualItemRect(w->item(2));
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {},
                    QPoint(third.left() + 60, third.center().y()));
  qttest::settle();
  EXPECT_EQ(f.List1.listIndex(), 2);
  EXPECT_EQ(shown(), "x  x  .* ");
  const QRect first = w->visualItemRect(w->item(0));
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {},
                    QPoint(first.left() + 6, first.center().y()));
  qttest::settle();
  EXPECT_EQ(shown(), ".* x  .  ");
  // Back to a plain list: no boxes, the highlight is the selection again.
  f.List1.setStyle(ui::ListBox::Standard);
  qttest::settle();
  EXPECT_EQ(shown(), "?  ?* ?  ");
}

// A list in five columns draws its entries where the runtime lays them: 14 rows of 14 pixels
// inside its 275 x 197 (the list's 279 x 201 less a two-pixel edge), down the first column of
// 55 pixels and on at the top of the next; past 70 entries a bar takes 17 pixels at the foot,
// leaving 12 rows, and steps a column at a time. A press lands on the entry under it, on its
// box or its text; the arrows reach the runtime and the drawing follows its scroll.
TEST_F(ViewTest, AListInColumnsDrawsItsEntriesDownThenAcross) {
  auto& f = app.form<AllKinds>();
  f.List1.setStyle(ui::ListBox::Checkbox);
  f.List1.setColumns(5);
  f.List1.move(120, 960, 4185, 3015);
  auto fill = [&](int n) {
    f.List1.Clear();
    for (int i = 0; i < n; ++i) f.List1.AddItem("E" + std::to_string(i));
    f.List1.setListIndex(n - 1);
  };
  fill(23);
  f.show();
  qttest::settle();
  auto* w = widgetAs<QListWidget>(host, f, f.List1);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->viewport()->geometry().size(), QSize(275, 197));
  EXPECT_FALSE(w->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(w->verticalScrollBar()->isVisible());
  auto at = [&](int i) { return w->visualItemRect(w->item(i)).topLeft(); };
  for (int i : {0, 1, 13, 14, 22}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(i), QPoint(i / 14 * 55, i % 14 * 14));
  }
  // Ink in the first two columns only, each entry's text in its own cell.
  const QImage shot = w->viewport()->grab().toImage();
  auto inked = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (qGray(shot.pixel(x, y)) < 128) ++n;
    return n;
  };
  EXPECT_GT(inked(QRect(0, 0, 55, 14 * 14)), 0);
  EXPECT_GT(inked(QRect(55, 8 * 14, 55, 14)), 0) << "entry 22 at the second column's ninth row";
  EXPECT_EQ(inked(QRect(55, 9 * 14, 55, 5 * 14)), 0) << "nothing under the last entry";
  EXPECT_EQ(inked(QRect(110, 0, 165, 197)), 0) << "the three empty columns";
  fill(80);
  qttest::settle();
  EXPECT_TRUE(w->horizontalScrollBar()->isVisible());
  EXPECT_EQ(w->viewport()->geometry().height(), 180);
  EXPECT_EQ(w->horizontalScrollBar()->height(), 17);
  // The last entry current: columns 2 to 6 of seven shown, the bar's thumb at its right end,
  // five columns of seven long; its right arrow moves nothing.
  EXPECT_EQ(f.List1.firstColumn(), 2);
  QScrollBar* bar = w->horizontalScrollBar();
  EXPECT_EQ(bar->maximum(), 2);
  EXPECT_EQ(bar->value(), 2);
  EXPECT_EQ(bar->pageStep(), 5);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
  qttest::settle();
  EXPECT_EQ(f.List1.firstColumn(), 2);
  EXPECT_EQ(bar->value(), 2);
  EXPECT_EQ(at(24), QPoint(0, 0));
  EXPECT_EQ(at(79), QPoint(4 * 55, 7 * 14));
  auto press = [&](QPoint p) {
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, p);
    qttest::settle();
  };
  press(QPoint(3 * 55 + 30, 5 * 14 + 7));  // the text of entry (2 + 3) * 12 + 5
  EXPECT_EQ(f.List1.listIndex(), 65);
  EXPECT_EQ(f.List1.selCount(), 0);
  press(QPoint(55 + 7, 2 * 14 + 7));  // the box of entry 38
  EXPECT_EQ(f.List1.listIndex(), 38);
  EXPECT_TRUE(f.List1.Selected(38));
  EXPECT_EQ(w->item(38)->checkState(), Qt::Checked);
  // Left twice: to 26, then 14 in column 1, which scrolls into sight.
  QTest::keyClick(w, Qt::Key_Left);
  QTest::keyClick(w, Qt::Key_Left);
  qttest::settle();
  EXPECT_EQ(f.List1.listIndex(), 14);
  EXPECT_EQ(f.List1.firstColumn(), 1);
  EXPECT_EQ(w->horizontalScrollBar()->value(), 1);
  EXPECT_EQ(at(14), QPoint(0, 2 * 14));
  EXPECT_TRUE(w->item(14)->isSelected());
  // A press on the bar's left end: the runtime follows, a column at a time.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
  qttest::settle();
  EXPECT_EQ(f.List1.firstColumn(), 0);
  EXPECT_EQ(at(0), QPoint(0, 0));
}

// A list in four columns filled before it shows, its last entry current: the bar's thumb
// stands at the right end, as the last columns are the ones shown, and the bar moves the view
// and the runtime together.
TEST_F(ViewTest, AListOpenedOnItsLastColumnsShowsTheThumbAtTheRight) {
  auto& f = app.form<AllKinds>();
  f.List1.setColumns(4);
  f.List1.move(120, 960, 3735, 2160);
  for (int i = 0; i < 41; ++i) f.List1.AddItem("E" + std::to_string(i));
  f.List1.setListIndex(40);
  f.show();
  qttest::settle();
  auto* w = widgetAs<QListWidget>(host, f, f.List1);
  ASSERT_TRUE(w);
  QScrollBar* bar = w->horizontalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  // Nine rows a column under the bar: five columns, the last four shown.
  EXPECT_EQ(f.List1.firstColumn(), 1);
  EXPECT_EQ(w->visualItemRect(w->item(9)).left(), 0);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 1);
  EXPECT_EQ(bar->pageStep(), 4);
  EXPECT_EQ(bar->value(), 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
  qttest::settle();
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(f.List1.firstColumn(), 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
  qttest::settle();
  EXPECT_EQ(f.List1.firstColumn(), 0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(w->visualItemRect(w->item(0)).left(), 0);
  // Other lengths, the last entry current: nine rows a column under the bar, the last four
  // columns shown and the thumb at the right.
  for (int n : {45, 50, 64, 121, 200}) {
    SCOPED_TRACE(n);
    f.List1.Clear();
    for (int i = 0; i < n; ++i) f.List1.AddItem("E" + std::to_string(i));
    f.List1.setListIndex(n - 1);
    qttest::settle();
    const int last = (n + 8) / 9 - 4;
    EXPECT_EQ(f.List1.firstColumn(), last);
    EXPECT_EQ(bar->maximum(), last);
    EXPECT_EQ(bar->value(), last);
    EXPECT_EQ(bar->pageStep(), 4);
    EXPECT_EQ(w->visualItemRect(w->item(last * 9)).topLeft(), QPoint(0, 0));
  }
}

// The list drops from the keyboard as from the mouse, and says so first.
TEST_F(ViewTest, F4AndAltDownDropAComboListAndRaiseDropDown) {
  auto& f = app.form<AllKinds>();
  int drops = 0;
  f.Combo1.DropDown = [&] { ++drops; };
  f.Combo1.AddItem("one");
  f.Combo1.AddItem("two");
  f.show();
  qttest::settle();
  auto* combo = widgetAs<QComboBox>(host, f, f.Combo1);
  combo->setFocus();
  f.Combo1.SetFocus();
  qttest::settle();
  QWidget* typed = combo->isEditable() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
  QTest::keyClick(typed, Qt::Key_F4);
  EXPECT_EQ(drops, 1);
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
  QTest::keyClick(typed, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(drops, 2);
  combo->hidePopup();
  // A plain arrow stays the runtime's and drops nothing.
  QTest::keyClick(typed, Qt::Key_Down);
  EXPECT_EQ(drops, 2);
}

TEST_F(ViewTest, GridEditsAndClicksBecomeTheGridsEvents) {
  auto& f = app.form<AllKinds>();
  f.SS1.setMaxRow(5);
  f.SS1.setMaxCol(3);
  std::vector<std::string> events;
  f.SS1.CellClick = [&](int r, int c) {
    events.push_back("click " + std::to_string(r) + "," + std::to_string(c));
  };
  f.SS1.EditEnd = [&](std::string& text, bool&) {
    for (auto& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  };
  f.SS1.AfterEdit = [&] { events.push_back("after edit"); };
  f.show();
  qttest::settle();
  auto* grid = widgetAs<qtview::GridView>(host, f, f.SS1);
  ASSERT_TRUE(grid);
  QRect cell = grid->visualRect(grid->model()->index(1, 2));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(app.activeControl(), &f.SS1);
  EXPECT_EQ(f.SS1.row(), 2);
  EXPECT_EQ(f.SS1.col(), 3);
  QTest::keyClicks(grid, "bhp");
  EXPECT_TRUE(f.SS1.editing());
  EXPECT_TRUE(grid->editor()->isVisible());
  EXPECT_EQ(grid->editor()->text(), QStringLiteral("bhp"));
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(f.SS1.textRC(2, 3), "BHP");
  EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("BHP"));
  EXPECT_FALSE(grid->editor()->isVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"click 2,3", "after edit"}));
}

// A report grid made taller over the entry boxes below it: its rows show over the boxes (they
// lie under it while it is shown); a label that lay over the grid from the start stays on top.
struct GrowingGrid : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::Label Label1{*this, "Label1"};
  GrowingGrid() : ui::Form("GrowingGrid") {
    move(0, 0, 7000, 6000);
    SS1.move(0, 0, 6000, 2400);
    SS1.setMaxRow(40);
    SS1.setMaxCol(3);
    Text1.move(600, 3000, 1800, 315);
    Command1.move(3000, 3000, 1200, 375);
    Label1.move(600, 600, 1800, 255);
    Label1.setCaption("over the grid");
  }
};

TEST_F(ViewTest, AGridMadeLargerOverOtherControlsLiesAboveThem) {
  auto& f = app.form<GrowingGrid>();
  f.show();
  qttest::settle();
  qtview::FormView* v = host.view(f);
  ASSERT_TRUE(v && v->canvas());
  QWidget* grid = v->widget(f.SS1);
  const auto topAt = [&](ui::Control& c) {
    QWidget* w = v->widget(c);
    return v->canvas()->childAt(w->geometry().center());
  };
  const auto isGrid = [&](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
  EXPECT_FALSE(isGrid(topAt(f.Text1)));
  EXPECT_FALSE(isGrid(topAt(f.Label1)));

  f.Text1.setEnabled(false);
  f.Command1.setEnabled(false);
  f.SS1.setHeight(5400);
  qttest::settle();
  EXPECT_TRUE(isGrid(topAt(f.Text1))) << "the box is drawn over the grown grid";
  EXPECT_TRUE(isGrid(topAt(f.Command1))) << "the button is drawn over the grown grid";
  EXPECT_FALSE(isGrid(topAt(f.Label1))) << "the label that lay over the grid went under it";

  // Back to its own size: the boxes are out of its way again.
  f.SS1.setHeight(2400);
  f.Text1.setEnabled(true);
  qttest::settle();
  EXPECT_FALSE(isGrid(topAt(f.Text1)));
}

// The grid's corner text ("Item" over the mark-off list's row numbers) is drawn where the
// heading strips meet, as the grid prints it; without one the corner is blank.
TEST_F(ViewTest, TheGridsCornerTextIsDrawnInItsCorner) {
  auto& f = app.form<GrowingGrid>();
  f.SS1.setCornerText("Item");
  f.show();
  qttest::settle();
  auto* sheet = qobject_cast<QTableView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(sheet);
  QWidget* corner = nullptr;
  for (QWidget* w : sheet->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible() && w->inherits("QAbstractButton")) corner = w;
  ASSERT_TRUE(corner) << "no corner shown";
  // The text's ink: pixels far darker than the corner's face.
  const auto ink = [&] {
    const QImage image = corner->grab().toImage();
    const QColor face = corner->palette().color(QPalette::Button);
    int dark = 0;
    for (int y = 2; y < image.height() - 2; ++y)
      for (int x = 2; x < image.width() - 2; ++x)
        dark += image.pixelColor(x, y).lightness() < face.lightness() - 100;
    return dark;
  };
  EXPECT_GT(ink(), 20) << "the corner shows no text";
  f.SS1.setCornerText("");
  qttest::settle();
  EXPECT_EQ(ink(), 0) << "a blank corner shows something";
}

// A grid filled cell by cell tells its window once until its view has applied the cells; the
// cells of every later event must still reach the screen.
TEST_F(ViewTest, GridCellsWrittenInEachLaterEventReachTheScreen) {
  auto& f = app.form<AllKinds>();
  auto* grid = shownSheet(host, f, 5, 3);
  ASSERT_TRUE(grid);
  for (int r = 1; r <= 3; ++r) {
    bool shown = false;
    auto seen = QObject::connect(grid->model(), &QAbstractItemModel::dataChanged,
                                 [&](const QModelIndex& a, const QModelIndex& b) {
                                   shown = shown || (a.row() <= r - 1 && b.row() >= r - 1 &&
                                                     a.column() <= 0 && b.column() >= 1);
                                 });
    host.dispatch([&] {
      f.SS1.setTextRC(r, 1, "code " + std::to_string(r));
      f.SS1.setTextRC(r, 2, std::to_string(r * 100));
    });
    qttest::settle();
    QObject::disconnect(seen);
    EXPECT_TRUE(shown) << "row " << r;
    EXPECT_EQ(grid->model()->index(r - 1, 0).data().toString(),
              QString::fromStdString("code " + std::to_string(r)));
  }
}

// Rows sized one after another in one event, after cells written in it, all reach the screen.
TEST_F(ViewTest, GridRowsSizedTogetherInALaterEventAllReachTheScreen) {
  auto& f = app.form<AllKinds>();
  auto* grid = shownSheet(host, f, 8, 3);
  ASSERT_TRUE(grid);
  QHeaderView* rows = grid->verticalHeader();
  const int normal = rows->sectionSize(0);
  host.dispatch([&] {
    f.SS1.setTextRC(1, 1, "first");
    f.SS1.setRowHeight(6, 900);
    f.SS1.setRowHeight(3, 600);
    f.SS1.setTextRC(7, 2, "last");
  });
  qttest::settle();
  EXPECT_GT(rows->sectionSize(2), normal);
  EXPECT_GT(rows->sectionSize(5), rows->sectionSize(2));
  EXPECT_EQ(rows->sectionSize(3), normal);
  EXPECT_EQ(grid->model()->index(6, 1).data().toString(), QString("last"));
}

// The frame and a child with menus of its own.
struct Frame : ui::Form {
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuSelPort{mnuFile, "mnuSelPort", "&Portfolio", {ui::key::F2}};
  ui::Menu mnuSep5{mnuFile, "mnuSep5", "-"};
  ui::Menu mnuBanklist{mnuFile, "mnuBanklist", "&Bank Accounts List", {ui::key::F4}};
  ui::Menu mnuExit{mnuFile, "mnuExit", "&Exit"};
  ui::Menu mnuHlp{*this, "mnuHlp", "&Help"};
  ui::Menu mnuAZerb{mnuHlp, "mnuAZerb", "About ZERB"};
  ui::StatusPanel SSPanel1{*this, "SSPanel1"};
  int portfolio = 0;
  Frame() : ui::Form("Main") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
    SSPanel1.setAlign(1);
    SSPanel1.move(0, 0, 9045, 420);
    mnuSelPort.Click = [this] { ++portfolio; };
    mnuExit.Click = [this] { unload(); };
  }
};

struct Child : ui::Form {
  ui::Menu psFile{*this, "psFile", "&File"};
  ui::Menu psExit{psFile, "psExit", "&Close", {'X', ui::kCtrlMask}};
  ui::TextBox Text1{*this, "Text1"};
  Child() : ui::Form("Status") {
    setMdiChild(true);
    move(0, 0, 6000, 3000);
    Text1.move(120, 120, 1200, 315);
    psExit.Click = [this] { unload(); };
  }
};

QStringList barTexts(QMenuBar* bar) {
  QStringList out;
  for (QAction* a : bar->actions())
    if (a->isVisible()) out << a->text();
  return out;
}

TEST_F(ViewTest, TheMenuBarFollowsTheRuntimeAndTheActiveChild) {
  auto& frame = app.form<Frame>();
  frame.show();
  qttest::settle();
  auto* main = host.mainWindow();
  ASSERT_TRUE(main);
  EXPECT_EQ(barTexts(main->bar()), (QStringList{"&File", "&Help"}));
  QAction* bank = host.view(frame)->menus()->action(frame.mnuBanklist);
  ASSERT_TRUE(bank);
  EXPECT_EQ(bank->text(), QStringLiteral("&Bank Accounts List\tF4"));
  EXPECT_TRUE(host.view(frame)->menus()->action(frame.mnuSep5)->isSeparator());
  frame.mnuBanklist.setEnabled(false);
  frame.mnuHlp.setCaption("&Help!");
  frame.mnuFile.setVisible(false);
  host.flush();
  EXPECT_FALSE(bank->isEnabled());
  EXPECT_EQ(barTexts(main->bar()), (QStringList{"&Help!"}));
  frame.mnuFile.setVisible(true);
  // Choosing an item runs its Click; a shortcut typed anywhere reaches the runtime's menus.
  host.view(frame)->menus()->action(frame.mnuSelPort)->trigger();
  EXPECT_EQ(frame.portfolio, 1);

  auto& child = app.form<Child>();
  child.show();
  qttest::settle();
  EXPECT_EQ(barTexts(main->bar()), (QStringList{"&File"}));  // the child's own bar
  QTest::keyClick(host.view(child)->widget(child.Text1), Qt::Key_F2);
  EXPECT_EQ(frame.portfolio, 2);  // the frame's shortcut still works from the child
  QTest::keyClick(host.view(child)->widget(child.Text1), Qt::Key_X, Qt::ControlModifier);
  qttest::settle();
  EXPECT_FALSE(app.loaded<Child>());
  EXPECT_EQ(barTexts(main->bar()), (QStringList{"&File", "&Help!"}));
}

struct Ask : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  Ask() : ui::Form("Ask") {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 3600, 1800);
    Text1.move(120, 120, 2000, 315);
    Command1.move(120, 600, 1200, 375);
    Command1.setCaption("OK");
    Command1.setDefault(true);
    Command1.Click = [this] { hide(); };
  }
};

TEST_F(ViewTest, AModalFormRunsInANestedLoopUntilItHides) {
  auto& ask = app.form<Ask>();
  QTimer::singleShot(0, [&] {
    auto* edit = qobject_cast<QLineEdit*>(host.view(ask)->widget(ask.Text1));
    QTest::keyClicks(edit, "42");
    QTest::keyClick(edit, Qt::Key_Return);  // Enter presses the Default button
  });
  bool returned = false;
  host.dispatch([&] {
    ask.showModal();
    returned = true;
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(ask.Text1.text(), "42");
  EXPECT_FALSE(ask.visible());
}

struct Ticking : ui::Form {
  ui::Timer Timer1{*this, "Timer1"};
  int ticks = 0;
  Ticking() : ui::Form("Ticking") {
    Timer1.setInterval(30);
    Timer1.setEnabled(true);
    Timer1.Tick = [this] { ++ticks; };
  }
};

// A notice shown modally that closes itself on its timer, as "SAVED" does, and a button of the
// window under it that the notice's timer greys and its closing lights again: inside the
// notice's own loop the timer fires and the screen follows the runtime.
struct Notice : ui::Form {
  ui::Label Label1{*this, "Label1"};
  ui::Timer Timer1{*this, "Timer1"};
  Notice() : ui::Form("Notice") {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 2400, 1200);
    Label1.move(120, 120, 2000, 315);
    Label1.setCaption("SAVED");
    Timer1.setInterval(300);
    Load = [this] { Timer1.setEnabled(true); };
    Timer1.Tick = [this] {
      Label1.setCaption("closing");
      Timer1.setEnabled(false);
      unload();
    };
  }
};

TEST_F(ViewTest, AModalNoticeClosesOnItsTimerAndTheScreenFollowsInsideItsLoop) {
  auto& owner = app.form<Ask>();
  host.dispatch([&] { owner.show(); });
  auto* button = host.view(owner)->widget(owner.Command1);
  bool greyedOnScreen = false, returned = false;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (app.loaded<Notice>() && !button->isEnabled()) greyedOnScreen = true;
  });
  look.start(20);
  // The test must not hang; the rescue is the test's own, so it goes with it.
  bool rescued = false;
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    if (Notice* n = app.find<Notice>()) {
      rescued = true;
      n->unload();
    }
  });
  rescue.start(5000);
  host.dispatch([&] {
    owner.Command1.setEnabled(false);
    app.form<Notice>().showModal();
    owner.Command1.setEnabled(true);
    returned = true;
  });
  look.stop();
  rescue.stop();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(greyedOnScreen) << "the view did not follow inside the modal loop";
  EXPECT_FALSE(rescued) << "the notice's timer did not fire in its own loop";
  qttest::settle();
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(ViewTest, TimersRunOnRealTime) {
  auto& f = app.form<Ticking>();
  host.dispatch([&] { f.show(); });
  QElapsedTimer t;
  t.start();
  while (f.ticks < 3 && t.elapsed() < 3000) qttest::settle(10);
  EXPECT_GE(f.ticks, 3);
}

TEST(QtHostTest, ASecondCopyFindsTheFirstOnesLock) {
  qttest::qtApp();
  qtview::QtHost first, second;
  const std::string key = "zerbpm-test-" + std::to_string(QCoreApplication::applicationPid());
  EXPECT_FALSE(first.anotherInstanceRunning(key));
  EXPECT_TRUE(second.anotherInstanceRunning(key));
}

// A program the caller holds open, in a folder it holds open, is started from that file and in
// that folder: another folder put at the names meanwhile (where no program lies) changes
// nothing. A script too, whose interpreter reads it through the descriptor.
TEST(QtHostTest, AProgramHeldOpenIsStartedFromItsFileInItsFolder) {
  qttest::qtApp();
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const std::string root = temp.path().toStdString() + "/", tools = root + "tools/",
                    moved = root + "moved/";
  ASSERT_EQ(::mkdir(tools.c_str(), 0755), 0);
  {
    std::ofstream script(tools + "run.sh", std::ios::binary);
    script << "#!/bin/sh\npwd -P > out.txt\nexit 7\n";
  }
  ASSERT_EQ(::chmod((tools + "run.sh").c_str(), 0755), 0);
  const int program = ::open((tools + "run.sh").c_str(), O_RDONLY | O_CLOEXEC);
  const int folder = ::open(tools.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(program, 0);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::rename(tools.c_str(), moved.c_str()), 0);
  ASSERT_EQ(::mkdir(tools.c_str(), 0755), 0);

  qtview::QtHost host;
  ui::ProgramRun run;
  run.argv = {tools + "run.sh"};
  run.workingFolder = tools;
  run.wait = true;
  run.programFd = program;
  run.folderFd = folder;
  const ui::ProgramResult r = host.runProgram(run);
  ::close(program);
  ::close(folder);
  EXPECT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 7);
  std::ifstream out(moved + "out.txt");
  std::string ranIn;
  std::getline(out, ranIn);
  char real[PATH_MAX];
  ASSERT_NE(::realpath(moved.c_str(), real), nullptr);
  EXPECT_EQ(ranIn, std::string(real));
  EXPECT_FALSE(std::filesystem::exists(tools + "out.txt"));
}

}  // namespace

namespace {

struct Dashes : ui::Form {
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuOpen{mnuFile, "mnuOpen", "&Open"};
  ui::Menu mnuSep1{mnuFile, "mnuSep1", "-"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "E&xit"};
  Dashes() : ui::Form("Dashes") { move(0, 0, 4000, 3000); }
};

}  // namespace

TEST_F(ViewTest, AMenuItemCaptionedWithADashIsASeparatorLine) {
  auto& f = app.form<Dashes>();
  host.dispatch([&] { f.show(); });
  qtview::MenuSet* menus = host.view(f)->menus();
  // A separator with a text would be drawn as a heading showing "-": a line has none.
  auto isLine = [&](ui::Menu& m) {
    QAction* a = menus->action(m);
    return a && a->isSeparator() && a->text().isEmpty();
  };
  EXPECT_TRUE(isLine(f.mnuSep1));
  EXPECT_FALSE(isLine(f.mnuOpen));
  // Captions change as the program runs: into a line, and back into an item.
  host.dispatch([&] {
    f.mnuOpen.setCaption("-");
    f.mnuSep1.setCaption("&Close");
  });
  EXPECT_TRUE(isLine(f.mnuOpen));
  EXPECT_FALSE(isLine(f.mnuSep1));
  EXPECT_EQ(menus->action(f.mnuSep1)->text(), QStringLiteral("&Close"));
}

// Message and input boxes are fixed dialogs in a frame the program draws: the box's title and
// a close box alone, greyed on a question without Cancel, where closing would give no answer.
TEST_F(ViewTest, MessageAndInputBoxesShowACloseBoxAlone) {
  struct Case {
    const char* what;
    std::function<void()> ask;
    const char* title;
    bool closable;
  };
  const Case cases[] = {
      {"message box", [&] { app.MsgBox("Portfolio must be selected", ui::vbOKOnly, "Status"); },
       "Status", true},
      {"question with Cancel", [&] { app.MsgBox("Save ?", ui::vbYesNoCancel, "Save"); }, "Save",
       true},
      {"question without Cancel", [&] { app.MsgBox("Correct ?", ui::vbYesNo, "Check"); }, "Check",
       false},
      {"input box", [&] { app.InputBox("New name", "Rename", "Smith"); }, "Rename", true},
  };
  for (const Case& c : cases) {
    Qt::WindowFlags flags;
    std::string title, buttons;
    bool seen = false, closable = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      seen = true;
      flags = box->windowFlags();
      if (auto* bar = box->findChild<qtview::CaptionBar*>()) {
        title = bar->text().toStdString();
        for (auto kind : {qtview::FrameButton::Minimise, qtview::FrameButton::Maximise,
                          qtview::FrameButton::Close})
          if (qtview::FrameButton* b = bar->button(kind)) {
            buttons += b->objectName().toStdString() + " ";
            if (kind == qtview::FrameButton::Close) closable = b->isEnabled();
          }
      }
      // Closed as the desktop closes it, answered with Escape when it cannot be.
      box->close();
      if (box->isVisible()) QTest::keyClick(box, Qt::Key_Escape);
    });
    host.dispatch(c.ask);
    ASSERT_TRUE(seen) << c.what;
    EXPECT_TRUE(flags & Qt::FramelessWindowHint) << c.what << ": the window manager frames it";
    EXPECT_EQ(title, c.title) << c.what;
    EXPECT_EQ(buttons, "close ") << c.what;
    EXPECT_EQ(closable, c.closable) << c.what;
  }
}

namespace {

// The font dialog keeps to the sizes offered: a size outside them is refused and the dialog
// stays; the colour of a dialog with effects is asked next.
TEST_F(ViewTest, TheFontDialogKeepsToItsSizesAndAsksTheColourWithEffects) {
  ui::FontChoice choice;
  choice.font = {"DejaVu Sans", 9};
  choice.title = "Printer Fonts 1";
  choice.minSize = 5;
  choice.maxSize = 12;
  choice.effects = true;
  choice.color = 0xFF;
  std::vector<std::string> seen;
  int step = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    seen.push_back(w->metaObject()->className() + std::string(":") +
                   w->windowTitle().toStdString());
    if (auto* d = qobject_cast<qtview::FontPicker*>(w)) {
      d->findChild<QLineEdit*>("size")->setText(step++ == 0 ? "20" : "11");
      // OK as its button gives it, after this tick: the refusal waits in a loop of its own.
      QTimer::singleShot(0, d, [d] { d->accept(); });
    } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
      box->accept();
    } else if (auto* c = qobject_cast<QColorDialog*>(w)) {
      c->setCurrentColor(QColor(0, 128, 0));
      c->accept();
    }
  });
  timer.start(50);
  bool ok = false;
  host.dispatch([&] { ok = host.fontDialog(choice); });
  timer.stop();
  EXPECT_TRUE(ok);
  EXPECT_EQ(choice.font.size, 11);
  EXPECT_EQ(choice.color, 0x8000u);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "qtview::FontPicker:Printer Fonts 1", "QMessageBox:Printer Fonts 1",
                      "qtview::FontPicker:Printer Fonts 1", "QColorDialog:Printer Fonts 1"}));
}

// An OK with the size box empty is refused as a size out of range is, the dialog kept open,
// whatever it was asked to offer: a first choice from a preset without a size hands back no 0.
TEST_F(ViewTest, TheFontDialogRefusesAnEmptySize) {
  const struct {
    int minSize, maxSize;
    const char* said;
  } cases[] = {{5, 12, "Size must be between 5 and 12 points."}, {0, 0, "Size must be a number."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    ui::FontChoice choice;
    choice.font = {"", 0};
    choice.minSize = c.minSize;
    choice.maxSize = c.maxSize;
    qtview::FontPicker picker(choice, nullptr);
    std::string seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen = box->text().toStdString();
        box->accept();
      }
    });
    timer.start(20);
    auto* families = picker.findChild<QListWidget*>("families");
    ASSERT_GT(families->count(), 0);
    families->setCurrentRow(0);
    ASSERT_TRUE(picker.findChild<QLineEdit*>("size")->text().isEmpty());
    picker.accept();
    timer.stop();
    EXPECT_EQ(seen, c.said);
    EXPECT_NE(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.chosen().size, 0);
  }
}

// What each way of asking offers: the sizes from the smallest to the largest asked and no
// other, every family for all fonts, only scalable ones for the printer's list, no symbol font
// where western character sets are asked for; and the preset comes back whole from an OK with
// no change, also on a family the list does not hold.
TEST_F(ViewTest, TheFontDialogOffersWhatItIsAskedAndKeepsThePreset) {
  auto sizes = [](int lo, int hi) {
    ui::FontChoice c;
    c.minSize = lo;
    c.maxSize = hi;
    return qtview::FontPicker::sizesFor(c).join(' ').toStdString();
  };
  EXPECT_EQ(sizes(5, 12), "5 6 7 8 9 10 11 12");
  EXPECT_EQ(sizes(4, 36), "4 6 7 8 9 10 11 12 14 16 18 20 22 24 26 28 36");

  ui::FontChoice all;
  ui::FontChoice western;
  western.ansiOnly = true;
  ui::FontChoice scalable = western;
  scalable.scalableOnly = true;
  const QStringList every = qtview::FontPicker::familiesFor(all);
  const QStringList ansi = qtview::FontPicker::familiesFor(western);
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    EXPECT_TRUE(every.contains(family)) << family.toStdString();
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) {
      EXPECT_FALSE(ansi.contains(family)) << family.toStdString();
    }
  }
  for (const QString& family : qtview::FontPicker::familiesFor(scalable)) {
    EXPECT_TRUE(QFontDatabase::isScalable(family) && ansi.contains(family)) << family.toStdString();
  }

  // The style the dialog shows for a preset is the one it hands back on OK untouched: each of
  // the four, so that a bold preset shown as italic (or as regular) is caught.
  const struct {
    bool bold, italic;
    const char* shown;
  } styles[] = {{false, false, "Regular"},
                {false, true, "Italic"},
                {true, false, "Bold"},
                {true, true, "Bold Italic"}};
  for (const auto& s : styles) {
    ui::FontChoice choice;
    choice.font = {"DejaVu Sans", 10, s.bold, s.italic, false, false};
    qtview::FontPicker picker(choice, nullptr);
    const auto* list = picker.findChild<QListWidget*>("styles");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->currentItem(), nullptr) << s.shown;
    EXPECT_EQ(list->currentItem()->text().toStdString(), s.shown);
    picker.accept();
    EXPECT_EQ(picker.chosen().bold, s.bold) << s.shown;
    EXPECT_EQ(picker.chosen().italic, s.italic) << s.shown;
  }

  for (const char* name : {"Sans Serif", "DejaVu Sans"}) {
    ui::FontChoice choice;
    choice.font = {name, 10, true, true, true, false};
    choice.minSize = 4;
    choice.maxSize = 36;
    choice.effects = true;
    qtview::FontPicker picker(choice, nullptr);
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted) << name;
    EXPECT_EQ(picker.chosen(), choice.font) << name;
  }
}

}  // namespace
