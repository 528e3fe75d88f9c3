/*
 * Shows a date control as a month calendar. A clicked day goes to the control as year, month and
 * day, content selects the control's date in the calendar, and the keys that move about the
 * calendar are claimed for the widget.
 */
#include <QCalendarWidget>
#include <QKeyEvent>

#include "platform/qt/binder.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

class DateBoxBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = new QCalendarWidget(parent);
    w->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    w->setGridVisible(true);
    ui::Control* key = b.control;
    QObject::connect(w, &QCalendarWidget::clicked, s.owner(), [&s, key](QDate d) {
      s.person(*key, [d](ui::Control& k) {
        ui::input::pickDate(as<ui::DateBox>(k), d.year(), d.month(), d.day());
      });
    });
    return w;
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::DateBox>(*b.control);
    // With no date in the control nothing is written, so the calendar keeps the day it had
    // selected.
    if (k.hasDate())
      static_cast<QCalendarWidget*>(b.widget)->setSelectedDate(
          QDate(k.yearPart(), k.monthPart(), k.dayPart()));
  }

  // The calendar moves its own day with the arrows and its month with the page keys.
  bool ownsKey(const QKeyEvent& e) const override {
    // A release is claimed whatever the key, so the list below decides for the other key events
    // only.
    if (e.type() == QEvent::KeyRelease) return true;
    int k = e.key();
    return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down ||
           k == Qt::Key_PageUp || k == Qt::Key_PageDown;
  }
};

}  // namespace

const Binder& dateBoxBinder() {
  static const DateBoxBinder b;
  return b;
}

}  // namespace qtview
