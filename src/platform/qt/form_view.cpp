#include "platform/qt/form_view.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/qt/convert.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/host.h"
#include "platform/qt/menus.h"
#include "platform/qt/widgets.h"
#include "platform/ui/child_area.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"

namespace qtview {

namespace {

// Without a window manager nobody keeps the program's own windows above the main window they
// belong to: the main window raised would cover them wholly. They are raised after it, each
// after the window that owns it, a modal one last.
void keepOwnedAbove(QWidget* main) {
  std::vector<std::pair<int, QWidget*>> owned;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == main || !w->isVisible() || w->windowType() == Qt::Popup ||
        w->windowType() == Qt::ToolTip)
      continue;
    int depth = 0;
    QWidget* p = w->parentWidget();
    for (; p && p != main; p = p->parentWidget()) ++depth;
    if (p) owned.emplace_back(w->isModal() ? 1000 + depth : depth, w);
  }
  std::stable_sort(owned.begin(), owned.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, w] : owned) w->raise();
}

}  // namespace

FormView::FormView(QtHost& host, ui::Form& form) : host_(host), form_(&form) {
  if (form.isMdiFrame()) role_ = Role::Frame;
  else if (form.mdiChild() && host.mainWindow()) role_ = Role::Child;
  else role_ = Role::Dialog;
  menus_ = std::make_unique<MenuSet>(host, form);
  buildWindow();
  buildControls();
  form.setListener(this);
  formDirty_ = kAllProps;
  flush();
}

FormView::~FormView() {
  // The host detached this view when its form unloaded; since then Qt may have deleted the
  // widgets with their window (a child's go with the main window), so they are not touched.
  detach();
  if (role_ == Role::Frame && host_.mainWindow() == main_) host_.setMainWindow(nullptr);
  if (window_) delete window_.data();
}

QWidget* FormView::window() const { return window_.data(); }
QWidget* FormView::canvas() const { return canvas_; }

QWidget* FormView::widget(const ui::Control& c) const {
  auto it = bound_.find(&c);
  return it == bound_.end() ? nullptr : it->second.widget;
}

// ---- building

void FormView::buildWindow() {
  canvas_ = new Canvas();
  canvas_->setAutoFillBackground(true);
  switch (role_) {
    case Role::Frame: {
      main_ = new MainWindow();
      host_.setMainWindow(main_);
      main_->setTop(canvas_);
      main_->onClose = [this] { routeClose(); };
      main_->installEventFilter(this);
      main_->mdiArea()->installEventFilter(this);
      // A click on the empty area behind the child windows is a click on the main window.
      main_->mdiArea()->viewport()->installEventFilter(this);
      window_ = main_;
      break;
    }
    case Role::Child: {
      main_ = host_.mainWindow();
      sub_ = new QMdiSubWindow();
      if (form_->caption().empty() && !form_->controlBox() && form_->borderStyle() != ui::bsNone) {
        // A child without a title bar draws no frame of the desktop's: its border, a line
        // round the inside within the window's outside, is drawn round the controls' area.
        edge_ = new QFrame();
        auto* lay = new QVBoxLayout(edge_);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        lay->addWidget(canvas_);
        sub_->setWidget(edge_);
      } else {
        sub_->setWidget(canvas_);
      }
      sub_->setAttribute(Qt::WA_DeleteOnClose, false);
      sub_->setOption(QMdiSubWindow::RubberBandResize, false);
      main_->mdiArea()->addSubWindow(sub_);
      sub_->hide();
      sub_->installEventFilter(this);
      connect(sub_, &QMdiSubWindow::aboutToActivate, this, [this] {
        if (applying_ || detached_ || !form_ || !form_->visible()) return;
        if (form_->hasApp() && form_->app().activeForm() != form_) {
          ui::Form* f = form_;
          host_.dispatch([f] { f->show(); });
        }
      });
      window_ = sub_;
      break;
    }
    case Role::Dialog: {
      dialog_ = new QDialog(host_.mainWindow());
      auto* lay = new QVBoxLayout(dialog_);
      lay->setContentsMargins(0, 0, 0, 0);
      lay->setSpacing(0);
      if (!form_->menus().empty()) {
        bar_ = new MenuBar(dialog_);
        lay->setMenuBar(bar_);
        menus_->fill(bar_);
      }
      lay->addWidget(canvas_);
      dialog_->installEventFilter(this);
      window_ = dialog_;
      break;
    }
  }
  canvas_->installEventFilter(this);
  canvas_->setFocusPolicy(Qt::StrongFocus);
}

void FormView::buildControls() {
  for (ui::Control* c : form_->controls()) bind(*c);
  // Containers are known once every control has its widget.
  for (auto& [c, b] : bound_)
    if (b.widget) b.widget->setParent(parentFor(*b.control));
  // Later controls lie over earlier ones, as they were drawn.
  for (ui::Control* c : form_->controls())
    if (QWidget* w = widget(*c)) w->raise();
  for (ui::Control* c : form_->controls())
    if (Bound* b = find(*c)) applyAll(*b);
  applyTabOrder();
}

Bound* FormView::find(ui::Control& c) {
  auto it = bound_.find(&c);
  if (it == bound_.end()) return nullptr;
  Bound& b = it->second;
  // Another control may have taken the place of one that went.
  if (b.kind != c.kind() || b.name != c.name() || b.index != c.index()) return nullptr;
  return &b;
}

Bound* FormView::bind(ui::Control& c) {
  forgetLast();
  auto old = bound_.find(&c);
  if (old != bound_.end()) {
    if (old->second.widget) old->second.binder->detach(old->second);
    delete old->second.widget;
    bound_.erase(old);
  }
  Bound& b = bound_[&c];
  b.control = &c;
  b.kind = c.kind();
  b.name = c.name();
  b.index = c.index();
  b.binder = &binderFor(b.kind);
  b.widget = b.binder->make(*this, b, canvas_);
  if (b.widget) {
    if (b.widget->parent() != parentFor(c)) b.widget->setParent(parentFor(c));
    watch(b.widget, c);
  }
  return &b;
}

QWidget* FormView::parentFor(const ui::Control& c) {
  if (ui::Control* k = c.container()) {
    auto it = bound_.find(k);
    if (it != bound_.end() && it->second.widget) return it->second.widget;
  }
  return canvas_;
}

void FormView::watch(QObject* o, ui::Control& c) {
  o->installEventFilter(this);
  byObject_[o] = &c;
}

void FormView::person(ui::Control& c, const std::function<void(ui::Control&)>& f) {
  if (detached_ || !form_) return;
  ui::Control* key = &c;
  if (!bound_.count(key) || !find(*key)) return;
  host_.dispatch([&] {
    f(*key);
    auto again = bound_.find(key);
    if (!detached_ && again != bound_.end()) markDirty(again->second, ui::Prop::Repaint);
  });
}

// ---- mirroring

void FormView::changed(ui::Control& c, ui::Prop p) {
  if (detached_) return;
  // A control changing over and over (a sheet filled cell by cell) is looked up once; the
  // one remembered is forgotten whenever the bound controls change.
  Bound* b = &c == lastControl_ ? lastBound_ : find(c);
  if (!b) b = bind(c);
  lastControl_ = &c;
  lastBound_ = b;
  if (p == ui::Prop::Repaint) {
    b->dirty |= kAllProps;
    flush();
    if (b->widget) b->widget->repaint();
    return;
  }
  markDirty(*b, p);
}

void FormView::markDirty(Bound& b, ui::Prop p) {
  b.dirty |= p == ui::Prop::Repaint ? kAllProps : bit(p);
  host_.requestFlush(this);
}

void FormView::markForm(ui::Prop p) {
  formDirty_ |= bit(p);
  host_.requestFlush(this);
}

void FormView::menuChanged(ui::Menu& m, ui::MenuProp p) {
  if (detached_) return;
  menus_->changed(m, p);
  if (p == ui::MenuProp::Visible || menus_->takeRefill()) {
    menusDirty_ = true;
    host_.requestFlush(this);
  }
}

void FormView::formChanged(ui::Prop p) {
  if (detached_) return;
  if (p == ui::Prop::Repaint) {
    formDirty_ |= kAllProps;
    flush();
    canvas_->repaint();
    return;
  }
  if (p == ui::Prop::Visible) return;  // the host shows and hides the window on its events
  markForm(p);
}

void FormView::controlGone(ui::Control& c) {
  auto it = bound_.find(&c);
  if (it == bound_.end()) return;
  Bound& b = it->second;
  if (b.widget) b.binder->detach(b);
  for (auto o = byObject_.begin(); o != byObject_.end();)
    o = o->second == &c ? byObject_.erase(o) : std::next(o);
  if (b.widget) {
    // Controls it contained stay: they move to the form until they go too.
    for (auto& [other, ob] : bound_)
      if (ob.widget && ob.widget->parentWidget() == b.widget) ob.widget->setParent(canvas_);
    // The widget may be in the middle of its own event (a click that unloaded the control):
    // it goes once control is back in the event loop, and hears nothing until then.
    b.widget->hide();
    b.widget->removeEventFilter(this);
    b.widget->deleteLater();
  }
  forgetLast();
  bound_.erase(it);
}

void FormView::reconcile() {
  std::set<const ui::Control*> live(form_->controls().begin(), form_->controls().end());
  for (auto it = bound_.begin(); it != bound_.end();) {
    if (!live.count(it->first)) {
      if (it->second.widget) it->second.binder->detach(it->second);
      for (auto o = byObject_.begin(); o != byObject_.end();)
        o = o->second == it->first ? byObject_.erase(o) : std::next(o);
      // Controls it contained stay: they move to the form until they go too.
      for (auto& [other, ob] : bound_)
        if (ob.widget && it->second.widget && ob.widget->parentWidget() == it->second.widget)
          ob.widget->setParent(canvas_);
      delete it->second.widget;
      forgetLast();
      it = bound_.erase(it);
    } else {
      ++it;
    }
  }
  for (ui::Control* c : form_->controls())
    if (!find(*c)) {
      Bound* b = bind(*c);
      b->dirty = kAllProps;
      if (b->widget) b->widget->raise();
    }
}

void FormView::flush() {
  forgetLast();
  if (detached_ || !form_) return;
  bool wasApplying = applying_;
  applying_ = true;
  reconcile();
  if (formDirty_) {
    unsigned f = formDirty_;
    formDirty_ = 0;
    applyForm(f);
  }
  bool tabs = false;
  for (ui::Control* c : form_->controls()) {
    Bound* b = find(*c);
    if (!b || !b->dirty) continue;
    unsigned d = b->dirty;
    b->dirty = 0;
    if (d & bit(ui::Prop::TabOrder)) tabs = true;
    apply(*b, d);
  }
  if (tabs) applyTabOrder();
  for (auto& [c, b] : bound_)
    if (b.widget) b.binder->flush(b);
  if (menusDirty_) {
    menusDirty_ = false;
    if (bar_) {
      menus_->fill(bar_);
      bar_->setVisible(menus_->hasVisibleBar());
    }
  }
  if (role_ == Role::Frame) placeDocked();
  applying_ = wasApplying;
}

void FormView::showSelection(ui::Control& c) {
  if (detached_ || !form_) return;
  bool wasApplying = applying_;
  applying_ = true;
  // The box the keys leave may still show its selection: a window that lost the keys to
  // another (a notice, a message) keeps it drawn, and the keys never come back to that box.
  for (auto& [control, b] : bound_)
    if (b.widget && (b.kind == ui::Kind::TextBox || b.kind == ui::Kind::ComboBox) &&
        b.control != &c)
      apply(b, bit(ui::Prop::Selection));
  if (Bound* b = find(c)) apply(*b, bit(ui::Prop::Selection));
  applying_ = wasApplying;
}

void FormView::applyAll(Bound& b) {
  b.dirty = 0;
  apply(b, kAllProps);
}

void FormView::apply(Bound& b, unsigned props) {
  if (!b.widget) return;
  if (props & bit(ui::Prop::Geometry)) b.binder->geometry(b);
  if (props & kLookProps) applyLook(b);
  if (props & b.binder->contentProps(b)) b.binder->content(*this, b);
}

void FormView::applyLook(Bound& b) {
  ui::Control& c = *b.control;
  QWidget* w = b.widget;
  w->setVisible(c.visible());
  w->setEnabled(c.enabled());
  w->setFont(qfont(c.font()));
  w->setToolTip(qstr(c.toolTipText()));
  QPalette pal;
  if (auto fore = qcolor(c.foreColor())) {
    pal.setColor(QPalette::WindowText, *fore);
    pal.setColor(QPalette::Text, *fore);
    pal.setColor(QPalette::ButtonText, *fore);
  }
  auto back = qcolor(c.backColor());
  if (back) {
    pal.setColor(QPalette::Window, *back);
    pal.setColor(QPalette::Base, *back);
    pal.setColor(QPalette::Button, *back);
  }
  w->setPalette(pal);
  b.binder->look(b, back);
}

void FormView::applyTabOrder() {
  QWidget* prev = nullptr;
  for (ui::Control* c : form_->tabOrder()) {
    QWidget* w = widget(*c);
    if (!w) continue;
    if (prev && prev->window() == w->window()) QWidget::setTabOrder(prev, w);
    prev = w;
  }
}

void FormView::applyForm(unsigned props) {
  ui::Form& f = *form_;
  if (props & (bit(ui::Prop::Caption) | bit(ui::Prop::Visible))) {
    // The title bar a caption brings or takes away changes the frame (applyFormGeometry).
    if (dialog_ && !(props & bit(ui::Prop::Geometry))) props |= bit(ui::Prop::Geometry);
    // An empty title would let the desktop put the program's name there: a window without a
    // caption shows an empty title bar.
    window_->setWindowTitle(f.caption().empty() ? QStringLiteral(" ") : qstr(f.caption()));
  }
  if (props & bit(ui::Prop::BackColor)) {
    QPalette pal;
    if (auto back = qcolor(f.backColor())) pal.setColor(QPalette::Window, *back);
    canvas_->setPalette(pal);
    if (main_ && role_ == Role::Frame) {
      auto back = qcolor(f.backColor());
      main_->mdiArea()->setBackground(back ? QBrush(*back) : QBrush(QColor(0xC0, 0xC0, 0xC0)));
    }
  }
  if (props & bit(ui::Prop::Font)) canvas_->setFont(qfont(f.font()));
  // A child's title bar comes and goes with its caption.
  if (props & (bit(ui::Prop::Style) | (sub_ ? bit(ui::Prop::Caption) : 0u))) {
    canvas_->setCursor(f.mousePointer() == ui::vbHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
    if (dialog_) {
      // No window manager is trusted with a dialog's frame: each puts buttons of its own there
      // (and none draws one where there is no manager), so a dialog with a border draws its
      // frame itself, with exactly the buttons it declares. As on the original desktop, a
      // fixed dialog or tool window offers no minimise or maximise.
      Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
      const bool drawn = f.borderStyle() != ui::bsNone;
      if (drawn && !drawn_) {
        drawn_ = std::make_unique<DrawnFrame>(dialog_);
        drawn_->shownChanged = [this] { personPlaced(); };
      }
      if (!drawn) drawn_.reset();
      if (drawn_) {
        const bool sized = f.borderStyle() == ui::bsFixedSingle || f.borderStyle() == ui::bsSizable;
        FrameButtons buttons;
        buttons.close = f.controlBox();
        buttons.minimise = f.controlBox() && f.minButton() && sized;
        buttons.maximise = f.controlBox() && f.maxButton() && sized;
        drawn_->setButtons(buttons);
        drawn_->setSizable(f.borderStyle() == ui::bsSizable ||
                           f.borderStyle() == ui::bsSizableToolWindow);
      }
      if (dialog_->windowFlags() != flags) {
        bool vis = dialog_->isVisible();
        dialog_->setWindowFlags(flags);
        if (vis) dialog_->show();
      }
    }
    if (sub_) {
      Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      // An empty caption without a control box has no title bar, as on the original desktop.
      const bool bare = f.caption().empty() && !f.controlBox();
      if (bare) flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
      // Windows draws a thin border of one pixel round a child without a title bar.
      if (edge_)
        edge_->setFrameStyle(bare && f.borderStyle() != ui::bsNone ? QFrame::Box | QFrame::Plain
                                                                   : QFrame::NoFrame);
      if (f.controlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (f.controlBox() && f.minButton()) flags |= Qt::WindowMinimizeButtonHint;
      if (f.controlBox() && f.maxButton()) flags |= Qt::WindowMaximizeButtonHint;
      // A fixed border holds against a drag of its edge or corner; the program still sizes it.
      if (f.borderStyle() != ui::bsSizable && f.borderStyle() != ui::bsSizableToolWindow)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
      if (sub_->windowFlags() != flags) {
        sub_->setWindowFlags(flags);
        // Qt puts the system menu's icon on a fixed child: the child keeps the buttons it
        // declares.
        if (sub_->windowFlags() != flags) sub_->overrideWindowFlags(flags);
      }
    }
  }
  if (drawn_ && (props & (bit(ui::Prop::Caption) | bit(ui::Prop::Style) | bit(ui::Prop::Visible))))
    drawn_->setCaption(qstr(f.caption()));
  if (props & (bit(ui::Prop::Geometry) | bit(ui::Prop::Style) | bit(ui::Prop::Visible)))
    applyFormGeometry();
}

QSize FormView::designRoom(QSize inner) const {
  // The inner area shows the form's design whatever size the form was given: what every
  // visible control of its own that starts within it shows (a box, a face, a caption as far as
  // its text) lies within it, and the area grows by what it would cut and no more; a control's
  // empty space is no reason to grow. One that starts beyond the area is put away by the
  // window's size (a strip below the foot that the window shows by growing taller) and stays
  // out of sight.
  int right = 0, bottom = 0;
  for (const auto& [c, b] : bound_) {
    const ui::Control& ctl = *b.control;
    if (!b.widget || ctl.container() || !ctl.visible() || b.binder->docked(b) ||
        ctl.kind() == ui::Kind::Timer || ctl.width() <= 0 || ctl.height() <= 0 ||
        px(ctl.left()) >= inner.width() || px(ctl.top()) >= inner.height())
      continue;
    right = std::max(right, px(ui::shownRight(ctl)));
    bottom = std::max(bottom, px(ui::shownBottom(ctl)));
  }
  return inner.expandedTo(QSize(right, bottom));
}

std::optional<QSize> FormView::ownFrame() const {
  switch (role_) {
    case Role::Frame: return std::nullopt;  // the window manager's, known once it is framed
    case Role::Child:
      if (sub_->isMaximized() || sub_->isMinimized()) return std::nullopt;
      return (sub_->sizeHint() - canvas_->sizeHint()).expandedTo(QSize(0, 0));
    case Role::Dialog: {
      if (drawn_ && drawn_->shown() != DrawnFrame::Shown::Normal) return std::nullopt;
      QSize frame = drawn_ ? drawn_->extra() : QSize(0, 0);
      if (bar_ && bar_->isVisibleTo(dialog_)) frame.rheight() += bar_->sizeHint().height();
      return frame;
    }
  }
  return std::nullopt;
}

void FormView::applyFormGeometry() {
  ui::Form& f = *form_;
  // The frame the program draws (a dialog's, with its menu bar, or a child's) is known before
  // the window shows: the form's outside holds it, and its inside is what is left.
  if (const std::optional<QSize> frame = ownFrame()) {
    const int across = twips(frame->width()), down = twips(frame->height());
    if (across != f.frameWidth() || down != f.frameHeight()) f.setFrameSize(across, down);
  }
  QSize inner(std::max(1, px(f.scaleWidth())), std::max(1, px(f.scaleHeight())));
  if (role_ != Role::Frame) inner = designRoom(inner);
  const QPoint at(px(f.left()), px(f.top()));
  const bool fixed = f.borderStyle() != ui::bsSizable && f.borderStyle() != ui::bsSizableToolWindow;
  auto near = [](QSize a, QSize b) {
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
  };
  switch (role_) {
    case Role::Frame:
      // The desktop places a maximised or minimised window; its own size and place wait for
      // its return.
      if (main_->isMaximized() || main_->isMinimized()) break;
      {
        const bool resize = !near(main_->size(), inner);
        // Only a place the program gives is taken: a person's maximising reaches the form as
        // a new size at the old place, and must not move the window there.
        const bool move = !placedAt_ || *placedAt_ != at;
        if (resize) {
          if (asked_.size() == 4) asked_.erase(asked_.begin());
          asked_.push_back(inner);
        }
        if (resize || move)
          askFrame(move ? at : placedAt_.value_or(main_->frameGeometry().topLeft()),
                   resize ? inner : main_->size());
        if (move) placedAt_ = at;
      }
      if (f.windowState() == 2 && main_->isVisible()) main_->showMaximized();
      break;
    case Role::Child: {
      canvas_->setWanted(inner);
      if (f.windowState() == 2) {
        if (sub_->isVisible() && !sub_->isMaximized()) sub_->showMaximized();
        break;
      }
      if (f.windowState() == 0 && sub_->isMaximized()) sub_->showNormal();
      // Minimised, it is a bar where the main window keeps it: its own size and place wait
      // for its return (given here, the bar would stand at the window's size, blank).
      if (sub_->isMinimized()) break;
      QSize outer = sub_->sizeHint();
      if (!near(canvas_->size(), inner) || !near(sub_->size(), outer)) sub_->resize(outer);
      sub_->move(at);
      break;
    }
    case Role::Dialog: {
      canvas_->setWanted(inner);
      // Minimised or maximised by its frame, the window's own size and place wait for its
      // return.
      if (drawn_ && drawn_->shown() != DrawnFrame::Shown::Normal) break;
      // A title longer than the window's width is cut short on its bar: the window keeps the
      // width its form gives it, as the desktop the program was made for keeps it.
      QSize outer = inner;
      if (bar_ && bar_->isVisibleTo(dialog_)) outer.rheight() += bar_->sizeHint().height();
      if (drawn_) outer += drawn_->extra();
      if (fixed) dialog_->setFixedSize(outer);
      else {
        // A person may make it as small as its frame.
        dialog_->setMinimumSize(drawn_ ? drawn_->extra() + QSize(2 * DrawnFrame::kCorner, 0)
                                       : QSize(0, 0));
        dialog_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!near(dialog_->size(), outer)) dialog_->resize(outer);
      }
      dialog_->move(dialogPlace(at, outer));
      break;
    }
  }
  for (auto& [c, b] : bound_)
    if (b.widget && b.binder->docked(b)) b.binder->geometry(b);
}

void FormView::askFrame(QPoint outside, QSize inside) {
  // The toolkit asks for a framed window's size at the place it last heard of, and for its
  // place with the size it last heard of; late news from the window manager, of a size asked
  // for before the last, would ride along with either. Both are asked for at once, the inside's
  // place worked out from the frame as it stands (none before the manager frames it).
  const QPoint margin = main_->geometry().topLeft() - main_->frameGeometry().topLeft();
  main_->setGeometry(QRect(outside + margin, inside));
}

QPoint FormView::dialogPlace(QPoint at, QSize outer) const {
  // A window its code never places (left at the screen's corner) opens over the main window,
  // centred on it, as the desktop places an owned window: never at the screen's corner, away
  // from the program.
  QWidget* owner = host_.mainWindow();
  if (at != QPoint(0, 0) || !owner || !owner->isVisible()) return at;
  const QRect over = owner->frameGeometry();
  QPoint p = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
  if (QScreen* sc = owner->screen()) {
    const QRect room = sc->availableGeometry();
    p.setX(std::clamp(p.x(), room.left(), std::max(room.left(), room.right() - outer.width())));
    p.setY(std::clamp(p.y(), room.top(), std::max(room.top(), room.bottom() - outer.height())));
  }
  return p;
}

void FormView::placeDocked() {
  // The frame's own controls lie in a strip across the top, as deep as they reach.
  int bottom = 0;
  for (auto& [c, b] : bound_) {
    if (!b.widget || b.widget->parentWidget() != canvas_ || !b.control->visible()) continue;
    if (b.binder->docked(b))
      b.widget->setGeometry(0, px(b.control->top()), main_->width(), px(b.control->height()));
    bottom = std::max(bottom, b.widget->geometry().bottom() + 1);
  }
  canvas_->setFixedHeight(bottom);
  canvas_->setVisible(bottom > 0);
}

// ---- the window's life

void FormView::show() {
  if (detached_) return;
  applying_ = true;
  applyFormGeometry();
  switch (role_) {
    case Role::Frame:
      if (form_->windowState() == 2) main_->showMaximized();
      else main_->show();
      placeDocked();
      break;
    case Role::Child:
      if (form_->windowState() == 2) sub_->showMaximized();
      else sub_->show();
      break;
    case Role::Dialog:
      dialog_->setWindowModality(form_->isModal() ? Qt::ApplicationModal : Qt::NonModal);
      // Its frame minimises and maximises it: the manager's iconify would take the main
      // window down with it.
      if (!dialog_->isVisible()) offerNoIconify(dialog_);
      dialog_->show();
      break;
  }
  shown_ = true;
  applying_ = false;
}

void FormView::hide() {
  if (!window_) return;
  applying_ = true;
  window_->hide();
  if (dialog_) dialog_->setWindowModality(Qt::NonModal);
  applying_ = false;
}

void FormView::activate() {
  if (!window_ || detached_) return;
  applying_ = true;
  if (sub_ && main_ && main_->mdiArea()->activeSubWindow() != sub_)
    main_->mdiArea()->setActiveSubWindow(sub_);
  // A child is active within the main window, which must then be the desktop's active window:
  // without a window manager nobody else gives it back after a message box. Asking for the
  // window that is already active would only bring an echo back.
  QWidget* top = window_->window();
  if (!top->isActiveWindow()) {
    host_.activationAsked(top);
    top->raise();
    if (top == host_.mainWindow()) keepOwnedAbove(top);
    top->activateWindow();
  }
  applying_ = false;
}

void FormView::raise() {
  if (!window_) return;
  if (sub_ && main_) {
    sub_->raise();
    main_->raise();
  } else {
    window_->raise();
  }
  if (window_->window() == host_.mainWindow()) keepOwnedAbove(host_.mainWindow());
  QWidget* top = window_->window();
  if (!top->isActiveWindow()) {
    host_.activationAsked(top);
    top->activateWindow();
  }
}

void FormView::detach() {
  if (detached_) return;
  // Nothing reaches the form from here on, not even the events that hiding the window sends.
  detached_ = true;
  if (form_ && form_->listener() == this) form_->setListener(nullptr);
  if (form_ && role_ == Role::Frame) ui::forgetChildArea(*form_);
  for (auto& [c, b] : bound_)
    if (b.widget) b.binder->detach(b);
  forgetLast();
  bound_.clear();
  byObject_.clear();
  menus_->detach();
  hide();
  form_ = nullptr;
}

// ---- a person's input

bool FormView::menusHaveTheKeys() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget()) ||
         qobject_cast<QMenuBar*>(QApplication::focusWidget());
}

bool FormView::keyEvent(ui::Control* c, QKeyEvent* e) {
  auto s = keyStroke(*e);
  if (!s || !form_) return true;
  ui::Form* f = form_;
  host_.dispatch([&] {
    if (c && f->activeControl() != c && find(*c)) ui::input::focus(*c);
    if (c && f->activeControl() != c) return;  // the focus went elsewhere: the key is lost
    ui::Form* target = f;
    if (!c && f->hasApp() && f->app().activeForm()) target = f->app().activeForm();
    ui::input::key(*target, *s);
    if (c && !detached_) {
      auto it = bound_.find(c);
      if (it != bound_.end()) markDirty(it->second, ui::Prop::Repaint);
    }
  });
  return true;
}

void FormView::measureChildArea() {
  if (detached_ || !form_ || !main_) return;
  const QSize inside = main_->mdiArea()->contentsRect().size();
  ui::Form* f = form_;
  const bool known = ui::childArea(*f).has_value();
  // A new area of a frame on the screen is a resize of the frame as its children see it: the
  // task windows fitted to it fit themselves again (the frame's own resize came before its
  // layout had sized the area).
  if (ui::setChildArea(*f, {twips(inside.width()), twips(inside.height())}) && known &&
      f->loaded() && f->visible())
    host_.dispatch([f] { f->Resize(); });
}

void FormView::routeClose() {
  if (detached_ || !form_) return;
  ui::Form* f = form_;
  host_.dispatch([f] { ui::input::closeBox(*f); });
}

void FormView::personPlaced() {
  // The window sized, moved, maximised or minimised by a person or the window manager: the
  // form reads its outside as it stands, frame included, so that what is placed from it (the
  // dialogs placed by the main window's top, the room for children) is placed from there.
  if (detached_ || !form_ || applying_ || !shown_ || !window_ || !window_->isVisible()) return;
  ui::Form* f = form_;
  int state = f->windowState();
  if (role_ == Role::Frame) state = main_->isMaximized() ? 2 : main_->isMinimized() ? 1 : 0;
  if (role_ == Role::Child) state = sub_->isMaximized() ? 2 : sub_->isMinimized() ? 1 : 0;
  if (role_ == Role::Dialog && drawn_)
    state = drawn_->shown() == DrawnFrame::Shown::Maximised   ? 2
            : drawn_->shown() == DrawnFrame::Shown::Minimised ? 1
                                                              : 0;
  // A minimised window stands where the desktop keeps it (an icon, a title bar at the foot of
  // the screen): no place or size of its own, which wait for its return.
  if (state == 1) {
    if (f->windowState() != 1) host_.dispatch([f] { f->setWindowState(1); });
    return;
  }
  const QSize inside = role_ == Role::Frame ? main_->size() : canvas_->size();
  if (inside.isEmpty()) return;
  // The main window's frame is the window manager's (none without one); a dialog's is part of
  // the window, drawn by the program with its menu bar, and so is a child's.
  const QRect outer = role_ == Role::Frame ? main_->frameGeometry() : window_->geometry();
  const QSize frame = ownFrame().value_or(outer.size() - inside);
  const QSize known(px(f->frameWidth()), px(f->frameHeight()));
  bool sameInside = std::abs(px(f->scaleWidth()) - inside.width()) <= 1 &&
                    std::abs(px(f->scaleHeight()) - inside.height()) <= 1;
  // Given back its own size from maximised, the window is first told of the change at the
  // size it had maximised, and may be moved back before it is sized back: until the window
  // manager gives the size, the form keeps its state alone (taken as its size, that would be
  // asked for again and stand).
  if (role_ == Role::Frame) {
    if (state == 0 && f->windowState() == 2) restoring_ = inside;
    else if (state != 0 || (restoring_ && inside != *restoring_)) restoring_.reset();
    if (restoring_) {
      if (f->windowState() != 0) host_.dispatch([f] { f->setWindowState(0); });
      return;
    }
  }
  // The window manager answers the sizes the view asked for in turn, late: a size asked for
  // before the last one is news from before it, no person's.
  if (state != f->windowState()) asked_.clear();
  bool stale = false;
  if (!asked_.empty() && inside != asked_.back()) {
    if (std::find(asked_.begin(), asked_.end(), inside) != asked_.end()) sameInside = stale = true;
    else asked_.clear();
  }
  if (state == f->windowState() && sameInside && !stale && frame == known &&
      outer.topLeft() == QPoint(px(f->left()), px(f->top())))
    return;
  // The window manager frames the main window after the program placed it, and some put the
  // frame where the program had put the window (its inside then lower than asked), others the
  // inside: the place the program gave was for the outside, frame included, and is given again
  // once the frame is known, so that a window centred at its start stands at the middle.
  if (role_ == Role::Frame && state == 0 && !framedOnce_ && frame.width() > 0 &&
      frame.height() > 0) {
    framedOnce_ = true;
    if (placedAt_ && outer.topLeft() != *placedAt_) {
      askFrame(*placedAt_, asked_.empty() ? inside : asked_.back());
      return;
    }
  }
  // Such late news is of its own time, place and size alike (a size asked for before the
  // window was framed comes back with the window where the manager first framed it, above the
  // place the program gave since), and the toolkit takes it for the window's geometry as it
  // stands: the program's size and place are asked for once more, or the window would keep
  // the old ones.
  if (role_ == Role::Frame && stale && state == 0) {
    askFrame(placedAt_.value_or(outer.topLeft()), asked_.back());
    return;
  }
  if (role_ == Role::Frame) placedAt_ = outer.topLeft();
  const int left = twips(outer.x()), top = twips(outer.y());
  const int across = twips(frame.width()), down = twips(frame.height());
  // News of the frame or the place alone (the window manager's frame, once it has framed the
  // window) keeps the outside the form gave: the inside gives way to the frame. A maximised
  // window's size is the desktop's, read as it stands.
  const bool keepSize = state == 0 && state == f->windowState() && sameInside;
  const int width = keepSize ? f->width() : twips(outer.width());
  const int height = keepSize ? f->height() : twips(outer.height());
  host_.dispatch([f, state, left, top, width, height, across, down] {
    if (state != f->windowState()) f->setWindowState(state);
    f->stands(left, top, width, height, across, down);
  });
}

bool FormView::eventFilter(QObject* o, QEvent* e) {
  if (detached_ || !form_) {
    if (e->type() == QEvent::Close) {
      e->ignore();
      return true;
    }
    return QObject::eventFilter(o, e);
  }
  const QEvent::Type t = e->type();
  // The window itself.
  const bool behindChildren = main_ && role_ == Role::Frame && o == main_->mdiArea()->viewport();
  if (o == window_.data() || o == canvas_ || behindChildren ||
      (main_ && role_ == Role::Frame && o == main_->mdiArea())) {
    switch (t) {
      case QEvent::Close:
        if (o == window_.data() && role_ != Role::Frame) {
          e->ignore();
          routeClose();
          return true;
        }
        break;
      case QEvent::KeyPress:
        // A key an open menu, or the bar holding the keys, did not answer is passed up from
        // the bar to its window: it belongs to the menus, and nothing under them sees it.
        if (menusHaveTheKeys()) return true;
        return keyEvent(nullptr, static_cast<QKeyEvent*>(e));
      case QEvent::KeyRelease: return true;
      case QEvent::WindowStateChange:
        if (o == main_ && role_ == Role::Frame) personPlaced();
        if (o == sub_ && role_ == Role::Child) {
          // Minimised and back, a child keeps the keys in the control that had them, as the
          // desktop the program was made for keeps them: the toolkit's own moves on the way
          // (the inside hidden, the window hidden and shown again) reach no control, and the
          // runtime's control has the keys once the change is done.
          const auto* change = static_cast<QWindowStateChangeEvent*>(e);
          if (!change->isOverride() &&
              ((change->oldState() ^ sub_->windowState()) & Qt::WindowMinimized)) {
            changingState_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                  changingState_ = false;
                  if (detached_ || !form_ || !sub_ || sub_->isMinimized()) return;
                  ui::Control* c = form_->activeControl();
                  QWidget* w = c ? widget(*c) : nullptr;
                  if (w && w->isVisible() && main_ && main_->mdiArea()->activeSubWindow() == sub_ &&
                      QApplication::focusWidget() != w)
                    w->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
          }
        }
        break;
      case QEvent::Move:
        // Once the events of the same change have come: a window sized from its left or top
        // edge hears of its new place before its new size, which takes the place with it.
        if (o == window_.data())
          QMetaObject::invokeMethod(
              this, [this] { personPlaced(); }, Qt::QueuedConnection);
        break;
      case QEvent::Resize:
        // The frame's area for its child windows, once the layout that sized it is done.
        if (role_ == Role::Frame && o == main_->mdiArea())
          QMetaObject::invokeMethod(
              this, [this] { measureChildArea(); }, Qt::QueuedConnection);
        if ((o == canvas_ && role_ != Role::Frame) || (o == main_ && role_ == Role::Frame)) {
          if (role_ == Role::Frame) placeDocked();
          for (auto& [c, b] : bound_)
            if (b.widget && b.binder->docked(b)) b.binder->geometry(b);
          personPlaced();
        }
        break;
      case QEvent::Show:
      case QEvent::WindowActivate:
        // A window manager frames the main window after it shows, and may leave its inside
        // where it stood: no move tells of the frame, but the frame stands by the time the
        // window is shown and activated.
        if (o == window_.data() && role_ == Role::Frame)
          QMetaObject::invokeMethod(
              this, [this] { personPlaced(); }, Qt::QueuedConnection);
        if (t == QEvent::Show) break;
        // The window's parts hear of it as well: once is enough.
        if (o != window_.data() || !host_.activationIsNews(window_->window())) break;
        if (!applying_ && form_->visible() && form_->hasApp()) {
          ui::Application& app = form_->app();
          ui::Form* target = form_;
          if (role_ == Role::Frame) {
            ui::Form* active = app.activeForm();
            if (active && (active == form_ || active->mdiChild())) break;
            if (auto* s = main_->mdiArea()->activeSubWindow())
              for (ui::Form* f : app.forms())
                if (f->mdiChild() && f->visible() && host_.view(*f) &&
                    host_.view(*f)->window() == s)
                  target = f;
          }
          if (app.activeForm() != target) host_.dispatch([target] { target->show(); });
        }
        break;
      case QEvent::MouseButtonPress:
        // A child window takes a press on its title bar for the button the last move showed
        // under the pointer, and forgets that button when a box comes over it. A hand resting
        // on the close box while the question it asked goes (answered with Enter) brings no
        // move, nor does one that went out and back while the program was busy (the moves
        // arrive as one, to where it was): the click would be lost. The window is shown a move
        // to where the press is first.
        if (o == sub_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
          auto* press = static_cast<QMouseEvent*>(e);
          QMouseEvent move(QEvent::MouseMove, press->position(), press->scenePosition(),
                           press->globalPosition(), Qt::NoButton, Qt::NoButton, press->modifiers());
          QCoreApplication::sendEvent(sub_, &move);
        }
        if (o == canvas_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
          ui::Form* f = form_;
          const QPointF at = static_cast<QMouseEvent*>(e)->position();
          doubled_ = false;
          host_.dispatch([f, at] { ui::input::mouseDown(*f, twips(at.x()), twips(at.y())); });
        }
        break;
      case QEvent::MouseMove:
        if (o == canvas_ && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
          ui::Form* f = form_;
          const QPointF at = static_cast<QMouseEvent*>(e)->position();
          host_.dispatch([f, at] { ui::input::mouseMove(*f, twips(at.x()), twips(at.y())); });
        }
        break;
      case QEvent::MouseButtonRelease:
        // Only the empty area itself: a release a child window passed up to it is not a click.
        if (behindChildren && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            !main_->mdiArea()->viewport()->childAt(
                static_cast<QMouseEvent*>(e)->position().toPoint())) {
          ui::Form* f = form_;
          host_.dispatch([f] { f->Click(); });
        }
        if (o == canvas_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
          ui::Form* f = form_;
          const QPointF at = static_cast<QMouseEvent*>(e)->position();
          // The release that ends a double click makes no click: the first one made it.
          const bool click = !std::exchange(doubled_, false);
          host_.dispatch([f, at, click] {
            ui::input::mouseUp(*f, twips(at.x()), twips(at.y()));
            if (click) f->Click();
          });
        }
        break;
      case QEvent::MouseButtonDblClick:
        if (o == canvas_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
          ui::Form* f = form_;
          doubled_ = true;
          host_.dispatch([f] { f->DblClick(); });
        }
        break;
      default: break;
    }
    return QObject::eventFilter(o, e);
  }
  auto it = byObject_.find(o);
  if (it == byObject_.end()) return QObject::eventFilter(o, e);
  ui::Control* c = it->second;
  Bound* b = bound_.count(c) ? find(*c) : nullptr;
  if (!b) return QObject::eventFilter(o, e);
  switch (t) {
    case QEvent::ShortcutOverride: {
      auto* k = static_cast<QKeyEvent*>(e);
      // Alt with a letter is left to the menu bar and the buttons' access keys.
      if ((k->modifiers() & Qt::AltModifier) && !(k->modifiers() & Qt::ControlModifier))
        return false;
      e->accept();
      return true;
    }
    case QEvent::KeyPress:
      if (b->binder->ownsKey(*static_cast<QKeyEvent*>(e))) return false;
      return keyEvent(c, static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease: return !b->binder->ownsKey(*static_cast<QKeyEvent*>(e));
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(e);
      // The runtime sees the composed text as the desktop gives it, so what Windows-1252
      // cannot hold is refused there with a beep.
      const std::string text = im->commitString().toStdString();
      if (!text.empty()) host_.dispatch([&] { ui::input::typeUtf8(*c, text); });
      return true;
    }
    case QEvent::FocusIn: {
      auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (applying_ || changingState_ || reason == Qt::OtherFocusReason) break;
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (form_->activeControl() != c || (form_->hasApp() && form_->app().activeForm() != form_))
        host_.dispatch([c] { ui::input::focus(*c); });
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::MiddleButton) return true;  // no pasting of the selection
      if (b->binder->press(*this, *b, *m, t == QEvent::MouseButtonDblClick)) return true;
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::MiddleButton) return true;
      if (m->button() == Qt::LeftButton && b->binder->release(*this, *b)) return true;
      break;
    }
    default: break;
  }
  return QObject::eventFilter(o, e);
}

}  // namespace qtview
