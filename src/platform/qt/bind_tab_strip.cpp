#include <QTabBar>
#include <QTabWidget>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"

namespace qtview {
namespace {

// The class pictures of the data-entry tabs (selected, unselected or blank) say the class in
// words; a tab with neither caption nor known picture shows nothing.
QString pictureText(const std::string& image) {
  const std::string kind = image.substr(0, 4);
  if (kind == "EQY_") return QStringLiteral("Equity");
  if (kind == "DEP_") return QStringLiteral("Deposits");
  if (kind == "PRO_") return QStringLiteral("Property");
  return {};
}

class TabStripBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = new QTabWidget(parent);
    w->setFocusPolicy(Qt::TabFocus);
    w->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Windows draws its tabs close around their captions: the strips were laid out for that,
    // so a whole row of tabs fits without scroll arrows.
    w->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    ui::Control* key = b.control;
    QObject::connect(w, &QTabWidget::tabBarClicked, s.owner(), [&s, key](int i) {
      if (i < 0) return;
      s.person(*key, [i](ui::Control& k) { ui::input::clickTab(as<ui::TabStrip>(k), i + 1); });
    });
    return w;
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::TabStrip>(*b.control);
    auto* q = static_cast<QTabWidget*>(b.widget);
    while (q->count() > k.tabCount()) delete q->widget(q->count() - 1);
    while (q->count() < k.tabCount()) q->addTab(new QWidget(), QString());
    for (int i = 1; i <= k.tabCount(); ++i) {
      const auto& tab = k.tab(i);
      q->setTabText(i - 1, tab.caption.empty() ? pictureText(tab.image) : qstr(tab.caption));
      q->setTabToolTip(i - 1, qstr(k.tab(i).toolTipText));
    }
    if (k.selectedIndex() >= 1) q->setCurrentIndex(k.selectedIndex() - 1);
  }
};

}  // namespace

const Binder& tabStripBinder() {
  static const TabStripBinder b;
  return b;
}

}  // namespace qtview
