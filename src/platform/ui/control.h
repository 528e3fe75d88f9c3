#pragma once
// The base of every control a window holds. A control belongs to one form, which lists its
// controls in declaration order; the view mirrors a control by listening to the form's change
// notices, so every setter that changes what a person would see calls notify().
//
// Naming: properties are lowerCamel getters with set... setters (text(), setText()); methods
// and events keep the original control's PascalCase names (SetSelection, Click, KeyPress).
// Positions and sizes are twips, as the windows were laid out.
#include <cstdint>
#include <string>

#include "platform/ui/event.h"

namespace ui {

class Form;
class Application;

enum class Kind {
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Frame,
  Shape,
  Line,
  PictureBox,
  Image,
  TabStrip,
  ProgressBar,
  Timer,
  DriveList,
  DirList,
  FileList,
  DateBox,
  StatusPanel,
  Grid,
  Chart
};

// Colours as the original keeps them: R + 256 G + 65536 B.
using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
  return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
// "Use the system's colour": the view draws its own default.
constexpr Color kDefaultColor = 0xFFFFFFFFu;

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool operator==(const Font&) const = default;
};

// What changed on a control, for the view.
enum class Prop {
  Visible,
  Enabled,
  Geometry,
  Caption,
  Text,
  Value,
  Font,
  ForeColor,
  BackColor,
  ToolTip,
  TabOrder,
  Items,
  Selection,
  Content,
  Style,
  Repaint
};

class Control {
  friend class Form;

 public:
  Control(Form& form, Kind kind, std::string name, int index = -1);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // Index within its control array, -1 for a single control.
  int index() const { return index_; }
  Form& form() const { return *form_; }
  // False once the form went before this control (a control made apart from its window).
  bool hasForm() const { return form_ != nullptr; }
  // The frame (or picture box) that holds this control; null when it sits on the form itself.
  // Option buttons form one group per container.
  Control* container() const { return container_; }
  void setContainer(Control* c) { container_ = c; }

  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void setLeft(int v) { move(v, top_, width_, height_); }
  void setTop(int v) { move(left_, v, width_, height_); }
  void setWidth(int v) { move(left_, top_, v, height_); }
  void setHeight(int v) { move(left_, top_, width_, v); }
  void move(int left, int top, int width, int height);

  const Font& font() const { return font_; }
  void setFont(const Font& f);
  Color foreColor() const { return foreColor_; }
  void setForeColor(Color c);
  Color backColor() const { return backColor_; }
  void setBackColor(Color c);

  const std::string& toolTipText() const { return toolTip_; }
  void setToolTipText(std::string t);
  int tabIndex() const { return tabIndex_; }
  void setTabIndex(int i);
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool s);
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int helpContextID() const { return helpContextID_; }
  void setHelpContextID(int id) { helpContextID_ = id; }

  // Gives this control the focus (LostFocus on the old one first, then GotFocus here).
  void SetFocus();
  // Asks the view to repaint now; changes are mirrored anyway, so this only tells the view.
  void Refresh();

  // Whether a person can give this control the focus now: a focusable kind, visible and
  // enabled. Kinds that never take the focus (labels, frames, shapes, images, timers) say no.
  virtual bool canFocus() const;

  // Input the runtime routes to the control after its own key events ran (see ui/input.h):
  // a character that KeyPress let through, and a key without a character (arrows, Delete,
  // Home, F-keys) after KeyDown. A control kind overrides these to edit its content.
  virtual void handleChar(int ascii);
  virtual void handleKey(int keyCode, int shift);
  // Enter with the keys here is the control's own, as a button's is: it presses neither the
  // Default button nor the dialog's OK.
  virtual bool answersEnter() const { return false; }
  // A person's click on the control, after the focus moved to it: the kind's own effect
  // (a check box toggles, an option button selects itself) and the Click event.
  virtual void handleClick();

  // Events every control kind may raise; a kind that cannot raise one never fires it.
  Event<> Click{form_};
  Event<> DblClick{form_};
  Event<> GotFocus{form_};
  Event<> LostFocus{form_};
  Event<int&> KeyPress{form_};      // KeyAscii: set to 0 to swallow the key, or change it
  Event<int&, int> KeyDown{form_};  // KeyCode, Shift
  Event<int&, int> KeyUp{form_};
  Event<int, int, double, double> MouseDown{form_};  // Button, Shift, X, Y (twips)
  Event<int, int, double, double> MouseUp{form_};
  Event<int, int, double, double> MouseMove{form_};

 protected:
  // Where the control keeps its form, for the events of a control kind.
  Form* const& formSlot() const { return form_; }
  // Tells the form's view that `p` changed.
  void notify(Prop p);
  // Called after Enabled changed (a timer starts or stops).
  virtual void enabledChanged() {}
  // Sounds the beep through the host (a refused key, a full box).
  void beep() const;

 private:
  Form* form_;
  Control* container_ = nullptr;
  Kind kind_;
  std::string name_;
  int index_;
  bool visible_ = true;
  bool enabled_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Font font_;
  Color foreColor_ = kDefaultColor;
  Color backColor_ = kDefaultColor;
  std::string toolTip_;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  std::string tag_;
  int helpContextID_ = 0;
};

}  // namespace ui
