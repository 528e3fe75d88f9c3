/*
 * Implements menu items that form a tree under a form and report their changes to it. Constructors
 * link an item into its parent's list, or into the form when it has no parent, and the destructor
 * undoes that link. The lists hold plain pointers and own nothing. Setters notify the form only
 * when a value really differs.
 */
#include "platform/ui/menu.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace ui {

std::string Shortcut::text() const {
  if (!keyCode) return {};
  std::string s;
  if (shift & kCtrlMask) s += "Ctrl+";
  if (shift & kShiftMask) s += "Shift+";
  if (shift & kAltMask) s += "Alt+";
  // Relies on F1 to F12 having consecutive codes: F2 is one past F1, so 1 + 1 gives "F2".
  if (keyCode >= key::F1 && keyCode <= key::F12)
    return s + "F" + std::to_string(keyCode - key::F1 + 1);
  switch (keyCode) {
    case key::Delete: return s + "Del";
    case key::Insert: return s + "Ins";
    case key::Back: return s + "Backspace";
    default: break;
  }
  return s + static_cast<char>(keyCode);
}

Menu::Menu(Form& form, std::string name, std::string caption, Shortcut shortcut, int index)
    : form_(&form),
      parent_(nullptr),
      name_(std::move(name)),
      caption_(std::move(caption)),
      shortcut_(shortcut),
      index_(index) {
  form.addMenu(this);
  form.menuChanged(*this, MenuProp::Structure);
}

Menu::Menu(Menu& parent, std::string name, std::string caption, Shortcut shortcut, int index)
    : form_(parent.form_),
      parent_(&parent),
      name_(std::move(name)),
      caption_(std::move(caption)),
      shortcut_(shortcut),
      index_(index) {
  parent.items_.push_back(this);
  form_->menuChanged(*this, MenuProp::Structure);
}

Menu::~Menu() {
  // Items that outlive this menu drop their pointer to it, so their own destructors never touch a
  // destroyed parent.
  for (Menu* m : items_) m->parent_ = nullptr;
  if (parent_) {
    auto& v = parent_->items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  } else {
    form_->removeMenu(this);
  }
}

void Menu::changed(MenuProp p) { form_->menuChanged(*this, p); }

void Menu::setCaption(std::string c) {
  if (c == caption_) return;
  caption_ = std::move(c);
  changed(MenuProp::Caption);
}

// A doubled "&&" is skipped as a pair, so "A && &b" yields 'B'; a lone "&" at the end yields 0.
char Menu::accessKey() const {
  for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
    if (caption_[i] != '&') continue;
    if (caption_[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption_[i + 1])));
  }
  return 0;
}

void Menu::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  changed(MenuProp::Visible);
}

void Menu::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  changed(MenuProp::Enabled);
}

void Menu::setChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  changed(MenuProp::Checked);
}

// Climbs from the item to its top menu, stopping at the first one hidden or disabled.
bool Menu::reachable() const {
  for (const Menu* m = this; m; m = m->parent_)
    if (!m->visible_ || !m->enabled_) return false;
  return true;
}

}  // namespace ui
