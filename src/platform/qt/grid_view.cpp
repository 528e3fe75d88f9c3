#include "platform/qt/grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/qt/convert.h"
#include "platform/qt/host.h"

namespace qtview {

namespace {
constexpr int kStyleRole = Qt::UserRole + 1;

int borderWidth(int style) {
  switch (style) {
    case 0: return 0;
    case 2: case 8: case 10: case 12: return 2;  // medium lines
    case 5: case 6: return 3;                    // thick, double
    default: return 1;
  }
}

// Draws a cell as Qt does, then the cell's own borders over it.
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    // The grid shows its selection by a tint, keeping each cell's own colours readable.
    bool selected = opt.state & QStyle::State_Selected;
    opt.state &= ~QStyle::State_Selected;
    opt.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(p, opt, index);
    if (selected) p->fillRect(option.rect, QColor(0, 90, 200, 60));
    QVariant v = index.data(kStyleRole);
    if (!v.isValid()) return;
    const auto* s = static_cast<const ui::CellStyle*>(v.value<void*>());
    if (!s) return;
    const QRect r = option.rect;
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
};
}  // namespace

// ---- model

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : grid_->maxRow();
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : grid_->maxCol();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid()) return {};
  const int r = index.row() + 1, c = index.column() + 1;
  if (r > grid_->maxRow() || c > grid_->maxCol()) return {};
  switch (role) {
    case Qt::DisplayRole: return qstr(grid_->textRC(r, c));
    case Qt::FontRole: return qfont(grid_->cellFont(r, c), zoom);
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
        case 3: case 7: h = Qt::AlignHCenter; break;
        case 4: h = Qt::AlignRight; break;
        default: h = ui::gridNumber(grid_->textRC(r, c), dummy) ? Qt::AlignRight : Qt::AlignLeft; break;
      }
      int v = s.vAlign == 1 ? Qt::AlignTop : s.vAlign == 2 ? Qt::AlignVCenter : Qt::AlignBottom;
      return h | v;
    }
    case kStyleRole: {
      const ui::CellStyle& s = grid_->cellStyle(r, c);
      bool any = s.border[0] || s.border[1] || s.border[2] || s.border[3];
      return any ? QVariant::fromValue(const_cast<void*>(static_cast<const void*>(&s))) : QVariant();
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
      case Qt::FontRole: return qfont(s.hasFont ? s.font : grid_->defaultFont(), zoom);
      case Qt::ForegroundRole: return s.hasFont ? qcolor(s.color).value_or(Qt::black) : QVariant();
      case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
      default: return {};
    }
  }
  if (section < 0 || section >= grid_->maxRow()) return {};
  const ui::CellStyle& s = grid_->rowHeadingStyle();
  switch (role) {
    case Qt::DisplayRole: return section + 1;
    case Qt::FontRole: return qfont(s.hasFont ? s.font : grid_->defaultFont(), zoom);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
  }
}

void GridModel::cellsChanged(int r1, int c1, int r2, int c2) {
  if (!grid_ || grid_->maxRow() < 1 || grid_->maxCol() < 1) return;
  r1 = std::clamp(r1, 1, grid_->maxRow());
  r2 = std::clamp(r2 < 0 ? grid_->maxRow() : r2, r1, grid_->maxRow());
  c1 = std::clamp(c1, 1, grid_->maxCol());
  c2 = std::clamp(c2 < 0 ? grid_->maxCol() : c2, c1, grid_->maxCol());
  emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

// ---- view

GridView::GridView(QtHost& host, ui::Grid& grid, QWidget* parent)
    : QTableView(parent), host_(host), grid_(&grid), model_(new GridModel(grid)) {
  model_->setParent(this);
  setModel(model_);
  setItemDelegate(new GridDelegate(this));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(true);
  setCornerButtonEnabled(false);
  setTabKeyNavigation(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setSectionsClickable(false);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  viewport()->setMouseTracking(true);
  viewport()->installEventFilter(this);
  horizontalHeader()->viewport()->installEventFilter(this);
  verticalHeader()->viewport()->installEventFilter(this);
  installEventFilter(this);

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

void GridView::detach() {
  if (grid_) grid_->setGridListener(nullptr);
  grid_ = nullptr;
  model_->detach();
}

void GridView::gridChanged(const ui::GridChange& ch) {
  pending_ |= 1u << ch.what;
  if (ch.what == ui::GridChange::Cells) {
    int r2 = ch.row2 < 0 ? ui::Grid::kMaxRows : ch.row2, c2 = ch.col2 < 0 ? ui::Grid::kMaxCols : ch.col2;
    int r1 = std::max(1, ch.row1), c1 = std::max(1, ch.col1);
    if (!cells_) {
      cr1 = r1, cc1 = c1, cr2 = r2, cc2 = c2;
      cells_ = true;
    } else {
      cr1 = std::min(cr1, r1), cc1 = std::min(cc1, c1), cr2 = std::max(cr2, r2), cc2 = std::max(cc2, c2);
    }
  } else if (ch.what == ui::GridChange::Rows) {
    int from = std::max(1, ch.row1);
    rowsFrom_ = rowsFrom_ ? std::min(rowsFrom_, from) : from;
  }
}

void GridView::flush() {
  if (!grid_ || !pending_) return;
  const unsigned p = pending_;
  pending_ = 0;
  auto has = [p](ui::GridChange::What w) { return (p >> w) & 1u; };
  const bool all = has(ui::GridChange::All) || has(ui::GridChange::Size);
  if (all) {
    model_->zoom = grid_->viewScale() / 100.0;
    model_->reset();
    applyColumns();
    applyRows(1);
    applyHeadings();
    applyView();
  } else {
    if (has(ui::GridChange::View)) {
      double z = grid_->viewScale() / 100.0;
      if (z != model_->zoom) {
        model_->zoom = z;
        applyColumns();
        applyRows(1);
        applyHeadings();
        viewport()->update();
      }
      applyView();
    }
    if (has(ui::GridChange::Columns)) applyColumns();
    if (has(ui::GridChange::Headings)) applyHeadings();
    if (has(ui::GridChange::Rows)) {
      applyRows(rowsFrom_ ? rowsFrom_ : 1);
      model_->cellsChanged(rowsFrom_ ? rowsFrom_ : 1, 1, -1, -1);
    }
    if (cells_) model_->cellsChanged(cr1, cc1, cr2, cc2);
  }
  cells_ = false;
  rowsFrom_ = 0;
  applySelection();
  applyEdit();
}

void GridView::applyRows(int from) {
  const double z = model_->zoom;
  const int n = grid_->maxRow();
  const int def = std::max(1, px(grid_->rowHeight(n + 1) * z));
  QHeaderView* h = verticalHeader();
  if (from <= 1 && h->defaultSectionSize() != def) h->setDefaultSectionSize(def);
  for (int r = std::max(1, from); r <= n; ++r) {
    int want = px(grid_->rowHeight(r) * z);
    if (h->sectionSize(r - 1) != want) h->resizeSection(r - 1, want);
  }
}

void GridView::applyColumns() {
  const double z = model_->zoom;
  for (int c = 1; c <= grid_->maxCol(); ++c) {
    bool hide = grid_->colHidden(c);
    setColumnHidden(c - 1, hide);
    if (!hide) setColumnWidth(c - 1, px(grid_->colWidthTwips(c) * z));
  }
}

void GridView::applyHeadings() {
  const double z = model_->zoom;
  horizontalHeader()->setVisible(grid_->showColHeading());
  verticalHeader()->setVisible(grid_->showRowHeading());
  horizontalHeader()->setFixedHeight(std::max(1, px(grid_->headingHeight() * z)));
  verticalHeader()->setFixedWidth(std::max(1, px(grid_->rowHeadingWidth() * z)));
  if (grid_->maxCol() > 0) model_->headerDataChanged(Qt::Horizontal, 0, grid_->maxCol() - 1);
  if (grid_->maxRow() > 0) model_->headerDataChanged(Qt::Vertical, 0, grid_->maxRow() - 1);
}

void GridView::applyView() {
  setShowGrid(grid_->gridLinesVisible());
  setHorizontalScrollBarPolicy(grid_->showHScrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(grid_->showVScrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (grid_->maxRow() >= 1 && grid_->maxCol() >= 1) {
    int top = std::clamp(grid_->topRow(), 1, grid_->maxRow());
    int left = std::clamp(grid_->leftCol(), 1, grid_->maxCol());
    scrollTo(model_->index(top - 1, left - 1), QAbstractItemView::PositionAtTop);
    horizontalScrollBar()->setValue(columnViewportPosition(left - 1) + horizontalOffset());
  }
}

void GridView::applySelection() {
  QItemSelectionModel* sm = selectionModel();
  if (!sm || grid_->maxRow() < 1 || grid_->maxCol() < 1) return;
  int r1 = std::clamp(grid_->selStartRow(), 1, grid_->maxRow());
  int r2 = std::clamp(grid_->selEndRow(), 1, grid_->maxRow());
  int c1 = std::clamp(grid_->selStartCol(), 1, grid_->maxCol());
  int c2 = std::clamp(grid_->selEndCol(), 1, grid_->maxCol());
  QModelIndex cur = model_->index(std::clamp(grid_->row(), 1, grid_->maxRow()) - 1,
                                  std::clamp(grid_->col(), 1, grid_->maxCol()) - 1);
  sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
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
  QModelIndex i = model_->index(grid_->editRow() - 1, grid_->editCol() - 1);
  QRect r = visualRect(i);
  editor_->setGeometry(r.adjusted(1, 1, 0, 0));
  editor_->setFont(qfont(grid_->cellFont(grid_->editRow(), grid_->editCol()), model_->zoom));
  QString t = qstr(grid_->editText());
  if (editor_->text() != t) editor_->setText(t);
  editor_->setCursorPosition(static_cast<int>(t.size()));
  editor_->show();
  editor_->raise();
}

void GridView::cellAt(const QPoint& pos, int& row, int& col) const {
  row = rowAt(pos.y()) + 1;
  col = columnAt(pos.x()) + 1;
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
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();
      return true;
    }
    return QTableView::eventFilter(o, e);
  }
  const bool header = o == horizontalHeader()->viewport() || o == verticalHeader()->viewport();
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      const QPoint pos = m->position().toPoint();
      int r, c;
      if (o == horizontalHeader()->viewport()) {
        r = 0;
        c = horizontalHeader()->logicalIndexAt(pos) + 1;
      } else if (o == verticalHeader()->viewport()) {
        r = verticalHeader()->logicalIndexAt(pos) + 1;
        c = 0;
      } else {
        cellAt(pos, r, c);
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
      cellAt(m->position().toPoint(), r, c);
      if (dragging_ && (m->buttons() & Qt::LeftButton)) {
        // A drag selects from where it began to the cell under the pointer, once per cell.
        if (r >= 1 && c >= 1 && (r != lastRow_ || c != lastCol_)) {
          lastRow_ = r, lastCol_ = c;
          person([&] { g.selectCells(dragRow_, dragCol_, r, c); });
        }
      } else if (g.GridMouseMove) {
        const QPoint at = m->position().toPoint() + viewport()->pos();
        int shift = (m->modifiers() & Qt::ShiftModifier ? ui::kShiftMask : 0) |
                    (m->modifiers() & Qt::ControlModifier ? ui::kCtrlMask : 0);
        host_.dispatch([&] { g.mouseMove(0, shift, g.left() + twips(at.x()), g.top() + twips(at.y())); });
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    default:
      return QTableView::eventFilter(o, e);
  }
}

void GridView::keyPressEvent(QKeyEvent* e) {
  if (!grid_) return;
  auto s = keyStroke(*e);
  if (!s) return;
  ui::Grid& g = *grid_;
  const bool plain = !(s->shift & (ui::kCtrlMask | ui::kAltMask));
  switch (s->keyCode) {
    case ui::key::Tab: case ui::key::Return: case ui::key::Escape: case ui::key::Left:
    case ui::key::Right: case ui::key::Up: case ui::key::Down:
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
            if (!t.empty()) t.pop_back();
            g.setEditText(t);
          } else {
            g.typeText("");
          }
        });
        return;
      }
      break;
    default:
      break;
  }
  if (plain && s->ascii >= 32 && s->ascii <= 255 && s->ascii != 127) {
    std::string ch(1, static_cast<char>(s->ascii));
    person([&] { g.typeText(ch); });
    return;
  }
  if (formKey) formKey(*s);
}

void GridView::keyReleaseEvent(QKeyEvent* e) {
  if (!grid_ || e->isAutoRepeat()) return;
  auto s = keyStroke(*e);
  if (!s || !s->keyCode) return;
  int code = s->keyCode, shift = s->shift;
  ui::Grid& g = *grid_;
  host_.dispatch([&] { g.keyUp(code, shift); });
}

}  // namespace qtview
