#pragma once
// A window. Each window of the system is a class derived from Form that holds its controls
// and menus as members named as the window names them and attaches its handlers in its
// constructor:
//
//   struct Demo : ui::Form {
//     ui::TextBox Text1{*this, "Text1"};
//     ui::CommandButton Command1{*this, "Command1"};
//     Demo() : ui::Form("Demo") {
//       Load = [this] { Text1.setText("x"); };
//       Command1.Click = [this] { unload(); };
//     }
//   };
//
// Life of a form: constructed (not loaded) -> load() runs Load -> show()/showModal() make it
// visible and active -> hide() -> unload() runs QueryUnload and Unload, either may cancel.
// Forms owned by the Application are destroyed after they unload, so the next use gets a
// fresh instance with the design values (see application.h).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class Application;
class Menu;
enum class MenuProp;

// The view of a form (the Qt renderer, or nothing in tests) hears of every change.
class FormListener {
 public:
  virtual ~FormListener() = default;
  virtual void changed(Control& c, Prop p) = 0;
  virtual void menuChanged(Menu&, MenuProp) {}
  virtual void formChanged(Prop) {}
  // A control of the form is being destroyed (its own kind's part is gone already): nothing
  // may reach it afterwards.
  virtual void controlGone(Control&) {}
};

// Why a form is asked to unload (QueryUnload's UnloadMode).
enum UnloadMode : int {
  vbFormControlMenu = 0,  // the close box
  vbFormCode = 1,         // unload() from code
  vbAppWindows = 2,
  vbAppTaskManager = 3,
  vbFormMDIForm = 4,  // the MDI frame is closing
  vbFormOwner = 5
};

// Border styles.
enum BorderStyle : int {
  bsNone = 0,
  bsFixedSingle = 1,
  bsSizable = 2,
  bsFixedDialog = 3,
  bsFixedToolWindow = 4,
  bsSizableToolWindow = 5
};

class Form {
 public:
  explicit Form(std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  const std::string& name() const { return name_; }
  // The application this form belongs to (the one alive when it was made).
  Application& app() const;
  bool hasApp() const { return app_ != nullptr; }

  // Controls in declaration order (the order their constructors ran).
  const std::vector<Control*>& controls() const { return controls_; }
  Control* control(const std::string& name, int index = -1) const;
  // Top menus in declaration order, and any menu item by name.
  const std::vector<Menu*>& menus() const { return menus_; }
  Menu* menu(const std::string& name, int index = -1) const;

  void setListener(FormListener* l) { listener_ = l; }
  FormListener* listener() const { return listener_; }

  // --- properties ---
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void setLeft(int v) { move(v, top_, width_, height_); }
  void setTop(int v) { move(left_, v, width_, height_); }
  void setWidth(int v) { move(left_, top_, v, height_); }
  void setHeight(int v) { move(left_, top_, width_, v); }
  // Twips: the window's outside, its frame included. A change of size on a loaded form fires
  // Resize.
  void move(int left, int top, int width, int height);
  // The inside of the window (the original's ScaleWidth/ScaleHeight): the outside less what
  // its frame takes.
  int scaleWidth() const;
  int scaleHeight() const;
  // A window designed by its inside: the outside is that inside and the frame round it, and
  // stays so when the frame turns out other than thought, until the window is sized anew.
  void setClientSize(int w, int h);
  // A window designed by its outside: that outside, frame included, as the inside the frame
  // leaves would show the controls it lays out; where the frame would cut what one of them
  // shows (a control of the form's own, shown, starting within that inside or at its edge),
  // the outside grows by what is cut and no more. A control's empty space is cut freely: a
  // caption drawn without a box shows only as far as its text. When the view measures a frame
  // other than thought, the outside is worked again from the size given round that frame,
  // until the window is sized anew. Call it once the controls are placed.
  void setOuterSize(int w, int h);
  // What the frame takes of the outside, across and down (edges, title bar, menu bar): the
  // view measures it; until then a sizable window's usual frame.
  int frameWidth() const { return frameW_; }
  int frameHeight() const { return frameH_; }
  void setFrameSize(int across, int down);
  // The view's word of where the window stands (its outside) and of its frame, in any state.
  void stands(int left, int top, int width, int height, int frameAcross, int frameDown);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);
  bool controlBox() const { return controlBox_; }
  void setControlBox(bool b);
  bool minButton() const { return minButton_; }
  void setMinButton(bool b);
  bool maxButton() const { return maxButton_; }
  void setMaxButton(bool b);
  // The MDI frame (the main window) and its children.
  bool isMdiFrame() const { return mdiFrame_; }
  void setMdiFrame(bool b) { mdiFrame_ = b; }
  bool mdiChild() const { return mdiChild_; }
  void setMdiChild(bool b) { mdiChild_ = b; }
  int windowState() const { return windowState_; }  // 0 normal, 1 minimised, 2 maximised
  void setWindowState(int s);
  Color backColor() const { return backColor_; }
  void setBackColor(Color c);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  int helpContextID() const { return helpContextID_; }
  void setHelpContextID(int id) { helpContextID_ = id; }
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int p);
  // KeyPreview: the form's KeyDown/KeyPress/KeyUp run before the focused control's.
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool k) { keyPreview_ = k; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  // --- state ---
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  // The original's Visible = True/False (show()/hide()).
  void setVisible(bool v);
  bool isModal() const { return modal_; }
  // A modal run of this form is over (it was hidden or unloaded).
  bool modalDone() const { return !modal_ || !visible_ || !loaded_; }

  // --- methods ---
  // Loads without showing (the original's Load statement): Load runs once.
  void load();
  // Loads if needed, shows and activates the form (modeless).
  void show();
  // Loads, shows and activates the form modally; returns when it is hidden or unloaded; the
  // form that was active before becomes active again (its Activate runs).
  void showModal();
  void hide();
  // Unloads: QueryUnload(cancel, mode), then Unload(cancel); returns false when cancelled.
  bool unload(int mode = vbFormCode);
  // The close box: unload with vbFormControlMenu.
  bool closeBox() { return unload(vbFormControlMenu); }
  // Brings the form to the front (the original's ZOrder / BringWindowToTop).
  void ZOrder();
  void Refresh();
  // Shows `menu` as a pop-up menu; the chosen item's Click runs before this returns.
  void PopupMenu(Menu& menu);

  // --- focus ---
  // The control that holds the focus on this form (null when none).
  Control* activeControl() const { return active_; }
  // Controls that take the focus, in tab order (TabIndex, then declaration order).
  std::vector<Control*> tabOrder() const;
  // The next (or previous) control in tab order after `from` that can take the focus.
  Control* nextInTabOrder(Control* from, bool backwards = false) const;
  // The form's Default and Cancel buttons (null when none, or hidden or disabled).
  Control* defaultButton() const;
  Control* cancelButton() const;

  // How the focus came: from code or a click, or from the keyboard (Tab, Shift+Tab, a grid
  // left with Tab), which selects the whole text of the text box it reaches, as the desktop's
  // boxes do, so that what is typed next replaces what the program filled in.
  enum class FocusBy { Other, Keyboard };
  // Moves the focus: LostFocus on the control that had it, then GotFocus on `c`. Returns
  // whether `c` holds the focus afterwards (a LostFocus handler may send it elsewhere).
  // Window code calls the control's SetFocus; this is the runtime's and the view's door.
  bool moveFocus(Control* c, FocusBy by = FocusBy::Other);

  // What the handler hook (event.h) keeps of this form while it is loaded: made by the hook as
  // it likes, dropped as the form loads again and with the form.
  struct HookState {
    virtual ~HookState() = default;
  };
  std::unique_ptr<HookState>& hookState() { return hookState_; }

  // --- events ---
  Event<> Load{self_};
  Event<> Activate{self_};
  Event<> Deactivate{self_};
  Event<int&, int> QueryUnload{self_};  // Cancel, UnloadMode
  Event<int&> Unload{self_};            // Cancel
  Event<> Resize{self_};
  Event<> Click{self_};
  Event<> DblClick{self_};
  // The mouse over the window's own area: button (1 left), shift state, x and y in twips.
  Event<int, int, double, double> MouseDown{self_};
  Event<int, int, double, double> MouseMove{self_};
  Event<int, int, double, double> MouseUp{self_};
  Event<int&> KeyPress{self_};  // with KeyPreview
  Event<int&, int> KeyDown{self_};
  Event<int&, int> KeyUp{self_};

 private:
  friend class Control;
  friend class Menu;
  friend class Application;
  friend class CommandButton;
  void add(Control* c) { controls_.push_back(c); }
  void remove(Control* c);
  void addMenu(Menu* m) { menus_.push_back(m); }
  void removeMenu(Menu* m);
  void menuChanged(Menu& m, MenuProp p);
  void formChanged(Prop p);
  void activated();
  void deactivated();
  void startTimers();
  void stopTimers();
  bool shownOnce_ = false;

  std::string name_;
  // Where the form's own events find it.
  Form* const self_ = this;
  Application* app_;
  std::vector<Control*> controls_;
  std::vector<Menu*> menus_;
  FormListener* listener_ = nullptr;

  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  // The inside the window was designed by, while it holds (-1: the outside governs).
  int clientW_ = -1, clientH_ = -1;
  // The outside the window was designed by, before it grew to hold its controls, while it
  // holds (-1: its size was given otherwise).
  int designedW_ = -1, designedH_ = -1;
  std::pair<int, int> outsideHolding(int w, int h, int frameAcross, int frameDown) const;
  int frameW_ = 120, frameH_ = 405;
  int borderStyle_ = bsSizable;
  bool controlBox_ = true, minButton_ = true, maxButton_ = true;
  bool mdiFrame_ = false, mdiChild_ = false;
  int windowState_ = 0;
  Color backColor_ = kDefaultColor;
  Font font_;
  int helpContextID_ = 0;
  int mousePointer_ = 0;
  bool keyPreview_ = false;
  std::string tag_;

  bool loaded_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool unloading_ = false;
  Control* active_ = nullptr;   // the control that holds (or will hold) the focus
  Control* focused_ = nullptr;  // the control whose GotFocus ran last without a LostFocus
  unsigned focusSerial_ = 0;
  std::unique_ptr<HookState> hookState_;
};

// How far right and how far down a control shows something, in twips: a box, a list, a
// button's face, a picture to its edges; a caption drawn without a box (a label's, an option's
// or a check box's beside its button) only as far as its text reaches, as the desktop draws
// it. A control that shows nothing (a label without a caption, a box or a fill) reaches
// nowhere: its left and top.
int shownRight(const Control& c);
int shownBottom(const Control& c);

}  // namespace ui
