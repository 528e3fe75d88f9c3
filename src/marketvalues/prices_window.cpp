#include "marketvalues/prices_window.h"

#include <algorithm>

#include "core/file_number.h"
#include "core/lookups.h"
#include "core/state.h"
#include "framework/print_dialog.h"
#include "framework/single_date.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/mv_print.h"
#include "marketvalues/portfolio_codes.h"
#include "platform/files/path.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {

constexpr const char* kCancelled = "NOGOOD";
constexpr int kHelpContext = 700;
constexpr ui::Color kNavy = ui::rgb(0, 0, 128);

const char* const kRemoveQuestion =
    "This procedure will remove the market value items in this list for the stocks that are "
    "NOT in any of the portfolios in this current folder.\r\n\r\nWe suggest that you only need "
    "to use this option if you are using an older or slow computer and the time taken to "
    "display a report is excessive.\r\n\r\nDo you want to continue ?";

constexpr const char* kTitle = "Market Prices";
constexpr const char* kNoDateChoose =
    "These prices have no date. Choose the day they are prices of, to save them as that day's "
    "market value file.";
constexpr const char* kNoDateNotSaved = "Nothing was saved: these prices have no date.";
constexpr const char* kNotSaved = "Nothing was saved: the prices could not be written.";
constexpr const char* kDropQuestion = "Close the window and drop them?";
constexpr const char* kDropForOpenQuestion = "Drop them and open another file?";

bool blank(std::string_view s) { return rt::trim(s).empty(); }

}  // namespace

MPrice::MPrice(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption("Market Prices");
  setMdiChild(true);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(4860, 5400);
  SS1.move(0, 0, 4860, 5400);
  mvRemovecodes.setVisible(false);
  mvRemovecodes.setEnabled(false);

  Load = [this] {
    state_.HelpContextId = std::to_string(kHelpContext);
    services::RecordTask(sys_, *this, kName);
    folder_ = state_.MarketValuesFolder;
    // Before the main window has measured its room there is none to take.
    if (state_.ChildFormWidth > 0 && state_.ChildFormHeight > 0)
      move(0, 0, static_cast<int>(state_.ChildFormWidth / 2),
           static_cast<int>(state_.ChildFormHeight));
    PricesChanged = false;
    SS1.setAllowInCellEditing(true);
    SS1.setAllowSelections(true);
    SS1.setShowSelections(1);
    if (state_.GridZoom >= 10 && state_.GridZoom <= 400)
      SS1.setViewScale(static_cast<int>(state_.GridZoom));
    SS1.move(0, 0, std::max(0, scaleWidth()), std::max(0, scaleHeight()));
    SS1.setMaxCol(3);
    SS1.setColHidden(3, true);
    SS1.setMaxRow(1);
    SS1.setFixedCols(0);
    const double size = rt::val(state_.Font2Size);
    SS1.SelectHeadings(false, false, true);
    SS1.SetFont(state_.Font2Name, size, false, false, false, false, kNavy);
    SS1.SelectHeadings(false, true, false);
    SS1.SetFont(state_.Font2Name, size, false, false, false, false, kNavy);
    SS1.SelectHeadings(false, false, false);
    SS1.setColText(1, "ASXCode");
    SS1.setColText(2, "Market Price");
    SS1.SetSelection(1, 1, 1, 3);
    SS1.SetFont(state_.Font2Name, size, false, false, false, false, 0);
    SS1.SetActiveCell(1, 1);
    const int width = std::max(
        0, static_cast<int>(rt::roundEven(0.4 * SS1.width() - SS1.rowHeadingWidth() / 2.0)));
    SS1.setColWidthTwips(1, width);
    SS1.setColWidthTwips(2, width);
    mvRemovecodes.setVisible(state_.DialogCode == 0);
    mvRemovecodes.setEnabled(state_.DialogCode == 0);
    if (state_.DialogCode != 64) OpnMVFile();
    state_.DialogCode = 0;
    if (state_.CallerCode == 999) PricesChanged = true;
  };

  // The window keeps its place and the room's height; the width is the person's, and the grid
  // follows it.
  Resize = [this] {
    if (state_.ChildFormHeight > 0) move(0, 0, width(), static_cast<int>(state_.ChildFormHeight));
    SS1.move(0, SS1.top(), std::max(0, width() - 150), std::max(0, scaleHeight() - SS1.top()));
  };

  // Another file's prices take the grid's place: the changed ones go first, as at a close.
  mvLOMPrices.Click = [this] {
    if (putAway(ui::vbFormCode, kDropForOpenQuestion)) OpnMVFile();
  };
  mvSave.Click = [this] { SaveMV(); };
  mvPrint.Click = [this] { print(); };
  mvCMPrices.Click = [this] { unload(); };
  mvadd.Click = [this] { addRow(); };
  mvDel.Click = [this] { DelMV(); };
  mvSort.Click = [this] { SortMV(); };
  mvRemovecodes.Click = [this] { RemoveUnwantedCodes(); };
  mvDisp.Click = [this] {
    if (!sys_.showModal("F1Size")) return;
    if (state_.GridZoom >= 10 && state_.GridZoom <= 400)
      SS1.setViewScale(static_cast<int>(state_.GridZoom));
    SS1.Refresh();
  };

  SS1.CellClick = [this](int row, int) {
    SS1.setToolTipText("");
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
  SS1.CellDoubleClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
  SS1.EditEnd = [this](std::string& text, bool& cancel) {
    PricesChanged = true;
    if (SS1.editCol() == 1 && text.find_first_of(",\"") != std::string::npos) {
      // A comma or quotation mark in a code would split the line for every reader.
      app().MsgBox("Code must not contain a comma or a quotation mark.", ui::vbOKOnly);
      cancel = true;
      SS1.SetFocus();
    } else if (SS1.editCol() == 2 && !blank(text) &&
               !core::TypedNumberFits(text, core::NumberField::Double)) {
      app().MsgBox("Price must be numeric.", ui::vbOKOnly);
      cancel = true;
      SS1.SetFocus();
    } else if (SS1.editCol() == 2 && core::PastMoneyRange(text)) {
      // The price is money wherever it is read (a report multiplies holdings by it): one past
      // money's range is no price.
      app().MsgBox(std::string(core::kNumberTooLarge), ui::vbOKOnly);
      cancel = true;
      SS1.SetFocus();
    }
  };
  SS1.AfterEdit = [this] {
    const int r = SS1.row(), c = SS1.col();
    if (c == 1) SS1.setTextRC(r, 1, rt::upper(SS1.textRC(r, 1)));
    else if (c == 2 && rt::isNumeric(SS1.textRC(r, 2)))
      SS1.setTextRC(r, 2, TypedPrice(SS1.textRC(r, 2)));
    else return;
    if (r < SS1.maxRow()) SS1.SetSelection(r, c, r, c);
  };
  SS1.CellRightClick = [this](int row, int col) {
    if (col != 1 || row <= 0) return;
    const std::string code = rt::trim(SS1.textRC(row, 1));
    if (code.empty()) return;
    std::string name, industryClass;
    try {
      core::CodeDetails(state_, code, name, industryClass);
    } catch (...) {
      sys_.ShowError();
      return;
    }
    if (!blank(name)) SS1.setToolTipText(rt::trim(name));
  };
  SS1.GridKeyPress = [this](int& key) { keyPressed(key); };
  // "Enter the market price for the stock then press ENTER": Enter goes on to the next code;
  // in the last row there is none, and the cell stays.
  SS1.setEnterMovesDown(true);

  QueryUnload = [this](int& cancel, int mode) {
    if (!putAway(mode, kDropQuestion)) cancel = 1;
  };
  Unload = [this](int&) {
    if (ui::Form* msg = app().find("MVMsg")) msg->unload();
    state_.DialogCode = 0;
    state_.CallerCode = 0;
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
  };
}

bool MPrice::putAway(int unloadMode, const char* dropQuestion) {
  if (state_.DialogCode == 666 || !PricesChanged) return true;
  const Saved saved = save();
  if (saved == Saved::Failed) {
    if (services::ProgramEnding(sys_, unloadMode))
      return !services::KeepAfterFailedSave(sys_, unloadMode, "the market prices", kTitle);
    // A save that fails again at every try would hold the window open for good.
    if (app().MsgBox(std::string(kNotSaved) + "\r\n\r\n" + dropQuestion, ui::vbYesNo, kTitle) !=
        ui::vbYes)
      return false;
  }
  if (saved == Saved::NoDate) {
    if (services::ProgramEnding(sys_, unloadMode)) {
      app().MsgBox(kNoDateNotSaved, ui::vbOKOnly, kTitle);
    } else if (app().MsgBox(std::string(kNoDateNotSaved) + "\r\n\r\n" + dropQuestion, ui::vbYesNo,
                            kTitle) != ui::vbYes) {
      return false;
    }
  }
  app().DoEvents();
  PricesChanged = false;
  return true;
}

std::vector<PriceRow> MPrice::rows() const {
  std::vector<PriceRow> out;
  out.reserve(static_cast<std::size_t>(SS1.maxRow()));
  for (int r = 1; r <= SS1.maxRow(); ++r)
    out.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2), SS1.textRC(r, 3)});
  return out;
}

void MPrice::styleRows(int r1, int r2) {
  SS1.SetSelection(r1, 1, r2, 2);
  SS1.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, 0);
  SS1.SetAlignment(3, false, 1);
}

void MPrice::fill(const std::vector<PriceRow>& list) {
  SS1.setRepaint(false);
  SS1.DeleteRange(1, 1, SS1.maxRow(), SS1.maxCol(), 3);
  SS1.setMaxRow(std::max<int>(1, static_cast<int>(list.size())));
  for (std::size_t k = 0; k < list.size(); ++k) {
    const int r = static_cast<int>(k) + 1;
    SS1.setTextRC(r, 1, list[k].code);
    SS1.setTextRC(r, 2, list[k].price);
    if (!list[k].kind.empty()) SS1.setTextRC(r, 3, list[k].kind);
  }
  styleRows(1, SS1.maxRow());
  SS1.setRepaint(true);
}

void MPrice::OpnMVFile() {
  sys_.showModal("OpenZerb");
  PriceFilePath = state_.ChosenFileName;
  FileDatePart = PriceFilePath.size() >= 10 ? PriceFilePath.substr(PriceFilePath.size() - 10, 7)
                                            : std::string();
  if (state_.ChosenFileName == kCancelled) {
    unload();
    return;
  }
  ShowValues();
}

void MPrice::ShowValues() {
  std::vector<PriceRow> list;
  std::vector<core::Damage> damaged;
  try {
    list = ReadMVFile(PriceFilePath, damaged);
  } catch (...) {
    // Rows read in part would be saved over the whole file on closing.
    sys_.ShowError();
    PricesChanged = false;
    unload();
    return;
  }
  SS1.setMaxCol(2);
  setCaption("Market Prices " + rt::left(FileDatePart, 7));
  fill(list);
  SS1.setVisible(true);
  SS1.SetSelection(1, 1, 1, 1);
  ownFile_ = PriceFilePath;
  PricesChanged = false;
  if (!damaged.empty()) {
    const std::size_t slash = PriceFilePath.find_last_of('/');
    const std::string name = slash == std::string::npos ? PriceFilePath
                                                        : PriceFilePath.substr(slash + 1);
    app().MsgBox(core::DamageMessage(name, damaged, kPricesDamageKept), ui::vbOKOnly,
                 "Market Prices");
  }
}

bool MPrice::SaveMV() {
  const Saved saved = save();
  if (saved == Saved::NoDate) app().MsgBox(kNoDateNotSaved, ui::vbOKOnly, kTitle);
  return saved == Saved::Written;
}

MPrice::Saved MPrice::save() {
  std::optional<std::string> date = TitleDateName(caption());
  if (!date) {
    // A title that names no date (a file not named by one) saves back to its own file.
    if (!ownFile_.empty()) {
      PriceFilePath = ownFile_;
      return MValSave() ? Saved::Written : Saved::Failed;
    }
    // An undated list with no price in it holds nothing worth a day's file: asking a day
    // would only write an empty list over that day's prices.
    const std::vector<PriceRow> list = rows();
    if (std::all_of(list.begin(), list.end(), [](const PriceRow& r) { return blank(r.price); }))
      return Saved::NotWritten;
    // Prices an update could not date: the person names their day, which the title carries
    // from then on. The date dialog's shared answers belong to the update, and are put back.
    app().MsgBox(kNoDateChoose, ui::vbOKOnly, kTitle);
    const int dialogCode = state_.DialogCode;
    const std::string start = state_.StartDateText, end = state_.EndDateText;
    const std::optional<rt::Date> day = reports::AskPriceDate(sys_);
    state_.DialogCode = dialogCode;
    state_.StartDateText = start;
    state_.EndDateText = end;
    if (!day) return Saved::NoDate;
    setCaption("Market Prices " + rt::formatDate(*day, "ddmmmyy"));
    date = TitleDateName(caption());
  }
  state_.ChosenFileName = folder_ + *date + ".mv";
  if (!StandardMVFolder(folder_)) {
    auto& dialog = app().form<SaveZerb>();
    dialog.Text1.setText(*date + ".mv");
    dialog.showModal();
  }
  if (state_.ChosenFileName == kCancelled) return Saved::NotWritten;
  PriceFilePath = rt::trim(state_.ChosenFileName);
  return MValSave() ? Saved::Written : Saved::Failed;
}

bool MPrice::MValSave() {
  try {
    WriteMVFile(PriceFilePath, rows());
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  ownFile_ = PriceFilePath;
  PricesChanged = false;
  return true;
}

void MPrice::addRow() {
  const int row = SS1.maxRow() + 1;
  SS1.setMaxRow(row);
  styleRows(row, row);
  SS1.SetSelection(row, 1, row, 1);
  PricesChanged = true;
}

void MPrice::DelMV() {
  const int s = SS1.selStartRow();
  const int e = SS1.selEndRow() == -1 ? s : SS1.selEndRow();
  std::string question;
  if (s == e) {
    SS1.SetActiveCell(s, 1);
    question = "Delete row " + std::to_string(s) + " ?";
  } else {
    question = "Delete items " + std::to_string(s) + " to " + std::to_string(e) + " ?";
  }
  if (app().MsgBox(question, ui::vbOKCancel, "Delete Rows") == ui::vbOK) {
    SS1.DeleteRange(s, 1, e, 2, 3);
    PricesChanged = true;
    SS1.setMaxRow(std::max(1, SS1.maxRow() - (e - s + 1)));
  }
  SS1.SetFocus();
  const int row = s > 0 && s <= SS1.maxRow() ? s : SS1.maxRow();
  SS1.SetSelection(row, 1, row, 1);
}

void MPrice::SortMV() {
  PricesChanged = true;
  app().setMousePointer(ui::vbHourglass);
  if (SS1.maxRow() >= 2) {
    fill(SortPriceRows(rows()));
    SS1.SetSelection(1, 2, 1, 2);
  }
  app().setMousePointer(ui::vbDefault);
}

void MPrice::RemoveUnwantedCodes() {
  app().setMousePointer(ui::vbHourglass);
  if (app().MsgBox(kRemoveQuestion, ui::vbYesNo, "Remove Codes") != ui::vbYes) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  try {
    const std::vector<std::string> held = ListPortfolioCodes(state_, true, false);
    if (held.empty()) {
      app().MsgBox("There are no stocks in your portfolios", ui::vbOKOnly);
      app().setMousePointer(ui::vbDefault);
      return;
    }
    if (!(SS1.maxRow() == 1 && blank(SS1.textRC(1, 1)))) {
      // The rows to drop are settled before the grid changes, so a failure leaves it whole.
      const std::vector<PriceRow> all = rows();
      const std::vector<PriceRow> kept = HeldRows(all, held);
      if (kept.size() != all.size()) fill(kept);
    }
    SS1.Refresh();
    PricesChanged = true;
  } catch (...) {
    sys_.ShowError();
  }
  app().setMousePointer(ui::vbDefault);
}

void MPrice::print() {
  if (state_.NoPrinter) return;
  const int s = SS1.selStartRow();
  const int e = SS1.selEndRow() == -1 ? s : SS1.selEndRow();
  state_.PrintRange = s != e ? 1 : 0;
  reports::PreparePrint(sys_, false);
  if (state_.PrintCancelled) return;
  const int copies = reports::CopiesToPrint(state_.PrintCopies);
  for (int k = 0; k < copies; ++k)
    if (!PrintMV()) break;
}

bool MPrice::PrintMV() {
  const int s = SS1.selStartRow();
  const int e = SS1.selEndRow() == -1 ? s : SS1.selEndRow();
  std::vector<PriceRow> printed;
  for (int i = 1; i <= SS1.maxRow(); ++i) {
    if (state_.PrintRange == 1 && (i < s || i > e)) continue;
    // Each row is read through the active cell, which the printout leaves on the last price
    // printed; the selection, and with it the next copy's rows, stays as it was.
    SS1.setRow(i);
    SS1.setCol(1);
    std::string code = SS1.cellText();
    SS1.setCol(2);
    printed.push_back({std::move(code), SS1.cellText(), {}});
  }
  return reports::PrintWithProgress(
      sys_, "Market Values", [&] { PrintMarketValues(ui::printer(), state_, caption(), printed); });
}

void MPrice::keyPressed(int& key) {
  switch (key) {
    // The window moves the active cell itself, so the grid must not move it again, nor
    // finish an edit a second time after a refusal.
    case ui::Grid::KeyTab:
    case ui::Grid::KeyDown:
      key = 0;
      if (SS1.editing() && !SS1.FinishCellEdit()) break;
      if (SS1.row() < SS1.maxRow()) SS1.SetSelection(SS1.row() + 1, 2, SS1.row() + 1, 2);
      break;
    case ui::Grid::KeyUp:
      key = 0;
      if (SS1.editing() && !SS1.FinishCellEdit()) break;
      if (SS1.row() > 1) SS1.SetSelection(SS1.row() - 1, 2, SS1.row() - 1, 2);
      break;
    case ui::Grid::KeyEnter:
      if (SS1.editing()) break;
      SS1.StartCellEdit(false, true, false);
      key = 0;
      break;
    default: break;
  }
}

MVMsg::MVMsg(services::System& sys) : ui::Form("MVMsg"), sys_(sys) {
  setBorderStyle(ui::bsFixedSingle);
  setMdiChild(true);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  Label1.move(90, 45, 3840, 2400);
  Label1.setAlignment(ui::Align::Center);
  // A thin border and no title bar: the frame takes a line of one pixel round the inside, as
  // the desktop draws it.
  setFrameSize(30, 30);
  setOuterSize(4005, 2535);
  auto focusPrices = [this] {
    if (MPrice* prices = app().find<MPrice>()) {
      try {
        prices->SS1.SetFocus();
      } catch (...) {
        // A window that cannot take the focus now keeps the person where they are.
      }
    }
  };
  Load = [this] {
    const MPrice* prices = app().find<MPrice>();
    move(prices ? prices->width() : 0, 0, width(), height());
  };
  Click = focusPrices;
  DblClick = focusPrices;
  Label1.Click = focusPrices;
  Label1.DblClick = focusPrices;
}

}  // namespace marketvalues
