#pragma once
// The simple control kinds. Each is declared as a member of its window:
//   ui::TextBox Text1{*this, "Text1"};
//   ui::CommandButton Command1{*this, "Command1", 0};   // member 0 of an array, see control_array.h
// Setting a property from code raises the same events the original control raised on that
// change (a text box's Change, a check box's Click), and only when the value really changes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/control.h"

namespace ui {

struct ChartPicture;

// Text alignment of labels, text boxes and panels.
enum class Align { Left = 0, Right = 1, Center = 2 };

class Label : public Control {
 public:
  Label(Form& f, std::string name, int index = -1)
      : Control(f, Kind::Label, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);  // fires Change when the caption changes
  Align alignment() const { return align_; }
  void setAlignment(Align a);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool a);
  int borderStyle() const { return border_; }  // 0 none, 1 fixed single
  void setBorderStyle(int b);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w);
  bool backStyleOpaque() const { return opaque_; }
  void setBackStyleOpaque(bool o);

  Event<> Change{formSlot()};

 private:
  std::string caption_;
  Align align_ = Align::Left;
  bool autoSize_ = false;
  int border_ = 0;
  bool wordWrap_ = false;
  bool opaque_ = true;
};

class TextBox : public Control {
 public:
  TextBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::TextBox, std::move(name), index) {}
  const std::string& text() const { return text_; }
  // Replaces the whole text (caret to the start, nothing selected); fires Change when it differs.
  // MaxLength does not limit text set from code.
  void setText(std::string t);
  int maxLength() const { return maxLength_; }  // 0: no limit; limits typing only
  void setMaxLength(int n) { maxLength_ = n; }
  char passwordChar() const { return passwordChar_; }  // 0: shown as typed
  void setPasswordChar(char c);
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool m);
  bool answersEnter() const override { return multiLine_; }  // a new line
  Align alignment() const { return align_; }
  void setAlignment(Align a);
  bool locked() const { return locked_; }  // typing is refused, code may still set the text
  void setLocked(bool l);
  int borderStyle() const { return border_; }
  void setBorderStyle(int b);
  // Whether pasted text meets the key filters (KeyPress) as typed text does; a box whose
  // window lets pastes pass unfiltered takes the clipboard's characters straight.
  bool pasteFiltered() const { return pasteFiltered_; }
  void setPasteFiltered(bool f) { pasteFiltered_ = f; }

  // Selection: caret at selStart, selLength characters selected after it.
  int selStart() const { return selStart_; }
  void setSelStart(int s);  // clamps to the text; clears the selection
  int selLength() const { return selLength_; }
  void setSelLength(int n);  // clamps to the text after selStart
  std::string selText() const { return text_.substr(selStart_, selLength_); }
  // Replaces the selection as typing would (fires Change), without the typing limits.
  void setSelText(const std::string& t);

  Event<> Change{formSlot()};

  void handleChar(int ascii) override;
  void handleKey(int keyCode, int shift) override;

 private:
  void edit(std::string t, int caret);
  std::string text_;
  int maxLength_ = 0;
  char passwordChar_ = 0;
  bool multiLine_ = false;
  Align align_ = Align::Left;
  bool locked_ = false;
  int border_ = 1;
  bool pasteFiltered_ = true;
  int selStart_ = 0;
  int selLength_ = 0;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& f, std::string name, int index = -1)
      : Control(f, Kind::CommandButton, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  // The Default button is pressed by Enter anywhere on the form, the Cancel button by Esc.
  // Making one button the Default clears it on the form's other buttons (likewise Cancel).
  bool isDefault() const { return default_; }
  void setDefault(bool d);
  bool cancel() const { return cancel_; }
  void setCancel(bool c);
  // `Value = True` presses the button from code: Click runs, the focus stays where it is.
  void setValue(bool v);
  bool value() const { return false; }
  // A picture on the button, named as a picture box's is; empty for none.
  const std::string& picture() const { return picture_; }
  void setPicture(std::string p);

  void handleChar(int ascii) override;
  bool answersEnter() const override { return true; }

 private:
  std::string caption_;
  std::string picture_;
  bool default_ = false;
  bool cancel_ = false;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::CheckBox, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  // 0 unticked, 1 ticked, 2 greyed. Click fires when the value changes, from code or a person.
  int value() const { return value_; }
  void setValue(int v);
  Align alignment() const { return align_; }
  void setAlignment(Align a);

  void handleChar(int ascii) override;
  void handleClick() override;

 private:
  std::string caption_;
  int value_ = 0;
  Align align_ = Align::Left;
};

class OptionButton : public Control {
 public:
  OptionButton(Form& f, std::string name, int index = -1)
      : Control(f, Kind::OptionButton, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  // Selecting one clears the others of its group (same form and container) and fires Click;
  // selecting the selected one, or clearing one, fires nothing.
  bool value() const { return value_; }
  void setValue(bool v);

  void handleChar(int ascii) override;
  void handleKey(int keyCode, int shift) override;
  void handleClick() override;

 private:
  std::string caption_;
  bool value_ = false;
};

// A frame: a caption and a border around the controls it contains (setContainer).
class Frame : public Control {
 public:
  Frame(Form& f, std::string name, int index = -1)
      : Control(f, Kind::Frame, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  int borderStyle() const { return border_; }
  void setBorderStyle(int b);

 private:
  std::string caption_;
  int border_ = 1;
};

class Shape : public Control {
 public:
  enum Kind {
    Rectangle = 0,
    Square = 1,
    Oval = 2,
    Circle = 3,
    RoundedRectangle = 4,
    RoundedSquare = 5
  };
  Shape(Form& f, std::string name, int index = -1)
      : Control(f, ui::Kind::Shape, std::move(name), index) {}
  int shape() const { return shape_; }
  void setShape(int s);
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color c);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);
  int borderStyle() const { return borderStyle_; }  // 0 transparent, 1 solid, 2.. dashes
  void setBorderStyle(int s);
  Color fillColor() const { return fillColor_; }
  void setFillColor(Color c);
  int fillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent, 2.. hatches
  void setFillStyle(int s);

 private:
  int shape_ = Rectangle;
  Color borderColor_ = kDefaultColor;
  int borderWidth_ = 1;
  int borderStyle_ = 1;
  Color fillColor_ = kDefaultColor;
  int fillStyle_ = 1;
};

// A line from (x1, y1) to (x2, y2) in the form's twips.
class Line : public Control {
 public:
  Line(Form& f, std::string name, int index = -1)
      : Control(f, Kind::Line, std::move(name), index) {}
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  void setPoints(int x1, int y1, int x2, int y2);
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color c);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color borderColor_ = kDefaultColor;
  int borderWidth_ = 1;
};

// A picture box, mostly used as a small button: the picture names the button's purpose
// ("browse", "list", "edit", "password", "stoploss", "fonts", "calendar", "tool"), which the
// view shows as the desktop's icon for it, or an image file; a click fires Click.
class PictureBox : public Control {
 public:
  PictureBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::PictureBox, std::move(name), index) {}
  const std::string& picture() const { return picture_; }
  void setPicture(std::string p);
  // A chart's still picture taken from the clipboard, shown at its own size in place of the
  // named picture; none by default.
  const ChartPicture* graph() const { return graph_.get(); }
  void setGraph(const ChartPicture& g);
  void clearGraph();
  int borderStyle() const { return border_; }
  void setBorderStyle(int b);

 private:
  std::string picture_;
  std::shared_ptr<const ChartPicture> graph_;
  int border_ = 1;
};

class Image : public Control {
 public:
  Image(Form& f, std::string name, int index = -1)
      : Control(f, Kind::Image, std::move(name), index) {}
  const std::string& picture() const { return picture_; }
  void setPicture(std::string p);
  bool stretch() const { return stretch_; }
  void setStretch(bool s);

 private:
  std::string picture_;
  bool stretch_ = false;
};

class ProgressBar : public Control {
 public:
  ProgressBar(Form& f, std::string name, int index = -1)
      : Control(f, Kind::ProgressBar, std::move(name), index) {}
  // Min must stay below Max and Value within them; a value outside is refused with
  // std::out_of_range, as the original refused it with "Invalid property value".
  double min() const { return min_; }
  void setMin(double v);
  double max() const { return max_; }
  void setMax(double v);
  double value() const { return value_; }
  void setValue(double v);

 private:
  double min_ = 0, max_ = 100, value_ = 0;
};

// The 3-D status panel: a caption on a bevelled panel.
class StatusPanel : public Control {
 public:
  StatusPanel(Form& f, std::string name, int index = -1)
      : Control(f, Kind::StatusPanel, std::move(name), index) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  Align alignment() const { return align_; }
  void setAlignment(Align a);
  // 3-D look: outer and inner bevel (0 none, 1 inset, 2 raised) and their widths.
  int bevelOuter() const { return bevelOuter_; }
  void setBevelOuter(int b);
  int bevelInner() const { return bevelInner_; }
  void setBevelInner(int b);
  int bevelWidth() const { return bevelWidth_; }
  void setBevelWidth(int w);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);
  // Top/bottom/left/right docking on the form (0 none, 1 top).
  int align() const { return dock_; }
  void setAlign(int a);

 private:
  std::string caption_;
  Align align_ = Align::Center;
  int bevelOuter_ = 2, bevelInner_ = 0, bevelWidth_ = 1, borderWidth_ = 3, dock_ = 0;
};

// The month calendar. Dates go in as a day count after 1 January 1900 (that day is 0) and
// come out as day, month and year parts; 0 parts after ResetCalendar.
class DateBox : public Control {
 public:
  DateBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::DateBox, std::move(name), index) {}
  std::int32_t dayNumber() const { return day_; }
  void setDayNumber(std::int32_t d);
  bool hasDate() const { return has_; }
  int dayPart() const;
  int monthPart() const;
  int yearPart() const;
  // Clears the calendar: no date shown or picked.
  void ResetCalendar();

  // A person moved to a date (year, month, day), or picked the shown date.
  Event<int, int, int> CalendarDateChange{formSlot()};
  Event<> CalendarDateSelect{formSlot()};

  // Day count of a calendar date and back (proleptic Gregorian).
  static std::int32_t dayNumberOf(int year, int month, int day);
  static void civilOf(std::int32_t dayNumber, int& year, int& month, int& day);

 private:
  std::int32_t day_ = 0;
  bool has_ = false;
};

// A timer: while enabled with a non-zero interval on a loaded form, Timer fires every
// interval milliseconds of the application's clock (tests advance it; the Qt host drives it
// from real time). Enabling it or changing the interval starts a new interval.
class Timer : public Control {
 public:
  Timer(Form& f, std::string name, int index = -1);
  ~Timer() override;
  int interval() const { return interval_; }
  void setInterval(int ms);
  // Enabled (the common property) switches the timer on and off.
  bool canFocus() const override { return false; }

  // The original's Timer event (a member cannot share its class's name).
  Event<> Tick{formSlot()};

 protected:
  void enabledChanged() override { restart(); }

 private:
  friend class Application;
  friend class Form;
  void restart();
  int interval_ = 0;
  bool scheduled_ = false;
  std::int64_t due_ = 0;
  std::uint64_t order_ = 0;
};

}  // namespace ui
