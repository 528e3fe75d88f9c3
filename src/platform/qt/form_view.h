#pragma once
// The generic renderer: the Qt window of one loaded ui::Form, built from its controls' kinds
// and properties and kept in step with every change notice; a person's input on its widgets
// goes back into the runtime through ui::input, so the windows' handlers run exactly as they
// do under the tests.
//
// How a form looks on screen:
// - Positions and sizes are twips; one pixel is 15 twips at 96 dpi, scaled with the screen's
//   logical dpi. A control inside a frame, picture box or panel (setContainer) is placed
//   relative to that container's top-left corner, as the original placed it.
// - The form's Left, Top, Width and Height are the window's outside as it stands, its frame
//   included (the title bar, menu bar and edges the program draws, or the window manager's),
//   maximised too; its controls lie on the inner area of ScaleWidth x ScaleHeight that the
//   frame leaves. Until the frame is measured the form takes a sizable window's usual one.
//   The MDI frame's inner area holds its docked controls (a status panel with Align 1 spans
//   the top) above the area of the child windows.
// - Fonts keep their point sizes; "MS Sans Serif" and other Windows faces are shown in a face
//   of the same kind. kDefaultColor leaves the desktop's colour; other colours are R+256G+65536B.
// - The widgets never change a value on their own: a typed key is the runtime's key (KeyDown,
//   KeyPress, the text, Change), and the widget then shows the runtime's text.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/qt/binder.h"
#include "platform/ui/form.h"

class QWidget;
class QMdiSubWindow;
class QFrame;
class QDialog;
class QMenuBar;
class QVBoxLayout;
class QKeyEvent;

namespace qtview {

class QtHost;
class MainWindow;
class MenuSet;
class Canvas;
class DrawnFrame;

// Each control kind's own widget, content and input are its binder's (binder.h); the view
// holds what all kinds share.
class FormView : public QObject, public ui::FormListener, private Site {
  Q_OBJECT
 public:
  enum class Role { Frame, Child, Dialog };

  FormView(QtHost& host, ui::Form& form);
  ~FormView() override;

  Role role() const { return role_; }
  ui::Form* form() const override { return form_; }
  // The window on the screen: the main window, the MDI sub-window or the dialog.
  QWidget* window() const;
  // The area the controls are laid out on.
  QWidget* canvas() const;
  // The widget that shows a control (null for a timer or an unknown control).
  QWidget* widget(const ui::Control& c) const;
  MenuSet* menus() const { return menus_.get(); }
  // The menu bar a dialog shows (null for MDI windows, whose menus the main window shows).
  QMenuBar* menuBar() const { return bar_; }

  void show();
  void hide();
  void activate();
  void raise();
  // The form has unloaded: the window goes and nothing more reaches the form or its controls.
  // The host calls it while the form's controls still live; a view is always detached before
  // it is destroyed.
  void detach();
  // Brings the widgets in step with the changes noted since the last flush.
  void flush();
  // The control is about to get the keys: its selected text shows again.
  void showSelection(ui::Control& c);

  // --- ui::FormListener ---
  void changed(ui::Control& c, ui::Prop p) override;
  void menuChanged(ui::Menu& m, ui::MenuProp p) override;
  void formChanged(ui::Prop p) override;
  void controlGone(ui::Control& c) override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // --- Site ---
  QtHost& host() override { return host_; }
  QObject* owner() override { return this; }
  bool applying() const override { return applying_; }
  bool live(ui::Control& c) override { return find(c) != nullptr; }
  void person(ui::Control& c, const std::function<void(ui::Control&)>& f) override;
  void watch(QObject* o, ui::Control& c) override;

  void buildWindow();
  void buildControls();
  Bound* bind(ui::Control& c);
  Bound* find(ui::Control& c);
  void reconcile();
  void applyAll(Bound& b);
  void apply(Bound& b, unsigned props);
  void applyLook(Bound& b);
  void applyForm(unsigned props);
  void applyFormGeometry();
  // The inner area the window gets: the form's, grown to hold its design (see the .cpp).
  QSize designRoom(QSize inner) const;
  void applyTabOrder();
  void placeDocked();
  // What the window's own frame takes round its inside, where the program draws it (unset
  // where the window manager does, or while the window is maximised or minimised).
  std::optional<QSize> ownFrame() const;
  void askFrame(QPoint outside, QSize inside);  // the main window's place and inside at once
  // Where a dialog window goes on the screen for the form's place `at`.
  QPoint dialogPlace(QPoint at, QSize outer) const;
  void markDirty(Bound& b, ui::Prop p);
  void markForm(ui::Prop p);
  QWidget* parentFor(const ui::Control& c);

  // Input.
  // A menu is open, or the menu bar holds the keys (F10, Escape from a menu).
  static bool menusHaveTheKeys();
  bool keyEvent(ui::Control* c, QKeyEvent* e);
  void personPlaced();
  // Tells the frame form the area its child windows have (platform/ui/child_area.h).
  void measureChildArea();
  void routeClose();

  QtHost& host_;
  ui::Form* form_;
  Role role_;
  QPointer<QWidget> window_;
  MainWindow* main_ = nullptr;
  QMdiSubWindow* sub_ = nullptr;
  // Round a child's inside where the child draws its own thin border (no title bar); else null.
  QFrame* edge_ = nullptr;
  QDialog* dialog_ = nullptr;
  QMenuBar* bar_ = nullptr;
  Canvas* canvas_ = nullptr;
  // The frame a dialog without a control box draws itself (drawn_frame.h); null otherwise.
  std::unique_ptr<DrawnFrame> drawn_;
  std::unique_ptr<MenuSet> menus_;
  std::unordered_map<const ui::Control*, Bound> bound_;
  // The control that changed last and its entry (see changed()).
  const ui::Control* lastControl_ = nullptr;
  Bound* lastBound_ = nullptr;
  void forgetLast() { lastControl_ = nullptr, lastBound_ = nullptr; }
  std::unordered_map<const QObject*, ui::Control*> byObject_;
  unsigned formDirty_ = 0;
  bool menusDirty_ = false;
  bool applying_ = false;  // the view itself is changing widgets: their signals are not a person
  // A child window is being minimised or brought back: the toolkit passes the keys on as it
  // hides and shows the inside, as a Tab would, and that is no person's move.
  bool changingState_ = false;
  bool shown_ = false;
  bool detached_ = false;
  bool doubled_ = false;            // the window's own area: the next release ends a double click
  std::optional<QPoint> placedAt_;  // where the view last put the main window
  bool framedOnce_ = false;
  std::optional<QSize>
      restoring_;  // the inside it had maximised, till given its own size back         // the window manager's frame has been seen round it
  std::vector<QSize> asked_;  // the sizes asked of the main window, not yet seen
};

}  // namespace qtview
