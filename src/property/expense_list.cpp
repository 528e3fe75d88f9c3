#include "property/expense_list.h"

#include "core/filetests.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/text_file.h"
#include "platform/runtime/memory.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace property {

namespace {
constexpr const char* kListTitle = "Property Expenses List";
}  // namespace

std::vector<std::string> ReadExpenseDescriptions(std::string_view path) {
  files::TextReader reader(path);
  // A description a line: the list takes its memory in one go, rather than growing over and
  // over through a list of a million.
  std::vector<std::string> out;
  out.reserve(reader.linesLeft());
  rt::takeMemoryNow(out.data(), out.capacity() * sizeof(std::string));
  while (!reader.eof()) {
    const std::string_view item = rt::trimView(reader.itemView());
    if (!item.empty()) out.emplace_back(item);
  }
  return out;
}

std::string ExpenseListText(const std::vector<std::string>& descriptions) {
  std::string out;
  for (const std::string& d : descriptions) {
    const std::string t = rt::trim(d);
    out += t.find(',') == std::string::npos ? t : "\"" + t + "\"";
    out += "\r\n";
  }
  return out;
}

PropExpList::PropExpList(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption(kListTitle);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  Label1.setCaption("Enter Description");
  Label1.move(135, 45, 2000, 225);
  Text1.move(90, 270, 2895, 330);
  Command2[1].setCaption("Add to List");
  Command2[1].move(585, 675, 1725, 285);
  List1.setSorted(true);
  List1.move(90, 1035, 2940, 3960);
  Label2.setCaption("Double-click an item to remove");
  Label2.setAlignment(ui::Align::Center);
  Label2.move(180, 5040, 2760, 225);
  Command1.setCaption("Save List");
  Command1.move(720, 5400, 1500, 330);
  setOuterSize(3135, 5805);

  Load = [this] { open(); };
  Command2[1].Click = [this] { add(); };
  Text1.KeyPress = [this](int& key) {
    if (key != 13) return;
    key = 0;
    add();
  };
  List1.DblClick = [this] { remove(); };
  Command1.Click = [this] {
    if (SavePEList()) unload();
  };
  QueryUnload = [this](int& cancel, int mode) {
    if (!listChanged_) return;
    if (app().MsgBox("List has changed. Save changes?", ui::vbYesNo, kListTitle) != ui::vbYes)
      return;
    // A list that could not be written keeps its window, so the changes are not lost.
    if (!SavePEList() &&
        services::KeepAfterFailedSave(sys_, mode, "the expense descriptions", kListTitle))
      cancel = 1;
  };
}

std::string PropExpList::path() const { return core::SharedList::Expenses(sys_.state).path(); }

void PropExpList::open() {
  services::PlaceOverMain(sys_, *this);
  List1.Clear();
  bool listed = false;
  try {
    // Noted before the read: a save between the two makes this window's save refuse, never pass.
    core::ReadShared(path(), asRead_);
    // A look that was refused (a link on the way) is told, never taken for no descriptions.
    if (files::fileIsThere(path()) && files::fileSize(path()) > 0) {
      listed = true;
      List1.AddItems(ReadExpenseDescriptions(path()));
    }
  } catch (...) {
    sys_.ShowError();
    unreadable_ = true;
  }
  if (!listed && !unreadable_) {
    app().MsgBox("There are no expense descriptions", ui::vbOKOnly,
                 "Property Expense Descriptions");
  }
  listChanged_ = false;
}

void PropExpList::add() {
  const std::string text = rt::trim(Text1.text());
  Text1.setText("");
  if (text.empty()) return;
  // The list's file reads a line back field by field: a description that begins with a double
  // quote, or holds one beside a comma (so is written in quotes), would not come back whole.
  // A quote anywhere else is read back as written.
  const bool quote = text.find('"') != std::string::npos;
  bool refused = text.front() == '"' || (quote && text.find(',') != std::string::npos);
  for (int i = 0; i < List1.listCount() && !refused; ++i)
    if (rt::trim(List1.List(i)) == text) refused = true;
  if (refused) {
    app().Beep();
    return;
  }
  List1.AddItem(text);
  listChanged_ = true;
}

void PropExpList::remove() {
  const int i = List1.listIndex();
  if (i < 0 || i >= List1.listCount()) return;
  if (app().MsgBox("Remove   " + List1.List(i), ui::vbYesNo, "Remove Item From List") != ui::vbYes)
    return;
  List1.RemoveItem(i);
  listChanged_ = true;
}

bool PropExpList::SavePEList() {
  if (unreadable_) {
    // What was added here is kept on screen: the file is not written over unread.
    app().MsgBox(core::SharedList::Expenses(sys_.state).unreadMessage(), ui::vbOKOnly,
                 "Property Expense Descriptions");
    return false;
  }
  app().setMousePointer(ui::vbHourglass);
  std::vector<std::string> items;
  for (int i = 0; i < List1.listCount(); ++i) items.push_back(List1.List(i));
  try {
    const core::SharedList list = core::SharedList::Expenses(sys_.state);
    if (!list.replace(asRead_, ExpenseListText(items))) {
      app().setMousePointer(ui::vbDefault);
      if (app().MsgBox(list.changedMessage(), ui::vbYesNo, "Property Expense Descriptions") ==
          ui::vbYes)
        open();
      return false;
    }
  } catch (...) {
    app().setMousePointer(ui::vbDefault);
    sys_.ShowError();
    return false;
  }
  listChanged_ = false;
  app().setMousePointer(ui::vbDefault);
  return true;
}

}  // namespace property
