#pragma once
// Menus. A form's menu bar is a tree of Menu items declared as members of the form:
//   ui::Menu mnuFile{*this, "mnuFile", "&File"};
//   ui::Menu mnuSelPort{mnuFile, "mnuSelPort", "&Portfolio", {ui::key::F2}};
//   ui::Menu mnuSep5{mnuFile, "mnuSep5", "-"};
//   ui::Menu mnFindInv{mnuFile, "mnFindInv", "&Search", {'F', ui::kCtrlMask}};
// A caption of "-" is a separator; "&" marks the access key. Items of a menu array carry an
// index. A shortcut chooses its item only while that item is visible and enabled (the state
// of the menus above it does not matter).
#include <string>
#include <vector>

#include "platform/ui/event.h"

namespace ui {

class Form;

struct Shortcut {
  int keyCode = 0;  // 0: none
  int shift = 0;    // kShiftMask / kCtrlMask / kAltMask
  bool operator==(const Shortcut&) const = default;
  explicit operator bool() const { return keyCode != 0; }
  // "F2", "Ctrl+F", "Shift+Del"
  std::string text() const;
};

// What changed on a menu item, for the view.
enum class MenuProp { Caption, Visible, Enabled, Checked, Structure };

class Menu {
 public:
  // A top menu of the form's menu bar (or a menu used only as a pop-up, made invisible).
  Menu(Form& form, std::string name, std::string caption, Shortcut shortcut = {}, int index = -1);
  // An item of a menu.
  Menu(Menu& parent, std::string name, std::string caption, Shortcut shortcut = {}, int index = -1);
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
  ~Menu();

  const std::string& name() const { return name_; }
  int index() const { return index_; }
  Form& form() const { return *form_; }
  Menu* parent() const { return parent_; }
  const std::vector<Menu*>& items() const { return items_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  bool isSeparator() const { return caption_ == "-"; }
  // The access key's character in upper case, 0 when the caption has none.
  char accessKey() const;
  const Shortcut& shortcut() const { return shortcut_; }
  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool checked() const { return checked_; }
  void setChecked(bool c);

  // Whether a person can reach the item through the menus now: it and every menu above it
  // are visible and enabled.
  bool reachable() const;

  // Fires when the item is chosen (for a menu with items: when it opens).
  Event<> Click{form_};

 private:
  void changed(MenuProp p);
  Form* form_;
  Menu* parent_;
  std::string name_;
  std::string caption_;
  Shortcut shortcut_;
  int index_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  std::vector<Menu*> items_;
};

}  // namespace ui
