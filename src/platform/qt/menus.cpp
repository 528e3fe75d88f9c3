#include "platform/qt/menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "platform/qt/convert.h"
#include "platform/qt/host.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace qtview {

QString menuText(const ui::Menu& m) {
  QString t = qstr(m.caption());
  if (m.shortcut()) t += QLatin1Char('\t') + QString::fromStdString(m.shortcut().text());
  return t;
}

namespace {
bool inTree(const std::vector<ui::Menu*>& list, const ui::Menu* m) {
  for (const ui::Menu* x : list)
    if (x == m || inTree(x->items(), m)) return true;
  return false;
}
}  // namespace

MenuSet::MenuSet(QtHost& host, ui::Form& form) : host_(host), form_(&form) { build(); }

MenuSet::~MenuSet() { clear(); }

void MenuSet::clear() {
  // An item's Click may change the menus, or close the window, while that item's menu is
  // still handling the click: the old menus go once control is back in the event loop. The
  // set's own top actions are told apart before any menu goes, as a menu takes its title's
  // action with it.
  for (QAction* a : topActions_)
    if (a->parent() == this) a->deleteLater();
  topActions_.clear();
  for (QMenu* m : ownedMenus_) m->deleteLater();
  ownedMenus_.clear();
  actions_.clear();
}

bool MenuSet::exists(const ui::Menu* m) const { return form_ && inTree(form_->menus(), m); }

QAction* MenuSet::makeAction(ui::Menu& m, QObject* owner) {
  auto* a = new QAction(owner);
  const ui::Menu* key = &m;
  connect(a, &QAction::triggered, this, [this, key] {
    if (!exists(key)) return;
    auto* item = const_cast<ui::Menu*>(key);
    host_.dispatch([item] {
      if (item->reachable() && !item->isSeparator()) item->Click();
    });
  });
  actions_[&m] = a;
  update(m);
  return a;
}

void MenuSet::addItems(QMenu* into, ui::Menu& parent) {
  for (ui::Menu* item : parent.items()) {
    if (!item->items().empty()) {
      auto* sub = new QMenu(qstr(item->caption()), into);
      const ui::Menu* key = item;
      connect(sub, &QMenu::aboutToShow, this, [this, key] {
        if (!exists(key)) return;
        auto* m = const_cast<ui::Menu*>(key);
        host_.dispatch([m] { m->Click(); });
      });
      actions_[item] = sub->menuAction();
      update(*item);
      addItems(sub, *item);
      into->addMenu(sub);
    } else {
      into->addAction(makeAction(*item, into));
    }
  }
}

void MenuSet::build() {
  clear();
  if (!form_) return;
  for (ui::Menu* top : form_->menus()) {
    if (top->items().empty()) {
      topActions_.push_back(makeAction(*top, this));
      continue;
    }
    auto* menu = new QMenu(qstr(top->caption()));
    ownedMenus_.push_back(menu);
    const ui::Menu* key = top;
    connect(menu, &QMenu::aboutToShow, this, [this, key] {
      if (!exists(key)) return;
      auto* m = const_cast<ui::Menu*>(key);
      host_.dispatch([m] { m->Click(); });
    });
    actions_[top] = menu->menuAction();
    topActions_.push_back(menu->menuAction());
    update(*top);
    addItems(menu, *top);
  }
}

bool MenuSet::hasVisibleBar() const {
  if (!form_) return false;
  for (ui::Menu* m : form_->menus())
    if (m->visible()) return true;
  return false;
}

void MenuSet::fill(QMenuBar* bar) {
  bar->clear();
  for (QAction* a : topActions_) bar->addAction(a);
}

void MenuSet::update(ui::Menu& m) {
  auto it = actions_.find(&m);
  if (it == actions_.end()) return;
  QAction* a = it->second;
  // A separator that has a text is drawn as a section heading showing that text ("-"): the
  // line needs an empty one. A caption may become "-", or stop being it, as the program runs.
  if (a->menu()) a->setText(qstr(m.caption()));
  else if (m.isSeparator()) a->setText(QString());
  else a->setText(menuText(m));
  if (!a->menu()) a->setSeparator(m.isSeparator());
  a->setVisible(m.visible());
  a->setEnabled(m.enabled());
  if (m.checked() && !a->isCheckable()) a->setCheckable(true);
  if (a->isCheckable()) a->setChecked(m.checked());
}

void MenuSet::changed(ui::Menu& m, ui::MenuProp p) {
  if (p == ui::MenuProp::Structure || !actions_.count(&m)) {
    build();
    refill_ = true;
    return;
  }
  update(m);
}

bool MenuSet::takeRefill() {
  bool r = refill_;
  refill_ = false;
  return r;
}

QAction* MenuSet::action(const ui::Menu& m) const {
  auto it = actions_.find(&m);
  return it == actions_.end() ? nullptr : it->second;
}

ui::Menu* MenuSet::popup(ui::Form&, ui::Menu& menu) {
  QMenu q;
  std::map<QAction*, ui::Menu*> chosen;
  std::function<void(QMenu*, ui::Menu&)> add = [&](QMenu* into, ui::Menu& parent) {
    for (ui::Menu* item : parent.items()) {
      if (!item->visible()) continue;
      if (item->isSeparator()) {
        into->addSeparator();
      } else if (!item->items().empty()) {
        QMenu* sub = into->addMenu(qstr(item->caption()));
        sub->setEnabled(item->enabled());
        add(sub, *item);
      } else {
        QAction* a = into->addAction(menuText(*item));
        a->setEnabled(item->enabled());
        if (item->checked()) {
          a->setCheckable(true);
          a->setChecked(true);
        }
        chosen[a] = item;
      }
    }
  };
  add(&q, menu);
  QAction* a = q.exec(QCursor::pos());
  auto it = chosen.find(a);
  return it == chosen.end() ? nullptr : it->second;
}

}  // namespace qtview
