#pragma once
// The picker protocol: a list window that an asking window opens to have one value chosen (a
// code, an S.R.N, a H.I.N, a bank, a market value file). The asking window registers where
// the choice goes when it opens the picker; the picker notes what the person chose in this
// session (a double click, Enter, a row clicked or moved to) and, when it closes, hands back
// only that; a close without a choice hands back nothing. A list that answers with the row it
// stands at, however it is closed, chooses that row as it closes; one that writes into the
// asker before its own closing questions hands the value back at once (`handBack`).
//
//   // the asking window
//   sys.pickers.ask("SRNO", services::PickTarget::box(Text15));
//   sys.showModal("SRNO");
//   // the picker
//   if (sys.pickers.asked("SRNO")) sys.pickers.choose("SRNO", SS1.textRC(row, 2));
//   Unload = [this](int&) { sys.pickers.close("SRNO"); };
//
// A picker that hands back several fields (the code picker: code, name, class) chooses them
// all at once; a box or a cell takes the first, and an asker that wants the others registers
// a hand-back of its own (PickTarget::handBack), called with every field.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Application;
class Form;
class Grid;
class TextBox;
}  // namespace ui

namespace services {

using PickFields = std::vector<std::string>;

// Where a choice goes: a text box, or one cell of a grid, of the asking window, or the asking
// window's own hand-back.
class PickTarget {
 public:
  PickTarget() = default;
  static PickTarget box(ui::TextBox& box);
  static PickTarget cell(ui::Grid& grid, int row, int col);
  // `current` is what the asker holds now (the picker may start from it); `put` receives the
  // chosen fields, and is never called once `owner` has closed. `closed`, when given, runs as
  // the picker closes, after any hand-back, chosen or not (not when the asker cancels).
  static PickTarget handBack(ui::Form& owner, std::string current,
                             std::function<void(const PickFields&)> put,
                             std::function<void()> closed = {});
  // The same for an asker whose current value is what its box holds now, read at each look.
  static PickTarget handBack(ui::TextBox& current, std::function<void(const PickFields&)> put);
  explicit operator bool() const { return owner_ != nullptr; }
  // A grid cell of the asking window, rather than a box or the window's own hand-back.
  bool isCell() const { return grid_ != nullptr; }
  // The window that asked.
  bool askedBy(const ui::Form& form) const { return owner_ == &form; }
  // Writes the value (a text box's Change runs, as for typing); false, writing nothing, when
  // the asking window has closed meanwhile.
  bool put(const std::string& value) const;
  bool put(const PickFields& fields) const;
  // The picker has closed: runs the asker's `closed`, while the asker is open.
  void closed() const;
  // What the target holds now (a picker may start from it); nothing when the asking window
  // has closed.
  std::optional<std::string> text() const;

 private:
  ui::Application* app_ = nullptr;
  ui::Form* owner_ = nullptr;
  ui::TextBox* box_ = nullptr;
  ui::TextBox* currentBox_ = nullptr;
  ui::Grid* grid_ = nullptr;
  int row_ = 0;
  int col_ = 0;
  std::string current_;
  std::function<void(const PickFields&)> handBack_;
  std::function<void()> closed_;
};

class Pickers {
 public:
  // Opens a session with the picker registered as `picker` (letter case ignored), replacing an
  // earlier one with it that never closed.
  void ask(std::string_view picker, PickTarget target);
  // True while a session with the picker is open.
  bool asked(std::string_view picker) const;
  // What the open session's target holds now; nothing without a session.
  std::optional<std::string> current(std::string_view picker) const;
  // The person's choice in the open session (the last one counts); nothing without a session.
  void choose(std::string_view picker, std::string value);
  void choose(std::string_view picker, PickFields fields);
  // Hands the value to the target now, as the picker's command runs; the session stays open
  // with nothing left to hand back at the close. True when a value was handed back.
  bool handBack(std::string_view picker, std::string value);
  bool handBack(std::string_view picker, PickFields fields);
  // The choice noted in the open session and not yet handed back; nothing without one.
  std::optional<PickFields> chosen(std::string_view picker) const;
  // The asker takes the picker away (closes it itself): the session ends, handing back nothing.
  void cancel(std::string_view picker);
  // The same, only for a session `asker` opened: a window whose rows are removed or listed again
  // drops the pick still to come into one of them, and leaves another window's session alone.
  // True when a session ended.
  bool cancel(std::string_view picker, const ui::Form& asker);
  // The picker closes: its session ends, handing the choice, if any, to the target. True when
  // a value was handed back.
  bool close(std::string_view picker);

 private:
  struct Session {
    std::string picker;
    PickTarget target;
    std::optional<PickFields> choice;
  };
  Session* find(std::string_view picker);
  const Session* find(std::string_view picker) const;
  std::vector<Session> sessions_;
};

}  // namespace services
