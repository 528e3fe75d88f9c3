// Every window the program defines, opened in the real program on a person's desktop (a virtual
// 1280 x 1024 display with openbox, which frames the windows) and measured as the screen shows
// it, not as the headless layout works it out:
// - the inner area the window really gets holds what every visible control shows whole (a
//   box, a face, a caption as far as its text: that part of each widget's rectangle lies
//   within its window's inner area and within each container it sits in);
// - no two labels, nor a label and a box, that sit in the same container are drawn over each
//   other;
// - every caption is whole in the font the desktop draws it in: a label's words within its
//   box, a button's, a tick box's, an option's and a frame's caption within the room its
//   widget gives it;
// - the title is whole: for a window openbox frames, the title's width in openbox's title font
//   (its theme's "sans" 8 points bold, which openbox draws up to 3% wider than Qt measures it)
//   is no more than the frame's width less six squares of the title bar's height (read from
//   the frame openbox puts round the window): the window icon, iconify, maximise and close,
//   which openbox shows on dialogs too, and the bar's padding. Measured on this desktop, a
//   title is cut below 108 to 110 pixels more than its drawn width, six squares of 19 are 114;
//   for a child window, the label room the style gives its title bar; a title bar the program
//   draws shows the title whole, or, where the window's width leaves less room (a title is no
//   control to widen the window for), cut short with an ellipsis, never cut off mid-letter;
// - every grid heading the window sets is whole at the width the screen gives its column
//   (the heading strip's section, measured by the strip itself).
// Whatever a window asks while it opens is answered by its first way out (a message box's
// Escape button, a dialog's Cancel); a window it opens meanwhile is measured too, then closed.
// Pictures of each window go to build/screenshots/layout-NAME.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_support.h"
#include "app/cells_whole.h"
#include "core/state.h"
#include "framework/period_dialogs.h"
#include "marketvalues/text_window.h"
#include "options/optbuys_window.h"
#include "options/optdata_window.h"
#include "platform/qt/convert.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "program/program.h"
#include "program/solid_controls.h"
#include "services/system.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace fs = std::filesystem;

namespace {

std::string nameOf(const ui::Control& c) {
  return c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
}

std::string size(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// A control's rectangle in its window's coordinates, and what its window and containers let
// show of it.
QRect placed(const QWidget* w, const QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}
QRect room(const QWidget* w, const QWidget* window, const QRect& inner) {
  QRect r = inner;
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    r &= placed(p, window);
  return r;
}

using layout_test::solid;

// The widest word of a text (what a wrapping label cannot break); a folder's path (a word from
// a "/" at its start) breaks after each of its "/", and its widest piece counts.
int widestWord(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& word :
       text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    if (!word.startsWith(QLatin1Char('/'))) {
      widest = std::max(widest, fm.horizontalAdvance(word));
      continue;
    }
    for (const QString& piece : word.split(QRegularExpression(QStringLiteral("(?<=/)"))))
      widest = std::max(widest, fm.horizontalAdvance(piece));
  }
  return widest;
}

int widestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// A word (what lies between blanks) that the label's wrapping breaks across lines, as the
// desktop's text layout may at a "/" or a "-" where the original broke at blanks only; empty
// when none is.
QString brokenWord(const QFont& font, int width, const QString& text) {
  for (const QString& para : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(para, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      starts.push_back(line.textStart());
    }
    layout.endLayout();
    for (int at : starts) {
      if (at <= 0 || at >= para.size() || para[at - 1].isSpace() || para[at].isSpace()) continue;
      int from = at, to = at;
      while (from > 0 && !para[from - 1].isSpace()) --from;
      if (para[at - 1] == QLatin1Char('/') && para[from] == QLatin1Char('/')) continue;
      while (to < para.size() && !para[to].isSpace()) ++to;
      return para.mid(from, to - from);
    }
  }
  return {};
}

// The widest line of a text laid out as a wrapping label lays it out at `width`.
int widestLaidLine(const QFont& font, int width, const QString& text) {
  double widest = 0;
  for (const QString& para : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(para, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
  }
  return static_cast<int>(std::ceil(widest));
}

QString plain(const QString& caption) {
  QString t = caption;
  t.remove(QLatin1Char('\r'));
  // A single ampersand marks the access key and is not drawn.
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

std::vector<std::string> captionsCut(const ui::Control& c, QWidget* w) {
  std::vector<std::string> out;
  const QFontMetrics fm(w->font());
  auto cut = [&](const QString& text, int needs, int has, const char* way) {
    out.push_back(nameOf(c) + " \"" + text.toStdString() + "\" needs " + std::to_string(needs) +
                  " px " + way + ", has " + std::to_string(has));
  };
  if (auto* l = qobject_cast<QLabel*>(w)) {
    const QString text = plain(l->text());
    if (text.trimmed().isEmpty() || l->textFormat() == Qt::RichText) return out;
    const QRect inside = l->contentsRect();
    if (l->wordWrap()) {
      // The widest word, or the widest line as the label really lays its text out, whichever
      // is wider: a path the label does not break runs out of its box.
      const int word = std::max(widestWord(fm, text),
                                widestLaidLine(l->font(), inside.width(), text));
      const QRect drawn = fm.boundingRect(QRect(0, 0, inside.width(), 100000), Qt::TextWordWrap,
                                          text);
      if (word > inside.width()) cut(text, word, inside.width(), "across");
      else if (drawn.height() > inside.height()) cut(text, drawn.height(), inside.height(), "down");
      else if (const QString broken = brokenWord(l->font(), inside.width(), text);
               !broken.isEmpty())
        out.push_back(nameOf(c) + " \"" + text.toStdString() + "\" breaks the word \"" +
                      broken.toStdString() + "\" across two lines");
    } else {
      const int across = widestLine(fm, text);
      const int down = fm.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1);
      if (across > inside.width()) cut(text, across, inside.width(), "across");
      else if (down > inside.height()) cut(text, down, inside.height(), "down");
    }
  } else if (auto* b = qobject_cast<QPushButton*>(w)) {
    // The button draws its caption centred within its frame, a pixel in from each edge.
    const QString text = plain(b->text());
    const int across = widestLine(fm, text) + 2;
    if (!text.isEmpty() && across > b->width()) cut(text, across, b->width(), "across");
  } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    const QString text = plain(b->text());
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QRect label = b->style()->subElementRect(
        qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
        &opt, b);
    const int across = fm.horizontalAdvance(text);
    const int has = std::min(label.width(), b->width() - label.x());
    if (!text.isEmpty() && across > has) cut(text, across, has, "across");
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    const QString text = plain(g->title());
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                   QStyle::SC_GroupBoxLabel, g);
    const int has = std::min(label.width(), g->width() - label.x());
    const int across = fm.horizontalAdvance(text);
    if (!text.isEmpty() && across > has) cut(text, across, has, "across");
  }
  return out;
}

// The headings the window set (not the column letters the strip shows by itself), each within
// the section the strip gives it.
std::vector<std::string> headingsCut(const ui::Grid& g, QWidget* w) {
  std::vector<std::string> out;
  auto* v = qobject_cast<QTableView*>(w);
  if (!v || !g.showColHeading()) return out;
  QHeaderView* h = v->horizontalHeader();
  for (int col = 1; col <= g.maxCol() && col <= h->count(); ++col) {
    const std::string text = g.colText(col);
    if (g.colHidden(col) || text == ui::Grid::columnLetters(col) || text.empty()) continue;
    const int needs = h->sectionSizeHint(col - 1), has = h->sectionSize(col - 1);
    if (needs > has)
      out.push_back(nameOf(g) + " column " + std::to_string(col) + " heading \"" + text +
                    "\" needs " + std::to_string(needs) + " px, has " + std::to_string(has));
  }
  // The headings a window writes into the rows that stay in place, each within its column
  // unless it may run on over an empty cell beside it.
  const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  for (int row = 1; row <= std::min(g.fixedRows(), g.maxRow()); ++row)
    for (int col = 1; col <= g.maxCol() && col <= h->count(); ++col) {
      const std::string text = g.textRC(row, col);
      if (text.empty() || g.colHidden(col) || h->sectionSize(col - 1) == 0) continue;
      if (col < g.maxCol() && g.textRC(row, col + 1).empty()) continue;
      const QModelIndex at = v->model()->index(row - 1, col - 1);
      const QVariant f = at.data(Qt::FontRole);
      const QFontMetrics fm(f.isValid() ? f.value<QFont>() : v->font());
      QString shown = at.data(Qt::DisplayRole).toString();
      shown.remove(QLatin1Char('\r'));
      const int needs = widestLine(fm, shown) + 2 * margin, has = h->sectionSize(col - 1);
      if (needs > has)
        out.push_back(nameOf(g) + " row " + std::to_string(row) + " column " + std::to_string(col) +
                      " heading \"" + text + "\" needs " + std::to_string(needs) + " px, has " +
                      std::to_string(has));
    }
  return out;
}

// The title as the frame shows it (see the top of the file).
std::string titleCut(QWidget* window) {
  const QString title = window->windowTitle();
  if (title.trimmed().isEmpty()) return {};
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
    if (sub->isMaximized()) return {};
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.text = title;
    opt.titleBarFlags = sub->windowFlags();
    opt.subControls = QStyle::SC_All;
    opt.rect = QRect(0, 0, sub->width(),
                     sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    const QRect label = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt,
                                                     QStyle::SC_TitleBarLabel, sub);
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int needs = QFontMetrics(font).horizontalAdvance(title);
    if (needs > label.width())
      return "title \"" + title.toStdString() + "\" needs " + std::to_string(needs) +
             " px, the title bar has " + std::to_string(label.width());
    return {};
  }
  if (!window->isWindow()) return {};
  // A window that draws its own title bar: what it shows of the caption (whole, or cut short
  // with an ellipsis) between the bar's left end and its first button (or its right end), a
  // few pixels in from each.
  if (auto* bar = window->findChild<qtview::CaptionBar*>(); bar && bar->isVisible()) {
    const QString shown = bar->shownText();
    if (shown != title && !(shown.endsWith(QChar(0x2026)) && title.startsWith(shown.chopped(1))))
      return "title \"" + title.toStdString() + "\" is drawn as \"" + shown.toStdString() + "\"";
    const int needs = static_cast<int>(
                          std::ceil(QFontMetrics(bar->font()).horizontalAdvance(shown) * 1.03)) +
                      8;
    int has = bar->width();
    for (auto* b : bar->findChildren<qtview::FrameButton*>())
      if (b->isVisibleTo(bar)) has = std::min(has, b->x());
    if (needs > has)
      return "title \"" + title.toStdString() + "\" drawn as \"" + shown.toStdString() +
             "\" needs " + std::to_string(needs) + " px, the drawn title bar has " +
             std::to_string(has) + " before its buttons";
    return {};
  }
  QRect frame = window->frameGeometry();
  const QRect inside = window->geometry();
  // A box whose frame the window manager has not told of yet: openbox's own, a pixel each side
  // and a bar of 19.
  if (frame == inside) frame = inside.adjusted(-1, -20, 1, 1);
  const int side = inside.x() - frame.x();
  const int bar = inside.y() - frame.y() - side;
  if (bar <= 0) return "no title bar";
  // Openbox shows the icon, iconify, maximise and close on every framed window, dialogs too.
  const int squares = 6;
  QFont font(QStringLiteral("sans"));
  font.setPointSizeF(8);
  font.setBold(true);
  const int needs = static_cast<int>(std::ceil(QFontMetrics(font).horizontalAdvance(title) * 1.03));
  const int has = frame.width() - squares * bar;
  if (needs > has)
    return "title \"" + title.toStdString() + "\" needs " + std::to_string(needs) +
           " px, the title bar has " + std::to_string(has) + " (" + std::to_string(frame.width()) +
           " less " + std::to_string(squares) + " squares of " + std::to_string(bar) + ")";
  return {};
}

// Where a control shows: a label its text (a label's box may reach under a box beside it, as
// designed, so long as its text does not), anything else its rectangle.
QRect drawn(QWidget* w, const QRect& at) {
  auto* l = qobject_cast<QLabel*>(w);
  if (!l) return at;
  const QString text = plain(l->text());
  if (text.trimmed().isEmpty()) return {};
  const QRect r = QFontMetrics(l->font()).boundingRect(
      l->contentsRect(), int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), text);
  return r.translated(at.topLeft()) & at;
}

std::vector<std::string> onScreen(qtview::FormView& view, const ui::Form& f) {
  std::vector<std::string> out;
  QWidget* window = view.window();
  QWidget* canvas = view.canvas();
  if (!window || !canvas) return {"no window on the screen"};
  const QRect inner = placed(canvas, window) & window->contentsRect();
  struct Shown {
    const ui::Control* control;
    QWidget* widget;
    QRect at;
  };
  std::vector<Shown> shown;
  for (const ui::Control* c : f.controls()) {
    QWidget* w = view.widget(*c);
    if (!w || !w->isVisible() || c->kind() == ui::Kind::Timer ||
        c->kind() == ui::Kind::StatusPanel || w->width() <= 0 || w->height() <= 0)
      continue;
    const QRect at = drawn(w, placed(w, window));
    // What it shows (a box, a face, a caption as far as its text) is whole; the empty space of
    // a caption drawn without a box may be cut, and a label without a caption shows nothing.
    QRect box = placed(w, window);
    if (c->kind() == ui::Kind::Label || c->kind() == ui::Kind::OptionButton ||
        c->kind() == ui::Kind::CheckBox) {
      box.setWidth(std::min(box.width(), qtview::px(ui::shownRight(*c) - c->left())));
      box.setHeight(std::min(box.height(), qtview::px(ui::shownBottom(*c) - c->top())));
    }
    if (!box.isEmpty() && !room(w, window, inner).contains(box))
      out.push_back(nameOf(*c) + " at " + size(box) + " is not whole within " +
                    size(room(w, window, inner)));
    for (const Shown& s : shown) {
      if (s.widget->parentWidget() != w->parentWidget() || !s.at.intersects(at) || at.isEmpty())
        continue;
      const bool label = c->kind() == ui::Kind::Label, other = s.control->kind() == ui::Kind::Label;
      if ((label && (other || solid(*s.control))) || (other && solid(*c)))
        out.push_back(nameOf(*s.control) + " and " + nameOf(*c) + " are drawn over each other");
    }
    shown.push_back({c, w, at});
    for (std::string& cut : captionsCut(*c, w)) out.push_back(std::move(cut));
    if (c->kind() == ui::Kind::Grid) {
      for (std::string& cut : headingsCut(static_cast<const ui::Grid&>(*c), w))
        out.push_back(std::move(cut));
      if (auto* sheet = qobject_cast<QTableView*>(w))
        for (std::string& cut : apptest::cellsCut(*sheet, nameOf(*c)))
          out.push_back(std::move(cut));
    }
  }
  if (std::string t = titleCut(window); !t.empty()) out.push_back(t);
  // A caption the window sets is its title, whichever frame draws it.
  if (const QString caption = qtview::qstr(rt::trim(f.caption()));
      !caption.isEmpty() && f.borderStyle() != ui::bsNone &&
      window->windowTitle().trimmed() != caption)
    out.push_back("the caption \"" + rt::trim(f.caption()) + "\" is not its title (\"" +
                  window->windowTitle().toStdString() + "\")");
  return out;
}

// What the check finds and is left so, each with why.
struct Known {
  const char* fault;
  const char* why;
};
constexpr Known kKnown[] = {
    {"PFFiles: Label1 \"",
     "it shows the data folder's path, which is data: the test home's path is longer than a "
     "person's"},
    {"TransEdit: Line1 at", "a line the design draws from the window's top edge to its foot"},
    {"DataLstX: SS1(0) row 1 column 1 \"Item\"",
     "the list opened bare has its first column at its narrowest; found when the check began "
     "measuring cells, left for its own mend"},
    {"PFData: Label33 and Text3 are drawn over each other",
     "the caption's place and size as its description gives them: the foot of its second line, "
     "below the letters, lies under the memo box's top border"},
    {"Adjust: Label2 and Text2 are drawn over each other",
     "the caption's place and width as its description gives them end a pixel into the ratio "
     "box's left border, and the desktop's text, whole, fills the caption to its last pixel"},
    {"Adjust: Option1(3) and Label1 are drawn over each other",
     "the places its description gives: the Call option, far wider than its caption, ends a "
     "pixel into \"RATIO\", whose first letter starts at the caption's left edge"},
    {"Adjust: Text2 and Label3 are drawn over each other",
     "the places its description gives: the ratio's right-hand box ends a pixel into \"held\", "
     "whose first letter starts at the caption's left edge"},
};

// Windows that, opened by their names alone, stop before they show: each with what it says
// (a message, or the desktop's own dialog it opens in its place).
struct Unopened {
  const char* name;
  const char* says;
};
constexpr Unopened kUnopened[] = {
    {"MVSel", "There are no Market Prices to use for this report."},
    {"VekPath", "Directory Paths are missing and must be re-entered."},
    // It lists only what its caller names (the property list, a property report), and closes
    // silently on a bare name: it is opened below as F6 opens the property list.
    {"Property", ""},
};

class DesktopLayout : public ::testing::Test, private qttest::AppInit {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display with a window manager (tests/app/CMakeLists.txt)";
    home = apptest::makeProgramHome("layout");
    std::ofstream(apptest::dataFolder(home) / "Growth.Equ", std::ios::binary);
    apptest::writeSettingsWithPrinterFonts(home);
    apptest::writeStoredMainSize(home);
    host.attach(app);
    host.dispatch([&] { system = program::Boot(app); });
    ASSERT_TRUE(system);
    qttest::settle(3400);  // the splash hands over to the main window after 3000 ms
    host.flush();
    auto* pick = app.find<shell::PFSelection>();
    ASSERT_TRUE(pick);
    host.dispatch([&] {
      ui::input::clickItem(pick->List1, 0);
      ui::input::click(pick->Command1[0]);
    });
    qttest::settle(200);
  }
  void TearDown() override { host.release(); }

  ui::Form* formOf(QWidget* w) {
    for (ui::Form* f : app.forms())
      if (qtview::FormView* v = host.view(*f); v && v->window() == w) return f;
    return nullptr;
  }

  // Measures a form's window once, keeps its picture, and notes what it found. A window the
  // desktop does not show yet is waited for a little; one that never shows is a fault, not a
  // window measured.
  void measure(ui::Form& f) {
    const std::string key = opening + f.name();
    auto shownNow = [&] {
      qtview::FormView* v = host.view(f);
      return v && v->window() && v->window()->isVisible();
    };
    // Measured once already (another window opened it before): it opened all the same.
    if (measured.count(key)) {
      if (shownNow()) onScreenNow = true;
      return;
    }
    for (int wait = 0; wait < 10 && !shownNow() && f.visible(); ++wait) qttest::settle(50);
    if (!shownNow()) {
      // Loaded and kept hidden by its own code (a window that works behind another) is not an
      // opening that failed.
      if (f.visible()) found.push_back(key + ": shown by the program but not on the screen");
      return;
    }
    qtview::FormView* v = host.view(f);
    measured.insert(key);
    onScreenNow = true;
    host.flush();
    qttest::settle(50);
    for (const std::string& fault : onScreen(*v, f))
      found.push_back(opening + f.name() + ": " + fault);
    QWidget* w = v->window();
    const QRect frame = w->isWindow() ? w->frameGeometry()
                                      : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    w->screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(folder + QStringLiteral("/layout-") + QString::fromStdString(opening + f.name()) +
                  QStringLiteral(".png"),
              "PNG");
  }

  // Whatever comes up in front while a window opens: a message box is answered with its way
  // out, a dialog of the desktop's cancelled, a window of the program's measured and closed.
  void answer() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return;
    if (auto* box = qobject_cast<QMessageBox*>(m)) {
      // The window manager frames a box a moment after it shows: measured once framed.
      if (!(box->windowFlags() & Qt::FramelessWindowHint) &&
          box->frameGeometry() == box->geometry() && ++unframed < 10)
        return;
      unframed = 0;
      said.push_back(box->text().simplified().toStdString());
      // Its title whole in its frame, however short its text. A box the manager shows without
      // a title bar (over a window that is loading) has no title to cut.
      titled.push_back(said.back());
      if (std::string t = titleCut(box); !t.empty() && t != "no title bar")
        found.push_back("message box \"" + said.back() + "\": " + t);
      QAbstractButton* b = box->escapeButton();
      if (!b) b = box->defaultButton();
      if (!b && !box->buttons().isEmpty()) b = box->buttons().front();
      if (b) b->click();
      return;
    }
    if (ui::Form* f = formOf(m)) {
      measure(*f);
      host.dispatch([f] { f->unload(); });
      return;
    }
    if (auto* d = qobject_cast<QDialog*>(m)) {
      said.push_back("a dialog of the desktop: " + d->windowTitle().toStdString());
      d->reject();
    }
  }

  apptest::RemovedHome home_;
  fs::path& home = home_.path;
  std::unique_ptr<services::System> system;
  qtview::QtHost host;
  ui::Application app{host};
  // By opening and name: a window opened again the same way is not measured twice.
  std::set<std::string> measured;
  std::string opening;  // "" for a window opened by its name, else how, and "-"
  std::vector<std::string> found;
  std::set<std::string> met;        // the known faults met
  std::vector<std::string> said;    // what came up in front and was answered, this opening
  bool onScreenNow = false;         // a window of the program's came on the screen, this opening
  int unframed = 0;                 // ticks a message box has waited for its frame
  std::vector<std::string> titled;  // the message boxes whose titles were measured
};

TEST_F(DesktopLayout, EveryWindowHoldsItsControlsCaptionsTitleAndHeadingsWhole) {
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [this] { answer(); });
  answering.start(100);
  // Each window opened as a command opens it by its name, then those whose captions and
  // titles depend on how they are opened, opened those ways too.
  struct Opening {
    const char* how;
    std::string name;
    std::function<void()> open;
  };
  std::vector<Opening> openings;
  for (const services::WindowInfo& info : system->windows())
    openings.push_back({"", info.name, [this, name = info.name] { system->showForm(name); }});
  for (const char* list : {"History", "ByBroker", "DateSeq"})
    openings.push_back({list, "DataLstX", [this, list] {
                          system->state.ListType = list;
                          system->showForm("DataLstX");
                        }});
  for (const char* view : {"Transactions", "FullAuditList"})
    openings.push_back(
        {view, "", [this, view] { reports::FinYear::AskCashBookPeriod(*system, view); }});
  for (const char* type : {"Deposits", "TransRep", "RealCG"})
    openings.push_back({type, "FinYear", [this, type] {
                          system->state.ReportType = type;
                          system->showForm("FinYear");
                        }});
  openings.push_back({"List", "Property", [this] {
                        system->state.ListMode = "T";
                        system->showForm("Property");
                      }});
  // The open contracts as the options entry opens them to mark expired ones: the window lays
  // itself out for that list, headings and all.
  openings.push_back({"Expiry", "OptBuys", [this] {
                        auto& list = app.form<options::OptBuys>();
                        list.OpenForExpiry("");
                        list.show();
                      }});
  for (const Opening& o : openings) {
    opening = *o.how ? std::string(o.how) + "-" : std::string();
    const std::vector<ui::Form*> before = app.forms();
    onScreenNow = false;
    said.clear();
    const std::string name = opening.empty() ? o.name : opening;
    host.dispatch([&] {
      try {
        o.open();
      } catch (const std::exception& e) {
        found.push_back(name + ": opening it failed: " + e.what());
      }
    });
    qttest::settle(150);
    host.flush();
    std::vector<ui::Form*> now = app.forms();
    for (ui::Form* f : now)
      if (std::find(before.begin(), before.end(), f) == before.end()) measure(*f);
    // A window that opens nothing of its own says why (a message, a desktop dialog it hands
    // the work to); one that opens nothing and says nothing did not open.
    if (!onScreenNow) {
      const Unopened* u = std::find_if(std::begin(kUnopened), std::end(kUnopened),
                                       [&](const Unopened& u) { return name == u.name; });
      std::string what;
      for (const std::string& text : said) what += (what.empty() ? "" : "; ") + text;
      if (u == std::end(kUnopened) || what.find(u->says) == std::string::npos)
        ADD_FAILURE() << name << " opened no window"
                      << (what.empty() ? std::string(" and said nothing") : ": " + what);
    }
    // Closed again, the last opened first, so the next window starts from the main window.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
      if (std::find(before.begin(), before.end(), *it) == before.end() &&
          std::find(app.forms().begin(), app.forms().end(), *it) != app.forms().end()) {
        ui::Form* f = *it;
        host.dispatch([f] { f->unload(); });
        qttest::settle(20);
      }
  }
  answering.stop();
  // Some windows open only over their callers (pickers, notices): most open by their names.
  // Only a window measured on the screen counts.
  const int opened = static_cast<int>(measured.size());
  EXPECT_GE(opened, 70) << "only " << opened << " of " << system->windows().size()
                        << " windows were measured: too few to speak for the program";
  for (const std::string& fault : found) {
    const Known* k = std::find_if(std::begin(kKnown), std::end(kKnown),
                                  [&](const Known& k) { return fault.starts_with(k.fault); });
    if (k == std::end(kKnown)) ADD_FAILURE() << fault;
    else met.insert(k->fault);
  }
  for (const Known& k : kKnown)
    EXPECT_TRUE(met.count(k.fault)) << k.fault << " is whole now: strike it from the known ones";
}

// Windows in the states a person meets them in, beyond how they open: each measured as above.
// - A message box of a short text under a longer title (the adjustments' end): the title whole.
// - The options entry window with a type chosen: its 18-point type code whole in its box.
// - The backup as its command opens it, and the text import with a file chosen: their paths
//   whole; the text import with a JUST DATA file selected: Select and UPDATE whole.
TEST_F(DesktopLayout, WindowsInTheStatesAPersonMeetsHoldEverythingWhole) {
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [this] { answer(); });
  answering.start(100);

  host.dispatch([&] { app.MsgBox("Adjustments made", ui::vbOKOnly, "Adjustments"); });
  qttest::settle(100);
  EXPECT_NE(std::find(titled.begin(), titled.end(), "Adjustments made"), titled.end())
      << "the box was answered before its frame came";

  opening = "Type-";
  host.dispatch([&] { system->showForm("OptData"); });
  qttest::settle(300);
  auto* options = app.find<options::OptData>();
  ASSERT_TRUE(options);
  for (int type : {6, 11}) {
    host.dispatch([&] { ui::input::click(options->Option1[type]); });
    qttest::settle(100);
    ASSERT_FALSE(options->Label30.caption().empty());
    opening = "Type" + options->Label30.caption() + "-";
    measure(*options);
  }
  host.dispatch([&] { options->unload(); });
  qttest::settle(100);

  // The backup and the restore as their commands open them: the source and destination
  // paths, a person's folders, whole.
  auto* main = app.find<shell::Main>();
  ASSERT_TRUE(main);
  for (ui::Menu* command : {&main->mnuBU, &main->mnuRd}) {
    opening = command->name() + "-";
    const std::vector<ui::Form*> before = app.forms();
    host.dispatch([&] { ui::input::choose(*command); });
    qttest::settle(300);
    host.flush();
    for (ui::Form* f : app.forms())
      if (std::find(before.begin(), before.end(), f) == before.end()) {
        measure(*f);
        host.dispatch([f] { f->unload(); });
        qttest::settle(50);
      }
  }

  // The text import with a file chosen: its path whole above the lists.
  opening = "File-";
  host.dispatch([&] { system->showForm("MVText"); });
  qttest::settle(300);
  auto* text = app.find<marketvalues::MVText>();
  ASSERT_TRUE(text);
  ASSERT_GT(text->File1.listCount(), 0);
  host.dispatch([&] { ui::input::clickItem(text->File1, 0); });
  qttest::settle(100);
  ASSERT_EQ(text->Label1.caption().front(), '/');
  measure(*text);
  // A JUST DATA file selected: Select stays beside UPDATE and the date and factor boxes.
  const std::string justData = system->state.TempFolder + "jd/";
  std::filesystem::create_directories(justData);
  std::ofstream(justData + "day.jd", std::ios::binary) << "ad20080307x\r\ncBHPsxa1234\r\n";
  host.dispatch([&] {
    text->Dir1.setPath(justData);
    ui::input::clickItem(text->File1, 0);
    ui::input::click(text->Command1);
  });
  qttest::settle(100);
  ASSERT_TRUE(text->Command1.visible());
  ASSERT_TRUE(text->Command4.visible());
  opening = "JustData-";
  measure(*text);
  host.dispatch([&] { text->unload(); });
  qttest::settle(100);
  answering.stop();
  for (const std::string& fault : found) ADD_FAILURE() << fault;
}

}  // namespace
