#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"

namespace qtview {
namespace {

// Whether `p` (in the viewport) falls on the check box drawn before the item.
bool onCheckBox(QListWidget* w, QListWidgetItem* item, QPoint p) {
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

class ListBoxBinder : public ListBinder {
 public:
  void content(Site&, Bound& b) const override {
    auto& k = as<ui::ListBox>(*b.control);
    auto* q = static_cast<QListWidget*>(b.widget);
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
