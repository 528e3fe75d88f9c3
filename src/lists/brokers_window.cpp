#include "lists/brokers_window.h"

#include "core/damage.h"
#include "core/shared_lists.h"
#include "core/shared_save.h"
#include "core/state.h"
#include "framework/layouts.h"
#include "lists/grid_rows.h"
#include "lists/text_items.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {
constexpr const char* kHelpContext = "840";
constexpr const char* kLayoutKey = "Brokers";
constexpr const char* kHeadings[] = {"Code",    "Advisor", "Phone No.",
                                     "Company", "Address", "City/Postcode"};
}  // namespace

std::string BrokersFileText(const std::vector<BrokerDetails>& rows, const BrokersFile& read) {
  std::string text;
  std::vector<bool> used(read.kept.size());
  for (const BrokerDetails& r : rows) {
    bool kept = false;
    for (std::size_t k = 0; k < read.kept.size() && !kept; ++k) {
      if (used[k] || read.brokers[read.kept[k].broker] != r) continue;
      used[k] = kept = true;
      text += read.kept[k].line + "\r\n";
    }
    if (kept) continue;
    const std::string code = rt::upper(r.code);
    const BrokerDetails line{rt::trim(r.advisor), rt::trim(r.phone), rt::trim(r.company),
                             rt::trim(r.street),  rt::trim(r.city),  code};
    if (rt::trim(code) == Broker3::kNoBrokers) continue;
    if (line == BrokerDetails{}) continue;
    text += BrokerLine(line) + "\r\n";
  }
  return text;
}

Broker3::Broker3(services::System& sys) : ui::Form("Broker3"), sys_(sys), state_(sys.state) {
  setCaption("BROKERS LIST");
  setMinButton(false);
  setClientSize(9870, 3390);
  setHelpContextID(840);
  SS1.move(100, 100, 9670, 3190);
  SS1.setVisible(false);

  Load = [this] {
    state_.HelpContextId = kHelpContext;
    services::CentreForm(*this);
    // The task slot is taken only when free: a picker opened from a task window leaves it that
    // window's name.
    services::RecordTaskIfFree(sys_, *this, "Broker3");
    state_.ReportType = kLayoutKey;
    changed_ = false;
    state_.BrokersFile = BrokersFilePath(state_);
    listBrokers();
    app().DoEvents();
    SS1.setVisible(true);
    app().SendKeys("{RIGHT}{LEFT}");
  };

  Resize = [this] {
    const int w = scaleWidth() - 200, h = scaleHeight() - 200;
    if (w > 0 && h > 0) SS1.move(100, 100, w, h);
  };

  blSave.Click = [this] { SaveBrokers(); };
  blPrint.Click = [this] { printCommand(); };
  blClose.Click = [this] { unload(); };
  blAdd.Click = [this] { addRow(); };
  blDel.Click = [this] { deleteRows(); };

  SS1.CellClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
  SS1.CellDoubleClick = [this](int row, int) { pick(row); };
  SS1.EditEnd = [this](std::string& text, bool& cancel) {
    changed_ = true;
    // A comma or a quote would split the broker's line into other fields when it is read.
    if (text.find_first_of(",\"") != std::string::npos) {
      cancel = true;
      SS1.CancelCellEdit();
      app().Beep();
    }
  };
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing()) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };

  QueryUnload = [this](int& cancel, int mode) {
    if (changed_) {
      if (app().MsgBox("Brokers List has changed" + state_.CrLf + "Save Changes ?", ui::vbYesNo,
                       "Brokers") == ui::vbYes &&
          !SaveBrokers() &&
          services::KeepAfterFailedSave(sys_, mode, "the brokers list", "Brokers")) {
        // The list could not be written: it stays on screen rather than being lost.
        cancel = 1;
        return;
      }
      changed_ = false;
    }
    app().setMousePointer(ui::vbDefault);
  };
  Unload = [this](int&) {
    state_.HelpContextId = "99";
    services::ForgetTask(sys_, *this);
    if (sys_.pickers.asked(kPickerName) && state_.DialogCode == 2) state_.DialogCode = 0;
    state_.ReportStyle = "0";
    try {
      reports::StoreReportLayout(state_, kLayoutKey, SS1);
    } catch (...) {
      sys_.ShowError();
    }
    sys_.pickers.close(kPickerName);
  };
}

void Broker3::fontAndAlignment(int r1, int r2) {
  SS1.SetSelection(r1, 1, r2, SS1.maxCol());
  SS1.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, 0);
  SS1.SetAlignment(2, false, 2, 0);
}

void Broker3::listBrokers() {
  SS1.setMaxCol(6);
  for (int c = 1; c <= 6; ++c) SS1.setColText(c, kHeadings[c - 1]);
  SS1.setMaxRow(1);
  unreadable_ = false;
  try {
    read_ = ReadBrokersFile(state_.BrokersFile);
  } catch (...) {
    // An unreadable file, or one whose look was refused, is told and shows no brokers; its save
    // is refused while it stays unreadable.
    sys_.ShowError();
    unreadable_ = true;
    read_ = BrokersFile{};
    read_.asRead = core::ReadNow(state_.BrokersFile);
  }
  const std::vector<BrokerDetails>& brokers = read_.brokers;
  if (brokers.empty()) {
    SS1.setTextRC(1, 1, kNoBrokers);
  } else {
    SS1.setMaxRow(static_cast<int>(brokers.size()));
    int row = 0;
    for (const BrokerDetails& b : brokers) {
      ++row;
      const std::string* fields[] = {&b.code, &b.advisor, &b.phone, &b.company, &b.street, &b.city};
      for (int c = 1; c <= 6; ++c) SS1.setTextRC(row, c, *fields[c - 1]);
    }
  }
  fontAndAlignment(1, SS1.maxRow());
  // A damaged layout only costs the saved widths from the one that does not read, untold as any
  // failure of the opening is.
  const int fitFrom = reports::LoadStoredLayout(state_, SS1, [] {});
  if (fitFrom > 0 && fitFrom <= SS1.maxCol())
    SS1.SetColWidthAuto(-1, fitFrom, SS1.maxRow(), SS1.maxCol(), true);
  if (!read_.damaged.empty())
    app().MsgBox(core::DamageMessage(core::SharedList::Brokers(state_).fileName(), read_.damaged,
                                     kBrokersDamageKept),
                 ui::vbOKOnly, "Brokers");
}

void Broker3::addRow() {
  const int row = SS1.maxRow() + 1;
  SS1.setMaxRow(row);
  fontAndAlignment(row, row);
  app().SendKeys("{RIGHT}");
  app().DoEvents();
  SS1.setCol(1);
  SS1.SetActiveCell(row, 1);
  SS1.SetSelection(row, 1, row, 1);
  changed_ = true;
}

void Broker3::deleteRows() {
  const RowSpan rows = SelectedRows(SS1);
  const int s = rows.first, e = rows.last;
  const std::string question = e != s ? "Delete items " + std::to_string(s) + " to " +
                                            std::to_string(e)
                                      : "Delete row " + std::to_string(s);
  if (app().MsgBox(question, ui::vbOKCancel, "Delete Rows") != ui::vbOK) {
    SS1.setCol(1);
    SS1.setRow(s);
    SS1.SetFocus();
    return;
  }
  DeleteRows(SS1, rows);
  changed_ = true;
}

bool Broker3::SaveBrokers() {
  const core::SharedList list = core::SharedList::Brokers(state_);
  if (unreadable_) {
    app().MsgBox(list.unreadMessage(), ui::vbOKOnly, "Brokers");
    return false;
  }
  app().setMousePointer(ui::vbHourglass);
  // The list goes back into the file it was read from, its backup beside it, though a new program
  // folder has been saved since.
  const std::string path = read_.asRead.path.empty() ? list.path() : read_.asRead.path;
  std::vector<BrokerDetails> rows;
  rows.reserve(static_cast<std::size_t>(SS1.maxRow()));
  for (int r = 1; r <= SS1.maxRow(); ++r)
    rows.push_back({SS1.textRC(r, 2), SS1.textRC(r, 3), SS1.textRC(r, 4), SS1.textRC(r, 5),
                    SS1.textRC(r, 6), SS1.textRC(r, 1)});
  const std::string text = BrokersFileText(rows, read_);
  try {
    const bool written = list.replace(read_.asRead, text, [&] {
      // A look refused is no missing file: it fails the save, which then replaces no list
      // without its backup.
      if (!files::fileIsThere(path)) return;
      try {
        files::copyFile(path, path.substr(0, path.find_last_of('/') + 1) + "brokers.bak");
      } catch (...) {
        // The list as it was is not lost by this: the file is replaced whole or not at all.
      }
    });
    if (!written) {
      app().setMousePointer(ui::vbDefault);
      if (app().MsgBox(list.changedMessage(), ui::vbYesNo, "Brokers") == ui::vbYes) {
        state_.BrokersFile = list.path();
        listBrokers();
        changed_ = false;
      }
      return false;
    }
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  // What the grid now holds is what the file holds: damaged lines it kept stay kept.
  const core::AsRead written = read_.asRead;
  read_ = BrokersOf(text);
  read_.asRead = written;
  changed_ = false;
  services::ShowSaved(sys_, true);
  app().setMousePointer(ui::vbDefault);
  return true;
}

void Broker3::pick(int row) {
  // Only a list the H.I.N list asked, and that can still reach the asking slot, picks.
  if (row < 1 || row > SS1.maxRow() || !sys_.pickers.current(kPickerName)) return;
  const std::string code = rt::trim(SS1.textRC(row, 1));
  if (code.empty()) return;
  sys_.pickers.choose(kPickerName, code);
  unload();
}

}  // namespace lists
