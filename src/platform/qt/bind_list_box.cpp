#include <QListWidget>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <algorithm>
#include <optional>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"

namespace qtview {
namespace {

// In columns the box stands a pixel in from the entry's left, as large as the runtime's
// layout has it, and the text three pixels after it: a column is narrow, and the style's own
// margins would cut a file's name short.
QRect columnBox(const QRect& cell) {
  const int side = px(ui::ListBox::kCheckBoxPx * 15);
  return {cell.left() + 1, cell.top() + (cell.height() - side) / 2, side, side};
}

// Whether `p` (in the viewport) falls on the check box drawn before the item.
bool onCheckBox(QListWidget* w, QListWidgetItem* item, QPoint p) {
  if (w->isWrapping()) {
    const QRect cell = w->visualItemRect(item);
    return cell.contains(p) && p.x() <= columnBox(cell).right() + 2;
  }
  QStyleOptionViewItem opt;
  opt.initFrom(w);
  opt.rect = w->visualItemRect(item);
  opt.font = w->font();
  opt.fontMetrics = w->fontMetrics();
  opt.text = item->text();
  opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  opt.checkState = item->checkState();
  const QRect box = w->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
  // The margin round the box is the box's too, as a hand a pixel off it means the box.
  return opt.rect.contains(p) && p.x() <= box.right() + 2;
}

// Draws an entry of a list in columns with check boxes: its box, its text clipped at the
// column's edge, the highlight behind the text of the current entry.
class ColumnsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const auto* list = qobject_cast<const QListView*>(opt.widget);
    if (!list || !list->isWrapping() || !(opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    QStyle* style = opt.widget->style();
    p->save();
    p->setClipRect(opt.rect);
    QStyleOptionViewItem box = opt;
    box.rect = columnBox(opt.rect);
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, opt.widget);
    QRect text = opt.rect;
    text.setLeft(box.rect.right() + 4);
    const bool current = opt.state & QStyle::State_Selected;
    if (current) {
      QRect back = text.adjusted(-1, 0, 0, 0);
      back.setWidth(std::min(back.width(), opt.fontMetrics.horizontalAdvance(opt.text) + 3));
      p->fillRect(back, opt.palette.brush(QPalette::Highlight));
    }
    p->setFont(opt.font);
    p->setPen(opt.palette.color(current ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, opt.text);
    p->restore();
  }
};

// The scroll bar of a list in columns, as high as the runtime's layout leaves it room.
class ColumnsBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;
  int height = 0;  // 0: the style's own
  QSize sizeHint() const override {
    QSize s = QScrollBar::sizeHint();
    if (height > 0) s.setHeight(height);
    return s;
  }
};

// A list box's widget. In columns it draws the runtime's layout: its rows as high as the
// runtime's, its inside as large, so that the entries fall in the columns and rows the
// runtime (and so the arrow keys) has them in.
class ListBoxWidget : public QListWidget {
 public:
  explicit ListBoxWidget(QWidget* parent) : QListWidget(parent), bar(new ColumnsBar(this)) {
    setHorizontalScrollBar(bar);
    setItemDelegate(new ColumnsDelegate(this));
  }
  void setInsideMargins(int right, int bottom) {
    const QMargins m(0, 0, right, bottom);
    if (viewportMargins() != m) setViewportMargins(m);
  }
  ColumnsBar* bar;
  // In columns, the runtime's scroll: the columns there are, the columns shown and the first
  // shown. Qt works its bar out afresh whenever it lays the list out (as it shows, as it is
  // sized), from widths of its own; the bar is the runtime's, so that its thumb stands where
  // the view does and its arrows stop where the runtime's scroll stops.
  struct Scroll {
    int columns = 0, shown = 0, first = 0;
  };
  std::optional<Scroll> scroll;
  void matchBar() {
    if (!scroll || !isWrapping()) return;
    const int last = std::max(0, scroll->columns - scroll->shown);
    QScrollBar* h = horizontalScrollBar();
    if (h->minimum() != 0 || h->maximum() != last) h->setRange(0, last);
    if (h->pageStep() != scroll->shown) h->setPageStep(std::max(1, scroll->shown));
    if (h->singleStep() != 1) h->setSingleStep(1);
    const int first = std::clamp(scroll->first, 0, last);
    if (h->value() != first) h->setValue(first);
  }

 protected:
  void updateGeometries() override {
    QListWidget::updateGeometries();
    matchBar();
  }
};

void layColumns(ui::ListBox& k, ListBoxWidget* q) {
  const bool bar = k.scrollBarShown();
  const int barHeight = px(ui::ListBox::kScrollBarPx * 15);
  const int edge = px(ui::ListBox::kEdgePx * 15);
  q->bar->height = barHeight;
  if (q->flow() != QListView::TopToBottom) q->setFlow(QListView::TopToBottom);
  if (!q->isWrapping()) q->setWrapping(true);
  q->setResizeMode(QListView::Adjust);
  q->setTextElideMode(Qt::ElideNone);
  q->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  q->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  q->setHorizontalScrollBarPolicy(bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const QSize cell(px(k.columnWidth()), px(k.itemHeight()));
  if (q->gridSize() != cell) q->setGridSize(cell);
  // The inside the runtime lays out: the list less its edge (and the bar while it shows).
  // Whatever edge the style draws, the view's inside is made no larger.
  const int outerW = px(k.width()), outerH = px(k.height());
  const int wantW = outerW - 2 * edge, wantH = outerH - 2 * edge - (bar ? barHeight : 0);
  const int hasW = outerW - 2 * q->frameWidth();
  const int hasH = outerH - 2 * q->frameWidth() - (bar ? barHeight : 0);
  q->setInsideMargins(std::max(0, hasW - wantW), std::max(0, hasH - wantH));
  q->scroll = ListBoxWidget::Scroll{k.columnCount(), k.shownColumns(), k.firstColumn()};
  q->doItemsLayout();
  // The bar steps a column at a time.
  q->matchBar();
}

void layOneColumn(ListBoxWidget* q) {
  q->scroll.reset();
  if (!q->isWrapping()) return;
  q->setWrapping(false);
  q->setGridSize({});
  q->setTextElideMode(Qt::ElideRight);
  q->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  q->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  q->bar->height = 0;
  q->setInsideMargins(0, 0);
}

class ListBoxBinder : public ListBinder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = new ListBoxWidget(parent);
    setUp(s, b, w);
    ui::Control* c = b.control;
    // A person's scroll across a list in columns (an arrow, the groove, the slider, the
    // wheel): the runtime keeps the first column shown. The view's own settings of the bar,
    // and Qt's while it lays the list out, are no person's.
    QScrollBar* bar = w->horizontalScrollBar();
    QObject::connect(bar, &QScrollBar::actionTriggered, s.owner(), [&s, c, w, bar](int) {
      if (s.applying() || !s.live(*c) || !w->isWrapping()) return;
      const int v = bar->sliderPosition();
      s.person(*c, [v](ui::Control& k) { as<ui::ListBox>(k).scrollToColumn(v); });
    });
    return w;
  }

  unsigned contentProps(const Bound& b) const override {
    return ListBinder::contentProps(b) | bit(ui::Prop::Font);
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::ListBox>(*b.control);
    auto* q = static_cast<ListBoxWidget*>(b.widget);
    QStringList items;
    for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
    syncItems(q, items);
    q->setSelectionMode(QAbstractItemView::MultiSelection);
    // With check boxes the tick is the box's and the highlight the current item's. The items
    // are not checkable in Qt's own way: a click reaches the runtime, never the item.
    const bool boxes = k.checkboxes();
    for (int i = 0; i < k.listCount(); ++i) {
      QListWidgetItem* item = q->item(i);
      if (item->flags() & Qt::ItemIsUserCheckable)
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
      if (boxes) {
        const Qt::CheckState tick = k.Selected(i) ? Qt::Checked : Qt::Unchecked;
        if (item->data(Qt::CheckStateRole) != QVariant(static_cast<int>(tick)))
          item->setCheckState(tick);
        item->setSelected(i == k.listIndex());
      } else {
        if (item->data(Qt::CheckStateRole).isValid()) item->setData(Qt::CheckStateRole, {});
        item->setSelected(k.Selected(i));
      }
    }
    if (k.listIndex() >= 0) q->setCurrentRow(k.listIndex(), QItemSelectionModel::NoUpdate);
    if (k.columns() > 0) {
      layColumns(k, q);
      return;
    }
    layOneColumn(q);
    if (k.topIndex() >= 0 && k.topIndex() < q->count() &&
        q->verticalScrollBar()->value() != k.topIndex())
      q->scrollToItem(q->item(k.topIndex()), QAbstractItemView::PositionAtTop);
    if (k.listIndex() >= 0) q->scrollToItem(q->item(k.listIndex()));
  }

  bool press(Site& s, Bound& b, const QMouseEvent& m, bool dbl) const override {
    auto& k = as<ui::ListBox>(*b.control);
    auto* q = static_cast<QListWidget*>(b.widget);
    const QPoint p = m.position().toPoint();
    QListWidgetItem* item = q->itemAt(p);
    if (!k.checkboxes() || m.button() != Qt::LeftButton || !item || !onCheckBox(q, item, p))
      return ListBinder::press(s, b, m, dbl);
    // The second press of a double click on a box is a second click on it, as Windows's
    // lists with boxes take it.
    const int row = q->row(item);
    s.person(k, [row](ui::Control& c) { ui::input::clickCheckBox(as<ui::ListBox>(c), row); });
    return true;
  }

 protected:
  std::function<void(ui::Control&)> pick(ui::Control&, int row, bool dbl) const override {
    return [row, dbl](ui::Control& c) {
      auto& l = as<ui::ListBox>(c);
      if (dbl) ui::input::dblClickItem(l, row);
      else ui::input::clickItem(l, row);
    };
  }
};

}  // namespace

const Binder& listBoxBinder() {
  static const ListBoxBinder b;
  return b;
}

}  // namespace qtview
