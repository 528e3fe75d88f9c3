/*
 * Picks the binder for each kind of control and holds the behaviour that binders share. A binder
 * is one static object serving all controls of its kind, so what belongs to a single control, such
 * as the doubled flag, is kept in Bound. Mouse input comes as a press and then a release: a double
 * click runs at its second press and sets the flag, and the release after it clears the flag
 * instead of counting as another click. Lists differ in that they act at the press.
 */
#include "platform/qt/binder.h"

#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "platform/qt/convert.h"
#include "platform/qt/host.h"
#include "platform/qt/widgets.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"

namespace qtview {

// Each kind's binder lives in its own file.
const Binder& labelBinder();
const Binder& textBoxBinder();
const Binder& commandButtonBinder();
const Binder& checkBoxBinder();
const Binder& optionButtonBinder();
const Binder& comboBoxBinder();
const Binder& listBoxBinder();
const Binder& frameBinder();
const Binder& shapeBinder();
const Binder& lineBinder();
const Binder& pictureBoxBinder();
const Binder& imageBinder();
const Binder& tabStripBinder();
const Binder& progressBarBinder();
const Binder& driveListBinder();
const Binder& dirListBinder();
const Binder& fileListBinder();
const Binder& dateBoxBinder();
const Binder& statusPanelBinder();
const Binder& gridBinder();
const Binder& chartBinder();

namespace {

// A timer has nothing on the screen.
class TimerBinder : public Binder {
 public:
  // The null widget means geometry must not be called for a timer, as Binder::geometry uses the
  // widget unchecked.
  QWidget* make(Site&, Bound&, QWidget*) const override { return nullptr; }
  void content(Site&, Bound&) const override {}
};

}  // namespace

void Binder::geometry(Bound& b) const {
  ui::Control& c = *b.control;
  // A negative width or height is taken as 0; the position may be negative.
  b.widget->setGeometry(px(c.left()), px(c.top()), std::max(0, px(c.width())),
                        std::max(0, px(c.height())));
}

const Binder& binderFor(ui::Kind kind) {
  static const TimerBinder timer;
  switch (kind) {
    case ui::Kind::Label: return labelBinder();
    case ui::Kind::TextBox: return textBoxBinder();
    case ui::Kind::CommandButton: return commandButtonBinder();
    case ui::Kind::CheckBox: return checkBoxBinder();
    case ui::Kind::OptionButton: return optionButtonBinder();
    case ui::Kind::ComboBox: return comboBoxBinder();
    case ui::Kind::ListBox: return listBoxBinder();
    case ui::Kind::Frame: return frameBinder();
    case ui::Kind::Shape: return shapeBinder();
    case ui::Kind::Line: return lineBinder();
    case ui::Kind::PictureBox: return pictureBoxBinder();
    case ui::Kind::Image: return imageBinder();
    case ui::Kind::TabStrip: return tabStripBinder();
    case ui::Kind::ProgressBar: return progressBarBinder();
    case ui::Kind::Timer: return timer;
    case ui::Kind::DriveList: return driveListBinder();
    case ui::Kind::DirList: return dirListBinder();
    case ui::Kind::FileList: return fileListBinder();
    case ui::Kind::DateBox: return dateBoxBinder();
    case ui::Kind::StatusPanel: return statusPanelBinder();
    case ui::Kind::Grid: return gridBinder();
    case ui::Kind::Chart: return chartBinder();
  }
  // A kind that matches no case is treated like a timer: it gets no widget.
  return timer;
}

QWidget* ListBinder::make(Site& s, Bound& b, QWidget* parent) const {
  return setUp(s, b, new QListWidget(parent));
}

// Takes a widget already built, so that a list box can pass its own subclass through the same
// set-up.
QWidget* ListBinder::setUp(Site& s, Bound& b, QListWidget* w) {
  w->setSelectionMode(QAbstractItemView::NoSelection);
  w->setEditTriggers(QAbstractItemView::NoEditTriggers);
  w->setContextMenuPolicy(Qt::NoContextMenu);
  w->setUniformItemSizes(true);
  s.watch(w->viewport(), *b.control);
  return w;
}

bool ListBinder::press(Site& s, Bound& b, const QMouseEvent& m, bool dbl) const {
  auto* lw = static_cast<QListWidget*>(b.widget);
  const int row = lw->indexAt(m.position().toPoint()).row();
  if (m.button() != Qt::LeftButton) return true;
  // A press on the empty part of the list has row -1: it moves the focus but picks nothing.
  if (row < 0) {
    ui::Control* c = b.control;
    s.host().dispatch([c] { ui::input::focus(*c); });
    return true;
  }
  s.person(*b.control, pick(*b.control, row, dbl));
  return true;
}

bool doubleClicked(Site& s, Bound& b, const QMouseEvent& m, bool dbl) {
  // Set anew at each press, so a flag left by a double click whose release never came is dropped
  // here.
  b.doubled = dbl && m.button() == Qt::LeftButton;
  if (!b.doubled) return false;
  s.person(*b.control, [](ui::Control& k) {
    // A hidden or disabled control gets no DblClick, yet the press still counts as taken and its
    // release is still swallowed.
    if (k.visible() && k.enabled()) k.DblClick();
  });
  return true;
}

// Reads and clears the flag in one go, so it must be called once per release; a second call would
// answer false.
bool endsDoubleClick(Bound& b) {
  const bool ends = b.doubled;
  b.doubled = false;
  return ends;
}

bool ClickableBinder::press(Site& s, Bound& b, const QMouseEvent& m, bool dbl) const {
  // The result is not needed: a single press is taken as well, and its click waits for the
  // release.
  doubleClicked(s, b, m, dbl);
  return true;
}

bool ClickableBinder::release(Site& s, Bound& b) const {
  if (endsDoubleClick(b)) return true;
  ui::Control* c = b.control;
  s.host().dispatch([c] { ui::input::click(*c); });
  return true;
}

DropCombo* makeDropDown(Site& s, ui::Control& c, QWidget* parent,
                        std::function<void(ui::Control&, int)> choose) {
  auto* w = new DropCombo(parent);
  w->setInsertPolicy(QComboBox::NoInsert);
  w->setMaxVisibleItems(12);
  ui::Control* key = &c;
  // Qt sends activated for a person's choice only, so setting the index from code does not call
  // choose.
  QObject::connect(w, &QComboBox::activated, s.owner(), [&s, key, choose](int i) {
    s.person(*key, [&choose, i](ui::Control& k) { choose(k, i); });
  });
  return w;
}

void syncItems(QListWidget* w, const QStringList& items) {
  // An equal list is left alone, since refilling it would lose the current row and the scroll
  // position. One differing text is enough to replace all the items.
  bool same = w->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = w->item(i)->text() == items[i];
  if (same) return;
  w->clear();
  w->addItems(items);
}

void syncItems(QComboBox* w, const QStringList& items) {
  bool same = w->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = w->itemText(i) == items[i];
  if (same) return;
  // Clearing also drops the current index, so after a real change the caller has to set it again.
  w->clear();
  w->addItems(items);
}

Qt::Alignment hAlign(ui::Align a) {
  switch (a) {
    case ui::Align::Right: return Qt::AlignRight;
    case ui::Align::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

bool showsSelection(Site& s, const ui::Control& c) {
  // Compares addresses, so only the very control that is active qualifies; without a form the
  // answer is false.
  return s.form() && s.form()->activeControl() == &c;
}

}  // namespace qtview
