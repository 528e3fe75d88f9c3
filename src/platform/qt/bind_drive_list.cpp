/*
 * Shows a drive list control as a drop-down list. Both directions go by the control's own list:
 * content fills the rows from it and looks for the current drive, and a chosen row is looked up in
 * it and set as the drive.
 */
#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/qt/widgets.h"
#include "platform/ui/folders.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

class DriveListBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    return makeDropDown(s, *b.control, parent, [](ui::Control& k, int i) {
      auto& d = as<ui::DriveListBox>(k);
      auto list = d.list();
      if (i >= 0 && i < static_cast<int>(list.size())) {
        ui::input::focus(k);
        d.setDrive(list[static_cast<std::size_t>(i)]);
      }
    });
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::DriveListBox>(*b.control);
    auto* q = static_cast<QComboBox*>(b.widget);
    QStringList items;
    // Stays -1, no row chosen, where the drive is not among those listed.
    int current = -1;
    auto list = k.list();
    for (std::size_t i = 0; i < list.size(); ++i) {
      items << qstr(list[i]);
      if (list[i] == k.drive()) current = static_cast<int>(i);
    }
    syncItems(q, items);
    q->setCurrentIndex(current);
  }
};

}  // namespace

const Binder& driveListBinder() {
  static const DriveListBinder b;
  return b;
}

}  // namespace qtview
