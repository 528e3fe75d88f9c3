#pragma once
// A form's menus as Qt menus. The menu bar that shows them belongs to the window (the main
// window's bar shows the frame's menus, or the active child's while it has its own). Choosing
// an item runs its Click through the host; opening a menu runs the menu's own Click first,
// as the original did, so a window may set its items' states there.
#include <QObject>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace ui {
class Form;
class Menu;
enum class MenuProp;
}  // namespace ui

namespace qtview {

class QtHost;

class MenuSet : public QObject {
  Q_OBJECT
 public:
  MenuSet(QtHost& host, ui::Form& form);
  ~MenuSet() override;

  // Whether the form has a menu bar a person would see (any top menu visible).
  bool hasVisibleBar() const;
  // Puts the form's top menus on `bar` (after removing what it held).
  void fill(QMenuBar* bar);
  // Mirrors one change; a change of structure rebuilds the menus (the bars filled before
  // must be filled again: see needsRefill()).
  void changed(ui::Menu& m, ui::MenuProp p);
  bool takeRefill();
  // Stops routing choices to the form (it is gone).
  void detach() { form_ = nullptr; }
  // The action of a menu item, for tests; null when none.
  QAction* action(const ui::Menu& m) const;

  // A pop-up menu of `menu`'s items; returns the chosen item or null.
  static ui::Menu* popup(ui::Form& form, ui::Menu& menu);

 private:
  void build();
  void clear();
  void addItems(QMenu* into, ui::Menu& parent);
  QAction* makeAction(ui::Menu& m, QObject* owner);
  void update(ui::Menu& m);
  bool exists(const ui::Menu* m) const;

  QtHost& host_;
  ui::Form* form_;
  std::vector<QMenu*> ownedMenus_;
  std::vector<QAction*> topActions_;
  std::map<const ui::Menu*, QAction*> actions_;
  bool refill_ = false;
};

// The text of a menu item's action: the caption, and its shortcut after a tab.
QString menuText(const ui::Menu& m);

}  // namespace qtview
