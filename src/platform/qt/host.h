#pragma once
// The host for people: every ui::Host request answered with Qt (message boxes, dialogs, the
// pointer, other programs, the clipboard, help), the windows of the loaded forms kept on the
// screen, and the runtime's timers driven from real time.
//
// Every entry from Qt into the runtime (a person's action, a timer) goes through dispatch():
// it runs as one user event of the application, shows an error the code did not handle as a
// message instead of ending the program, and, once the entry the running event loop took ends
// (the outermost, or one inside a modal window's loop), brings the screen in step with the
// runtime (the widgets, the active window, the focus, the next timer).
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/host.h"

class QDialog;
class QFontMetrics;
class QLabel;
class QLockFile;
class QTimer;
class QEventLoop;
class QWidget;

namespace qtview {

class FormView;
class MainWindow;
class QtPrinterDevice;
class MenuSet;

// The lines a notice takes within `width` pixels in `fm`: broken after a blank or a folder
// separator, a piece wider than the width anywhere; nothing is left out, so the lines put
// together are the text (a blank a line breaks after ends that line).
QStringList noticeLines(const QString& text, const QFontMetrics& fm, int width);

class QtHost : public QObject, public ui::Host {
  Q_OBJECT
 public:
  QtHost();
  ~QtHost() override;

  // The application this host serves; set once, before any form loads.
  void attach(ui::Application& app);
  ui::Application* app() const { return app_; }
  // Lets go of the application before it is destroyed (its forms then only leave the screen).
  void release() { app_ = nullptr; }

  // The printer backend over QPrinter, installed as the system printer with its print
  // dialog hooked in.
  void installPrinter();
  QtPrinterDevice* printerDevice() const { return printer_.get(); }

  // Runs `f` as one person's action (see above). Safe to nest.
  void dispatch(const std::function<void()>& f);
  // Brings every window in step with the runtime now (the view otherwise does it when the
  // current event ends).
  void flush();
  // The view of a loaded form, and the main window (null until the MDI frame loads).
  FormView* view(const ui::Form& f) const;
  MainWindow* mainWindow() const { return main_; }
  // Called by the views.
  void requestFlush(FormView* v);
  void setMainWindow(MainWindow* m) { main_ = m; }
  // Called when the program's frame form unloads or no form is left: the event loop ends.
  std::function<void()> onLastWindow;
  // The view has asked the desktop to activate `w`. A window manager answers such a request
  // later, and may first activate another window of its own accord (the owner of a message box
  // that just closed): those activations are not a person's choice and must not be echoed to
  // the runtime as new requests, or the two would hand the focus back and forth for ever.
  void activationAsked(QWidget* w);
  // Whether the desktop's activation of `w` is news for the runtime: not the answer to the
  // view's own request nor a step on the way to it. A request the desktop never answers stops
  // counting after a moment, so a person's click is followed again.
  bool activationIsNews(QWidget* w);
  // Shows an error that window code let through.
  void reportError(const std::string& what, int number);
  // A short notice at the foot of the main window that goes by itself after a while (where a
  // print went); a newer notice takes its place. A notice wider than the main window shows on
  // several lines (noticeLines), whole, and is laid out again when the window's size changes.
  void showNotice(const QString& text);
  // The notice on the screen now, whole, "" when none.
  QString notice() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

  // --- ui::Host ---
  int msgBox(const std::string& prompt, int style, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void runModal(ui::Form& form) override;
  ui::Menu* popupMenu(ui::Form& form, ui::Menu& menu) override;
  void openMenu(ui::Form& form, ui::Menu& top) override;
  void doEvents() override;
  bool fontDialog(ui::FontChoice& choice) override;
  bool printerSetupDialog(ui::PrinterChoice& choice) override;
  bool printDialog(ui::PrinterChoice& choice) override;
  void setMousePointer(int pointer) override;
  void beep() override;
  void bringToTop(ui::Form& form) override;
  ui::ProgramResult runProgram(const ui::ProgramRun& run) override;
  bool openDocument(const std::string& path) override;
  void setClipboardPicture(std::any picture) override;
  std::any clipboardPicture() override;
  void clearClipboard() override;
  void setClipboardText(const std::string& utf8) override;
  std::string clipboardText() override;
  void showHelp(const std::string& helpFile, int contextId) override;
  ui::ScreenSize screenSize() override;
  bool anotherInstanceRunning(const std::string& key) override;
  void formEvent(ui::Form& form, ui::FormEvent e) override;

 private:
  // While the hourglass is up, a dialog shows the plain pointer.
  struct setMousePointerGuard {
    explicit setMousePointerGuard(QtHost& h);
    ~setMousePointerGuard();
    QtHost& host;
    bool was;
  };
  void after();
  // The depth at which the event loop now running takes events: 0, or a modal window's.
  int loopDepth() const;
  void updateMenuBar();
  // The view of the child window current in the main window's area, shown; null if none.
  FormView* currentChild();
  void syncClock();
  void scheduleTimer();
  QWidget* activeWindow() const;
  void placeNotice();
  // Runs a dialog over the program's windows (a box, or one of the desktop's own): on top, with
  // the keys, which go back to the window it was shown over once it is answered.
  int execOver(QDialog& dialog);
  // A message or input box in the frame the program draws.
  int execFramed(QDialog& box, bool closable = true);

  ui::Application* app_ = nullptr;
  std::map<const ui::Form*, std::unique_ptr<FormView>> views_;
  std::vector<std::unique_ptr<FormView>> graveyard_;
  std::vector<QPointer<FormView>> dying_;  // handed to the event loop to destroy
  std::set<FormView*> dirty_;
  FormView* waiting_ = nullptr;  // the last view put in dirty_, while it is there
  bool flushQueued_ = false;
  MainWindow* main_ = nullptr;
  const ui::Form* frameForm_ = nullptr;
  MenuSet* barShows_ = nullptr;
  ui::Form* toActivate_ = nullptr;
  struct Modal {
    ui::Form* form;
    QEventLoop* loop;
    int depth;  // of the entries when its loop runs: those it runs bring the screen in step
  };
  std::vector<Modal> modals_;
  int depth_ = 0;
  bool ending_ = false;
  QElapsedTimer clock_;
  QPointer<QWidget> asked_;
  QPointer<QLabel> notice_;
  QString noticeText_;
  QTimer* noticeTimer_ = nullptr;
  std::int64_t askedAt_ = 0;
  bool answered_ = false;
  QTimer* timer_;
  bool cursorSet_ = false;
  std::any clipboard_;
  std::vector<std::unique_ptr<QLockFile>> locks_;
  std::shared_ptr<QtPrinterDevice> printer_;
};

}  // namespace qtview
