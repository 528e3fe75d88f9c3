/*
 * Shows a file list control as a list widget with one row per file, so row numbers and the
 * control's indexes are the same. content refills the rows and restores the selection; pick turns
 * a click or double click into the matching input on the control.
 */
#include <QListWidget>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/folders.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

class FileListBinder : public ListBinder {
 public:
  void content(Site&, Bound& b) const override {
    auto& k = as<ui::FileListBox>(*b.control);
    auto* q = static_cast<QListWidget*>(b.widget);
    QStringList items;
    for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
    syncItems(q, items);
    q->setSelectionMode(QAbstractItemView::SingleSelection);
    q->clearSelection();
    if (k.listIndex() >= 0) {
      q->item(k.listIndex())->setSelected(true);
      // NoUpdate moves the current row, from which the arrow keys start, without touching the
      // selection just set.
      q->setCurrentRow(k.listIndex(), QItemSelectionModel::NoUpdate);
    }
  }

 protected:
  std::function<void(ui::Control&)> pick(ui::Control&, int row, bool dbl) const override {
    return [row, dbl](ui::Control& c) {
      auto& l = as<ui::FileListBox>(c);
      if (dbl) ui::input::dblClickItem(l, row);
      else ui::input::clickItem(l, row);
    };
  }
};

}  // namespace

const Binder& fileListBinder() {
  static const FileListBinder b;
  return b;
}

}  // namespace qtview
