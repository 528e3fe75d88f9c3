#include "platform/qt/form_view.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/qt/chart_view.h"
#include "platform/qt/convert.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/host.h"
#include "platform/qt/menus.h"
#include "platform/qt/widgets.h"
#include "platform/ui/chart.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"

namespace qtview {

namespace {

constexpr unsigned bit(ui::Prop p) { return 1u << static_cast<unsigned>(p); }
constexpr unsigned kAll = 0xFFFFFFFFu;
constexpr unsigned kLook = bit(ui::Prop::Visible) | bit(ui::Prop::Enabled) | bit(ui::Prop::Font) |
                           bit(ui::Prop::ForeColor) | bit(ui::Prop::BackColor) | bit(ui::Prop::ToolTip);
constexpr unsigned kContent = bit(ui::Prop::Caption) | bit(ui::Prop::Text) | bit(ui::Prop::Value) |
                              bit(ui::Prop::Items) | bit(ui::Prop::Selection) | bit(ui::Prop::Content) |
                              bit(ui::Prop::Style);

Qt::Alignment hAlign(ui::Align a) {
  switch (a) {
    case ui::Align::Right: return Qt::AlignRight;
    case ui::Align::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Multi-line boxes hold CR LF; the editor holds LF. Positions move by one per line break.
QString toEditor(const std::string& s) {
  std::string t;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) t += s[i];
  return qstr(t);
}
int editorPos(const std::string& s, int pos) {
  int out = pos;
  for (int i = 0; i + 1 < static_cast<int>(s.size()) && i < pos; ++i)
    if (s[i] == '\r' && s[i + 1] == '\n') --out;
  return std::max(0, out);
}

// The rows of a folder list: the open folder's ancestors down to itself, then its sub-folders.
struct DirRow {
  std::string path;  // an ancestor (or the open folder) to open
  int sub = -1;      // else a sub-folder index
  QString label;
};
std::vector<DirRow> dirRows(const ui::DirListBox& d) {
  std::vector<DirRow> rows;
  const std::string& p = d.path();
  std::string acc;
  int depth = 0;
  std::size_t i = 0;
  if (!p.empty() && (p[0] == '/' || p[0] == '\\')) {
    acc = p.substr(0, 1);
    rows.push_back({acc, -1, qstr(acc)});
    i = 1;
    ++depth;
  }
  while (i < p.size()) {
    std::size_t j = p.find_first_of("/\\", i);
    std::string part = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (!part.empty()) {
      if (!acc.empty() && acc.back() != '/' && acc.back() != '\\') acc += p[i - 1];
      acc += part;
      rows.push_back({acc, -1, QString(depth * 2, QLatin1Char(' ')) + qstr(part)});
      ++depth;
    }
    if (j == std::string::npos) break;
    i = j + 1;
  }
  for (int s = 0; s < d.listCount(); ++s) {
    std::string name = d.List(s);
    std::size_t k = name.find_last_of("/\\");
    if (k != std::string::npos && k + 1 < name.size()) name = name.substr(k + 1);
    rows.push_back({{}, s, QString(depth * 2, QLatin1Char(' ')) + qstr(name)});
  }
  return rows;
}

// Puts `items` into a list widget when they differ from what it shows.
void syncItems(QListWidget* w, const QStringList& items) {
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
  w->clear();
  w->addItems(items);
}

template <class T>
T& as(ui::Control& c) {
  return static_cast<T&>(c);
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
  formDirty_ = kAll;
  flush();
}

FormView::~FormView() {
  for (auto& [c, b] : bound_) {
    if (b.grid) b.grid->detach();
    if (b.chart) b.chart->detach();
  }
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
      window_ = main_;
      break;
    }
    case Role::Child: {
      main_ = host_.mainWindow();
      sub_ = new QMdiSubWindow();
      sub_->setWidget(canvas_);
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
        bar_ = new QMenuBar(dialog_);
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

FormView::Bound* FormView::find(ui::Control& c) {
  auto it = bound_.find(&c);
  if (it == bound_.end()) return nullptr;
  Bound& b = it->second;
  // Another control may have taken the place of one that went.
  if (b.kind != c.kind() || b.name != c.name() || b.index != c.index()) return nullptr;
  return &b;
}

FormView::Bound* FormView::bind(ui::Control& c) {
  auto old = bound_.find(&c);
  if (old != bound_.end()) {
    if (old->second.grid) old->second.grid->detach();
    delete old->second.widget;
    bound_.erase(old);
  }
  Bound& b = bound_[&c];
  b.control = &c;
  b.kind = c.kind();
  b.name = c.name();
  b.index = c.index();
  b.widget = makeWidget(b);
  if (b.widget) {
    if (b.widget->parent() != parentFor(c)) b.widget->setParent(parentFor(c));
    watch(b.widget, &c);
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

void FormView::watch(QObject* o, ui::Control* c) {
  o->installEventFilter(this);
  byObject_[o] = c;
}

QWidget* FormView::makeWidget(Bound& b) {
  ui::Control& c = *b.control;
  ui::Control* key = &c;
  // A person's action on this control, refreshed from the runtime afterwards (the widget may
  // have changed itself, or the runtime refused the change).
  auto person = [this, key](std::function<void(ui::Control&)> f) {
    if (detached_ || !form_) return;
    auto it = bound_.find(key);
    if (it == bound_.end() || !find(*key)) return;
    host_.dispatch([&] {
      f(*key);
      auto again = bound_.find(key);
      if (!detached_ && again != bound_.end()) markDirty(again->second, ui::Prop::Repaint);
    });
  };
  QWidget* parent = canvas_;
  switch (b.kind) {
    case ui::Kind::Label: {
      auto* w = new QLabel(parent);
      w->setTextFormat(Qt::PlainText);
      w->setWordWrap(true);
      return w;
    }
    case ui::Kind::TextBox: {
      if (as<ui::TextBox>(c).multiLine()) {
        auto* w = new QPlainTextEdit(parent);
        w->setContextMenuPolicy(Qt::NoContextMenu);
        w->setAcceptDrops(false);
        w->setTabChangesFocus(true);
        w->setUndoRedoEnabled(false);
        watch(w->viewport(), &c);
        return w;
      }
      auto* w = new QLineEdit(parent);
      w->setContextMenuPolicy(Qt::NoContextMenu);
      w->setAcceptDrops(false);
      w->setDragEnabled(false);
      auto sync = [this, key, w] {
        if (applying_ || detached_ || !find(*key)) return;
        auto& t = as<ui::TextBox>(*key);
        int start = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
        int len = w->hasSelectedText() ? static_cast<int>(w->selectedText().size()) : 0;
        if (start == t.selStart() && len == t.selLength()) return;
        t.setSelStart(start);
        t.setSelLength(len);
      };
      connect(w, &QLineEdit::selectionChanged, this, sync);
      connect(w, &QLineEdit::cursorPositionChanged, this, sync);
      return w;
    }
    case ui::Kind::CommandButton: {
      auto* w = new QPushButton(parent);
      w->setAutoDefault(false);
      w->setFocusPolicy(Qt::TabFocus);
      connect(w, &QPushButton::clicked, this, [person] { person([](ui::Control& k) { ui::input::click(k); }); });
      return w;
    }
    case ui::Kind::CheckBox: {
      auto* w = new QCheckBox(parent);
      w->setFocusPolicy(Qt::TabFocus);
      connect(w, &QCheckBox::clicked, this, [person] { person([](ui::Control& k) { ui::input::click(k); }); });
      return w;
    }
    case ui::Kind::OptionButton: {
      auto* w = new QRadioButton(parent);
      w->setAutoExclusive(false);
      w->setFocusPolicy(Qt::TabFocus);
      connect(w, &QRadioButton::clicked, this, [person] { person([](ui::Control& k) { ui::input::click(k); }); });
      return w;
    }
    case ui::Kind::ComboBox:
    case ui::Kind::DriveList: {
      auto* w = new DropCombo(parent);
      w->setInsertPolicy(QComboBox::NoInsert);
      w->setMaxVisibleItems(12);
      if (b.kind == ui::Kind::ComboBox) {
        w->beforePopup = [this, key] {
          if (!find(*key)) return;
          host_.dispatch([key] { as<ui::ComboBox>(*key).DropDown(); });
        };
        connect(w, &QComboBox::activated, this, [person](int i) {
          person([i](ui::Control& k) { ui::input::chooseItem(as<ui::ComboBox>(k), i); });
        });
      } else {
        connect(w, &QComboBox::activated, this, [person](int i) {
          person([i](ui::Control& k) {
            auto& d = as<ui::DriveListBox>(k);
            auto list = d.list();
            if (i >= 0 && i < static_cast<int>(list.size())) {
              ui::input::focus(k);
              d.setDrive(list[static_cast<std::size_t>(i)]);
            }
          });
        });
      }
      return w;
    }
    case ui::Kind::ListBox:
    case ui::Kind::DirList:
    case ui::Kind::FileList: {
      auto* w = new QListWidget(parent);
      w->setSelectionMode(QAbstractItemView::NoSelection);
      w->setEditTriggers(QAbstractItemView::NoEditTriggers);
      w->setContextMenuPolicy(Qt::NoContextMenu);
      w->setUniformItemSizes(true);
      watch(w->viewport(), &c);
      return w;
    }
    case ui::Kind::Frame:
      return new QGroupBox(parent);
    case ui::Kind::Shape:
      return new ShapeWidget(parent);
    case ui::Kind::Line:
      return new LineWidget(parent);
    case ui::Kind::PictureBox:
    case ui::Kind::Image: {
      auto* w = new QLabel(parent);
      w->setAlignment(Qt::AlignCenter);
      return w;
    }
    case ui::Kind::TabStrip: {
      auto* w = new QTabWidget(parent);
      w->setFocusPolicy(Qt::TabFocus);
      w->tabBar()->setFocusPolicy(Qt::NoFocus);
      connect(w, &QTabWidget::tabBarClicked, this, [person](int i) {
        if (i < 0) return;
        person([i](ui::Control& k) { ui::input::clickTab(as<ui::TabStrip>(k), i + 1); });
      });
      return w;
    }
    case ui::Kind::ProgressBar: {
      auto* w = new QProgressBar(parent);
      w->setRange(0, 10000);
      w->setTextVisible(false);
      return w;
    }
    case ui::Kind::DateBox: {
      auto* w = new QCalendarWidget(parent);
      w->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
      w->setGridVisible(true);
      connect(w, &QCalendarWidget::clicked, this, [person](QDate d) {
        person([d](ui::Control& k) { ui::input::pickDate(as<ui::DateBox>(k), d.year(), d.month(), d.day()); });
      });
      return w;
    }
    case ui::Kind::StatusPanel: {
      auto* w = new QLabel(parent);
      w->setTextFormat(Qt::PlainText);
      w->setAutoFillBackground(true);
      return w;
    }
    case ui::Kind::Grid: {
      auto& g = as<ui::Grid>(c);
      auto* w = new GridView(host_, g, parent);
      b.grid = w;
      w->takeFocus = [this, key] {
        if (!find(*key) || !form_) return false;
        if (form_->activeControl() == key && (!form_->hasApp() || form_->app().activeForm() == form_)) return true;
        ui::input::focus(*key);
        return form_ && form_->activeControl() == key;
      };
      w->formKey = [this](const ui::KeyStroke& s) {
        if (!form_) return;
        ui::Form* f = form_;
        host_.dispatch([f, s] { ui::input::key(*f, s); });
      };
      return w;
    }
    case ui::Kind::Chart: {
      auto* w = new ChartView(as<ui::Chart>(c), parent);
      b.chart = w;
      return w;
    }
    case ui::Kind::Timer:
      return nullptr;
  }
  return nullptr;
}

// ---- mirroring

void FormView::changed(ui::Control& c, ui::Prop p) {
  if (detached_) return;
  Bound* b = find(c);
  if (!b) b = bind(c);
  if (p == ui::Prop::Repaint) {
    b->dirty |= kAll;
    flush();
    if (b->widget) b->widget->repaint();
    return;
  }
  markDirty(*b, p);
}

void FormView::markDirty(Bound& b, ui::Prop p) {
  b.dirty |= p == ui::Prop::Repaint ? kAll : bit(p);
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
    formDirty_ |= kAll;
    flush();
    canvas_->repaint();
    return;
  }
  if (p == ui::Prop::Visible) return;  // the host shows and hides the window on its events
  markForm(p);
}

void FormView::reconcile() {
  std::set<const ui::Control*> live(form_->controls().begin(), form_->controls().end());
  for (auto it = bound_.begin(); it != bound_.end();) {
    if (!live.count(it->first)) {
      if (it->second.grid) it->second.grid->detach();
      if (it->second.chart) it->second.chart->detach();
      for (auto o = byObject_.begin(); o != byObject_.end();)
        o = o->second == it->first ? byObject_.erase(o) : std::next(o);
      // Controls it contained stay: they move to the form until they go too.
      for (auto& [other, ob] : bound_)
        if (ob.widget && it->second.widget && ob.widget->parentWidget() == it->second.widget) ob.widget->setParent(canvas_);
      delete it->second.widget;
      it = bound_.erase(it);
    } else {
      ++it;
    }
  }
  for (ui::Control* c : form_->controls())
    if (!find(*c)) {
      Bound* b = bind(*c);
      b->dirty = kAll;
      if (b->widget) b->widget->raise();
    }
}

void FormView::flush() {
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
    if (b.grid) b.grid->flush();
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

void FormView::applyAll(Bound& b) {
  b.dirty = 0;
  apply(b, kAll);
}

void FormView::apply(Bound& b, unsigned props) {
  if (!b.widget) return;
  if (props & bit(ui::Prop::Geometry)) applyGeometry(b);
  if (props & kLook) applyLook(b);
  // A label that sizes itself to its caption follows its font as well.
  const bool fits = b.kind == ui::Kind::Label && as<ui::Label>(*b.control).autoSize();
  if (props & (kContent | bit(ui::Prop::Geometry)) || (fits && (props & bit(ui::Prop::Font)))) applyContent(b);
}

void FormView::applyGeometry(Bound& b) {
  ui::Control& c = *b.control;
  QWidget* w = b.widget;
  if (b.kind == ui::Kind::Line) {
    auto& l = as<ui::Line>(c);
    double pad = std::max(1, l.borderWidth());
    QPointF a(px(l.x1()), px(l.y1())), z(px(l.x2()), px(l.y2()));
    QRectF box = QRectF(a, z).normalized().adjusted(-pad, -pad, pad, pad);
    w->setGeometry(box.toAlignedRect());
    auto* lw = static_cast<LineWidget*>(w);
    lw->from = a - box.topLeft();
    lw->to = z - box.topLeft();
    return;
  }
  if (b.kind == ui::Kind::StatusPanel && as<ui::StatusPanel>(c).align() == 1) {
    QWidget* parent = w->parentWidget();
    w->setGeometry(0, px(c.top()), parent ? parent->width() : px(c.width()), px(c.height()));
    return;
  }
  w->setGeometry(px(c.left()), px(c.top()), std::max(0, px(c.width())), std::max(0, px(c.height())));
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
  switch (b.kind) {
    case ui::Kind::Label:
      w->setAutoFillBackground(back.has_value() && as<ui::Label>(c).backStyleOpaque());
      break;
    case ui::Kind::PictureBox: case ui::Kind::StatusPanel: case ui::Kind::Frame:
      w->setAutoFillBackground(back.has_value() || b.kind == ui::Kind::StatusPanel);
      break;
    case ui::Kind::Shape:
      static_cast<ShapeWidget*>(w)->back = back.value_or(QColor());
      w->update();
      break;
    default:
      break;
  }
}

void FormView::applyContent(Bound& b) {
  ui::Control& c = *b.control;
  QWidget* w = b.widget;
  switch (b.kind) {
    case ui::Kind::Label: {
      auto& l = as<ui::Label>(c);
      auto* q = static_cast<QLabel*>(w);
      q->setText(plainCaption(l.caption()));
      q->setAlignment(hAlign(l.alignment()) | Qt::AlignTop);
      q->setFrameStyle(l.borderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
      q->setLineWidth(1);
      // AutoSize: the label grows and shrinks to its caption from its Left and Top; with
      // WordWrap it keeps its width and takes the height of the wrapped caption. The
      // runtime's Width and Height stay as the window set them.
      q->setWordWrap(!l.autoSize() || l.wordWrap());
      const int width = std::max(0, px(c.width()));
      if (!l.autoSize()) q->resize(width, std::max(0, px(c.height())));
      else if (l.wordWrap()) q->resize(width, q->heightForWidth(width));
      else q->resize(q->sizeHint());
      break;
    }
    case ui::Kind::TextBox: {
      auto& t = as<ui::TextBox>(c);
      if (auto* q = qobject_cast<QLineEdit*>(w)) {
        QString text = qstr(t.text());
        if (q->text() != text) q->setText(text);
        q->setEchoMode(t.passwordChar() ? QLineEdit::Password : QLineEdit::Normal);
        q->setAlignment(hAlign(t.alignment()) | Qt::AlignVCenter);
        q->setFrame(t.borderStyle() != 0);
        q->setReadOnly(t.locked());
        if (t.selLength() > 0) q->setSelection(t.selStart(), t.selLength());
        else q->setCursorPosition(t.selStart());
      } else if (auto* q = qobject_cast<QPlainTextEdit*>(w)) {
        QString text = toEditor(t.text());
        if (q->toPlainText() != text) q->setPlainText(text);
        q->setReadOnly(t.locked());
        q->setFrameShape(t.borderStyle() ? QFrame::StyledPanel : QFrame::NoFrame);
        QTextCursor cur = q->textCursor();
        int a = editorPos(t.text(), t.selStart());
        int z = editorPos(t.text(), t.selStart() + t.selLength());
        cur.setPosition(std::min(a, static_cast<int>(text.size())));
        cur.setPosition(std::min(z, static_cast<int>(text.size())), QTextCursor::KeepAnchor);
        q->setTextCursor(cur);
      }
      break;
    }
    case ui::Kind::CommandButton: {
      auto& k = as<ui::CommandButton>(c);
      auto* q = static_cast<QPushButton*>(w);
      q->setText(qstr(k.caption()));
      q->setDefault(k.isDefault());
      if (!k.picture().empty() && QFileInfo::exists(qstr(k.picture()))) q->setIcon(QIcon(qstr(k.picture())));
      break;
    }
    case ui::Kind::CheckBox: {
      auto& k = as<ui::CheckBox>(c);
      auto* q = static_cast<QCheckBox*>(w);
      q->setText(qstr(k.caption()));
      q->setTristate(k.value() == 2);
      q->setCheckState(k.value() == 1 ? Qt::Checked : k.value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
      q->setLayoutDirection(k.alignment() == ui::Align::Right ? Qt::RightToLeft : Qt::LeftToRight);
      break;
    }
    case ui::Kind::OptionButton: {
      auto& k = as<ui::OptionButton>(c);
      auto* q = static_cast<QRadioButton*>(w);
      q->setText(qstr(k.caption()));
      q->setChecked(k.value());
      break;
    }
    case ui::Kind::ComboBox: {
      auto& k = as<ui::ComboBox>(c);
      auto* q = static_cast<QComboBox*>(w);
      bool editable = k.style() != ui::ComboBox::DropDownList;
      if (q->isEditable() != editable) {
        q->setEditable(editable);
        if (editable) {
          q->setCompleter(nullptr);
          q->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
          q->lineEdit()->setAcceptDrops(false);
          watch(q->lineEdit(), &c);
        }
      }
      QStringList items;
      for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
      syncItems(q, items);
      q->setCurrentIndex(k.listIndex());
      if (editable) {
        QString text = qstr(k.text());
        if (q->lineEdit()->text() != text) q->lineEdit()->setText(text);
        if (k.selLength() > 0) q->lineEdit()->setSelection(k.selStart(), k.selLength());
        else q->lineEdit()->setCursorPosition(k.selStart());
      }
      break;
    }
    case ui::Kind::DriveList: {
      auto& k = as<ui::DriveListBox>(c);
      auto* q = static_cast<QComboBox*>(w);
      QStringList items;
      int current = -1;
      auto list = k.list();
      for (std::size_t i = 0; i < list.size(); ++i) {
        items << qstr(list[i]);
        if (list[i] == k.drive()) current = static_cast<int>(i);
      }
      syncItems(q, items);
      q->setCurrentIndex(current);
      break;
    }
    case ui::Kind::ListBox: {
      auto& k = as<ui::ListBox>(c);
      auto* q = static_cast<QListWidget*>(w);
      QStringList items;
      for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
      syncItems(q, items);
      q->setSelectionMode(QAbstractItemView::MultiSelection);
      for (int i = 0; i < k.listCount(); ++i) q->item(i)->setSelected(k.Selected(i));
      if (k.listIndex() >= 0) q->setCurrentRow(k.listIndex(), QItemSelectionModel::NoUpdate);
      if (k.topIndex() >= 0 && k.topIndex() < q->count() && q->verticalScrollBar()->value() != k.topIndex())
        q->scrollToItem(q->item(k.topIndex()), QAbstractItemView::PositionAtTop);
      if (k.listIndex() >= 0) q->scrollToItem(q->item(k.listIndex()));
      break;
    }
    case ui::Kind::FileList: {
      auto& k = as<ui::FileListBox>(c);
      auto* q = static_cast<QListWidget*>(w);
      QStringList items;
      for (int i = 0; i < k.listCount(); ++i) items << qstr(k.List(i));
      syncItems(q, items);
      q->setSelectionMode(QAbstractItemView::SingleSelection);
      q->clearSelection();
      if (k.listIndex() >= 0) {
        q->item(k.listIndex())->setSelected(true);
        q->setCurrentRow(k.listIndex(), QItemSelectionModel::NoUpdate);
      }
      break;
    }
    case ui::Kind::DirList: {
      auto& k = as<ui::DirListBox>(c);
      auto* q = static_cast<QListWidget*>(w);
      auto rows = dirRows(k);
      QStringList items;
      int current = -1, openRow = -1;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        items << rows[i].label;
        if (rows[i].sub < 0) openRow = static_cast<int>(i);
        if (rows[i].sub >= 0 && rows[i].sub == k.listIndex()) current = static_cast<int>(i);
      }
      syncItems(q, items);
      q->setSelectionMode(QAbstractItemView::SingleSelection);
      q->clearSelection();
      int sel = current >= 0 ? current : openRow;
      if (sel >= 0) q->item(sel)->setSelected(true);
      break;
    }
    case ui::Kind::Frame: {
      auto& k = as<ui::Frame>(c);
      auto* q = static_cast<QGroupBox*>(w);
      q->setTitle(qstr(k.caption()));
      q->setFlat(k.borderStyle() == 0);
      break;
    }
    case ui::Kind::Shape: {
      auto& k = as<ui::Shape>(c);
      auto* q = static_cast<ShapeWidget*>(w);
      q->shape = k.shape();
      q->border = qcolor(k.borderColor()).value_or(Qt::black);
      q->borderWidth = k.borderWidth();
      q->borderStyle = k.borderStyle();
      q->fill = qcolor(k.fillColor()).value_or(Qt::black);
      q->fillStyle = k.fillStyle();
      q->backOpaque = false;
      q->update();
      break;
    }
    case ui::Kind::Line: {
      auto& k = as<ui::Line>(c);
      auto* q = static_cast<LineWidget*>(w);
      q->color = qcolor(k.borderColor()).value_or(Qt::black);
      q->width = k.borderWidth();
      applyGeometry(b);
      q->update();
      break;
    }
    case ui::Kind::PictureBox: {
      auto& k = as<ui::PictureBox>(c);
      auto* q = static_cast<QLabel*>(w);
      q->setFrameStyle(k.borderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
      q->setPixmap(QFileInfo::exists(qstr(k.picture())) ? QPixmap(qstr(k.picture())) : QPixmap());
      break;
    }
    case ui::Kind::Image: {
      auto& k = as<ui::Image>(c);
      auto* q = static_cast<QLabel*>(w);
      q->setScaledContents(k.stretch());
      q->setPixmap(QFileInfo::exists(qstr(k.picture())) ? QPixmap(qstr(k.picture())) : QPixmap());
      break;
    }
    case ui::Kind::TabStrip: {
      auto& k = as<ui::TabStrip>(c);
      auto* q = static_cast<QTabWidget*>(w);
      while (q->count() > k.tabCount()) delete q->widget(q->count() - 1);
      while (q->count() < k.tabCount()) q->addTab(new QWidget(), QString());
      for (int i = 1; i <= k.tabCount(); ++i) {
        q->setTabText(i - 1, qstr(k.tab(i).caption));
        q->setTabToolTip(i - 1, qstr(k.tab(i).toolTipText));
      }
      if (k.selectedIndex() >= 1) q->setCurrentIndex(k.selectedIndex() - 1);
      break;
    }
    case ui::Kind::ProgressBar: {
      auto& k = as<ui::ProgressBar>(c);
      double span = k.max() - k.min();
      int v = span > 0 ? static_cast<int>(std::lround((k.value() - k.min()) / span * 10000)) : 0;
      static_cast<QProgressBar*>(w)->setValue(std::clamp(v, 0, 10000));
      break;
    }
    case ui::Kind::DateBox: {
      auto& k = as<ui::DateBox>(c);
      if (k.hasDate())
        static_cast<QCalendarWidget*>(w)->setSelectedDate(QDate(k.yearPart(), k.monthPart(), k.dayPart()));
      break;
    }
    case ui::Kind::StatusPanel: {
      auto& k = as<ui::StatusPanel>(c);
      auto* q = static_cast<QLabel*>(w);
      q->setText(qstr(k.caption()));
      q->setAlignment(hAlign(k.alignment()) | Qt::AlignVCenter);
      int shadow = k.bevelOuter() == 1 ? QFrame::Sunken : QFrame::Raised;
      q->setFrameStyle(k.bevelOuter() == 0 ? QFrame::NoFrame : (QFrame::Panel | shadow));
      q->setLineWidth(std::max(1, k.bevelWidth()));
      q->setIndent(px(std::max(k.borderWidth(), 1) * 15) + 2);
      if (k.align() == 1) applyGeometry(b);
      break;
    }
    case ui::Kind::Chart:
      if (b.chart) b.chart->refresh();
      break;
    case ui::Kind::Grid:
    case ui::Kind::Timer:
      break;
  }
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
    window_->setWindowTitle(qstr(f.caption()));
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
  if (props & bit(ui::Prop::Style)) {
    canvas_->setCursor(f.mousePointer() == ui::vbHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
    if (dialog_) {
      Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
      if (f.borderStyle() == ui::bsNone) {
        flags |= Qt::FramelessWindowHint;
      } else {
        flags |= Qt::WindowTitleHint;
        if (f.controlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (f.controlBox() && f.minButton()) flags |= Qt::WindowMinimizeButtonHint;
        if (f.controlBox() && f.maxButton() && f.borderStyle() == ui::bsSizable) flags |= Qt::WindowMaximizeButtonHint;
        if (f.borderStyle() >= ui::bsFixedToolWindow) flags |= Qt::Tool;
      }
      if (dialog_->windowFlags() != flags) {
        bool vis = dialog_->isVisible();
        dialog_->setWindowFlags(flags);
        if (vis) dialog_->show();
      }
    }
    if (sub_) {
      Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (f.controlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (f.controlBox() && f.minButton()) flags |= Qt::WindowMinimizeButtonHint;
      if (f.controlBox() && f.maxButton()) flags |= Qt::WindowMaximizeButtonHint;
      if (sub_->windowFlags() != flags) sub_->setWindowFlags(flags);
    }
  }
  if (props & (bit(ui::Prop::Geometry) | bit(ui::Prop::Style) | bit(ui::Prop::Visible))) applyFormGeometry();
}

void FormView::applyFormGeometry() {
  ui::Form& f = *form_;
  const QSize inner(std::max(1, px(f.scaleWidth())), std::max(1, px(f.scaleHeight())));
  const QPoint at(px(f.left()), px(f.top()));
  const bool fixed = f.borderStyle() != ui::bsSizable && f.borderStyle() != ui::bsSizableToolWindow;
  auto near = [](QSize a, QSize b) { return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1; };
  switch (role_) {
    case Role::Frame:
      if (!near(main_->size(), inner)) main_->resize(inner);
      main_->move(at);
      if (f.windowState() == 2 && main_->isVisible()) main_->showMaximized();
      break;
    case Role::Child: {
      canvas_->setWanted(inner);
      if (f.windowState() == 2) {
        if (sub_->isVisible() && !sub_->isMaximized()) sub_->showMaximized();
        break;
      }
      if (f.windowState() == 0 && sub_->isMaximized()) sub_->showNormal();
      QSize outer = sub_->sizeHint();
      if (!near(canvas_->size(), inner) || !near(sub_->size(), outer)) sub_->resize(outer);
      sub_->move(at);
      break;
    }
    case Role::Dialog: {
      canvas_->setWanted(inner);
      QSize outer = inner;
      if (bar_ && bar_->isVisibleTo(dialog_)) outer.rheight() += bar_->sizeHint().height();
      if (fixed) dialog_->setFixedSize(outer);
      else {
        dialog_->setMinimumSize(0, 0);
        dialog_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!near(dialog_->size(), outer)) dialog_->resize(outer);
      }
      dialog_->move(at);
      break;
    }
  }
  for (auto& [c, b] : bound_)
    if (b.widget && b.kind == ui::Kind::StatusPanel && as<ui::StatusPanel>(*b.control).align() == 1) applyGeometry(b);
}

void FormView::placeDocked() {
  // The frame's own controls lie in a strip across the top, as deep as they reach.
  int bottom = 0;
  for (auto& [c, b] : bound_) {
    if (!b.widget || b.widget->parentWidget() != canvas_ || !b.control->visible()) continue;
    if (b.kind == ui::Kind::StatusPanel && as<ui::StatusPanel>(*b.control).align() == 1)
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
  if (sub_ && main_) {
    if (main_->mdiArea()->activeSubWindow() != sub_) main_->mdiArea()->setActiveSubWindow(sub_);
  } else {
    window_->raise();
    window_->activateWindow();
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
  window_->activateWindow();
}

void FormView::detach() {
  if (detached_) return;
  if (form_ && form_->listener() == this) form_->setListener(nullptr);
  for (auto& [c, b] : bound_) {
    if (b.grid) b.grid->detach();
    if (b.chart) b.chart->detach();
  }
  menus_->detach();
  hide();
  detached_ = true;
  form_ = nullptr;
}

// ---- a person's input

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

void FormView::routeClose() {
  if (detached_ || !form_) return;
  ui::Form* f = form_;
  host_.dispatch([f] { ui::input::closeBox(*f); });
}

void FormView::personResized() {
  if (detached_ || !form_ || applying_ || !shown_) return;
  QSize inner = role_ == Role::Frame ? main_->size() : canvas_->size();
  if (inner.isEmpty()) return;
  ui::Form* f = form_;
  const int w = twips(inner.width()), h = twips(inner.height());
  if (std::abs(px(f->scaleWidth()) - inner.width()) <= 1 && std::abs(px(f->scaleHeight()) - inner.height()) <= 1) return;
  host_.dispatch([f, w, h] {
    f->move(f->left(), f->top(), w + 120, h + 405);
    f->setClientSize(w, h);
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
  if (o == window_.data() || o == canvas_ || (main_ && role_ == Role::Frame && o == main_->mdiArea())) {
    switch (t) {
      case QEvent::Close:
        if (o == window_.data() && role_ != Role::Frame) {
          e->ignore();
          routeClose();
          return true;
        }
        break;
      case QEvent::KeyPress:
        return keyEvent(nullptr, static_cast<QKeyEvent*>(e));
      case QEvent::KeyRelease:
        return true;
      case QEvent::Resize:
        if ((o == canvas_ && role_ != Role::Frame) || (o == main_ && role_ == Role::Frame)) {
          if (role_ == Role::Frame) placeDocked();
          for (auto& [c, b] : bound_)
            if (b.widget && b.kind == ui::Kind::StatusPanel && as<ui::StatusPanel>(*b.control).align() == 1)
              applyGeometry(b);
          personResized();
        }
        break;
      case QEvent::WindowActivate:
        if (!applying_ && form_->visible() && form_->hasApp()) {
          ui::Application& app = form_->app();
          ui::Form* target = form_;
          if (role_ == Role::Frame) {
            ui::Form* active = app.activeForm();
            if (active && (active == form_ || active->mdiChild())) break;
            if (auto* s = main_->mdiArea()->activeSubWindow())
              for (ui::Form* f : app.forms())
                if (f->mdiChild() && f->visible() && host_.view(*f) && host_.view(*f)->window() == s) target = f;
          }
          if (app.activeForm() != target) host_.dispatch([target] { target->show(); });
        }
        break;
      case QEvent::MouseButtonRelease:
        if (o == canvas_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
          ui::Form* f = form_;
          host_.dispatch([f] { f->Click(); });
        }
        break;
      case QEvent::MouseButtonDblClick:
        if (o == canvas_) {
          ui::Form* f = form_;
          host_.dispatch([f] { f->DblClick(); });
        }
        break;
      default:
        break;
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
      if ((k->modifiers() & Qt::AltModifier) && !(k->modifiers() & Qt::ControlModifier)) return false;
      e->accept();
      return true;
    }
    case QEvent::KeyPress:
      if (b->kind == ui::Kind::Grid) return false;  // the grid takes its own keys
      if (b->kind == ui::Kind::DateBox) {
        int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down ||
            k == Qt::Key_PageUp || k == Qt::Key_PageDown)
          return false;
      }
      return keyEvent(c, static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease:
      return b->kind != ui::Kind::Grid && b->kind != ui::Kind::DateBox;
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(e);
      std::string text = cpstr(im->commitString());
      if (!text.empty()) {
        ui::Form* f = form_;
        host_.dispatch([&] {
          ui::input::type(*c, text);
          (void)f;
        });
      }
      return true;
    }
    case QEvent::FocusIn: {
      auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (applying_ || reason == Qt::OtherFocusReason) break;
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (form_->activeControl() != c || (form_->hasApp() && form_->app().activeForm() != form_))
        host_.dispatch([c] { ui::input::focus(*c); });
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::MiddleButton) return true;  // no pasting of the selection
      const bool dbl = t == QEvent::MouseButtonDblClick;
      if (b->kind == ui::Kind::ListBox || b->kind == ui::Kind::FileList || b->kind == ui::Kind::DirList) {
        auto* lw = static_cast<QListWidget*>(b->widget);
        int row = lw->indexAt(m->position().toPoint()).row();
        if (m->button() != Qt::LeftButton) return true;
        ui::Kind kind = b->kind;
        std::vector<DirRow> rows;
        if (kind == ui::Kind::DirList) rows = dirRows(as<ui::DirListBox>(*c));
        host_.dispatch([&] {
          if (row < 0) {
            ui::input::focus(*c);
            return;
          }
          if (kind == ui::Kind::ListBox) {
            auto& l = as<ui::ListBox>(*c);
            if (dbl) ui::input::dblClickItem(l, row);
            else ui::input::clickItem(l, row);
          } else if (kind == ui::Kind::FileList) {
            auto& l = as<ui::FileListBox>(*c);
            if (dbl) ui::input::dblClickItem(l, row);
            else ui::input::clickItem(l, row);
          } else if (row < static_cast<int>(rows.size())) {
            auto& d = as<ui::DirListBox>(*c);
            const DirRow& r = rows[static_cast<std::size_t>(row)];
            ui::input::focus(*c);
            if (d.form().activeControl() != c) return;
            if (r.sub >= 0) {
              if (dbl) ui::input::openFolder(d, r.sub);
              else d.setListIndex(r.sub);
            } else if (dbl && r.path != d.path()) {
              d.setPath(r.path);
            }
          }
          auto again = bound_.find(c);
          if (!detached_ && again != bound_.end()) markDirty(again->second, ui::Prop::Repaint);
        });
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::MiddleButton) return true;
      if (m->button() != Qt::LeftButton) break;
      switch (b->kind) {
        case ui::Kind::Label: case ui::Kind::PictureBox: case ui::Kind::Image: case ui::Kind::StatusPanel:
        case ui::Kind::Frame:
          host_.dispatch([c] { ui::input::click(*c); });
          break;
        case ui::Kind::TextBox:
          if (form_->activeControl() == c) host_.dispatch([c] { c->Click(); });
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(o, e);
}

}  // namespace qtview
