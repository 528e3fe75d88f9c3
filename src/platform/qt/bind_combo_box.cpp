#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/qt/host.h"
#include "platform/qt/widgets.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"

namespace qtview {
namespace {

class ComboBoxBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = makeDropDown(s, *b.control, parent, [](ui::Control& k, int i) {
      ui::input::chooseItem(as<ui::ComboBox>(k), i);
    });
    ui::Control* key = b.control;
    w->beforePopup = [&s, key] {
      if (!s.live(*key)) return;
      s.host().dispatch([key] { as<ui::ComboBox>(*key).DropDown(); });
    };
    return w;
  }

  // F4 and Alt with an arrow drop the list as the desktop's own combo box does; its popup
  // raises DropDown first.
  bool ownsKey(const QKeyEvent& e) const override {
    const int k = e.key();
    if (k == Qt::Key_F4) return !(e.modifiers() & Qt::AltModifier);
    return (k == Qt::Key_Down || k == Qt::Key_Up) && (e.modifiers() & Qt::AltModifier);
  }

  void content(Site& s, Bound& b) const override {
    auto& k = as<ui::ComboBox>(*b.control);
    auto* q = static_cast<QComboBox*>(b.widget);
    bool editable = k.style() != ui::ComboBox::DropDownList;
    if (q->isEditable() != editable) {
      q->setEditable(editable);
      if (editable) {
        q->setCompleter(nullptr);
        q->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        q->lineEdit()->setAcceptDrops(false);
        s.watch(q->lineEdit(), k);
      }
    }
    QStringList items;
    for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
    syncItems(q, items);
    q->setCurrentIndex(k.listIndex());
    if (editable) {
      QString text = qstr(k.text());
      if (q->lineEdit()->text() != text) q->lineEdit()->setText(text);
      if (k.selLength() > 0) q->lineEdit()->setSelection(k.selStart(), k.selLength());
      else q->lineEdit()->setCursorPosition(k.selStart());
    }
  }
};

}  // namespace

const Binder& comboBoxBinder() {
  static const ComboBoxBinder b;
  return b;
}

}  // namespace qtview
