#include "platform/ui/input.h"

#include <cctype>
#include <optional>

#include "platform/runtime/encoding.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"

namespace ui::input {

namespace {

// One person's action: sent keys run after it, unloaded forms go once the outermost ends.
class Scope {
 public:
  explicit Scope(Form& f) {
    if (f.hasApp()) e_.emplace(f.app());
  }

 private:
  std::optional<Application::UserEvent> e_;
};

// Brings the control's form to the front and gives the control the focus when it takes it.
// False when the control cannot be used or the focus ended elsewhere.
bool reach(Control& c) {
  if (!c.visible() || !c.enabled()) return false;
  Form& f = c.form();
  if (!f.loaded() || !f.visible()) return false;
  if (c.canFocus()) return f.moveFocus(&c);
  if (f.hasApp() && f.app().activeForm() != &f) f.show();
  return true;
}

Menu* findShortcut(const std::vector<Menu*>& menus, const Shortcut& s) {
  for (Menu* m : menus) {
    if (m->shortcut() == s && m->visible() && m->enabled()) return m;
    if (Menu* found = findShortcut(m->items(), s)) return found;
  }
  return nullptr;
}

Form* mdiFrame(Form& f) {
  if (!f.mdiChild() || !f.hasApp()) return nullptr;
  for (Form* o : f.app().forms())
    if (o->isMdiFrame()) return o;
  return nullptr;
}

// The menus that serve this form's keys: its own bar, or the frame's for a child without one
// (or whose menus are all hidden: the main window's bar then shows the frame's).
const std::vector<Menu*>* menuBar(Form& f) {
  for (Menu* m : f.menus())
    if (m->visible()) return &f.menus();
  if (Form* frame = mdiFrame(f)) return &frame->menus();
  if (!f.menus().empty()) return &f.menus();
  return nullptr;
}

// While a window runs modal it holds the whole program, as on the desktop: the menus of every
// other window are out of reach until it closes.
bool heldByModal(const Form& f) {
  if (!f.hasApp()) return false;
  const Form* top = f.app().activeForm();
  return top && top != &f && top->isModal() && !top->modalDone();
}

bool shortcut(Form& f, const KeyStroke& k) {
  Shortcut s{k.keyCode, k.shift};
  Menu* m = findShortcut(f.menus(), s);
  if (!m)
    if (Form* frame = mdiFrame(f)) m = findShortcut(frame->menus(), s);
  if (!m || m->isSeparator()) return false;
  m->Click();
  return true;
}

char captionKey(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i)
    if (caption[i] == '&' && caption[i + 1] != '&')
      return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    else if (caption[i] == '&') ++i;
  return 0;
}

// A top menu that drops down (it has items to show); one without is a command on the bar.
bool dropsDown(const Menu& m) {
  for (Menu* i : m.items())
    if (i->visible()) return true;
  return false;
}

// The keyboard opens a top menu of the bar: the desktop drops it down, whatever control of the
// window has the keys. A command on the bar runs at once.
void openTopMenu(Form& f, Menu& m) {
  if (!dropsDown(m)) m.Click();
  else if (f.hasApp()) f.app().host().openMenu(m.form(), m);
}

// Alt+letter: a top menu of that access key, or a button, check box or option button whose
// caption marks it.
bool accessKey(Form& f, int code) {
  if (code < 'A' || code > 'Z') return false;
  if (const auto* bar = menuBar(f))
    for (Menu* m : *bar)
      if (m->accessKey() == code && m->visible() && m->enabled()) {
        if (!heldByModal(m->form())) openTopMenu(f, *m);
        return true;
      }
  for (Control* c : f.controls()) {
    std::string caption;
    if (c->kind() == Kind::CommandButton) caption = static_cast<CommandButton*>(c)->caption();
    else if (c->kind() == Kind::CheckBox) caption = static_cast<CheckBox*>(c)->caption();
    else if (c->kind() == Kind::OptionButton) caption = static_cast<OptionButton*>(c)->caption();
    else continue;
    if (captionKey(caption) == code && c->visible() && c->enabled()) {
      if (c->canFocus() && !f.moveFocus(c)) return true;
      c->handleClick();
      return true;
    }
  }
  return false;
}

void beepOn(Form& f) {
  if (f.hasApp()) f.app().host().beep();
}

TextBox* textBox(Control* c) {
  return c && c->kind() == Kind::TextBox ? static_cast<TextBox*>(c) : nullptr;
}
// The editable text of a combo box, which the edit commands work on as on a text box's.
ComboBox* comboText(Control* c) {
  if (!c || c->kind() != Kind::ComboBox) return nullptr;
  auto* combo = static_cast<ComboBox*>(c);
  return combo->style() != ComboBox::DropDownList ? combo : nullptr;
}

// The selected part of a text, and its replacement as typing would (Change fires).
std::string selectedText(const TextBox& t) { return t.selText(); }
std::string selectedText(const ComboBox& c) { return c.text().substr(c.selStart(), c.selLength()); }
void replaceSelected(TextBox& t, const std::string& s) { t.setSelText(s); }
void replaceSelected(ComboBox& c, const std::string& t) {
  std::string s = c.text();
  s.replace(c.selStart(), c.selLength(), t);
  const int caret = c.selStart() + static_cast<int>(t.size());
  c.setText(std::move(s));
  c.setSelStart(caret);
}

bool lockedText(const TextBox& t) { return t.locked(); }
bool lockedText(const ComboBox& c) { return c.locked(); }
bool hiddenText(const TextBox& t) { return t.passwordChar() != 0; }
bool hiddenText(const ComboBox&) { return false; }
bool oneLine(const TextBox& t) { return !t.multiLine(); }
bool oneLine(const ComboBox&) { return true; }

std::optional<Edit> editKey(int code, int shift) {
  if (shift == kCtrlMask) switch (code) {
      case 'C':
      case ui::key::Insert: return Edit::Copy;
      case 'X': return Edit::Cut;
      case 'V': return Edit::Paste;
      case 'A': return Edit::SelectAll;
      default: return std::nullopt;
    }
  if (shift == kShiftMask && code == ui::key::Insert) return Edit::Paste;
  if (shift == kShiftMask && code == ui::key::Delete) return Edit::Cut;
  return std::nullopt;
}

bool filtersPaste(const TextBox& t) { return t.pasteFiltered(); }
bool filtersPaste(const ComboBox&) { return true; }

// Pasted text arrives as characters without keys: each goes through KeyPress (unless the box
// lets pastes pass unfiltered) and the text as a typed one does, so the window's filters see
// it; there is no KeyDown, and a line break neither presses the Default button nor leaves the
// box.
template <class T>
void pasteText(T& t, std::string_view text) {
  if (oneLine(t)) text = text.substr(0, text.find_first_of("\r\n"));
  const bool filtered = filtersPaste(t);
  Form& f = t.form();
  bool afterCr = false;
  for (const KeyStroke& k : strokesForText(text)) {
    if (!f.loaded() || f.activeControl() != &t) return;  // a handler took the focus away
    int a = k.ascii;
    if (a == '\n' && afterCr) {
      afterCr = false;
      continue;
    }
    if (a == '\n') a = '\r';
    afterCr = a == '\r';
    if (a == kUnheldChar) {
      beepOn(f);
      continue;
    }
    if (filtered && f.keyPreview()) f.KeyPress(a);
    if (filtered && a) t.KeyPress(a);
    if (a) t.handleChar(a);
  }
}

template <class T>
bool canEditText(T& t, Edit command) {
  if (!t.enabled() || !t.visible()) return false;
  Form& f = t.form();
  const bool selected = t.selLength() > 0;
  switch (command) {
    case Edit::Copy: return selected && !hiddenText(t) && f.hasApp();
    case Edit::Cut: return selected && !hiddenText(t) && !lockedText(t) && f.hasApp();
    case Edit::Delete: return selected && !lockedText(t);
    case Edit::SelectAll: return t.selLength() < static_cast<int>(t.text().size());
    case Edit::Paste:
      return !lockedText(t) && f.hasApp() && !f.app().host().clipboardText().empty();
  }
  return false;
}

template <class T>
void editText(T& t, Edit command) {
  if (!canEditText(t, command)) return;
  switch (command) {
    case Edit::Copy:
    case Edit::Cut:
      t.form().app().host().setClipboardText(rt::toUtf8(selectedText(t)));
      if (command == Edit::Cut) replaceSelected(t, "");
      break;
    case Edit::Delete: replaceSelected(t, ""); break;
    case Edit::SelectAll:
      t.setSelStart(0);
      t.setSelLength(static_cast<int>(t.text().size()));
      break;
    case Edit::Paste: pasteText(t, t.form().app().host().clipboardText()); break;
  }
}

// The command on the text of `c`, a text box or an editable combo box; false for any other.
bool editControl(Control* c, Edit command) {
  if (TextBox* t = textBox(c)) {
    editText(*t, command);
    return true;
  }
  if (ComboBox* combo = comboText(c)) {
    editText(*combo, command);
    return true;
  }
  return false;
}

}  // namespace

void key(Form& f, KeyStroke k) {
  Scope scope(f);
  if (!f.loaded()) return;
  if (k.keyCode && shortcut(f, k)) return;
  if ((k.shift & kAltMask) && accessKey(f, k.keyCode)) return;

  Control* c = f.activeControl();
  int code = k.keyCode;
  int shift = k.shift;
  if (code) {
    if (f.keyPreview()) f.KeyDown(code, shift);
    if (c && code) c->KeyDown(code, shift);
  }
  std::optional<Edit> command = code ? editKey(code, shift) : std::nullopt;
  if (command && editControl(c, *command)) {
    // done: an edit command of the text
  } else if (code == ui::key::Tab && !(shift & (kCtrlMask | kAltMask)) && c &&
             c->kind() == Kind::Grid) {
    c->handleKey(code, shift);  // the grid moves along its cells, and leaves when done with them
  } else if (code == ui::key::Tab && !(shift & (kCtrlMask | kAltMask))) {
    if (Control* next = f.nextInTabOrder(c, shift & kShiftMask))
      f.moveFocus(next, Form::FocusBy::Keyboard);
  } else if (k.ascii == 13 && !(c && c->answersEnter()) && f.defaultButton()) {
    // Enter presses the Default button; the focus stays where it is.
    f.defaultButton()->Click();
  } else if (k.ascii == 27 && f.cancelButton()) {
    f.cancelButton()->Click();
  } else if (k.ascii == kUnheldChar) {
    beepOn(f);
  } else if (k.ascii) {
    int a = k.ascii;
    if (f.keyPreview()) f.KeyPress(a);
    if (a && c) c->KeyPress(a);
    if (a && c) c->handleChar(a);
  } else if (code == ui::key::F10 && shift == 0 && menuBar(f) && !heldByModal(f)) {
    // F10 takes the keys to the menu bar: its first menu a person may open.
    for (Menu* m : *menuBar(f))
      if (m->visible() && m->enabled()) {
        openTopMenu(f, *m);
        break;
      }
  } else if (code == ui::key::F1 && shift == 0) {
    if (f.hasApp()) {
      int context = c && c->helpContextID() ? c->helpContextID() : f.helpContextID();
      f.app().host().showHelp(f.app().helpFile(), context);
    }
  } else if (code && c) {
    c->handleKey(code, shift);
  }
  if (k.keyCode && f.loaded()) {
    int up = k.keyCode;
    if (f.keyPreview()) f.KeyUp(up, shift);
    if (c && up && f.activeControl() == c) c->KeyUp(up, shift);
  }
}

void keys(Form& f, const std::string& list) {
  Scope scope(f);
  for (const KeyStroke& k : parseKeys(list)) {
    // Each key goes to the window that is active when it arrives.
    Form* target = f.hasApp() && f.app().activeForm() ? f.app().activeForm() : &f;
    key(*target, k);
  }
}

void click(Control& c) {
  Scope scope(c.form());
  if (reach(c)) c.handleClick();
}

void dblClick(Control& c) {
  Scope scope(c.form());
  if (!reach(c)) return;
  c.handleClick();
  c.DblClick();
}

void focus(Control& c) {
  Scope scope(c.form());
  reach(c);
}

void type(Control& c, const std::string& text) {
  Scope scope(c.form());
  if (!reach(c)) return;
  for (char ch : text) {
    if (ch == '\n') continue;  // Enter ("\r") makes the line break
    key(c.form(), strokeForChar(static_cast<unsigned char>(ch)));
  }
}

void typeUtf8(Control& c, std::string_view utf8) {
  Scope scope(c.form());
  if (!reach(c)) return;
  for (const KeyStroke& k : strokesForText(utf8))
    if (k.ascii != '\n') key(c.form(), k);
}

void edit(Control& c, Edit command) {
  Scope scope(c.form());
  if (!canEdit(c, command) || !reach(c)) return;
  editControl(&c, command);
}

bool canEdit(Control& c, Edit command) {
  if (TextBox* t = textBox(&c)) return canEditText(*t, command);
  if (ComboBox* combo = comboText(&c)) return canEditText(*combo, command);
  return false;
}

void leave(Control& c) {
  Scope scope(c.form());
  if (!reach(c)) return;
  key(c.form(), KeyStroke{ui::key::Tab, 0, 0});
}

void choose(Menu& m) {
  Scope scope(m.form());
  if (!m.reachable() || m.isSeparator() || heldByModal(m.form())) return;
  std::vector<Menu*> chain;
  for (Menu* p = &m; p; p = p->parent()) chain.insert(chain.begin(), p);
  for (Menu* p : chain) p->Click();
}

void closeBox(Form& f) {
  Scope scope(f);
  if (!f.loaded() || !f.controlBox()) return;
  f.unload(vbFormControlMenu);
}

void mouseDown(Form& f, double x, double y) {
  Scope scope(f);
  if (f.loaded()) f.MouseDown(1, 0, x, y);
}

void mouseMove(Form& f, double x, double y) {
  Scope scope(f);
  if (f.loaded()) f.MouseMove(1, 0, x, y);
}

void mouseUp(Form& f, double x, double y) {
  Scope scope(f);
  if (f.loaded()) f.MouseUp(1, 0, x, y);
}

void clickItem(ListBox& l, int i) {
  Scope scope(l.form());
  if (reach(l)) l.clickItem(i);
}

void dblClickItem(ListBox& l, int i) {
  Scope scope(l.form());
  if (!reach(l)) return;
  l.clickItem(i);
  l.DblClick();
}

void clickCheckBox(ListBox& l, int i) {
  Scope scope(l.form());
  if (reach(l)) l.clickCheckBox(i);
}

void clickItem(FileListBox& l, int i) {
  Scope scope(l.form());
  if (reach(l)) l.clickItem(i);
}

void dblClickItem(FileListBox& l, int i) {
  Scope scope(l.form());
  if (!reach(l)) return;
  l.clickItem(i);
  l.DblClick();
}

void chooseItem(ComboBox& c, int i) {
  Scope scope(c.form());
  if (reach(c)) c.choose(i);
}

void openFolder(DirListBox& d, int i) {
  Scope scope(d.form());
  if (reach(d)) d.openItem(i);
}

void clickTab(TabStrip& t, int index) {
  Scope scope(t.form());
  Form& f = t.form();
  const Control* before = f.activeControl();
  if (reach(t)) {
    t.select(index);
    return;
  }
  // The box left opened a window of its own and sent the focus on (a new code offered, the
  // entry going on at its date): the tab control still takes the click it was given. A box that
  // kept the focus (what it held refused) keeps the tab as it was.
  const Control* now = f.activeControl();
  if (now && now != before && now != &t && t.visible() && t.enabled() && f.loaded() &&
      f.visible() && (!f.hasApp() || f.app().activeForm() == &f))
    t.select(index);
}

void pickDate(DateBox& d, int year, int month, int day) {
  Scope scope(d.form());
  if (!reach(d)) return;
  d.setDayNumber(DateBox::dayNumberOf(year, month, day));
  d.CalendarDateChange(year, month, day);
  d.CalendarDateSelect();
}

}  // namespace ui::input
