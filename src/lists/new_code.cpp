#include "lists/new_code.h"

#include "core/file_number.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/masterlist.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/sorts.h"
#include "core/state.h"
#include "lists/codes_list.h"
#include "lists/codes_window.h"
#include "platform/files/fileops.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {

// The record goes after the last whole record, a record cut short staying at the end as it
// stands, and the list is sorted in the same write: replaced whole, under its lock, so no other
// copy's save comes between this read and this write, and a failure leaves the list as it was
// for SAVE to try again, never with the code in it twice.
void appendSorted(const core::SharedList& list, const std::string& record, std::size_t length,
                  bool (*sort)(std::string&)) {
  list.update([&](std::string& bytes) {
    bytes.insert(bytes.size() / length * length, record);
    sort(bytes);
    return true;
  });
}

// The codes list open as a picker is closed by this window, not by a pick: nothing of its
// rows goes back.
bool closeCodesList(services::System& sys) {
  ui::Form* list = sys.app.find("ASXList");
  if (!list) return true;
  sys.pickers.cancel(ASXList::kPickerName);
  return list->unload();
}

}  // namespace

NewASX::NewASX(services::System& sys) : ui::Form("NewASX"), sys_(sys), state_(sys.state) {
  setCaption("Code Not Found - Add New Code to List");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(5400, 2400);
  move(0, 0, 5400 + 90, 2400 + 420);
  Label1.setCaption("Security Code");
  Label1.move(240, 240, 1500, 255);
  Text1.move(1800, 200, 1000, 315);
  Text1.setMaxLength(6);
  Label2.setCaption("Security Name");
  Label2.move(240, 700, 1500, 255);
  Text2.move(1800, 660, 3300, 315);
  Text2.setMaxLength(30);
  Label3.setCaption("Industry Class. or Group");
  Label3.move(240, 1120, 1500, 420);
  Combo1.move(1800, 1120, 3300, 315);
  Command1.setCaption("SAVE");
  Command1.setDefault(true);
  Command1.move(1200, 1800, 1215, 390);
  Command2.setCaption("Cancel");
  Command2.move(2900, 1800, 1215, 390);

  Load = [this] {
    services::CentreForm(*this);
    listClasses();
    changed_ = false;
  };
  Activate = [this] {
    if (!rt::trim(Text1.text()).empty()) Text2.SetFocus();
  };
  Text1.Change = [this] { changed_ = true; };
  Text2.Change = [this] { changed_ = true; };
  // A blank code is told and the window closes all the same (asking first, as the boxes
  // changed); a list that could not be written keeps it open for another try.
  Command1.Click = [this] {
    if (SaveNCode() || codeMissing()) unload();
  };
  Command2.Click = [this] {
    changed_ = false;
    unload();
  };
  QueryUnload = [this](int& cancel, int mode) {
    if (!changed_) return;
    if (app().MsgBox("SAVE Changes?", ui::vbYesNo, "New Code") == ui::vbYes) {
      if (!SaveNCode() && !codeMissing() &&
          services::KeepAfterFailedSave(sys_, mode, "the new code", "New Code"))
        cancel = 1;
    } else {
      changed_ = false;
    }
  };
  Unload = [this](int&) { sys_.pickers.cancel(kPickerName); };
}

// The classes are listed once, when the window loads, so the list never holds a class twice.
void NewASX::listClasses() {
  const std::string path = core::SharedList::IndustryClasses(state_).path();
  // A look that was refused is told, as a list that cannot be read is: it is no missing list.
  const auto there = core::FileThereOrTold(sys_.errors, path);
  if (!there || !*there) return;
  app().setMousePointer(ui::vbHourglass);
  try {
    files::TextReader in(path);
    while (!in.eof()) Combo1.AddItem(in.readLine());
  } catch (...) {
    // A class list that cannot be read leaves the box to typing, once told.
    sys_.ShowError();
  }
  app().setMousePointer(ui::vbDefault);
}

bool NewASX::codeMissing() const { return rt::trim(Text1.text()).empty(); }

bool NewASX::SaveNCode() {
  app().setMousePointer(ui::vbHourglass);
  const std::string code = rt::upper(rt::trim(Text1.text()));
  const std::string name = rt::trim(Text2.text());
  std::string cls = rt::trim(Combo1.text());
  if (const auto comma = cls.find(',', 1); comma != std::string::npos) cls = cls.substr(0, comma);
  // A class from a damaged line of the class list, beyond any number, is no class either.
  if (!rt::isNumeric(cls) || core::NumberBeyondRange(cls)) cls = "000";
  state_.PickedCode = code;
  if (code.empty()) {
    app().MsgBox("Code must be entered", ui::vbOKOnly, "Codes List");
    Text1.SetFocus();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  const int caller = state_.CallerCode;
  if (caller != 1 && caller != 2 && caller != 4) return true;
  const bool misc = caller == 2;
  closeCodesList(sys_);
  std::string className;
  try {
    if (misc) {
      core::MisCodeRecord r;
      r.Code = code;
      r.Name = name;
      appendSorted(core::SharedList::MiscCodes(state_), r.write(), core::MisCodeRecord::kLength,
                   core::SortMiscCodesBytes);
    } else {
      // The class is named before the code is written: a class list that cannot be read writes
      // nothing.
      if (caller == 1) {
        const std::string found = core::IndustryClassName(state_, cls);
        className = found == "unknown" ? std::string() : found;
      }
      core::ASXCodeRecord r;
      r.Code = code;
      r.Name = name;
      r.IndClass = rt::left(ClassText(cls), 3);
      appendSorted(core::SharedList::AsxCodes(state_), r.write(), core::ASXCodeRecord::kLength,
                   core::SortASXCodesBytes);
    }
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  changed_ = false;
  if (caller == 1) state_.EntryIndustry = ClassText(cls);
  services::PickFields fields{code, name};
  if (caller == 1) fields.push_back(className);
  sys_.pickers.choose(kPickerName, std::move(fields));
  sys_.pickers.close(kPickerName);
  // The miscellaneous list opens with the new code in it; the entry window then takes the keys
  // back and comes to the front over it.
  if (misc) {
    state_.ReportType = "Miscodes";
    sys_.showForm("ASXList");
  }
  return true;
}

void AskForNewCode(services::System& sys, int callerCode, const std::string& code,
                   services::PickTarget target) {
  sys.state.CallerCode = callerCode;
  auto& form = sys.app.form<NewASX>();
  // The box takes six characters, however long the code the asker typed.
  form.Text1.setText(rt::left(rt::upper(code), static_cast<std::size_t>(form.Text1.maxLength())));
  if (callerCode == 1) {
    form.setCaption("Code not found in ASX List - Add to list");
    std::string wanted = code, cls, name;
    try {
      core::ReadMasterEntry(sys.state, wanted, cls, name, 1);
      if (cls.empty() && name.empty() && rt::trim(code).size() > 3) {
        std::string shorter = rt::left(rt::trim(code), 3);
        core::ReadMasterEntry(sys.state, shorter, cls, name, 1);
      }
    } catch (...) {
      sys.ShowError();
    }
    if (!name.empty()) form.Text2.setText(name);
    if (!cls.empty()) form.Combo1.setText(ClassText(cls));
  }
  sys.pickers.ask(NewASX::kPickerName, std::move(target));
  form.showModal();
  sys.state.CallerCode = 0;
}

}  // namespace lists
