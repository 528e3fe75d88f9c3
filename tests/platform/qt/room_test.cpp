// What the view gives a window beyond the figures its form sets: an inner area that holds the
// form's design, a title cut short where the window is narrower than it, and columns wide
// enough for the headings the window sets.
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextLayout>

#include "platform/qt/convert.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/form_view.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "qt_support.h"

namespace {

struct Picker : ui::Form {
  ui::ListBox List1{*this, "List1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::OptionButton Option1{*this, "Option1"};
  Picker() : ui::Form("Picker") {
    setBorderStyle(ui::bsFixedSingle);
    setMinButton(false);
    setMaxButton(false);
  }
};

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {
    setClientSize(6000, 3000);
    SS1.move(0, 0, 6000, 3000);
  }
};

using Room = qttest::ViewTest;

// The bank picker's design: the list 45 twips (3 px) in from the left and 90 (6 px) down, the
// inner area 3885 x 3405 twips (259 x 227 px). The OK button's foot at 3705 twips is 247 px
// down, past the area: the area grows to it and no further. Moved right to 3000 its right edge
// is at 4365 twips, 291 px: the area grows to 291 across. An option "Yes" at 3000, 1500 wide,
// ends at 300 px, but its round button, gap and caption end near 240: its empty space is cut
// and the area keeps its size.
TEST_F(Room, TheInnerAreaHoldsTheDesignWhateverSizeTheFormWasGiven) {
  struct Case {
    const char* what;
    int left, top;
    QSize inner;
    bool whole = true;
    int optionLeft = 45;
  } cases[] = {
      {"the design within the area", 1170, 2700, QSize(259, 227)},
      {"the button's foot past the area", 1170, 3375, QSize(259, 247)},
      {"the button's side past the area", 3000, 120, QSize(291, 227)},
      {"an option's empty space past the area", 1170, 2700, QSize(259, 227), true, 3000},
      // A strip below the foot, shown only when the window grows taller, stays out of sight.
      {"the button wholly below the area", 1170, 3450, QSize(259, 227), false},
  };
  for (const Case& c : cases) {
    auto& f = app.form<Picker>();
    f.setClientSize(3885, 3405);
    f.List1.move(45, 90, 3840, 2500);
    f.Command1.setCaption("OK");
    f.Command1.move(c.left, c.top, 1365, 330);
    f.Option1.setCaption("Yes");
    f.Option1.move(c.optionLeft, 3050, 1500, 240);
    f.show();
    qttest::settle();
    qtview::FormView* v = host.view(f);
    ASSERT_TRUE(v && v->canvas()) << c.what;
    EXPECT_EQ(v->canvas()->size(), c.inner) << c.what;
    QWidget* ok = v->widget(f.Command1);
    EXPECT_EQ(v->canvas()->rect().contains(ok->geometry()), c.whole) << c.what;
    // The form reads the area its window stands with (15 twips a pixel).
    qttest::settle(50);
    EXPECT_EQ(f.scaleHeight(), 15 * c.inner.height()) << c.what;
    f.unload();
    qttest::settle();
  }
}

// A title is no control: the window keeps the width its form gives it (171 px inside) whatever
// its title, and a title longer than its bar has room for is cut short with an ellipsis, as
// the desktop the program was made for draws it, the close box beside it whole.
TEST_F(Room, AWindowKeepsItsWidthWhateverItsTitle) {
  struct Case {
    const char* title;
    bool cut;
  } cases[] = {{"", false}, {"OK", false}, {"Cash Book Transactions - All Transactions", true}};
  for (const Case& c : cases) {
    auto& f = app.form<Picker>();
    f.setClientSize(2565, 2100);  // 171 x 140 px
    f.setCaption(c.title);
    f.show();
    qttest::settle();
    QWidget* w = host.view(f)->window();
    const int edges = 2 * qtview::DrawnFrame::kEdge;
    EXPECT_EQ(w->width(), 171 + edges) << c.title;
    EXPECT_EQ(host.view(f)->canvas()->width(), 171) << c.title;
    if (*c.title) {
      auto* bar = w->findChild<qtview::CaptionBar*>();
      ASSERT_TRUE(bar && bar->button(qtview::FrameButton::Close)) << c.title;
      auto* close = bar->button(qtview::FrameButton::Close);
      EXPECT_TRUE(bar->rect().contains(close->geometry())) << c.title;
      const QString shown = bar->shownText();
      if (c.cut) {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(QString::fromUtf8(c.title).startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LT(QFontMetrics(bar->font()).horizontalAdvance(shown), close->x())
            << shown.toStdString() << " runs under the close box";
      } else {
        EXPECT_EQ(shown.toStdString(), c.title);
      }
    }
    f.unload();
    qttest::settle();
  }
}

// Columns of 480 twips, 32 px: the heading the window sets is shown whole, a column showing
// its letters keeps its width, and a column narrowed to nothing stays hidden; the grid's own
// widths, which its printout takes, stay the window's.
TEST_F(Room, AHeadingTheWindowSetsFitsItsColumn) {
  auto& f = app.form<Sheet>();
  f.SS1.setMaxRow(3);
  f.SS1.setMaxCol(3);
  for (int c = 1; c <= 3; ++c) f.SS1.setColWidthTwips(c, c == 3 ? 0 : 480);
  f.SS1.setColText(1, "Account Type");
  f.SS1.setColText(3, "Bank No.");
  f.show();
  qttest::settle();
  auto* sheet = qobject_cast<QTableView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(sheet);
  QHeaderView* h = sheet->horizontalHeader();
  EXPECT_GT(h->sectionSize(0), 32);
  EXPECT_GE(h->sectionSize(0), h->sectionSizeHint(0));
  EXPECT_EQ(h->sectionSize(1), 32);
  EXPECT_EQ(h->sectionSize(2), 0);
  EXPECT_EQ(f.SS1.colWidthTwips(1), 480);
  // A heading set later, in another event, widens its column then.
  f.SS1.setColText(2, "Account No.");
  qttest::settle();
  EXPECT_GE(h->sectionSize(1), h->sectionSizeHint(1));
  EXPECT_GT(h->sectionSize(1), 32);
}

// A heading written into the row that stays in place is whole in its column when the cell
// beside it holds text; a title that runs on over the empty cells beside it widens nothing.
TEST_F(Room, AHeadingInTheFrozenRowFitsItsColumn) {
  auto& f = app.form<Sheet>();
  f.SS1.setMaxRow(3);
  f.SS1.setMaxCol(4);
  f.SS1.setFixedRows(1);
  f.SS1.SetColWidthTwips(1, 4, 150);  // 10 px
  f.SS1.setTextRC(1, 1, "Item");
  f.SS1.setTextRC(1, 2, "Buy \r\nDate");
  f.SS1.setTextRC(1, 3, "A title running on");
  f.SS1.setTextRC(2, 2, "1/7/03 and more");
  f.show();
  qttest::settle();
  auto* sheet = qobject_cast<QTableView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(sheet);
  const QFontMetrics fm(sheet->model()->index(0, 0).data(Qt::FontRole).value<QFont>());
  EXPECT_GT(sheet->columnWidth(0), fm.horizontalAdvance(QStringLiteral("Item")));
  EXPECT_GT(sheet->columnWidth(1), fm.horizontalAdvance(QStringLiteral("Date")));
  EXPECT_LT(sheet->columnWidth(1), fm.horizontalAdvance(QStringLiteral("1/7/03 and more")));
  EXPECT_EQ(sheet->columnWidth(2), 10);
  EXPECT_EQ(f.SS1.colWidthTwips(1), 150);  // the printout keeps the window's widths
}

struct Labelled : ui::Form {
  ui::Label Label1{*this, "Label1"};
  Labelled() : ui::Form("Labelled") { setClientSize(3000, 1500); }
};

// A caption wraps at its blanks only, as the windows were drawn: never after a "/" or a "-"
// inside a word, whatever room the label has.
TEST_F(Room, ALabelWrapsAtBlanksOnly) {
  auto& f = app.form<Labelled>();
  f.Label1.setCaption("Expiry Date  ( d/m/yy ) and well-known");
  f.show();
  for (int width = 300; width <= 2400; width += 30) {
    f.Label1.move(0, 0, width, 1200);
    qttest::settle();
    auto* l = qobject_cast<QLabel*>(host.view(f)->widget(f.Label1));
    ASSERT_TRUE(l);
    const QString text = l->text();
    QTextLayout layout(text, l->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(l->contentsRect().width());
      const int at = line.textStart();
      EXPECT_TRUE(at == 0 || text[at - 1].isSpace())
          << "at " << width << " twips a line starts "
          << "at \"" << text.mid(at).toStdString() << "\"";
    }
    layout.endLayout();
  }
}

}  // namespace
