#include "lists/codes_window.h"

#include <algorithm>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/shared_lists.h"
#include "core/sorts.h"
#include "core/state.h"
#include "framework/layouts.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {

constexpr const char* kAsxMode = "ASXList";
constexpr const char* kMiscMode = "Miscodes";

// The asker's code is looked for trimmed and in capitals; ASX codes in the list are compared in
// capitals too, miscellaneous codes trimmed, as stored (one stored in small letters is never
// found).
bool sameCode(const std::string& cell, const std::string& wanted, bool misc) {
  return misc ? rt::trim(cell) == rt::upper(rt::trim(wanted))
              : rt::upper(rt::trim(cell)) == rt::upper(rt::trim(wanted));
}

}  // namespace

ASXList::ASXList(services::System& sys) : ui::Form("ASXList"), sys_(sys), state_(sys.state) {
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  SS1.move(90, 45, 6945, 5100);
  setOuterSize(7080, 5220);

  Load = [this] {
    // The mode is fixed here: a later change of ReportType by another window never turns
    // this list into the other one.
    misc_ = rt::trim(state_.ReportType) == kMiscMode;
    state_.ReportType = misc_ ? kMiscMode : kAsxMode;
    setTag(state_.ReportType);
    state_.HelpContextId = misc_ ? "820" : "810";
    setHelpContextID(misc_ ? 820 : 810);
    changed_ = false;
    SS1.setMaxCol(misc_ ? 2 : 3);
    move(0, 0, width(), height());
    if (state_.ProgressBoxOpen) {
      setHeight(static_cast<int>(state_.ChildFormHeight));
      SS1.setHeight(scaleHeight() - SS1.top());
    }
    SS1.setCornerText("Item");
    SS1.setColText(1, "Code");
    SS1.setColText(2, "Security Name");
    if (!misc_) SS1.setColText(3, "Industry");
    if (misc_) {
      axRemoveCodes.setVisible(false);
      axMaster.setVisible(false);
    }
    const int fitFrom = reports::LoadStoredLayout(state_, SS1, [this] { sys_.ShowError(); });
    if (misc_) ListMiscodes();
    else ListASXCodes();
    // The widths fit the codes listed; the tools' new texts leave the columns as the person
    // found them.
    if (fitFrom > 0 && fitFrom <= SS1.maxCol())
      SS1.SetColWidthAuto(1, fitFrom, SS1.maxRow(), SS1.maxCol(), false);
    gridTopAtLoad_ = SS1.top();
    headingHeightAtLoad_ = SS1.headingHeight();
    app().setMousePointer(ui::vbDefault);
  };

  // Rows of an asker's list are never deleted from under it while it picks.
  Activate = [this] {
    axDel.setEnabled(!picking() && !menusHeldOff_);
    SS1.SetFocus();
    showPickStart();
  };

  Resize = [this] {
    if (!state_.ProgressBoxOpen || !loaded()) return;
    move(0, 0, width(), static_cast<int>(state_.ChildFormHeight));
    SS1.setHeight(scaleHeight() - SS1.top());
  };

  axSave.Click = [this] {
    save();
    app().setMousePointer(ui::vbDefault);
  };
  axPrint.Click = [this] { PrintCodesList(); };
  // File > Close while picking hands back the row chosen, or the asker's own code where the
  // list stands on it; a list that opened on its first row for a code it lacks gives nothing.
  axClose.Click = [this] {
    if (!picking()) {
      ASXCloseDown();
      return;
    }
    chooseAskersRow();
    finishPick();
  };
  axAdd.Click = [this] { addRow(); };
  axDel.Click = [this] { deleteRows(); };
  axMaster.Click = [this] { masterUpdate(); };
  axConvert.Click = [this] { convertNames(); };
  axRemoveCodes.Click = [this] { removeCodes(); };
  axAddMissing.Click = [this] { addMissing(); };

  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing()) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };
  SS1.EditEnd = [this](std::string& text, bool& cancel) {
    if (!misc_) {
      if (SS1.editCol() == 1) text = rt::upper(text);
      if (SS1.editCol() == 3) {
        // The class is read back as a 32-bit whole number.
        if (core::TypedNumberFits(text, core::NumberField::Long)) {
          text = ClassText(text);
        } else {
          app().Beep();
          cancel = true;
        }
      }
    }
    changed_ = true;
  };
  SS1.LostFocus = [this] {
    if (SS1.col() == 1 && SS1.row() >= 1 && SS1.row() <= SS1.maxRow())
      SS1.setTextRC(SS1.row(), 1, rt::upper(rt::trim(SS1.textRC(SS1.row(), 1))));
  };
  SS1.CellClick = [this](int row, int col) {
    if (row >= 1 && row <= SS1.maxRow()) {
      SS1.setRow(row);
      if (!misc_) state_.PickedCode = SS1.textRC(row, 1);
      chooseRow(row);
    }
    if (row == 0 && SS1.maxRow() > 1) {
      if (col == 1) SS1.SortRange(1, 1, SS1.maxRow(), SS1.maxCol(), true, 1, 2, 0);
      if (col == 2) SS1.SortRange(1, 1, SS1.maxRow(), SS1.maxCol(), true, 2, 1, 0);
    }
    if (row != 0) {
      if (col > 0) SS1.setCol(col);
    } else {
      app().SendKeys("{DOWN}{UP}");
    }
  };
  // In a picking session the row the person moves to is the choice; rows the window selects
  // itself are not.
  SS1.SelectionChange = [this] { chooseRow(SS1.row()); };
  SS1.CellDoubleClick = [this](int row, int col) {
    if (row == 0 || col == 0 || !picking()) return;
    SS1.setRow(row);
    handBack(row);
  };
  SS1.GridMouseMove = [this](int, int, double x, double y) {
    const bool heading = x >= SS1.left() && x <= SS1.left() + SS1.width() && y >= gridTopAtLoad_ &&
                         y <= headingHeightAtLoad_;
    SS1.setMousePointer(heading ? 0 : 1);
  };

  QueryUnload = [this](int& cancel, int mode) {
    // The program closing down is no choice of the person's: nothing goes back.
    if (services::ProgramEnding(sys_, mode)) sys_.pickers.cancel(kPickerName);
    if (changed_) {
      const std::string what = misc_ ? "Miscellaneous Codes List" : "ASX Codes List";
      if (app().MsgBox(what + " has changed" + "\r\n" + "Save Changes ?", ui::vbYesNo,
                       "ASX Codes") == ui::vbYes) {
        // A list that could not be written keeps its window, so the changes are not lost.
        if (!save() &&
            services::KeepAfterFailedSave(
                sys_, mode, misc_ ? "the miscellaneous codes list" : "the ASX codes list",
                "ASX Codes")) {
          cancel = 1;
          app().setMousePointer(ui::vbDefault);
          return;
        }
      }
      changed_ = false;
    }
    app().setMousePointer(ui::vbDefault);
  };
  // However the list closes while it picks (its close box, an asker reopening it), what File >
  // Close would hand back goes back; an asker that wants nothing cancels first.
  Unload = [this](int&) {
    if (picking()) {
      // A code typed into the asker since the last pick is the person's newer choice.
      const std::optional<std::string> now = sys_.pickers.current(kPickerName);
      if (handedBack_ && (!now || !sameCode(*handedBack_, *now, misc_)))
        sys_.pickers.cancel(kPickerName);
      else chooseAskersRow();
    }
    sys_.pickers.close(kPickerName);
    handedBack_.reset();
    menusHeldOff_ = false;
    state_.HelpContextId = "99";
    state_.ReportStyle = "0";
    try {
      reports::StoreReportLayout(state_, misc_ ? kMiscMode : kAsxMode, SS1);
    } catch (...) {
      sys_.ShowError();
    }
    state_.ProgressBoxOpen = false;
  };
}

bool ASXList::picking() const { return sys_.pickers.asked(kPickerName); }

std::vector<CodeRow> ASXList::rows() const {
  std::vector<CodeRow> out;
  out.reserve(static_cast<std::size_t>(SS1.maxRow()));
  for (int r = 1; r <= SS1.maxRow(); ++r)
    out.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2), misc_ ? std::string() : SS1.textRC(r, 3)});
  return out;
}

void ASXList::align(int r1, int r2) {
  if (r2 < r1) return;
  SS1.SetSelection(r1, 1, r2, 1);
  SS1.SetAlignment(3, false, 2);
  SS1.SetSelection(r1, 2, r2, 2);
  SS1.SetAlignment(2, false, 2);
  if (!misc_) {
    SS1.SetSelection(r1, 3, r2, 3);
    SS1.setSelectionFormat("000");
    SS1.SetAlignment(3, false, 2);
  }
}

void ASXList::setRows(const std::vector<CodeRow>& rows) {
  const int n = std::max<int>(1, static_cast<int>(rows.size()));
  SS1.setRepaint(false);
  SS1.setMaxRow(n);
  for (int c = 1; c <= SS1.maxCol(); ++c)
    for (int r = 1; r <= n; ++r) SS1.setTextRC(r, c, "");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    SS1.setTextRC(r, 1, rows[i].code);
    SS1.setTextRC(r, 2, rows[i].name);
    if (!misc_) SS1.setTextRC(r, 3, rows[i].cls);
  }
  align(1, n);
  SS1.setRepaint(true);
}

void ASXList::fill(const std::vector<CodeRow>& rows) {
  SS1.setRepaint(false);
  SS1.setMaxRow(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    SS1.setTextRC(r, 1, rows[i].code);
    SS1.setTextRC(r, 2, rows[i].name);
    if (!misc_) SS1.setTextRC(r, 3, rows[i].cls);
  }
  align(1, SS1.maxRow());
  SS1.setRepaint(true);
}

bool ASXList::readList() {
  try {
    read_ = ReadCodesListFile(state_, misc_);
  } catch (...) {
    sys_.ShowError();
    return false;
  }
  if (!read_.damaged.empty()) {
    app().setMousePointer(ui::vbDefault);
    app().MsgBox(core::DamageMessage(core::SharedList::Codes(state_, misc_).fileName(),
                                     read_.damaged, kCodesDamageKept),
                 ui::vbOKOnly, misc_ ? "Miscellaneous Codes List" : "ASX Codes List");
    app().setMousePointer(ui::vbHourglass);
  }
  return true;
}

void ASXList::ListASXCodes() {
  app().setMousePointer(ui::vbHourglass);
  setCaption("ASX Codes List");
  if (!readList()) return;
  const std::vector<CodeRow>& list = read_.rows;
  if (list.empty()) {
    app().MsgBox("There are no codes in ASX List", ui::vbOKOnly, "ASX List");
    app().setMousePointer(ui::vbDefault);
    return;
  }
  fill(list);
  std::string wanted = sys_.pickers.current(kPickerName).value_or("");
  // An asker's code steers where the list opens; without one, the code last looked up or picked
  // anywhere does.
  if (rt::trim(wanted).empty()) wanted = state_.PickedCode;
  if (!rt::trim(wanted).empty()) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const CodeRow& r) { return sameCode(r.code, wanted, false); });
    const int count = static_cast<int>(list.size());
    if (it != list.end() && count > 15) {
      const int row = static_cast<int>(it - list.begin()) + 1;
      if (row <= count - 16) {
        SS1.setTopRow(row);
        SS1.SetActiveCell(row, 1);
      } else {
        SS1.setTopRow(count - 15);
      }
    }
  } else {
    SS1.setTopRow(1);
    SS1.SetActiveCell(1, 1);
    state_.PickedCode = SS1.textRC(1, 1);
    SS1.SetActiveCell(1, 2);
  }
  app().setMousePointer(ui::vbDefault);
}

void ASXList::ListMiscodes() {
  app().setMousePointer(ui::vbHourglass);
  setCaption("Miscellaneous Codes List");
  if (!readList()) return;
  const std::vector<CodeRow>& list = read_.rows;
  if (!list.empty()) {
    fill(list);
    SS1.setTopRow(1);
    SS1.SetActiveCell(1, 1);
    SS1.SetActiveCell(1, 2);
  }
  app().setMousePointer(ui::vbDefault);
}

// The asker's code, when the list holds it, is shown at the top with its name cell active.
void ASXList::showPickStart() {
  if (!picking()) return;
  const std::string wanted = sys_.pickers.current(kPickerName).value_or("");
  if (rt::trim(wanted).empty()) return;
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    if (!sameCode(SS1.textRC(r, 1), wanted, misc_)) continue;
    SS1.setRow(r);
    SS1.SetActiveCell(r, 2);
    SS1.setTopRow(r);
    return;
  }
}

bool ASXList::save() {
  app().setMousePointer(ui::vbHourglass);
  const std::vector<CodeRow> list = rows();
  try {
    ReportingSortHost host(sys_);
    if (SaveCodesList(state_, host, misc_, list, read_) == CodesSave::Changed) {
      app().setMousePointer(ui::vbDefault);
      const std::string message = core::SharedList::Codes(state_, misc_).changedMessage();
      if (app().MsgBox(message, ui::vbYesNo, "ASX Codes") == ui::vbYes) {
        changed_ = false;
        if (misc_) ListMiscodes();
        else ListASXCodes();
      }
      return false;
    }
  } catch (...) {
    sys_.ShowError();
    return false;
  }
  if (!misc_)
    for (int r = 1; r <= SS1.maxRow(); ++r)
      if (!rt::isNumeric(SS1.textRC(r, 3))) SS1.setTextRC(r, 3, ClassText("0"));
  changed_ = false;
  return true;
}

bool ASXList::SaveASX() { return misc_ ? false : save(); }
bool ASXList::SaveMisCodes() { return misc_ ? save() : false; }

void ASXList::addRow() {
  SS1.setRepaint(false);
  SS1.setMaxRow(SS1.maxRow() + 1);
  if (SS1.maxRow() > 17) SS1.setTopRow(SS1.maxRow() - 15);
  align(SS1.maxRow(), SS1.maxRow());
  changed_ = true;
  SS1.SetActiveCell(SS1.maxRow(), 1);
  SS1.setRepaint(true);
  SS1.SetFocus();
}

void ASXList::deleteRows() {
  const int first = SS1.selStartRow();
  const int last = SS1.selEndRow() == -1 ? first : SS1.selEndRow();
  const std::string prompt = last != first ? "Delete items " + std::to_string(first) + " to " +
                                                 std::to_string(last)
                                           : "Delete row " + std::to_string(first);
  if (app().MsgBox(prompt, ui::vbOKCancel, "Delete Rows") != ui::vbOK) {
    SS1.SetActiveCell(first, 1);
    SS1.SetFocus();
    return;
  }
  SS1.DeleteRange(first, 1, last, SS1.maxCol(), 3);
  SS1.setMaxRow(std::max(1, SS1.maxRow() - (last - first + 1)));
  changed_ = true;
}

void ASXList::chooseRow(int row) {
  if (!picking() || row < 1 || row > SS1.maxRow()) return;
  services::PickFields fields{rt::upper(rt::trim(SS1.textRC(row, 1))),
                              rt::upper(rt::trim(SS1.textRC(row, 2)))};
  if (!misc_) {
    fields.push_back(ClassText(rt::trim(SS1.textRC(row, 3))));
    state_.PickedCode = SS1.textRC(row, 1);
  }
  sys_.pickers.choose(kPickerName, std::move(fields));
}

// A row the person chose or moved to is chosen already. Where nothing was, the row the list
// stands at goes back as a double click would give it, unless the asker holds a code the list
// lacks: the list then stands only at its first row, and handing that back would write a code
// the person never chose over the one stored. An entry window's empty code box loses nothing
// by it; an empty cell of a list's grid may be a row that holds no transaction, and takes no
// code the person did not choose.
void ASXList::chooseAskersRow() {
  const int row = SS1.row();
  if (!picking() || row < 1 || row > SS1.maxRow()) return;
  const std::string wanted = sys_.pickers.current(kPickerName).value_or("");
  if (rt::trim(wanted).empty() ? askedForCell_ : !sameCode(SS1.textRC(row, 1), wanted, misc_))
    return;
  chooseRow(row);
}

void ASXList::handBack(int row) {
  chooseRow(row);
  finishPick();
}

void ASXList::finishPick() {
  if (hideAfterPick_ && !misc_) {
    // The list stays the asker's picker while it stays loaded: shown again, it hands its next
    // pick into the same boxes.
    if (std::optional<services::PickFields> f = sys_.pickers.chosen(kPickerName)) {
      if (!f->empty()) handedBack_ = f->front();
      sys_.pickers.handBack(kPickerName, std::move(*f));
    }
    hide();
    return;
  }
  ASXCloseDown();
}

void ASXList::beginPicking(bool hideAfterPick, bool askedForCell, bool printOff, bool toolsOff) {
  hideAfterPick_ = hideAfterPick;
  askedForCell_ = askedForCell;
  handedBack_.reset();
  menusHeldOff_ = true;
  axDel.setEnabled(false);
  if (printOff) axPrint.setEnabled(false);
  if (toolsOff) axTools.setEnabled(false);
}

// A pick goes back to the asker when the list closes; the list closes whether or not it was
// picking.
void ASXList::ASXCloseDown() {
  app().setMousePointer(ui::vbDefault);
  sys_.pickers.close(kPickerName);
  unload();
}

void ReportingSortHost::showMessage(const std::string& text, const std::string& title) {
  sys_.errors.showMessage(text, title);
}
void ReportingSortHost::defaultPointer() { sys_.app.setMousePointer(ui::vbDefault); }
void ReportingSortHost::busyPointer() { sys_.app.setMousePointer(ui::vbHourglass); }

services::PickTarget CodeBoxesTarget(ui::Form& asker, CodeBoxes boxes, bool misc) {
  std::string current = boxes.code ? boxes.code->text() : std::string();
  return services::PickTarget::handBack(
      asker, std::move(current), [&asker, boxes, misc](const services::PickFields& f) {
        if (boxes.code && !f.empty()) boxes.code->setText(f[0]);
        if (boxes.name && f.size() > 1) boxes.name->setCaption(f[1]);
        if (!misc && boxes.industry && f.size() > 2) boxes.industry->setCaption(f[2]);
        bool raise = misc;
        if (boxes.date && rt::trim(boxes.date->text()).empty()) {
          boxes.date->setText(core::ShortDate(rt::today()));
          boxes.date->setSelStart(0);
          boxes.date->setSelLength(static_cast<int>(boxes.date->text().size()));
          raise = true;
        }
        if (raise) asker.ZOrder();
      });
}

bool CloseCodesListOfOtherMode(services::System& sys, bool misc) {
  if (auto* open = dynamic_cast<ASXList*>(sys.app.find("ASXList"))) {
    if (open->misc() != misc) {
      sys.pickers.cancel(ASXList::kPickerName);
      if (!open->unload()) return false;
    }
  }
  return true;
}

bool AskForCode(services::System& sys, bool misc, services::PickTarget target, bool hideAfterPick,
                AskerMenusOff off) {
  const char* mode = misc ? kMiscMode : kAsxMode;
  if (!CloseCodesListOfOtherMode(sys, misc)) return false;
  const bool blank = rt::trim(target.text().value_or("")).empty();
  // The property and deposit lists ask, with DialogCode 4 and 5, for a cell of their grids.
  const bool cell = target.isCell() ||
                    (misc && (sys.state.DialogCode == 4 || sys.state.DialogCode == 5));
  if (!blank && !sys.app.find("ASXList")) {
    bool empty = true;
    try {
      // Only a list that is not there is empty: a look that was refused is told.
      const std::string path = CodesListPath(sys.state, misc);
      empty = !files::fileIsThere(path) ||
              files::fileSize(path) < static_cast<std::int64_t>(misc ? 64 : 104);
    } catch (...) {
      sys.ShowError();
      return false;
    }
    if (empty) {
      if (misc)
        sys.app.MsgBox("Miscellaneous Codes List empty", ui::vbOKOnly, "Miscelleaneous Codes List");
      else sys.app.MsgBox("ASX List empty", ui::vbOKOnly, "ASX List");
      return false;
    }
  }
  sys.pickers.ask(ASXList::kPickerName, std::move(target));
  sys.state.ReportType = mode;
  auto* list = dynamic_cast<ASXList*>(sys.showForm("ASXList"));
  if (!list) {
    sys.pickers.cancel(ASXList::kPickerName);
    return false;
  }
  list->beginPicking(hideAfterPick, cell, off.print, off.tools);
  list->ZOrder();
  return true;
}

}  // namespace lists
