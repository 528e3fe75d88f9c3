/*
 * Runs a window with a trading grid and a dividends grid, both built while it loads and afterwards
 * only shown, zoomed, exported or printed. open copies the list type and period from the shared
 * state, lays out the grids and calls build, which chooses the work files and runs the builders in
 * order. The builders get what they need through run_, which refers to the two grids and carries
 * the file paths, the total row height and the loading flag. switchLists later swaps the visible
 * grid, and ShownList tells export and print which one that is.
 */
#include "selective/datalstx_window.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "framework/export.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/text_metrics.h"
#include "selective/dividend_list.h"
#include "selective/list_look.h"
#include "selective/print.h"
#include "selective/work_files.h"
#include "services/system.h"
#include "services/tasks.h"
#include "txnlist/trading_list.h"

namespace selective {

namespace {

constexpr const char* kHelpContext = "880";

// Event layout of the History and Date Order lists.
const char* const kEventHeadings[][2] = {
    {"Item", ""},  {"Code", ""},  {"Type", ""}, {"Date", ""},         {"UNITS", ""},
    {"Price", ""}, {"Costs", ""}, {"GST", ""},  {"Total ", "Cost $"}, {"Average ", "Price"},
    {"Memo", ""},  {"Bkr", ""},   {"Cert", ""}, {"Bank", ""},         {"Ind", ""}};

const char* const kDividendHeadings[][2] = {
    {"Item", ""},    {"Code", ""},          {"Type", ""},
    {"Date", ""},    {"Dividend", ""},      {"Unfranked", ""},
    {"Franked", ""}, {"Imputed", "Credit"}, {"Withholding", "Tax"}};

// Entry c goes to column c + 1 of row 1, its second part on a new line when it has one: entry 8 of
// kEventHeadings, "Total " over "Cost $", lands in column 9.
template <std::size_t N>
void writeHeadings(ui::Grid& g, const char* const (&headings)[N][2]) {
  for (std::size_t c = 0; c < N; ++c) {
    std::string text = headings[c][0];
    if (*headings[c][1]) text = text + "\r\n" + headings[c][1];
    g.setTextRC(1, static_cast<int>(c + 1), text);
  }
}

// Both ends count as valid. A zoom outside them, such as 0, leaves the grid's present scale alone.
bool validZoom(double zoom) { return zoom >= 10 && zoom <= 400; }

// Opening a work file for output empties it, and makes it when it is missing.
void empty(const std::string& path) { files::writeFileAtomic(path, {}); }

// An empty std::function would throw when called; the test lets a builder be left out.
void call(const std::function<void(ListRun&)>& f, ListRun& run) {
  if (f) f(run);
}

}  // namespace

// switchLists reads the first eight characters of the caption, so these titles must go on starting
// with "TRADING ", space included, and those of DividendTitle with "DIVIDEND". An unknown type
// gives an empty title, on which the switch does nothing.
std::string TradingTitle(const std::string& listType) {
  if (listType == "History") return "TRADING TRANSACTIONS - Code/Date order";
  if (listType == "ByBroker") return "TRADING TRANSACTIONS - by Broker";
  if (listType == "DateSeq") return "TRADING TRANSACTIONS - Date sequence";
  return {};
}

std::string DividendTitle(const std::string& listType) {
  return listType == "DateSeq" ? "DIVIDEND TRANSACTIONS - Date sequence" : "DIVIDEND TRANSACTIONS";
}

// run_ takes references to the two grids, so SS1 has to stay declared before it in the class. No
// list is read or built here; that waits for Load.
DataLstX::DataLstX(services::System& sys, TradingBuilders builders)
    : ui::Form(kName),
      sys_(sys),
      state_(sys.state),
      builders_(std::move(builders)),
      run_{.sys = sys,
           .trading = SS1[0],
           .dividends = SS1[1],
           .ListType = {},
           .TradingWorkFile = {},
           .DividendSourceFile = {}} {
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setClientSize(11880, 6600);
  ui::Font titleFont;
  titleFont.bold = true;
  Label7.setFont(titleFont);
  Label7.setForeColor(kDarkBlue);
  Label7.setBackStyleOpaque(false);
  Label7.setAutoSize(true);
  Label7.move(225, 45, 3600, 195);
  Label6.setForeColor(0x0000FF);
  Label6.setBackStyleOpaque(false);
  // The notice has two lines: it is made as deep as they are, and the grids start below it.
  const int notice = static_cast<int>(std::ceil(2 * ui::lineHeight(Label6.font()))) + 30;
  Label6.move(3105, 45, 6045, notice);
  // Top and height add up to the client height of 6600 whatever the notice needs: with a notice of
  // 450 the grids start at 525 and are 6075 high.
  for (int i : {0, 1}) SS1[i].move(0, 45 + notice + 30, 11880, 6555 - notice - 30);
  SS1[1].setVisible(false);

  Load = [this] { open(); };
  dlExcel.Click = [this] { saveAsExcel(); };
  dlPrint.Click = [this] { print(); };
  dlExit.Click = [this] { unload(); };
  dlDisp.Click = [this] { zoom(); };
  dlShowDivs.Click = [this] { switchLists(); };
  Unload = [this](int&) { closing(); };
}

void DataLstX::open() {
  state_.HelpContextId = kHelpContext;
  services::RecordTask(sys_, *this, kTask);
  if (state_.ChildFormWidth > 0 && state_.ChildFormHeight > 0)
    move(0, 0, static_cast<int>(state_.ChildFormWidth), static_cast<int>(state_.ChildFormHeight));
  state_.ListFormOpen = true;
  state_.BrokerPickMode = false;
  // LoadSelectiveDividends uses the progress bar only while this is set, so the early return below
  // clears it as the normal end does.
  run_.LoadingList = true;
  // The list type, and the period of a Date Order list, are those of this opening: a later
  // command that brings the window forward changes neither its rows nor their titles.
  run_.ListType = rt::trim(state_.ListType);
  allTransactions_ = state_.AllTransactions;
  startKey_ = state_.ReportStartDate;
  endKey_ = state_.ReportEndDate;
  Label7.setCaption(TradingTitle(run_.ListType));
  placeNotice();
  if (rt::trim(run_.ShownList).empty()) run_.ShownList = "Trading";
  Label6.setCaption("This report is for reconcilliation only. Items cannot be edited." +
                    state_.CrLf + "To edit items display the FULL TRANSACTION LIST.");
  app().setMousePointer(ui::vbHourglass);
  // Without a font name the grids are neither laid out nor built. The window stays open, and the
  // flag and the pointer are put back before leaving.
  if (rt::trim(state_.Font2Name).empty()) {
    app().MsgBox("Fonts have not been selected", ui::vbOKOnly, "Fonts");
    sys_.showForm("PFonts");
    state_.DialogCode = 9;
    run_.LoadingList = false;
    app().setMousePointer(ui::vbDefault);
    return;
  }
  layOutGrids();
  build();
  SS1[0].SetActiveCell(2, 5);
  SS1[0].SetSelection(2, 5, 2, 5);
  if (ui::ProgressBar* bar = services::MainProgressBar(sys_)) bar->setValue(bar->min());
  services::HideProgressBar(sys_);
  app().setMousePointer(ui::vbDefault);
  run_.LoadingList = false;
}

void DataLstX::layOutGrids() {
  const std::string font = rt::trim(state_.Font2Name);
  const double size = rt::val(state_.Font2Size);
  for (int i : {0, 1}) {
    ui::Grid& g = SS1[i];
    g.setAllowInCellEditing(false);
    g.setAllowSelections(true);
    if (validZoom(state_.GridZoom)) g.setViewScale(static_cast<int>(state_.GridZoom));
    g.SetDefaultFont(font, size);
    g.move(0, g.top(), std::max(0, scaleWidth()), std::max(0, scaleHeight() - g.top()));
    g.SetColWidth(1, g.maxCol(), 500, true);
  }
  ui::Grid& trading = SS1[0];
  // The 15 columns match the entries of kEventHeadings; the rows of FillBrokerList run to column
  // 35.
  trading.setMaxCol(run_.ListType == "ByBroker" ? 35 : 15);
  trading.setMaxRow(1);
  trading.setFixedCols(4);
  HeadingRowLook(trading, state_);
  trading.setRow(1);
  if (run_.ListType == "ByBroker") writeHeadings(trading, txnlist::kTradingHeadings);
  else writeHeadings(trading, kEventHeadings);

  ui::Grid& dividends = SS1[1];
  dividends.setVisible(false);
  dividends.setMaxCol(21);
  dividends.setMaxRow(1);
  dividends.setFixedCols(4);
  HeadingRowLook(dividends, state_);
  dividends.setRow(1);
  writeHeadings(dividends, kDividendHeadings);
  // The ten extended headings follow the nine fixed ones, in columns 10 to 19: the third, if
  // "unnamed", reads "D3" in column 12.
  for (int n = 1; n <= 10; ++n) {
    const std::string& h = state_.ExtendedDividendHeadings[n - 1][0];
    dividends.setTextRC(1, 9 + n, rt::trim(h) == "unnamed" ? "D" + std::to_string(n) : h);
  }
  dividends.setTextRC(1, 20, "Memo");
  dividends.setTextRC(1, 21, "Bank");
  // Taken while the heading row still has its single height: 240 gives total rows of 360 and then
  // a heading of 480. Taken after the doubling below, the total rows would come out at 720.
  run_.TotalRowHeight = static_cast<int>(std::lround(dividends.rowHeight(1) * 1.5));
  // The headings are written on two lines; a row of one line would show only one of them.
  for (ui::Grid* g : {&trading, &dividends}) g->setRowHeight(1, 2 * g->rowHeight(1));
}

// Each list is built from the work files the list type names; a work file that cannot be
// emptied is reported once and no list is built on what it may still hold.
void DataLstX::build() {
  const std::string wk3 = state_.TempFolder + kTradingWorkName;
  const std::string wk4 = state_.TempFolder + kDividendWorkName;
  const bool dated = run_.ListType == "DateSeq";
  run_.TradingWorkFile = wk3;
  // Only a Date Order list reads its dividends from a work file. The other types read the
  // portfolio's own dividend file directly, which is why wk4 alone, and never this path as such,
  // is emptied below.
  run_.DividendSourceFile = dated ? wk4 : state_.PortfolioDataFolder + state_.DividendFileName;
  try {
    empty(wk3);
    if (dated) empty(wk4);
  } catch (...) {
    sys_.ShowError();
    return;
  }
  // The step that fills a work file has to run before the one that lists it, as the file has just
  // been emptied. A type that is none of these three leaves both grids with their headings only.
  if (run_.ListType == "History") {
    call(builders_.BuildTradingEvents, run_);
    call(builders_.LoadTradingEvents, run_);
    LoadSelectiveDividends(run_);
  } else if (run_.ListType == "ByBroker") {
    SortTradingByBroker(run_);
    call(builders_.LoadTradingByBroker, run_);
    LoadSelectiveDividends(run_);
  } else if (dated) {
    call(builders_.BuildTradingEvents, run_);
    call(builders_.LoadTradingEvents, run_);
    SortDividendsByDate(run_);
    LoadSelectiveDividends(run_);
  }
}

// The notice moves only for a long title: one ending at 4000 puts it at 4240, one ending at 2000
// leaves it at 3105. It has to be placed again after each change of the title's text or left edge.
void DataLstX::placeNotice() {
  // The notice stands after the list title (which sizes itself to its text), never over it.
  const double titleEnd = Label7.left() + ui::textWidth(Label7.font(), Label7.caption());
  Label6.setLeft(std::max(3105, static_cast<int>(std::ceil(titleEnd)) + 240));
}

// The caption itself says which list is showing. Title, menu text, visible grid and ShownList have
// to change together, since the next switch goes by the caption, and export and print go by
// ShownList.
void DataLstX::switchLists() {
  const std::string head = Label7.caption().substr(0, 8);
  ui::Grid* shown = nullptr;
  if (head == "TRADING ") {
    Label7.setCaption(DividendTitle(run_.ListType));
    Label7.setLeft(SS1[1].left());
    placeNotice();
    dlShowDivs.setCaption("&Show Trading");
    SS1[0].setVisible(false);
    SS1[1].setVisible(true);
    run_.ShownList = "Dividends";
    shown = &SS1[1];
  } else if (head == "DIVIDEND") {
    Label7.setCaption(TradingTitle(run_.ListType));
    Label7.setLeft(SS1[0].left());
    placeNotice();
    dlShowDivs.setCaption("&Show Dividends");
    SS1[0].setVisible(true);
    run_.ShownList = "Trading";
    SS1[1].setVisible(false);
    shown = &SS1[0];
  }
  if (shown) shown->SetActiveCell(2, 5);
}

// Both grids take the zoom as the dialog leaves it, changed or not.
void DataLstX::zoom() {
  sys_.showModal("F1Size");
  for (int i : {0, 1}) {
    if (validZoom(state_.GridZoom)) SS1[i].setViewScale(static_cast<int>(state_.GridZoom));
    SS1[i].Refresh();
  }
}

void DataLstX::saveAsExcel() {
  const std::string suffix = rt::trim(state_.ExportSuffix);
  if (run_.ShownList == "Trading") reports::SaveAsExcel(sys_, *this, "HTrsn" + suffix, false);
  else if (run_.ShownList == "Dividends") reports::SaveAsExcel(sys_, *this, "HDivs" + suffix, true);
}

void DataLstX::print() {
  const bool dividends = run_.ShownList == "Dividends";
  if (!dividends && run_.ShownList != "Trading") return;
  PrintedList list;
  list.portfolio = state_.CurrentPortfolio;
  list.title = Label7.caption();
  list.dividends = dividends;
  // The period goes to the printer only for a Date Order list that was limited to one. It comes
  // from the copies made at opening, because the shared state may have been given other dates
  // since then.
  list.period = run_.ListType == "DateSeq" && !allTransactions_;
  list.startKey = startKey_;
  list.endKey = endKey_;
  PrintSelectiveList(sys_, SS1[dividends ? 1 : 0], list);
}

// Closing clears the task name while it is still this window's own, and the list and pickers'
// flags.
void DataLstX::closing() {
  // With the name emptied, open starts on the trading grid again if the same window is loaded once
  // more.
  run_.ShownList.clear();
  services::ForgetTask(sys_, *this);
  state_.SelectedCodeOnly = false;
  state_.PickingCode = 0;
  state_.BrokerPickMode = false;
  state_.ListFormOpen = false;
  services::MenusOn(sys_);
  app().setMousePointer(ui::vbDefault);
  state_.HelpContextId = "99";
}

}  // namespace selective
