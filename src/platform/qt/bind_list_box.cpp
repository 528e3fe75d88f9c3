#include <QListWidget>
#include <QScrollBar>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"

namespace qtview {
namespace {

class ListBoxBinder : public ListBinder {
 public:
  void content(Site&, Bound& b) const override {
    auto& k = as<ui::ListBox>(*b.control);
    auto* q = static_cast<QListWidget*>(b.widget);
    QStringList items;
    for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
    syncItems(q, items);
    q->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < k.listCount(); ++i) q->item(i)->setSelected(k.Selected(i));
    if (k.listIndex() >= 0) q->setCurrentRow(k.listIndex(), QItemSelectionModel::NoUpdate);
    if (k.topIndex() >= 0 && k.topIndex() < q->count() &&
        q->verticalScrollBar()->value() != k.topIndex())
      q->scrollToItem(q->item(k.topIndex()), QAbstractItemView::PositionAtTop);
    if (k.listIndex() >= 0) q->scrollToItem(q->item(k.listIndex()));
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
