#include "platform/qt/grid_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/qt/convert.h"
#include "platform/qt/host.h"

namespace qtview {

namespace {
constexpr int kStyleRole = Qt::UserRole + 1;
constexpr int kSpillRole = Qt::UserRole + 2;
constexpr int kGridLinesRole = Qt::UserRole + 3;
// Whether the cell holds no text: asked of every cell to the left of an empty one, without
// making each one's text.
constexpr int kEmptyRole = Qt::UserRole + 4;
// Whether the sheet's alignment lets the cell's text wrap at blanks. A text that does not keeps
// to its own lines and is cut at the cell's right edge, showing its beginning as a spreadsheet
// cell does; wrapped, a one-line row showed only its last word.
constexpr int kWrapRole = Qt::UserRole + 5;

int borderWidth(int style) {
  switch (style) {
    case 0: return 0;
    case 2:
    case 8:
    case 10:
    case 12: return 2;  // medium lines
    case 5:
    case 6: return 3;  // thick, double
    default: return 1;
  }
}

// How a cell's text may reach beyond the cell: left-aligned text runs on over the empty cells to
// its right, and text centred across a block centres over the empty cells of the block that
// follow it, as the printed page draws them; a right-aligned text that is no figure runs back
// over the empty cells to its left, and a centred one reaches both ways from its cell's middle.
// A figure stays in its own cell, where a sheet shows what fits of it.
enum Spill { kNoSpill = 0, kRunsRight = 1, kAcrossBlock = 2, kRunsLeft = 3, kRunsBoth = 4 };

// The furthest a text looks for room, in columns.
constexpr int kSpillReach = 64;

// Where the text of the cell (row, col) is drawn on the view when it reaches beyond its cell:
// the run of columns it covers, in the view's viewport. Empty when it stays in its own cell.
QRect spillRect(const QTableView& v, int row, int col, const QFont& font) {
  const QAbstractItemModel* m = v.model();
  const QModelIndex at = m->index(row, col);
  const int kind = at.data(kSpillRole).toInt();
  if (kind == kNoSpill) return {};
  const QString text = at.data(Qt::DisplayRole).toString();
  if (text.isEmpty() || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
    return {};
  const int margin = v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1;
  const int need = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
  int width = v.columnWidth(col);
  if (kind != kAcrossBlock && width >= need) return {};
  if (kind == kRunsBoth) {
    // Half the overhang on each side, as far as the empty cells there reach: the room is the
    // part of the text's own span that those cells give it.
    const int left = v.columnViewportPosition(col), right = left + width;
    const int textLeft = left - (need - width) / 2, textRight = textLeft + need;
    int from = left, to = right;
    for (int c = col - 1; c >= 0 && c >= col - kSpillReach && from > textLeft; --c) {
      if (v.isColumnHidden(c)) continue;
      if (!m->index(row, c).data(Qt::DisplayRole).toString().isEmpty()) break;
      from = v.columnViewportPosition(c);
    }
    for (int c = col + 1; c < m->columnCount() && c <= col + kSpillReach && to < textRight; ++c) {
      if (v.isColumnHidden(c)) continue;
      if (!m->index(row, c).data(Qt::DisplayRole).toString().isEmpty()) break;
      to = v.columnViewportPosition(c) + v.columnWidth(c);
    }
    if (from == left && to == right) return {};
    // Cut where a cell with text stops it, a margin short of that cell as in a cell of its own.
    from = from > textLeft ? from + margin : textLeft;
    to = to < textRight ? to - margin : textRight;
    return QRect(from, v.rowViewportPosition(row), to - from, v.rowHeight(row));
  }
  if (kind == kRunsLeft) {
    int first = col;
    for (int c = col - 1; c >= 0 && c >= col - kSpillReach && width < need; --c) {
      if (v.isColumnHidden(c)) continue;
      if (!m->index(row, c).data(Qt::DisplayRole).toString().isEmpty()) break;
      width += v.columnWidth(c);
      first = c;
    }
    if (first == col) return {};
    return QRect(v.columnViewportPosition(first), v.rowViewportPosition(row), width,
                 v.rowHeight(row));
  }
  int last = col;
  for (int c = col + 1; c < m->columnCount() && c <= col + kSpillReach; ++c) {
    if (kind == kRunsRight && width >= need) break;
    if (v.isColumnHidden(c)) continue;
    const QModelIndex next = m->index(row, c);
    if (!next.data(Qt::DisplayRole).toString().isEmpty()) break;
    if (kind == kAcrossBlock && next.data(kSpillRole).toInt() != kAcrossBlock) break;
    width += v.columnWidth(c);
    last = c;
  }
  if (last == col) return {};
  return QRect(v.columnViewportPosition(col), v.rowViewportPosition(row), width, v.rowHeight(row));
}

// Draws a cell as Qt does, then the cell's own borders over it. A text that reaches beyond its
// cell is drawn in pieces: each cell it covers draws the piece over itself, so the order in
// which the view paints its cells does not matter.
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // A sheet without the keys shows its selected cells, the current one among them, in the
  // inactive selection colour, as item views and spreadsheets do, so that nothing looks as if
  // typing went there; where the platform gives both states one colour, in the desktop's grey.
  static bool sheetHasKeys(const QStyleOptionViewItem& option) {
    const QWidget* sheet = option.widget;
    while (sheet && !qobject_cast<const GridView*>(sheet)) sheet = sheet->parentWidget();
    return sheet && sheet->hasFocus();
  }
  static QColor inactiveSelection(const QPalette& pal) {
    const QColor c = pal.color(QPalette::Inactive, QPalette::Highlight);
    return c == pal.color(QPalette::Active, QPalette::Highlight)
               ? pal.color(QPalette::Inactive, QPalette::Mid)
               : c;
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    // The grid shows its selection by a tint, keeping each cell's own colours readable.
    bool selected = opt.state & QStyle::State_Selected;
    opt.state &= ~QStyle::State_Selected;
    opt.state &= ~QStyle::State_HasFocus;
    if (index.data(kWrapRole).toBool()) opt.features |= QStyleOptionViewItem::WrapText;
    // The text keeps above the grid line the cell draws along its foot, as a table view's cells
    // keep inside their grid: a glyph at the foot of its font's box (the "_" of a rule under a
    // figure) would otherwise lie under the line, in a row hardly taller than the font.
    const bool gridLines = index.data(kGridLinesRole).toBool();
    if (gridLines) opt.rect.setBottom(opt.rect.bottom() - 1);
    QColor tint(0, 90, 200, 60);
    if (selected && !sheetHasKeys(option)) {
      // Over the active selection colour the view has filled the cell with.
      tint = inactiveSelection(option.palette);
      p->fillRect(option.rect, tint);
      tint.setAlpha(60);
    }
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    // The cell whose text is drawn over this one, and where that text goes.
    QModelIndex source;
    QRect spill;
    const bool empty = index.data(Qt::DisplayRole).toString().isEmpty();
    if (view) {
      const int row = index.row(), col = index.column();
      if (!empty) {
        spill = spillRect(*view, row, col, fontOf(index, option));
        if (spill.isValid()) source = index;
      } else {
        for (int c = col - 1; c >= 0 && c >= col - kSpillReach; --c) {
          if (view->isColumnHidden(c)) continue;
          const QModelIndex left = index.model()->index(row, c);
          const QVariant none = left.data(kEmptyRole);
          if (!none.isValid() || none.toBool()) continue;
          const QRect r = spillRect(*view, row, c, fontOf(left, option));
          if (r.isValid() && r.right() >= option.rect.left()) {
            source = left;
            spill = r;
          }
          break;
        }
        // A right-aligned or centred text may reach back over this cell from the right.
        for (int c = col + 1;
             !source.isValid() && c < index.model()->columnCount() && c <= col + kSpillReach; ++c) {
          if (view->isColumnHidden(c)) continue;
          const QModelIndex right = index.model()->index(row, c);
          const QVariant none = right.data(kEmptyRole);
          if (!none.isValid() || none.toBool()) continue;
          if (const int kind = right.data(kSpillRole).toInt();
              kind == kRunsLeft || kind == kRunsBoth) {
            const QRect r = spillRect(*view, row, c, fontOf(right, option));
            if (r.isValid() && r.left() <= option.rect.right()) {
              source = right;
              spill = r;
            }
          }
          break;
        }
      }
    }
    if (source == index) {
      // The text is drawn below, across the run; Qt draws the rest of the cell.
      QStyleOptionViewItem bare = opt;
      initStyleOption(&bare, index);
      bare.text.clear();
      const QWidget* w = option.widget;
      QStyle* style = w ? w->style() : QApplication::style();
      style->drawControl(QStyle::CE_ItemViewItem, &bare, p, w);
    } else if (!empty || index.data(Qt::BackgroundRole).isValid()) {
      QStyledItemDelegate::paint(p, opt, index);
    }
    // (An empty cell without a fill, unselected as the cells are drawn here, has nothing for Qt
    // to draw: most cells of a sheet are such, and they are left to the lines below.)
    if (source.isValid()) {
      const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) +
                         1;
      const int kind = source.data(kSpillRole).toInt();
      const Qt::Alignment along = kind == kAcrossBlock || kind == kRunsBoth ? Qt::AlignHCenter
                                  : kind == kRunsLeft                       ? Qt::AlignRight
                                                                            : Qt::AlignLeft;
      const int v = source.data(Qt::TextAlignmentRole).toInt() & Qt::AlignVertical_Mask;
      QRect room = spill.adjusted(margin, 0, -margin, 0);
      int flags = along | v | Qt::TextSingleLine;
      // A centred text keeps to its own cell's middle whatever room each side gave it, the
      // run bounding it.
      if (kind == kRunsBoth) {
        room = QRect(view->columnViewportPosition(source.column()), spill.y(),
                     view->columnWidth(source.column()), spill.height());
        flags |= Qt::TextDontClip;
      }
      room.setBottom(opt.rect.bottom());
      p->save();
      p->setClipRect(opt.rect.intersected(spill));
      p->setFont(fontOf(source, option));
      p->setPen(source.data(Qt::ForegroundRole).value<QColor>());
      p->drawText(room, flags, source.data(Qt::DisplayRole).toString());
      p->restore();
    }
    if (selected) p->fillRect(option.rect, tint);
    const QRect r = option.rect;
    if (gridLines) {
      // The cell draws its own grid lines, so that a text running on over the next cell is
      // not crossed by the line between them.
      const QWidget* w = option.widget;
      const QStyle* style = w ? w->style() : QApplication::style();
      const auto colour = static_cast<QRgb>(
          style->styleHint(QStyle::SH_Table_GridLineColor, &option, w));
      p->save();
      p->setPen(QColor::fromRgba(colour));
      p->drawLine(r.bottomLeft(), r.bottomRight());
      if (!source.isValid() || spill.right() <= r.right())
        p->drawLine(r.topRight(), r.bottomRight());
      p->restore();
    }
    QVariant v = index.data(kStyleRole);
    if (!v.isValid()) return;
    const auto* s = static_cast<const ui::CellStyle*>(v.value<void*>());
    if (!s) return;
    auto line = [&](int side, QPoint a, QPoint b) {
      int w = borderWidth(s->border[side]);
      if (!w) return;
      QColor c = qcolor(s->borderColor[side]).value_or(Qt::black);
      p->setPen(QPen(c, w));
      p->drawLine(a, b);
    };
    p->save();
    line(0, r.topLeft(), r.bottomLeft());
    line(1, r.topRight(), r.bottomRight());
    line(2, r.topLeft(), r.topRight());
    line(3, r.bottomLeft(), r.bottomRight());
    p->restore();
  }

 private:
  static QFont fontOf(const QModelIndex& index, const QStyleOptionViewItem& option) {
    const QVariant f = index.data(Qt::FontRole);
    return f.isValid() ? f.value<QFont>() : option.font;
  }
};
}  // namespace

// ---- model

namespace {
// A cell's Windows-1252 text; most are plain ASCII, which reads the same as Latin-1.
QString cellString(std::string_view text) {
  for (unsigned char ch : text)
    if (ch >= 0x80) return qstr(std::string(text));
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QFont GridModel::font(const ui::Font& f) const {
  // Every cell painted asks for its font, and a sheet has few: each is made once.
  if (fontsZoom_ != zoom) {
    fonts_.clear();
    fontsZoom_ = zoom;
  }
  for (const auto& [key, made] : fonts_)
    if (key == f) return made;
  if (fonts_.size() >= 64) fonts_.clear();
  fonts_.emplace_back(f, qfont(f, zoom));
  return fonts_.back().second;
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : cols_;
}

void GridModel::reset() {
  beginResetModel();
  rows_ = grid_ ? grid_->maxRow() : 0;
  cols_ = grid_ ? grid_->maxCol() : 0;
  endResetModel();
}

void GridModel::resize() {
  if (!grid_) return;
  const int rows = grid_->maxRow(), cols = grid_->maxCol();
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  if (cols > cols_) {
    beginInsertColumns({}, cols_, cols - 1);
    cols_ = cols;
    endInsertColumns();
  } else if (cols < cols_) {
    beginRemoveColumns({}, cols, cols_ - 1);
    cols_ = cols;
    endRemoveColumns();
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid()) return {};
  const int r = index.row() + 1, c = index.column() + 1;
  if (r > grid_->maxRow() || c > grid_->maxCol()) return {};
  switch (role) {
    case Qt::DisplayRole: return cellString(grid_->textView(r, c));
    case Qt::FontRole: return font(grid_->cellFont(r, c));
    case Qt::ForegroundRole: return qcolor(grid_->cellColor(r, c)).value_or(Qt::black);
    case Qt::BackgroundRole: {
      const ui::CellStyle& s = grid_->cellStyle(r, c);
      if (s.fillPattern == 0) return {};
      return qcolor(s.fillForeground).value_or(Qt::white);
    }
    case Qt::TextAlignmentRole: {
      const ui::CellStyle& s = grid_->cellStyle(r, c);
      int h = Qt::AlignLeft;
      double dummy;
      switch (s.hAlign) {
        case 2: h = Qt::AlignLeft; break;
        case 3:
        case 7: h = Qt::AlignHCenter; break;
        case 4: h = Qt::AlignRight; break;
        default:
          h = ui::gridNumber(grid_->textView(r, c), dummy) ? Qt::AlignRight : Qt::AlignLeft;
          break;
      }
      int v = s.vAlign == 1 ? Qt::AlignTop : s.vAlign == 2 ? Qt::AlignVCenter : Qt::AlignBottom;
      return h | v;
    }
    case kGridLinesRole: return gridLines;
    case kEmptyRole: return grid_->textView(r, c).empty();
    case kWrapRole: return grid_->cellStyle(r, c).wrap;
    case kSpillRole: {
      const ui::CellStyle& s = grid_->cellStyle(r, c);
      double dummy;
      if (s.hAlign == 7) return int(kAcrossBlock);
      if (s.hAlign == 2 || (s.hAlign == 1 && !ui::gridNumber(grid_->textView(r, c), dummy)))
        return int(kRunsRight);
      if (s.hAlign == 4 && !ui::gridNumber(grid_->textView(r, c), dummy)) return int(kRunsLeft);
      if (s.hAlign == 3 && !ui::gridNumber(grid_->textView(r, c), dummy)) return int(kRunsBoth);
      return int(kNoSpill);
    }
    case kStyleRole: {
      const ui::CellStyle& s = grid_->cellStyle(r, c);
      bool any = s.border[0] || s.border[1] || s.border[2] || s.border[3];
      return any ? QVariant::fromValue(const_cast<void*>(static_cast<const void*>(&s)))
                 : QVariant();
    }
    default: return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (!grid_) return {};
  if (o == Qt::Horizontal) {
    if (section < 0 || section >= grid_->maxCol()) return {};
    const ui::CellStyle& s = grid_->colHeadingStyle();
    switch (role) {
      case Qt::DisplayRole: return qstr(grid_->colText(section + 1));
      case Qt::FontRole: return font(s.hasFont ? s.font : grid_->defaultFont());
      case Qt::ForegroundRole: return s.hasFont ? qcolor(s.color).value_or(Qt::black) : QVariant();
      case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
      default: return {};
    }
  }
  if (section < 0 || section >= grid_->maxRow()) return {};
  const ui::CellStyle& s = grid_->rowHeadingStyle();
  switch (role) {
    case Qt::DisplayRole: return qstr(grid_->rowText(section + 1));
    case Qt::FontRole: {
      QFont f = font(s.hasFont ? s.font : grid_->defaultFont());
      // A row lower than the strip's font (a report's spacer row) shows its number in a font
      // that fits it, whole, rather than the middle of its digits.
      const int high = static_cast<int>(
          std::lround(grid_->rowHeight(section + 1) * zoom * pixelsPerTwip()));
      if (high <= 0 || QFontMetrics(f).height() <= high) return f;
      for (int size = QFontInfo(f).pixelSize() - 1; size >= 1; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).height() <= high) break;
      }
      return f;
    }
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
  }
}

QVariant GridModel::cornerData(int role) const {
  if (!grid_) return {};
  const ui::CellStyle& s = grid_->cornerStyle();
  switch (role) {
    case Qt::DisplayRole: return qstr(grid_->cornerText());
    case Qt::FontRole: return font(s.hasFont ? s.font : grid_->defaultFont());
    case Qt::ForegroundRole: return s.hasFont ? qcolor(s.color).value_or(Qt::black) : QVariant();
    default: return {};
  }
}

void GridModel::cellsChanged(int r1, int c1, int r2, int c2) {
  if (!grid_ || rows_ < 1 || cols_ < 1) return;
  r1 = std::clamp(r1, 1, rows_);
  r2 = std::clamp(r2 < 0 ? rows_ : r2, r1, rows_);
  c1 = std::clamp(c1, 1, cols_);
  c2 = std::clamp(c2 < 0 ? cols_ : c2, c1, cols_);
  emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

// ---- view

// A heading strip: the grid sets its breadth (applyHeadings), so the strip never measures its
// headings for a size hint, which the view asks for at every layout and which would run through
// a couple of hundred headings each time.
class GridHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;
  // The strip's height over the columns, or its width beside the rows.
  void setBreadth(int breadth) {
    breadth_ = breadth;
    if (orientation() == Qt::Horizontal) setFixedHeight(breadth);
    else setFixedWidth(breadth);
  }
  QSize sizeHint() const override {
    if (breadth_ < 0) return QHeaderView::sizeHint();
    return orientation() == Qt::Horizontal ? QSize(defaultSectionSize(), breadth_)
                                           : QSize(breadth_, defaultSectionSize());
  }

 private:
  int breadth_ = -1;
};

// A frozen pane: a table over the sheet's model that never takes the focus or scrolls by
// itself; the sheet places it and sets its scrolling.
class GridPane : public QTableView {
 public:
  using QTableView::executeDelayedItemsLayout;
  using QTableView::QTableView;
  using QTableView::updateGeometries;
};

GridView::GridView(QtHost& host, ui::Grid& grid, QWidget* parent)
    : QTableView(parent), host_(host), grid_(&grid), model_(new GridModel(grid)) {
  model_->setParent(this);
  setModel(model_);
  setUp(this);
  installEventFilter(this);
  for (auto& pane : panes_) {
    // A pane takes the sheet's model only while the sheet is frozen (see usePanes).
    pane = new GridPane(this);
    setUp(pane);
    pane->setFocusPolicy(Qt::NoFocus);
    pane->setAutoScroll(false);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->hide();
  }
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { panes_[ColPane]->verticalScrollBar()->setValue(v); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { panes_[RowPane]->horizontalScrollBar()->setValue(v); });

  editor_ = new QLineEdit(viewport());
  editor_->setFocusPolicy(Qt::NoFocus);
  editor_->setFrame(false);
  editor_->setAttribute(Qt::WA_TransparentForMouseEvents);
  editor_->hide();

  grid.setGridListener(this);
  pending_ = 1u << ui::GridChange::All;
  flush();
}

GridView::~GridView() { detach(); }

// What the sheet and its panes share: look, headings and the person's input through this view.
void GridView::setUp(QTableView* v) {
  v->setHorizontalHeader(new GridHeader(Qt::Horizontal, v));
  v->setVerticalHeader(new GridHeader(Qt::Vertical, v));
  v->setItemDelegate(new GridDelegate(v));
  v->setSelectionMode(QAbstractItemView::ExtendedSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  v->setTextElideMode(Qt::ElideNone);
  v->setWordWrap(false);
  v->setCornerButtonEnabled(false);
  v->setTabKeyNavigation(false);
  v->setContextMenuPolicy(Qt::NoContextMenu);
  for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
    h->setMinimumSectionSize(0);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->viewport()->installEventFilter(this);
  }
  v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  v->viewport()->setMouseTracking(true);
  v->viewport()->installEventFilter(this);
  // The table's corner button draws no text; the grid's corner text is drawn on it here.
  if (auto* corner = v->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    corner->installEventFilter(this);
    corners_.push_back(corner);
  }
}

std::array<QTableView*, 1 + GridView::kPanes> GridView::views() const {
  return {const_cast<GridView*>(this), panes_[ColPane], panes_[RowPane], panes_[CornerPane]};
}

QTableView* GridView::frozenColumnPane() const { return panes_[ColPane]; }
QTableView* GridView::frozenRowPane() const { return panes_[RowPane]; }
QTableView* GridView::frozenCornerPane() const { return panes_[CornerPane]; }

void GridView::detach() {
  if (grid_) grid_->setGridListener(nullptr);
  grid_ = nullptr;
  model_->detach();
}

void GridView::gridChanged(const ui::GridChange& ch) {
  pending_ |= 1u << ch.what;
  commonTwips_ = -1;
  if (ch.what == ui::GridChange::Cells) {
    int r2 = ch.row2 < 0 ? ui::Grid::kMaxRows : ch.row2,
        c2 = ch.col2 < 0 ? ui::Grid::kMaxCols : ch.col2;
    int r1 = std::max(1, ch.row1), c1 = std::max(1, ch.col1);
    if (!cells_) {
      cr1 = r1, cc1 = c1, cr2 = r2, cc2 = c2;
      cells_ = true;
    } else {
      cr1 = std::min(cr1, r1), cc1 = std::min(cc1, c1), cr2 = std::max(cr2, r2),
      cc2 = std::max(cc2, c2);
    }
  } else if (ch.what == ui::GridChange::Rows) {
    int from = std::max(1, ch.row1);
    rowsFrom_ = rowsFrom_ ? std::min(rowsFrom_, from) : from;
  }
}

bool GridView::usePanes() {
  const bool cols = lastFrozenCol() >= firstFrozenCol(), rows = frozenRows() > 0;
  const std::array<bool, kPanes> need{cols, rows, cols && rows};
  bool attached = false;
  for (int p = 0; p < kPanes; ++p) {
    GridPane* pane = panes_[p];
    const bool has = pane->model() == model_;
    if (need[p] == has) continue;
    // A pane that holds the model keeps a section for every row and column of the sheet, and
    // each is sized and moved with the sheet's; an unused pane lets go of it.
    if (need[p]) {
      pane->setModel(model_);
      // The panes show and change the sheet's one selection.
      QItemSelectionModel* own = pane->selectionModel();
      pane->setSelectionModel(selectionModel());
      delete own;
      attached = true;
    } else {
      pane->hide();
      pane->setModel(nullptr);
    }
  }
  return attached;
}

void GridView::flush() {
  if (grid_) grid_->noticesTaken();
  if (!grid_ || !pending_) return;
  const unsigned p = pending_;
  pending_ = 0;
  auto has = [p](ui::GridChange::What w) { return (p >> w) & 1u; };
  // A pane taking the model takes the sheet's sizes and headings as a new count does.
  const bool attached = usePanes();
  if (has(ui::GridChange::All)) {
    model_->zoom = grid_->viewScale() / 100.0;
    model_->reset();
    applyColumns();
    applyRows(1);
    applyHeadings();
    applyView();
  } else if (has(ui::GridChange::Size) || attached) {
    // What else changed with the counts is taken along: a new count can clear cells and
    // restore heights, and the zoom and view settings may have moved in the same event.
    model_->zoom = grid_->viewScale() / 100.0;
    model_->resize();
    applyColumns();
    applyRows(1);
    applyHeadings();
    applyView();
    model_->cellsChanged(1, 1, -1, -1);
  } else {
    if (has(ui::GridChange::View)) {
      double z = grid_->viewScale() / 100.0;
      if (z != model_->zoom) {
        model_->zoom = z;
        applyColumns();
        applyRows(1);
        applyHeadings();
        for (QTableView* v : views()) v->viewport()->update();
      }
      applyView();
    }
    // New heading texts may need wider columns (applyColumns).
    if (has(ui::GridChange::Columns) || has(ui::GridChange::Headings)) applyColumns();
    if (has(ui::GridChange::Headings)) applyHeadings();
    if (has(ui::GridChange::Rows)) {
      applyRows(rowsFrom_ ? rowsFrom_ : 1);
      model_->cellsChanged(rowsFrom_ ? rowsFrom_ : 1, 1, -1, -1);
    }
    if (cells_) model_->cellsChanged(cr1, cc1, cr2, cc2);
  }
  cells_ = false;
  rowsFrom_ = 0;
  layoutPanes();
  // A sheet the person cannot type in, filled afresh, is a report: it opens at the top row and
  // left column the program set, not wherever its active cell lies.
  const bool report = (has(ui::GridChange::All) || has(ui::GridChange::Size)) &&
                      !grid_->allowInCellEditing();
  applySelection(report);
  applyEdit();
}

int GridView::commonRowTwips() {
  if (commonTwips_ >= 0) return commonTwips_;
  const auto& runs = grid_->rowHeightRuns();
  // A sheet has few heights: they are looked up in a short list, and only a sheet of many
  // goes on in a map.
  std::vector<std::pair<int, long>> few;
  std::map<int, long> many;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const int end = i + 1 < runs.size() ? runs[i + 1].row - 1 : grid_->maxRow();
    const long n = end - runs[i].row + 1;
    auto it = std::find_if(few.begin(), few.end(),
                           [&](const std::pair<int, long>& e) { return e.first == runs[i].twips; });
    if (it != few.end()) it->second += n;
    else if (few.size() < 32) few.emplace_back(runs[i].twips, n);
    else many[runs[i].twips] += n;
  }
  for (const auto& e : few) many[e.first] += e.second;
  // The most rows win; of equal counts the lowest height.
  int common = grid_->rowHeight(grid_->maxRow() + 1);
  long most = 0;
  for (const auto& [twips, n] : many)
    if (n > most) most = n, common = twips;
  return commonTwips_ = common;
}

void GridView::sizeRows(QTableView* v, int from, int last) {
  if (v->model() != model_) return;
  const double z = model_->zoom;
  QHeaderView* h = v->verticalHeader();
  from = std::max(1, from);
  last = std::min(last, h->count());
  const auto& runs = grid_->rowHeightRuns();
  // The height most rows have is the header's default; only the other rows are sized one by
  // one, so a sheet of one height costs the same at any size.
  const int def = std::max(1, px(commonRowTwips() * z));
  // A header that paints works out the place of every section again at each resize; with
  // its updates off it only records the sizes, and the places are worked out once after.
  const bool updates = h->updatesEnabled();
  h->setUpdatesEnabled(false);
  // Each resized section would tell the view, which then lays itself out and paints again
  // once control is back in the event loop, after the paint that shows the new sizes; it is
  // laid out once here instead.
  bool resized = false;
  const QSignalBlocker quiet(h);
  // Setting the default sizes every row at once; a part of the sheet is checked row by row.
  const bool whole = from == 1 && last >= grid_->maxRow();
  if (whole || h->defaultSectionSize() != def) {
    h->setDefaultSectionSize(def);
    resized = true;
  }
  auto first = std::upper_bound(runs.begin(), runs.end(), from,
                                [](int r, const ui::Grid::HeightRun& run) { return r < run.row; });
  // The screen's scale is asked once, not for every run of rows (as px would).
  const double scale = pixelsPerTwip();
  for (auto it = first == runs.begin() ? first : std::prev(first);
       it != runs.end() && it->row <= last; ++it) {
    const int want = static_cast<int>(std::lround(it->twips * z * scale));
    if (whole && want == def) continue;
    const int end = std::min(last, std::next(it) != runs.end() ? std::next(it)->row - 1 : last);
    // After the default was set for every row, each row of another height is known to differ.
    for (int r = std::max(from, it->row); r <= end; ++r)
      if (whole || h->sectionSize(r - 1) != want) {
        h->resizeSection(r - 1, want);
        resized = true;
      }
  }
  h->setUpdatesEnabled(updates);
  if (resized) relayout(v);
}

void GridView::relayout(QTableView* v) {
  if (v == this) updateGeometries();
  else static_cast<GridPane*>(v)->updateGeometries();
  v->viewport()->update();
  v->horizontalHeader()->viewport()->update();
  v->verticalHeader()->viewport()->update();
}

void GridView::applyRows(int from) {
  // The row and corner panes hold only the frozen rows; layoutPanes sizes those.
  sizeRows(this, from, grid_->maxRow());
  sizeRows(panes_[ColPane], from, grid_->maxRow());
}

int GridView::frozenTextsNeed(const QTableView& v, int col) const {
  int need = 0;
  const int rows = frozenRows();
  if (rows <= 0) return 0;
  const int margin = v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1;
  for (int r = 1; r <= rows; ++r) {
    const std::string_view text = grid_->textView(r, col);
    if (text.empty()) continue;
    const QModelIndex at = model_->index(r - 1, col - 1);
    // A text that may run on over the next cell is whole once that cell is empty.
    if (at.data(kSpillRole).toInt() != kNoSpill && col < grid_->maxCol() &&
        grid_->textView(r, col + 1).empty())
      continue;
    const QVariant f = at.data(Qt::FontRole);
    const QFontMetrics fm(f.isValid() ? f.value<QFont>() : v.font());
    QString shown = at.data(Qt::DisplayRole).toString();
    shown.remove(QLatin1Char('\r'));
    for (const QString& line : shown.split(QLatin1Char('\n')))
      need = std::max(need, fm.horizontalAdvance(line) + 2 * margin);
  }
  return need;
}

void GridView::applyColumns() {
  const double z = model_->zoom;
  for (QTableView* v : views()) {
    if (v->model() != model_) continue;
    QHeaderView* h = v->horizontalHeader();
    bool resized = false;
    {
      // As with the rows (sizeRows), the view is laid out once after all the columns.
      const QSignalBlocker quiet(h);
      for (int c = 1; c <= grid_->maxCol(); ++c) {
        const bool hide = grid_->colHidden(c);
        if (h->isSectionHidden(c - 1) != hide) {
          h->setSectionHidden(c - 1, hide);
          resized = true;
        }
        int want = px(grid_->colWidthTwips(c) * z);
        // A heading the window sets is shown whole, whatever width it gave its column (the
        // printed page keeps the window's widths); a column narrowed to nothing stays so.
        if (!hide && want > 0 && grid_->showColHeading() &&
            grid_->colText(c) != ui::Grid::columnLetters(c))
          want = std::max(want, h->sectionSizeHint(c - 1));
        // So are the headings a window writes into the rows that stay in place (a list whose
        // widths were fitted to its data rows only); a title that runs on over the empty
        // cells beside it needs no wider column.
        if (!hide && want > 0) want = std::max(want, frozenTextsNeed(*v, c));
        if (!hide && h->sectionSize(c - 1) != want) {
          h->resizeSection(c - 1, want);
          resized = true;
        }
      }
    }
    if (resized) relayout(v);
  }
}

void GridView::applyHeadings() {
  const double z = model_->zoom;
  const int height = std::max(1, px(grid_->headingHeight() * z));
  const int width = std::max(1, px(grid_->rowHeadingWidth() * z));
  for (QTableView* v : views()) {
    // The column pane shows its columns' headings, the row pane its rows' headings.
    const bool cols = v == this || v == panes_[ColPane], rows = v == this || v == panes_[RowPane];
    v->horizontalHeader()->setVisible(cols && grid_->showColHeading());
    v->verticalHeader()->setVisible(rows && grid_->showRowHeading());
    static_cast<GridHeader*>(v->horizontalHeader())->setBreadth(height);
    static_cast<GridHeader*>(v->verticalHeader())->setBreadth(width);
  }
  if (grid_->maxCol() > 0) model_->headerDataChanged(Qt::Horizontal, 0, grid_->maxCol() - 1);
  if (grid_->maxRow() > 0) model_->headerDataChanged(Qt::Vertical, 0, grid_->maxRow() - 1);
  for (QWidget* corner : corners_) corner->update();
}

void GridView::paintCorner(QWidget* corner) {
  QStyleOptionHeader opt;
  opt.initFrom(corner);
  // The button takes no clicks (it would select the whole sheet), but its text is the
  // heading's, drawn as the headings are, not greyed.
  opt.state = QStyle::State_Enabled;
  opt.palette.setCurrentColorGroup(corner->isActiveWindow() ? QPalette::Active
                                                            : QPalette::Inactive);
  if (corner->isActiveWindow()) opt.state |= QStyle::State_Active;
  opt.rect = corner->rect();
  opt.position = QStyleOptionHeader::OnlyOneSection;
  opt.text = model_->cornerData(Qt::DisplayRole).toString();
  opt.textAlignment = Qt::AlignCenter;
  const QVariant colour = model_->cornerData(Qt::ForegroundRole);
  if (colour.isValid()) opt.palette.setColor(QPalette::ButtonText, colour.value<QColor>());
  QPainter p(corner);
  const QVariant font = model_->cornerData(Qt::FontRole);
  if (font.isValid()) p.setFont(font.value<QFont>());
  corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
}

void GridView::applyView() {
  // The cells draw the grid lines themselves (see GridDelegate).
  for (QTableView* v : views()) v->setShowGrid(false);
  if (model_->gridLines != grid_->gridLinesVisible()) {
    model_->gridLines = grid_->gridLinesVisible();
    for (QTableView* v : views()) v->viewport()->update();
  }
  setHorizontalScrollBarPolicy(grid_->showHScrollBar() ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(grid_->showVScrollBar() ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
  if (grid_->maxRow() >= 1 && grid_->maxCol() >= 1) {
    executeDelayedItemsLayout();
    // The top row and left column are the first ones beside the frozen block.
    const int top = std::clamp(grid_->topRow(), 1, grid_->maxRow());
    verticalScrollBar()->setValue(top <= frozenRows() ? 0 : topValueFor(top));
    horizontalScrollBar()->setValue(leftValueFor(std::clamp(grid_->leftCol(), 1, grid_->maxCol())));
  }
}

// ---- frozen panes

int GridView::frozenRows() const {
  return grid_ ? std::clamp(grid_->fixedRows(), 0, grid_->maxRow()) : 0;
}

int GridView::firstFrozenCol() const {
  return grid_ ? std::clamp(grid_->fixedCol(), 1, std::max(1, grid_->maxCol())) : 1;
}

int GridView::lastFrozenCol() const {
  if (!grid_ || grid_->fixedCols() <= 0) return firstFrozenCol() - 1;
  const int first = firstFrozenCol();
  return std::min(grid_->maxCol(), first + std::min(grid_->fixedCols(), ui::Grid::kMaxCols) - 1);
}

int GridView::frozenHeight() const {
  int h = 0;
  for (int r = 1; r <= frozenRows(); ++r) h += verticalHeader()->sectionSize(r - 1);
  return h;
}

int GridView::frozenWidth() const {
  int w = 0;
  for (int c = firstFrozenCol(); c <= lastFrozenCol(); ++c)
    w += horizontalHeader()->sectionSize(c - 1);
  return w;
}

int GridView::topValueFor(int row) const {
  // Enough rows above it to fill the frozen block's height scroll under the block.
  const int frozen = frozenHeight();
  int under = 0, t = row - 1;
  while (t >= 1 && under < frozen) under += verticalHeader()->sectionSize(--t);
  return std::max(0, t);
}

int GridView::leftValueFor(int col) const {
  const int first = lastFrozenCol() + 1;
  if (first > grid_->maxCol()) return horizontalHeader()->sectionPosition(firstFrozenCol() - 1);
  const int pos = horizontalHeader()->sectionPosition(std::max(col, first) - 1);
  return std::max(0, pos - frozenWidth());
}

void GridView::layoutPanes() {
  if (!grid_ || !panes_[0] || layingOut_) return;
  layingOut_ = true;
  const QRect vg = viewport()->geometry();
  const int rows = frozenRows(), col1 = firstFrozenCol(), col2 = lastFrozenCol();
  const int height = std::min(frozenHeight(), vg.height());
  const int width = std::min(frozenWidth(), vg.width());
  const int headH = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
  const int headW = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
  sizeRows(panes_[RowPane], 1, rows);
  sizeRows(panes_[CornerPane], 1, rows);
  auto place = [&](Pane p, bool on, const QRect& r) {
    GridPane* v = panes_[p];
    if (!on || r.width() <= 0 || r.height() <= 0) {
      v->hide();
      return;
    }
    v->setGeometry(r);
    v->show();
    v->raise();
    v->executeDelayedItemsLayout();
  };
  place(ColPane, col2 >= col1 && width > 0,
        QRect(vg.left(), vg.top() - headH, width, vg.height() + headH));
  place(RowPane, rows > 0 && height > 0,
        QRect(vg.left() - headW, vg.top(), vg.width() + headW, height));
  place(CornerPane, rows > 0 && height > 0 && col2 >= col1 && width > 0,
        QRect(vg.left(), vg.top(), width, height));
  const int frozenLeft = horizontalHeader()->sectionPosition(col1 - 1);
  panes_[ColPane]->verticalScrollBar()->setValue(verticalScrollBar()->value());
  panes_[ColPane]->horizontalScrollBar()->setValue(frozenLeft);
  panes_[RowPane]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  panes_[RowPane]->verticalScrollBar()->setValue(0);
  panes_[CornerPane]->horizontalScrollBar()->setValue(frozenLeft);
  panes_[CornerPane]->verticalScrollBar()->setValue(0);
  if (editor_ && editor_->isVisible()) editor_->raise();
  layingOut_ = false;
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  layoutPanes();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!grid_ || !index.isValid()) {
    QTableView::scrollTo(index, hint);
    return;
  }
  // A frozen row or column is always in view; any other cell is brought out from under the
  // frozen block.
  const int r = index.row() + 1, c = index.column() + 1;
  const int v0 = verticalScrollBar()->value(), h0 = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (r <= frozenRows()) verticalScrollBar()->setValue(v0);
  else if (rowViewportPosition(r - 1) < frozenHeight())
    verticalScrollBar()->setValue(topValueFor(r));
  if (c >= firstFrozenCol() && c <= lastFrozenCol()) horizontalScrollBar()->setValue(h0);
  else if (columnViewportPosition(c - 1) < frozenWidth())
    horizontalScrollBar()->setValue(leftValueFor(c));
}

QTableView* GridView::viewFor(int row, int col) const {
  const bool frozenRow = row >= 1 && row <= frozenRows();
  const bool frozenCol = col >= firstFrozenCol() && col <= lastFrozenCol();
  QTableView* v = frozenRow && frozenCol ? panes_[CornerPane]
                  : frozenRow            ? panes_[RowPane]
                  : frozenCol            ? panes_[ColPane]
                                         : nullptr;
  return v && !v->isHidden() ? v : const_cast<GridView*>(this);
}

QTableView* GridView::viewOf(const QObject* o) const {
  for (QTableView* v : views())
    if (o == v->viewport() || o == v->horizontalHeader()->viewport() ||
        o == v->verticalHeader()->viewport())
      return v;
  return nullptr;
}

void GridView::applySelection(bool keepScroll) {
  QItemSelectionModel* sm = selectionModel();
  if (!sm || grid_->maxRow() < 1 || grid_->maxCol() < 1) return;
  int r1 = std::clamp(grid_->selStartRow(), 1, grid_->maxRow());
  int r2 = std::clamp(grid_->selEndRow(), 1, grid_->maxRow());
  int c1 = std::clamp(grid_->selStartCol(), 1, grid_->maxCol());
  int c2 = std::clamp(grid_->selEndCol(), 1, grid_->maxCol());
  QModelIndex cur = model_->index(std::clamp(grid_->row(), 1, grid_->maxRow()) - 1,
                                  std::clamp(grid_->col(), 1, grid_->maxCol()) - 1);
  if (keepScroll) {
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
    const int top = std::clamp(grid_->topRow(), 1, grid_->maxRow());
    verticalScrollBar()->setValue(top <= frozenRows() ? 0 : topValueFor(top));
    horizontalScrollBar()->setValue(leftValueFor(std::clamp(grid_->leftCol(), 1, grid_->maxCol())));
  } else {
    sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
  }
  if (grid_->showSelections() == 0) {
    sm->clearSelection();
    return;
  }
  sm->select(QItemSelection(model_->index(r1 - 1, c1 - 1), model_->index(r2 - 1, c2 - 1)),
             QItemSelectionModel::ClearAndSelect);
}

void GridView::applyEdit() {
  if (!grid_->editing()) {
    editor_->hide();
    return;
  }
  // The editor lies over the cell in whichever pane shows it.
  QTableView* v = viewFor(grid_->editRow(), grid_->editCol());
  if (editor_->parentWidget() != v->viewport()) editor_->setParent(v->viewport());
  QModelIndex i = model_->index(grid_->editRow() - 1, grid_->editCol() - 1);
  QRect r = v->visualRect(i);
  editor_->setGeometry(r.adjusted(1, 1, 0, 0));
  editor_->setFont(qfont(grid_->cellFont(grid_->editRow(), grid_->editCol()), model_->zoom));
  QString t = qstr(grid_->editText());
  if (editor_->text() != t) editor_->setText(t);
  editor_->setCursorPosition(static_cast<int>(t.size()));
  if (grid_->editTextSelected()) editor_->selectAll();
  editor_->show();
  editor_->raise();
}

void GridView::cellAt(const QWidget* w, const QPoint& pos, int& row, int& col) const {
  // The topmost pane under the point shows the cell; the sheet lies under them all.
  const QPoint at = w->mapTo(this, pos);
  for (QTableView* v : {panes_[CornerPane], panes_[RowPane], panes_[ColPane]}) {
    if (v->isHidden()) continue;
    const QPoint q = v->viewport()->mapFrom(this, at);
    if (v->viewport()->rect().contains(q)) {
      row = v->rowAt(q.y()) + 1;
      col = v->columnAt(q.x()) + 1;
      return;
    }
  }
  const QPoint q = viewport()->mapFrom(this, at);
  row = rowAt(q.y()) + 1;
  col = columnAt(q.x()) + 1;
}

bool GridView::person(const std::function<void()>& f) {
  if (!grid_) return false;
  bool ran = false;
  host_.dispatch([&] {
    if (takeFocus && !takeFocus()) return;
    ran = true;
    f();
  });
  return ran;
}

bool GridView::eventFilter(QObject* o, QEvent* e) {
  if (!grid_) return QTableView::eventFilter(o, e);
  if (e->type() == QEvent::Paint &&
      std::find(corners_.begin(), corners_.end(), o) != corners_.end()) {
    paintCorner(static_cast<QWidget*>(o));
    return true;
  }
  ui::Grid& g = *grid_;
  if (o == this) {
    if (e->type() == QEvent::KeyPress) {
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
    if (e->type() == QEvent::KeyRelease) {
      keyReleaseEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      // The selected cells change their tint with the keys, the frozen panes' among them.
      for (QTableView* v : views()) v->viewport()->update();
    }
    if (e->type() == QEvent::ShortcutOverride) {
      // Alt with a letter is left to the menu bar and the buttons' access keys, as in every
      // other control.
      const auto* k = static_cast<QKeyEvent*>(e);
      if ((k->modifiers() & Qt::AltModifier) && !(k->modifiers() & Qt::ControlModifier))
        return false;
      e->accept();
      return true;
    }
    return QTableView::eventFilter(o, e);
  }
  QTableView* view = viewOf(o);
  if (!view) return QTableView::eventFilter(o, e);
  const bool colHeader = o == view->horizontalHeader()->viewport();
  const bool rowHeader = o == view->verticalHeader()->viewport();
  const bool header = colHeader || rowHeader;
  auto* w = static_cast<QWidget*>(o);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      const QPoint pos = m->position().toPoint();
      int r, c;
      if (colHeader) {
        r = 0;
        c = view->horizontalHeader()->logicalIndexAt(pos) + 1;
      } else if (rowHeader) {
        r = view->verticalHeader()->logicalIndexAt(pos) + 1;
        c = 0;
      } else {
        cellAt(w, pos, r, c);
      }
      if (r < 0 || c < 0 || (r == 0 && c == 0 && header)) return true;
      const bool dbl = e->type() == QEvent::MouseButtonDblClick;
      if (m->button() == Qt::RightButton) {
        person([&] { g.rightClickCell(r, c); });
      } else if (m->button() == Qt::LeftButton) {
        if (dbl) {
          person([&] { g.doubleClickCell(r, c); });
        } else if (person([&] { g.clickCell(r, c); }) && !header) {
          dragging_ = true;
          dragRow_ = lastRow_ = r, dragCol_ = lastCol_ = c;
        }
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (header) return true;
      int r, c;
      cellAt(w, m->position().toPoint(), r, c);
      if (dragging_ && (m->buttons() & Qt::LeftButton)) {
        // A drag selects from where it began to the cell under the pointer, once per cell.
        if (r >= 1 && c >= 1 && (r != lastRow_ || c != lastCol_)) {
          lastRow_ = r, lastCol_ = c;
          person([&] { g.selectCells(dragRow_, dragCol_, r, c); });
        }
      } else if (g.GridMouseMove) {
        const QPoint at = w->mapTo(this, m->position().toPoint());
        int shift = (m->modifiers() & Qt::ShiftModifier ? ui::kShiftMask : 0) |
                    (m->modifiers() & Qt::ControlModifier ? ui::kCtrlMask : 0);
        host_.dispatch(
            [&] { g.mouseMove(0, shift, g.left() + twips(at.x()), g.top() + twips(at.y())); });
      }
      return true;
    }
    case QEvent::MouseButtonRelease: dragging_ = false; return true;
    case QEvent::Wheel:
      // The panes scroll only with the sheet.
      if (view == this) return QTableView::eventFilter(o, e);
      wheelEvent(static_cast<QWheelEvent*>(e));
      return true;
    case QEvent::Resize:
      if (o == viewport()) layoutPanes();
      return QTableView::eventFilter(o, e);
    default: return QTableView::eventFilter(o, e);
  }
}

void GridView::keyPressEvent(QKeyEvent* e) {
  if (!grid_) return;
  auto s = keyStroke(*e);
  if (!s) return;
  ui::Grid& g = *grid_;
  if (editorKey(*s)) return;
  const bool plain = !(s->shift & (ui::kCtrlMask | ui::kAltMask));
  switch (s->keyCode) {
    case ui::key::Tab:
    case ui::key::Return:
    case ui::key::Escape:
    case ui::key::Left:
    case ui::key::Right:
    case ui::key::Up:
    case ui::key::Down:
      if (plain) {
        int code = s->keyCode, shift = s->shift;
        person([&] { g.keyDown(code, shift); });
        return;
      }
      break;
    case ui::key::Back:
      if (plain) {
        person([&] {
          if (g.editing()) {
            std::string t = g.editText();
            if (g.editTextSelected()) t.clear();
            else if (!t.empty()) t.pop_back();
            g.setEditText(t);
          } else {
            g.typeText("");
          }
        });
        return;
      }
      break;
    default: break;
  }
  if (plain && s->ascii >= 32 && s->ascii <= 255 && s->ascii != 127) {
    std::string ch(1, static_cast<char>(s->ascii));
    person([&] { g.typeText(ch); });
    return;
  }
  if (formKey) formKey(*s);
}

bool GridView::editorKey(const ui::KeyStroke& s) {
  ui::Grid& g = *grid_;
  if (!g.editing()) return false;
  const int mods = s.shift & (ui::kShiftMask | ui::kCtrlMask | ui::kAltMask);
  // Ctrl+A selects the text in the cell; Home and End put the caret at an end of it.
  if (s.keyCode == 'A' && mods == ui::kCtrlMask) {
    person([&] { g.selectEditText(true); });
    return true;
  }
  if ((s.keyCode == ui::key::Home || s.keyCode == ui::key::End) && !mods) {
    person([&] { g.selectEditText(false); });
    return true;
  }
  // The clipboard: Ctrl+C copies the cell's text; Ctrl+V types the clipboard's first line,
  // with what Windows-1252 cannot hold dropped, as the cell can store only that.
  if (s.keyCode == 'C' && mods == ui::kCtrlMask) {
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(qstr(g.editText()));
    return true;
  }
  if (s.keyCode == 'V' && mods == ui::kCtrlMask) {
    QClipboard* cb = QGuiApplication::clipboard();
    QString text = cb ? cb->text() : QString();
    text = text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    std::string typed;
    for (QChar ch : text) {
      const std::string one = cpstr(QString(ch));
      if (one == "?" && ch != QLatin1Char('?')) continue;  // not a Windows-1252 character
      typed += one;
    }
    if (!typed.empty()) person([&] { g.typeText(typed); });
    return true;
  }
  return false;
}

void GridView::keyReleaseEvent(QKeyEvent* e) {
  if (!grid_ || e->isAutoRepeat()) return;
  auto s = keyStroke(*e);
  if (!s || !s->keyCode) return;
  int code = s->keyCode, shift = s->shift;
  ui::Grid& g = *grid_;
  host_.dispatch([&] { g.keyUp(code, shift); });
}

CellTextRoom cellTextRoom(const QTableView& v, int row, int col) {
  const QModelIndex at = v.model()->index(row, col);
  const QVariant f = at.data(Qt::FontRole);
  // Above the grid line along the cell's foot, as the cell draws it.
  const int line = at.data(kGridLinesRole).toBool() ? 1 : 0;
  if (const QRect spill = spillRect(v, row, col, f.isValid() ? f.value<QFont>() : v.font());
      spill.isValid())
    return {spill.adjusted(0, 0, 0, -line), true, false};
  return {QRect(v.columnViewportPosition(col), v.rowViewportPosition(row), v.columnWidth(col),
                v.rowHeight(row) - line),
          false, at.data(kWrapRole).toBool()};
}

}  // namespace qtview
