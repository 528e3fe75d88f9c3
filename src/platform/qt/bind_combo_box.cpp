/*
 * Shows a combo box control as a drop-down widget and keeps the two in step. A chosen row and the
 * opening of the list reach the control through callbacks set in make, while content writes items,
 * row, text and selection the other way. For the editable styles content also wires the text
 * field, whose caret and selection are reported back to the control.
 */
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
    // Alt with F4 is not claimed, as desktops commonly close the window with it.
    if (k == Qt::Key_F4) return !(e.modifiers() & Qt::AltModifier);
    return (k == Qt::Key_Down || k == Qt::Key_Up) && (e.modifiers() & Qt::AltModifier);
  }

  void content(Site& s, Bound& b) const override {
    auto& k = as<ui::ComboBox>(*b.control);
    auto* q = static_cast<QComboBox*>(b.widget);
    bool editable = k.style() != ui::ComboBox::DropDownList;
    // Runs only when the style changes: setEditable(true) gives the box a new line edit, so its
    // settings, the watch and the connections are made once for that line edit and not repeated at
    // each content call.
    if (q->isEditable() != editable) {
      q->setEditable(editable);
      if (editable) {
        q->setCompleter(nullptr);
        q->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        q->lineEdit()->setAcceptDrops(false);
        s.watch(q->lineEdit(), k);
        // The runtime knows the selection a person makes in the text with the mouse, so what
        // is typed next goes where the screen shows the caret.
        QLineEdit* edit = q->lineEdit();
        ui::Control* key = b.control;
        auto sync = [&s, key, edit] {
          if (s.applying() || !s.form() || !s.live(*key)) return;
          auto& c = as<ui::ComboBox>(*key);
          if (c.style() == ui::ComboBox::DropDownList) return;
          // A bare caret counts as a selection of length 0: behind the third character it gives 3
          // and 0, while the second to fourth characters selected give 1 and 3.
          const int start = edit->hasSelectedText() ? edit->selectionStart()
                                                    : edit->cursorPosition();
          const int len = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size())
                                                  : 0;
          if (start == c.selStart() && len == c.selLength()) return;
          c.setSelStart(start);
          c.setSelLength(len);
        };
        QObject::connect(edit, &QLineEdit::selectionChanged, s.owner(), sync);
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, s.owner(), sync);
      }
    }
    QStringList items;
    for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
    syncItems(q, items);
    // Set after the items, as the index counts in the new list; -1 leaves no row chosen.
    q->setCurrentIndex(k.listIndex());
    if (editable) {
      // Comes after setCurrentIndex, which puts the row's own text into an editable box. Only a
      // differing text is written, since setText would move the caret to the end.
      QString text = qstr(k.text());
      if (q->lineEdit()->text() != text) q->lineEdit()->setText(text);
      if (k.selLength() > 0 && showsSelection(s, k))
        q->lineEdit()->setSelection(k.selStart(), k.selLength());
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
