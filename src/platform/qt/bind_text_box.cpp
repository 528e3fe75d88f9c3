#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <algorithm>
#include <map>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/qt/host.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

// Multi-line boxes hold CR LF; the editor holds LF. Positions move by one per line break.
QString toEditor(const std::string& s) {
  std::string t;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) t += s[i];
  return qstr(t);
}
int editorPos(const std::string& s, int pos) {
  int out = pos;
  for (int i = 0; i + 1 < static_cast<int>(s.size()) && i < pos; ++i)
    if (s[i] == '\r' && s[i + 1] == '\n') --out;
  return std::max(0, out);
}

// The right-click menu of a text box, as the desktop's edit boxes have it; each command runs
// in the runtime, so a paste meets the box's filters as typing does. (The runtime keeps no
// undo, so there is no Undo.)
void editMenu(Site& s, ui::Control* key, QWidget* w, const QPoint& at) {
  if (!s.form() || !s.live(*key)) return;
  using ui::input::Edit;
  const struct {
    const char* text;
    Edit command;
  } items[] = {{"Cu&t", Edit::Cut},
               {"&Copy", Edit::Copy},
               {"&Paste", Edit::Paste},
               {"&Delete", Edit::Delete},
               {"Select &All", Edit::SelectAll}};
  QMenu menu(w);
  menu.setObjectName(QStringLiteral("editMenu"));
  std::map<QAction*, Edit> commands;
  for (const auto& item : items) {
    if (item.command == Edit::SelectAll) menu.addSeparator();
    QAction* a = menu.addAction(QString::fromLatin1(item.text));
    a->setEnabled(ui::input::canEdit(*key, item.command));
    commands[a] = item.command;
  }
  QPointer<QObject> view(s.owner());
  QAction* chosen = menu.exec(w->mapToGlobal(at));
  if (!chosen || !view || !s.live(*key)) return;
  const Edit command = commands[chosen];
  s.person(*key, [command](ui::Control& c) { ui::input::edit(c, command); });
}

class TextBoxBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    ui::Control* key = b.control;
    if (as<ui::TextBox>(*key).multiLine()) {
      auto* w = new QPlainTextEdit(parent);
      w->setContextMenuPolicy(Qt::CustomContextMenu);
      QObject::connect(w, &QWidget::customContextMenuRequested, s.owner(),
                       [&s, key, w](const QPoint& at) { editMenu(s, key, w, at); });
      w->setAcceptDrops(false);
      w->setTabChangesFocus(true);
      w->setUndoRedoEnabled(false);
      s.watch(w->viewport(), *key);
      return w;
    }
    auto* w = new QLineEdit(parent);
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, s.owner(),
                     [&s, key, w](const QPoint& at) { editMenu(s, key, w, at); });
    w->setAcceptDrops(false);
    w->setDragEnabled(false);
    // The runtime knows the selection a person makes with the mouse or the keys.
    auto sync = [&s, key, w] {
      if (s.applying() || !s.form() || !s.live(*key)) return;
      auto& t = as<ui::TextBox>(*key);
      int start = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
      int len = w->hasSelectedText() ? static_cast<int>(w->selectedText().size()) : 0;
      if (start == t.selStart() && len == t.selLength()) return;
      t.setSelStart(start);
      t.setSelLength(len);
    };
    QObject::connect(w, &QLineEdit::selectionChanged, s.owner(), sync);
    QObject::connect(w, &QLineEdit::cursorPositionChanged, s.owner(), sync);
    return w;
  }

  void content(Site& s, Bound& b) const override {
    auto& t = as<ui::TextBox>(*b.control);
    const bool selected = t.selLength() > 0 && showsSelection(s, t);
    if (auto* q = qobject_cast<QLineEdit*>(b.widget)) {
      QString text = qstr(t.text());
      if (q->text() != text) q->setText(text);
      q->setEchoMode(t.passwordChar() ? QLineEdit::Password : QLineEdit::Normal);
      q->setAlignment(hAlign(t.alignment()) | Qt::AlignVCenter);
      q->setFrame(t.borderStyle() != 0);
      q->setReadOnly(t.locked());
      if (selected) q->setSelection(t.selStart(), t.selLength());
      else q->setCursorPosition(t.selStart());
    } else if (auto* q = qobject_cast<QPlainTextEdit*>(b.widget)) {
      QString text = toEditor(t.text());
      if (q->toPlainText() != text) q->setPlainText(text);
      q->setReadOnly(t.locked());
      q->setFrameShape(t.borderStyle() ? QFrame::StyledPanel : QFrame::NoFrame);
      QTextCursor cur = q->textCursor();
      int a = editorPos(t.text(), t.selStart());
      int z = selected ? editorPos(t.text(), t.selStart() + t.selLength()) : a;
      cur.setPosition(std::min(a, static_cast<int>(text.size())));
      cur.setPosition(std::min(z, static_cast<int>(text.size())), QTextCursor::KeepAnchor);
      q->setTextCursor(cur);
    }
  }

  // A double click is the box's own (the brokers' boxes of the H.I.N list open the broker's
  // details on it), not the editor's selection of a word.
  bool press(Site& s, Bound& b, const QMouseEvent& m, bool dbl) const override {
    return doubleClicked(s, b, m, dbl);
  }

  // A click on a box that already has the focus; the click that gives it the focus is the
  // focus change alone. The editor still hears of the release, which ends its selection; the
  // release that ends a double click is the box's alone.
  bool release(Site& s, Bound& b) const override {
    if (endsDoubleClick(b)) return true;
    ui::Control* c = b.control;
    if (s.form() && s.form()->activeControl() == c) s.host().dispatch([c] { c->Click(); });
    return false;
  }
};

}  // namespace

const Binder& textBoxBinder() {
  static const TextBoxBinder b;
  return b;
}

}  // namespace qtview
