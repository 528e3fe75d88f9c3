#include <QRect>
#include <QVariant>
#include <QWidget>

#include "platform/qt/binder.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/host.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

constexpr const char* kPlaced = "zerbGridPlaced";

class GridBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    ui::Control* key = b.control;
    auto* w = new GridView(s.host(), as<ui::Grid>(*key), parent);
    w->takeFocus = [&s, key] {
      ui::Form* form = s.form();
      if (!s.live(*key) || !form) return false;
      if (form->activeControl() == key && (!form->hasApp() || form->app().activeForm() == form))
        return true;
      ui::input::focus(*key);
      return s.form() && s.form()->activeControl() == key;
    };
    w->formKey = [&s](const ui::KeyStroke& k) {
      ui::Form* f = s.form();
      if (!f) return;
      s.host().dispatch([f, k] { ui::input::key(*f, k); });
    };
    return w;
  }

  // A grid that the window makes larger, over controls it did not cover before, lies above
  // them while it is shown, so that none of its figures is hidden behind a greyed box. What
  // lay over it from the start keeps its place.
  void geometry(Bound& b) const override {
    QWidget* w = b.widget;
    const bool placed = w->property(kPlaced).toBool();
    const QRect before = w->geometry();
    Binder::geometry(b);
    w->setProperty(kPlaced, true);
    const QRect now = w->geometry();
    if (!placed || !w->parentWidget() ||
        (now.width() <= before.width() && now.height() <= before.height()))
      return;
    for (QObject* o : w->parentWidget()->children()) {
      auto* other = qobject_cast<QWidget*>(o);
      if (!other || other == w || other->isWindow()) continue;
      const QRect r = other->geometry();
      if (now.intersects(r) && !before.intersects(r)) other->stackUnder(w);
    }
  }

  void content(Site&, Bound&) const override {}
  // The grid moves its own cell and edits in place.
  bool ownsKey(const QKeyEvent&) const override { return true; }
  void detach(Bound& b) const override { static_cast<GridView*>(b.widget)->detach(); }
  void flush(Bound& b) const override { static_cast<GridView*>(b.widget)->flush(); }
};

}  // namespace

const Binder& gridBinder() {
  static const GridBinder b;
  return b;
}

}  // namespace qtview
