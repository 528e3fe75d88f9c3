#include "platform/qt/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "platform/qt/chart_view.h"
#include "platform/qt/convert.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/font_picker.h"
#include "platform/qt/form_view.h"
#include "platform/qt/menus.h"
#include "platform/qt/printer_device.h"
#include "platform/qt/title_room.h"
#include "platform/qt/widgets.h"
#include "platform/runtime/error.h"
#include "platform/ui/chart.h"
#include "platform/ui/menu.h"
#include "platform/ui/printer.h"

namespace qtview {

namespace {
// Swallows Escape on the widget it watches, once the focused control has passed the key on.
class EscapeIgnored : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress &&
           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  }
};
}  // namespace

int QtHost::execOver(QDialog& dialog) {
  // A box comes up on top of the program's windows and takes the keys, whatever window the
  // desktop had active: the person answers it without looking for it.
  QTimer::singleShot(0, &dialog, [&dialog] {
    if (!dialog.isVisible()) return;
    dialog.raise();
    dialog.activateWindow();
  });
  QPointer<QWidget> over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  const int answer = dialog.exec();
  // The keys go back where the box came from. A window manager left to itself hands them to
  // a window of its own choosing (openbox to the main window rather than a dialog of the
  // program), and that activation is no person's choice.
  if (over && over->isVisible() && !over->isMinimized() && !over->isActiveWindow()) {
    activationAsked(over);
    over->activateWindow();
  }
  return answer;
}

int QtHost::execFramed(QDialog& box, bool closable) {
  // Message and input boxes are fixed dialogs, as on Windows, framed by the program itself as
  // its dialogs are (drawn_frame.h): a title bar with the box's title and a close box alone,
  // greyed where closing the box would give no answer (a question without Cancel).
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
  DrawnFrame frame(&box);
  FrameButtons buttons;
  buttons.close = true;
  buttons.closeEnabled = closable;
  frame.setButtons(buttons);
  frame.setCaption(box.windowTitle());
  // Last: a message box lays itself out afresh when its icon is set.
  if (auto* message = qobject_cast<QMessageBox*>(&box))
    widenForTitle(*message, frame.captionRoom());
  return execOver(box);
}

QtHost::QtHost() : timer_(new QTimer(this)) {
  clock_.start();
  // Every dialog shown, the desktop's own and those inside them (a file dialog's question
  // whether to replace a file) among them, asks the window manager to offer no iconify: an
  // iconify hides the main window with it.
  if (qApp) qApp->installEventFilter(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { dispatch([] {}); });
}

QtHost::~QtHost() {
  if (qApp) qApp->removeEventFilter(this);
  if (cursorSet_) QApplication::restoreOverrideCursor();
  if (notice_ && !notice_->parentWidget()) delete notice_.data();
  for (auto& [f, v] : views_) v->detach();
  views_.clear();
  graveyard_.clear();
  for (auto& v : dying_) delete v.data();
  if (printer_ && ui::printer().device() == printer_.get()) {
    ui::printer().setPrintDialog({});
    ui::printer().setDevice(nullptr);
  }
}

void QtHost::attach(ui::Application& app) {
  app_ = &app;
  syncClock();
}

void QtHost::installPrinter() {
  printer_ = std::make_shared<QtPrinterDevice>();
  printer_->askPdfFile = [this](const QString& proposed) {
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dlg(activeWindow(), QObject::tr("Print to PDF file"),
                    QDir(start).filePath(proposed), QStringLiteral("PDF files (*.pdf)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (execOver(dlg) != QDialog::Accepted) return QString();
    return dlg.selectedFiles().value(0);
  };
  printer_->defaultDocName = [this] {
    const ui::Form* f = app_ ? app_->activeForm() : nullptr;
    return f ? f->caption() : std::string();
  };
  printer_->printedToFile = [this](const QString& file) {
    showNotice(QObject::tr("Printed to %1").arg(QDir::toNativeSeparators(file)));
  };
  ui::printer().setDevice(printer_);
  QtPrinterDevice* dev = printer_.get();
  ui::printer().setPrintDialog([this, dev](ui::Printer& p) {
    QPrinter& q = dev->printer();
    q.setCopyCount(p.copies());
    q.setPageOrientation(p.orientation() == ui::Printer::Landscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
    dev->proposeFileFor(p.docName());
    QPrintDialog dlg(&q, activeWindow());
    if (execOver(dlg) != QDialog::Accepted) return false;
    dev->nameChosen();
    p.setCopies(std::max(1, q.copyCount()));
    p.setOrientation(q.pageLayout().orientation() == QPageLayout::Landscape
                         ? ui::Printer::Landscape
                         : ui::Printer::Portrait);
    return true;
  });
}

FormView* QtHost::view(const ui::Form& f) const {
  auto it = views_.find(&f);
  return it == views_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::activeWindow() const {
  // The program's topmost window, which a box or a dialog is shown over: a modal window holds
  // the program above every other; then the window the runtime has active, then the one the
  // desktop has. A window not on the screen (one that hid itself before the next loads, one
  // still loading) is no place for a box: it would be placed by and stacked under a window
  // nobody sees.
  auto onScreen = [](QWidget* w) -> QWidget* {
    return w && w->isVisible() && !w->isMinimized() ? w : nullptr;
  };
  if (QWidget* w = onScreen(QApplication::activeModalWidget())) return w;
  if (app_ && app_->activeForm())
    if (FormView* v = view(*app_->activeForm()))
      if (QWidget* w = onScreen(v->role() == FormView::Role::Child ? main_ : v->window())) return w;
  for (auto m = modals_.rbegin(); m != modals_.rend(); ++m)
    if (FormView* v = view(*m->form))
      if (QWidget* w = onScreen(v->window() ? v->window()->window() : nullptr)) return w;
  if (QWidget* w = onScreen(QApplication::activeWindow())) return w;
  return onScreen(main_);
}

// ---- entries and the screen's step

void QtHost::syncClock() {
  if (!app_) return;
  const std::int64_t real = clock_.elapsed();
  if (real > app_->now()) app_->advance(real - app_->now());
}

void QtHost::dispatch(const std::function<void()>& f) {
  if (!app_) {
    f();
    return;
  }
  ++depth_;
  if (depth_ == loopDepth() + 1) {
    try {
      syncClock();
    } catch (const rt::Error& e) {
      reportError(e.what(), e.number());
    } catch (const std::exception& e) {
      reportError(e.what(), 0);
    }
  }
  {
    ui::Application::UserEvent ev(*app_);
    try {
      f();
    } catch (const rt::Error& e) {
      reportError(e.what(), e.number());
    } catch (const std::exception& e) {
      reportError(e.what(), 0);
    }
  }
  // What a sent key's work threw as the event ended, told as the event's own.
  try {
    app_->throwHeld();
  } catch (const rt::Error& e) {
    reportError(e.what(), e.number());
  } catch (const std::exception& e) {
    reportError(e.what(), 0);
  }
  --depth_;
  if (depth_ == loopDepth()) after();
}

int QtHost::loopDepth() const { return modals_.empty() ? 0 : modals_.back().depth; }

void QtHost::reportError(const std::string& what, int number) {
  std::string text = number ? "Run-time error '" + std::to_string(number) + "':\n\n" + what : what;
  QMessageBox box(QMessageBox::Critical, qstr(app_ ? app_->title() : std::string()), qstr(text),
                  QMessageBox::Ok, activeWindow());
  execFramed(box);
}

void QtHost::requestFlush(FormView* v) {
  // A view changing over and over (a sheet filled cell by cell) asks again and again; while
  // it waits and there is nothing more to queue, asking again changes nothing.
  if (v == waiting_ && (flushQueued_ || depth_ != loopDepth())) return;
  dirty_.insert(v);
  waiting_ = v;
  if (depth_ == loopDepth() && !flushQueued_) {
    flushQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      flushQueued_ = false;
      if (depth_ == loopDepth()) after();
    });
  }
}

void QtHost::activationAsked(QWidget* w) {
  asked_ = w;
  askedAt_ = clock_.elapsed();
  answered_ = false;
}

bool QtHost::activationIsNews(QWidget* w) {
  // Long enough for any window manager to answer, short against a person's next click.
  constexpr std::int64_t kAnswerWithin = 1000;
  if (asked_ && clock_.elapsed() - askedAt_ > kAnswerWithin) asked_ = nullptr;
  if (!asked_) return true;
  // Every view of the window hears of its activation: each must hear the same.
  if (w == asked_) {
    answered_ = true;
    return false;
  }
  if (!answered_) return false;
  asked_ = nullptr;
  return true;
}

void QtHost::flush() {
  auto dirty = std::move(dirty_);
  dirty_.clear();
  waiting_ = nullptr;
  for (auto& [f, v] : views_)
    if (dirty.count(v.get())) v->flush();
}

void QtHost::after() {
  flush();
  // The active window and the focus follow the runtime.
  if (app_ && toActivate_) {
    ui::Form* f = toActivate_;
    toActivate_ = nullptr;
    if (FormView* v = view(*f)) v->activate();
  }
  updateMenuBar();
  if (app_) {
    if (ui::Form* f = app_->activeForm()) {
      FormView* v = view(*f);
      ui::Control* c = f->activeControl();
      QWidget* w = v && c ? v->widget(*c) : nullptr;
      if (w && w->isVisible() && QApplication::focusWidget() != w) {
        QWidget* target = w;
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
          target = combo->lineEdit();
        // The runtime moves the focus for the keys as well: the window shows where it is, as
        // a window does once a key has moved it (a tick box reached by Tab shows its frame).
        target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        v->showSelection(*c);
        target->setFocus(Qt::OtherFocusReason);
      } else if (v && !c && v->canvas() &&
                 !v->canvas()->isAncestorOf(QApplication::focusWidget())) {
        v->canvas()->setFocus(Qt::OtherFocusReason);
      }
    }
  }
  scheduleTimer();
  // Inside a modal window's loop the caller's handler, and the widget that started it, are
  // still on the stack: views go, and the program ends, only once the outermost event ends.
  if (depth_ != 0) return;
  // The window may have closed itself from its own menu or button, whose handler is still on
  // the stack: its view, widgets and menus go once control is back in the event loop.
  std::erase_if(dying_, [](const QPointer<FormView>& v) { return v.isNull(); });
  for (auto& v : graveyard_) {
    dying_.emplace_back(v.get());
    v.release()->deleteLater();
  }
  graveyard_.clear();
  if (ending_ && onLastWindow) {
    ending_ = false;
    onLastWindow();
  }
}

void QtHost::updateMenuBar() {
  if (!main_ || !frameForm_) return;
  FormView* frame = view(*frameForm_);
  if (!frame) return;
  MenuSet* show = frame->menus();
  if (app_)
    if (ui::Form* f = app_->activeForm(); f && f != frameForm_) {
      // A window of its own over a child inside the main window (a dialog it opened) leaves
      // the main window's bar with that child's menus: the child stays the current one.
      FormView* v = f->mdiChild() ? view(*f) : currentChild();
      if (v && v->menus() && v->menus()->hasVisibleBar()) show = v->menus();
    }
  bool refill = show != barShows_;
  for (auto& [f, v] : views_)
    if (v->menus() == show && v->menus()->takeRefill()) refill = true;
  if (refill) {
    barShows_ = show;
    show->fill(main_->bar());
  }
}

FormView* QtHost::currentChild() {
  QMdiSubWindow* sub = main_ ? main_->mdiArea()->currentSubWindow() : nullptr;
  if (!sub || !sub->isVisible()) return nullptr;
  for (auto& [f, v] : views_)
    if (f->mdiChild() && f->visible() && v->window() == sub) return v.get();
  return nullptr;
}

void QtHost::scheduleTimer() {
  if (!app_) return;
  auto due = app_->nextTimerDue();
  if (!due) {
    timer_->stop();
    return;
  }
  const std::int64_t wait = std::max<std::int64_t>(0, *due - clock_.elapsed());
  timer_->start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

void QtHost::formEvent(ui::Form& form, ui::FormEvent e) {
  switch (e) {
    case ui::FormEvent::Loaded: {
      if (views_.count(&form)) break;
      // A child loads its frame first, as the original's MDI children did.
      if (form.mdiChild() && !main_ && app_)
        for (ui::Form* f : app_->forms())
          if (f->isMdiFrame() && !views_.count(f)) formEvent(*f, ui::FormEvent::Loaded);
      auto v = std::make_unique<FormView>(*this, form);
      if (form.isMdiFrame()) frameForm_ = &form;
      views_[&form] = std::move(v);
      break;
    }
    case ui::FormEvent::Shown:
      if (FormView* v = view(form)) v->show();
      toActivate_ = &form;
      if (depth_ == loopDepth()) after();
      break;
    case ui::FormEvent::Hidden:
      if (FormView* v = view(form)) v->hide();
      for (auto& m : modals_)
        if (m.form == &form) m.loop->quit();
      break;
    case ui::FormEvent::Unloaded: {
      for (auto& m : modals_)
        if (m.form == &form) m.loop->quit();
      auto it = views_.find(&form);
      if (it != views_.end()) {
        it->second->detach();
        dirty_.erase(it->second.get());
        if (waiting_ == it->second.get()) waiting_ = nullptr;
        if (barShows_ == it->second->menus()) barShows_ = nullptr;
        graveyard_.push_back(std::move(it->second));
        views_.erase(it);
      }
      if (toActivate_ == &form) toActivate_ = nullptr;
      if (&form == frameForm_) {
        frameForm_ = nullptr;
        ending_ = true;
      } else if (!frameForm_ && app_ && app_->forms().empty()) {
        ending_ = true;
      }
      if (depth_ == loopDepth()) after();
      break;
    }
    case ui::FormEvent::Activated: toActivate_ = &form; break;
    case ui::FormEvent::Changed: break;
  }
}

// ---- messages and dialogs

int QtHost::msgBox(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(activeWindow());
  box.setWindowTitle(qstr(title.empty() && app_ ? app_->title() : title));
  box.setText(qstr(prompt));
  switch (ui::msgBoxIcon(style)) {
    case ui::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case ui::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case ui::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case ui::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::map<QAbstractButton*, int> answers;
  std::vector<QPushButton*> order;
  for (int a : ui::msgBoxAnswers(style)) {
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    if (a == ui::vbCancel) role = QMessageBox::RejectRole;
    else if (a == ui::vbNo) role = QMessageBox::NoRole;
    else if (a == ui::vbYes) role = QMessageBox::YesRole;
    else if (a == ui::vbAbort || a == ui::vbIgnore) role = QMessageBox::DestructiveRole;
    // Yes, No, Abort, Retry and Ignore answer to their first letter, as on Windows; OK and
    // Cancel have Enter and Esc.
    QString caption = QString::fromLatin1(ui::msgBoxAnswerName(a));
    if (a != ui::vbOK && a != ui::vbCancel) caption.prepend(QLatin1Char('&'));
    QPushButton* b = box.addButton(caption, role);
    answers[b] = a;
    order.push_back(b);
    if (a == ui::msgBoxEscapeAnswer(style)) box.setEscapeButton(b);
  }
  // A question without Cancel has no answer on Escape (Qt's box would take No for it).
  EscapeIgnored noEscape;
  if (!ui::msgBoxEscapeAnswer(style)) box.installEventFilter(&noEscape);
  std::size_t def = static_cast<std::size_t>(ui::msgBoxDefault(style));
  box.setDefaultButton(order[def < order.size() ? def : 0]);
  setMousePointerGuard guard(*this);
  const auto all = ui::msgBoxAnswers(style);
  execFramed(box, all.size() == 1 || std::find(all.begin(), all.end(), ui::vbCancel) != all.end());
  auto it = answers.find(box.clickedButton());
  if (it != answers.end()) return it->second;
  // Closed without a button: the Cancel answer where there is one, else the first.
  for (int a : all)
    if (a == ui::vbCancel) return a;
  return all.front();
}

std::string QtHost::inputBox(const std::string& prompt, const std::string& title,
                             const std::string& defaultText) {
  setMousePointerGuard guard(*this);
  QInputDialog box(activeWindow());
  box.setWindowTitle(qstr(title.empty() && app_ ? app_->title() : title));
  box.setLabelText(qstr(prompt));
  box.setInputMode(QInputDialog::TextInput);
  box.setTextEchoMode(QLineEdit::Normal);
  box.setTextValue(qstr(defaultText));
  if (execFramed(box) != QDialog::Accepted) return std::string();
  return cpstr(box.textValue());
}

void QtHost::runModal(ui::Form& form) {
  if (form.modalDone()) return;
  QEventLoop loop;
  ++depth_;
  modals_.push_back({&form, &loop, depth_});
  {
    // The modal run is one long event of the caller: forms unloaded in it go when it ends.
    std::optional<ui::Application::UserEvent> ev;
    if (app_) ev.emplace(*app_);
    after();
    while (!form.modalDone()) loop.exec();
  }
  modals_.pop_back();
  --depth_;
  if (depth_ == loopDepth()) after();
}

ui::Menu* QtHost::popupMenu(ui::Form& form, ui::Menu& menu) { return MenuSet::popup(form, menu); }

void QtHost::openMenu(ui::Form& form, ui::Menu& top) {
  // Once the key's event has ended and the bar shows the menus of the window that has the keys.
  const ui::Form* owner = &form;
  const ui::Menu* key = &top;
  QTimer::singleShot(0, this, [this, owner, key] {
    auto it = views_.find(owner);
    if (it == views_.end() || !it->second->menus()) return;
    FormView* v = it->second.get();
    QAction* a = v->menus()->action(*key);
    QMenuBar* bar = v->menuBar() ? v->menuBar() : main_ ? main_->bar() : nullptr;
    if (!a || !bar || !bar->isVisible() || !bar->actions().contains(a) || !a->isVisible() ||
        !a->isEnabled())
      return;
    bar->setActiveAction(a);
  });
}

void QtHost::doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

bool QtHost::fontDialog(ui::FontChoice& choice) {
  setMousePointerGuard guard(*this);
  qtview::FontPicker dlg(choice, activeWindow());
  if (execFramed(dlg, true) != QDialog::Accepted) return false;
  choice.font = dlg.chosen();
  const QString title = dlg.windowTitle();
  if (choice.effects) {
    // The font dialog here has no colour of its own: the colour is the next question, and a
    // cancelled colour keeps the one the caller preset.
    const QColor start = qcolor(choice.color).value_or(QColor(Qt::black));
    QColorDialog colours(start, activeWindow());
    colours.setWindowTitle(title);
    colours.setOption(QColorDialog::DontUseNativeDialog);
    if (execOver(colours) == QDialog::Accepted && colours.selectedColor().isValid())
      choice.color = uiColor(colours.selectedColor());
  }
  return true;
}

namespace {
void toChoice(QPrinter& q, ui::PrinterChoice& c) {
  c.deviceName = q.outputFormat() == QPrinter::PdfFormat ? "PDF file" : cpstr(q.printerName());
  c.orientation = q.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  c.copies = std::max(1, q.copyCount());
  c.paperSize = q.pageLayout().pageSize().id() == QPageSize::Letter ? 1 : 9;
  c.allPages = q.printRange() != QPrinter::PageRange;
  c.fromPage = q.fromPage();
  c.toPage = q.toPage();
}
void fromChoice(const ui::PrinterChoice& c, QPrinter& q) {
  q.setPageOrientation(c.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  q.setPageSize(QPageSize(c.paperSize == 1 ? QPageSize::Letter : QPageSize::A4));
  q.setCopyCount(std::max(1, c.copies));
}
}  // namespace

bool QtHost::printerSetupDialog(ui::PrinterChoice& choice) {
  if (!printer_) installPrinter();
  QPrinter& q = printer_->printer();
  fromChoice(choice, q);
  setMousePointerGuard guard(*this);
  QPageSetupDialog dlg(&q, activeWindow());
  if (execOver(dlg) != QDialog::Accepted) return false;
  toChoice(q, choice);
  ui::printer().setOrientation(choice.orientation);
  ui::printer().setPaperSize(choice.paperSize);
  return true;
}

bool QtHost::printDialog(ui::PrinterChoice& choice) {
  if (!printer_) installPrinter();
  QPrinter& q = printer_->printer();
  fromChoice(choice, q);
  setMousePointerGuard guard(*this);
  QPrintDialog dlg(&q, activeWindow());
  if (execOver(dlg) != QDialog::Accepted) return false;
  printer_->nameChosen();
  toChoice(q, choice);
  return true;
}

// ---- the rest of the desktop

QStringList noticeLines(const QString& text, const QFontMetrics& fm, int width) {
  // A blank at a line's end takes no room there.
  auto fits = [&](const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == QLatin1Char(' ')) --end;
    return fm.horizontalAdvance(s.left(end)) <= width;
  };
  // The file's name, after the last separator, is kept together on a line of its own when it
  // fits one; the rest breaks after any blank or separator.
  const qsizetype last = std::max(text.lastIndexOf(QLatin1Char('/')),
                                  text.lastIndexOf(QLatin1Char('\\')));
  const QString name = last >= 0 ? text.mid(last + 1) : QString();
  const bool nameWhole = !name.isEmpty() && fits(name);
  const QString head = nameWhole ? text.left(last + 1) : text;
  QStringList pieces;
  QString piece;
  for (QChar c : head) {
    piece += c;
    if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\')) {
      pieces << piece;
      piece.clear();
    }
  }
  if (!piece.isEmpty()) pieces << piece;
  if (nameWhole) pieces << name;
  QStringList lines;
  QString line;
  for (QString p : pieces) {
    if (fits(line + p)) {
      line += p;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    line.clear();
    // A piece wider than the whole width: as much of it on each line as fits, one character
    // at least.
    while (!fits(p)) {
      qsizetype n = 1;
      while (n < p.size() && fits(p.left(n + 1))) ++n;
      lines << p.left(n);
      p = p.mid(n);
    }
    line = p;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

void QtHost::showNotice(const QString& text) {
  if (notice_ && notice_->parentWidget() != main_) delete notice_.data();
  if (!notice_) {
    // Over the main window's foot, inside it; without one, a small window of its own.
    notice_ = new QLabel(main_, main_ ? Qt::Widget : Qt::ToolTip);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setAutoFillBackground(true);
    notice_->setBackgroundRole(QPalette::ToolTipBase);
    notice_->setForegroundRole(QPalette::ToolTipText);
    notice_->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice_->setMargin(6);
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_->setTextFormat(Qt::PlainText);
    if (main_) main_->mdiArea()->installEventFilter(this);
  }
  if (!noticeTimer_) {
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, this, [this] {
      if (notice_) notice_->hide();
    });
  }
  noticeText_ = text;
  placeNotice();
  notice_->show();
  notice_->raise();
  noticeTimer_->start(10000);
}

void QtHost::placeNotice() {
  if (!notice_) return;
  // The whole text at any size of the window: what is wider than the room goes on to more
  // lines (a file's name whole below its folder), never cut at the window's edge.
  const int around = 2 * (notice_->margin() + notice_->frameWidth());
  if (main_) {
    QMdiArea* mdi = main_->mdiArea();
    const QRect room(mdi->mapTo(main_, QPoint(0, 0)), mdi->size());
    const int width = std::max(1, room.width() - 16 - around);
    notice_->setText(
        noticeLines(noticeText_, notice_->fontMetrics(), width).join(QLatin1Char('\n')));
    notice_->adjustSize();
    notice_->move(room.left() + 8, std::max(0, room.bottom() - notice_->height() - 8));
  } else {
    notice_->setText(noticeText_);
    notice_->adjustSize();
    if (QWidget* w = activeWindow())
      notice_->move(w->mapToGlobal(QPoint(8, std::max(0, w->height() - notice_->height() - 8))));
  }
}

bool QtHost::eventFilter(QObject* watched, QEvent* event) {
  // Told before the window reaches the screen, while the manager can still be asked.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->isWindow() && w->windowType() == Qt::Dialog) offerNoIconify(w);
  }
  if (event->type() == QEvent::Resize && main_ && watched == main_->mdiArea() && notice_ &&
      notice_->isVisible())
    placeNotice();
  return QObject::eventFilter(watched, event);
}

QString QtHost::notice() const { return notice_ && notice_->isVisible() ? noticeText_ : QString(); }

QtHost::setMousePointerGuard::setMousePointerGuard(QtHost& h) : host(h), was(h.cursorSet_) {
  if (was) QApplication::setOverrideCursor(Qt::ArrowCursor);
}
QtHost::setMousePointerGuard::~setMousePointerGuard() {
  if (was) QApplication::restoreOverrideCursor();
}

void QtHost::setMousePointer(int pointer) {
  if (cursorSet_) {
    QApplication::restoreOverrideCursor();
    cursorSet_ = false;
  }
  if (pointer == ui::vbHourglass) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursorSet_ = true;
  }
}

void QtHost::beep() { QApplication::beep(); }

void QtHost::bringToTop(ui::Form& form) {
  if (FormView* v = view(form)) v->raise();
}

ui::ProgramResult QtHost::runProgram(const ui::ProgramRun& run) {
  ui::ProgramResult r;
  if (run.argv.empty()) {
    r.error = "no program named";
    return r;
  }
  const QString program = qstr(run.argv.front());
  QStringList args;
  for (std::size_t i = 1; i < run.argv.size(); ++i) args << qstr(run.argv[i]);
  const QString dir = qstr(run.workingFolder);
  if (!run.wait) {
    QString error;
    r.started = QProcess::startDetached(program, args, dir);
    if (!r.started) r.error = "could not start " + run.argv.front();
    return r;
  }
  QProcess p;
  p.setProgram(program);
  p.setArguments(args);
  if (run.programFd >= 0) {
    // The file the caller holds, reached through its descriptor: the child keeps the descriptor
    // across the start (an interpreter of a script reads the script through it) and enters the
    // folder held, never a name looked up again.
    p.setProgram(QStringLiteral("/proc/self/fd/%1").arg(run.programFd));
    const int programFd = run.programFd, folderFd = run.folderFd;
    p.setChildProcessModifier([programFd, folderFd] {
      if (::fcntl(programFd, F_SETFD, 0) != 0 || (folderFd >= 0 && ::fchdir(folderFd) != 0))
        ::_exit(127);
    });
  } else if (!dir.isEmpty()) {
    p.setWorkingDirectory(dir);
  }
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  QEventLoop loop;
  connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
  connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  p.start();
  if (!p.waitForStarted(-1) && p.state() == QProcess::NotRunning) {
    r.error = cpstr(p.errorString());
    return r;
  }
  r.started = true;
  // The windows stay painted while the program runs; the person's input waits for it.
  if (p.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return r;
}

bool QtHost::openDocument(const std::string& path) {
  QString p = qstr(path);
  QUrl url = QFileInfo(p).exists() ? QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath()) : QUrl(p);
  return QDesktopServices::openUrl(url);
}

void QtHost::setClipboardPicture(std::any picture) {
  clipboard_ = std::move(picture);
  if (auto* chart = std::any_cast<ui::ChartPicture>(&clipboard_)) {
    QSize size(std::max(1, px(chart->width)), std::max(1, px(chart->height)));
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setImage(chartImage(*chart, size));
  }
}

std::any QtHost::clipboardPicture() { return clipboard_; }

void QtHost::clearClipboard() {
  clipboard_.reset();
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->clear();
}

void QtHost::setClipboardText(const std::string& utf8) {
  if (QClipboard* cb = QGuiApplication::clipboard())
    cb->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string QtHost::clipboardText() {
  QClipboard* cb = QGuiApplication::clipboard();
  return cb ? cb->text().toStdString() : std::string();
}

void QtHost::showHelp(const std::string& helpFile, int contextId) {
  QString file = qstr(helpFile);
  QFileInfo info(file);
  if (!file.isEmpty() && info.exists() &&
      QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
    return;
  QString text =
      file.isEmpty() ? QObject::tr("No help file is set for this program.")
      : info.exists()
          ? QObject::tr(
                "The help file %1 could not be opened: no viewer for it is installed on this "
                "desktop.")
                .arg(file)
          : QObject::tr("The help file %1 could not be found.").arg(file);
  if (contextId) text += QObject::tr("\n\n(Help topic %1.)").arg(contextId);
  QMessageBox box(QMessageBox::Information, qstr(app_ ? app_->title() : std::string()), text,
                  QMessageBox::Ok, activeWindow());
  execFramed(box);
}

ui::ScreenSize QtHost::screenSize() {
  ui::ScreenSize s;
  if (QScreen* sc = QGuiApplication::primaryScreen()) {
    s.width = twips(sc->geometry().width());
    s.height = twips(sc->geometry().height());
  }
  return s;
}

bool QtHost::anotherInstanceRunning(const std::string& key) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QString name;
  for (QChar ch : qstr(key)) name += ch.isLetterOrNumber() ? ch : QLatin1Char('_');
  auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + name +
                                          QStringLiteral(".lock"));
  // A lock stays good for as long as its process runs, however long that is.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return lock->error() == QLockFile::LockFailedError;
  locks_.push_back(std::move(lock));
  return false;
}

}  // namespace qtview
