/*
 * Runs the Market Values Update window from its opening to the hand-over to a price source. On
 * opening it finds which chart programs are installed and picks an option from the remembered
 * number; the option handlers then show or hide the date choice. Update checks the date, closes a
 * prices window already open, puts its choice into the shared state and calls MarketValues. That
 * lists the codes and static values in the prices grid and passes it to the routine for the
 * source. MarketValues takes no arguments, so UpdateSource and SavedStatusCaption must be set
 * before it is called.
 */
#include "marketvalues/update_window.h"

#include <algorithm>
#include <cmath>

#include "core/file_number.h"
#include "core/settings.h"
#include "core/state.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/keyboard_entry.h"
#include "marketvalues/metastock_update.h"
#include "marketvalues/portfolio_codes.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/static_values.h"
#include "marketvalues/update_by_source.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {

constexpr int kHelpContext = 710;
constexpr const char* kDateTip = "Optional - Via ZERB Charting or Metastock data only";
// The letter is part of the sort key in UpdateRows as well as the cell text: with "E", ABC
// ("ABCE") sorts before AB ("ABE"), and another letter could turn that round.
constexpr const char* kKind = "E";

// Gives null without a main window; the callers' dynamic_cast passes a null on, so their one test
// covers both a missing window and a control of another kind.
ui::Control* mainControl(services::System& sys, const char* name) {
  if (!sys.hasFrame()) return nullptr;
  return sys.frame().window().control(name);
}

// Errors of a missing file, a bad record, a path or an access refused leave the opening to go
// on without what they would have told.
bool passedOverAtOpening(int number) {
  return number == rt::Error::FileNotFound || number == 63 || number == rt::Error::PathFileAccess ||
         number == rt::Error::PathNotFound;
}

}  // namespace

bool ChartingInstalled(const core::State& state) {
  for (const char* name : {kChartProgram, kChartProgram2, kChartProgram3})
    if (files::fileExists(state.SystemFolder + name)) return true;
  return false;
}

bool TandrelInstalled() {
  if (!files::fileExists(files::windowsDir() + "Tandrel.Ini")) return false;
  const std::string folder = rt::trim(ReadChartIni("Tanpaths", "ChtData"));
  return !folder.empty() && folder != "unknown";
}

int OpeningSource(std::string_view remembered, bool charting, bool tandrel) {
  if (!rt::isNumeric(remembered)) throw rt::Error(rt::Error::TypeMismatch, "Type mismatch");
  // One past every source number ("1E400", "99999") is a number all the same.
  const double number = std::nearbyint(core::ValOrInfinity(remembered));
  // The number is already rounded, so "0.4" counts as nothing remembered just as "0" does, and
  // "3.2" is source 3.
  if (number == 0) {
    if (charting) return kChartSource;
    if (tandrel) return kTandrelSource;
    return kKeyboardSource;
  }
  if (number == kTextSource || number == kKeyboardSource) return kKeyboardSource;
  for (int source : {kChartSource, kServiceSource, kTandrelSource, kMetaStockSource})
    if (number == source) return source;
  return kNoSource;
}

ParticularDate CheckParticularDate(std::string_view text) {
  if (text.empty()) return {ParticularDate::Missing, {}};
  // Either mark counts, even mixed: "2/10-93" has two and goes on to be parsed, while "2/10" and a
  // lone blank are BadFormat without parsing. Only a wholly empty text is Missing.
  const auto separators = std::count_if(text.begin(), text.end(),
                                        [](char c) { return c == '/' || c == '-'; });
  // Two separators alone would let a day that never was name the prices.
  const std::optional<rt::Date> day = separators == 2 ? rt::parseDate(text) : std::nullopt;
  if (!day) return {ParticularDate::BadFormat, {}};
  return {ParticularDate::Accepted, rt::toKey(*day)};
}

// Codes are trimmed and blank ones dropped, but duplicates keep a row each. The key is upper case
// for sorting while the pair carries the code's own letters to the grid.
std::vector<PriceRow> UpdateRows(const std::vector<std::string>& codes) {
  std::vector<std::pair<std::string, std::string>> keyed;  // the case-blind key, the code
  keyed.reserve(codes.size());
  for (const std::string& code : codes) {
    const std::string trimmed = rt::trim(code);
    if (!trimmed.empty()) keyed.emplace_back(rt::upper(trimmed + kKind), trimmed);
  }
  // Stable, and by key alone, so "abc" and "ABC", which share the key "ABCE", stay in the order
  // they came in.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<PriceRow> rows;
  rows.reserve(keyed.size());
  for (auto& [key, code] : keyed) rows.push_back({std::move(code), {}, kKind});
  return rows;
}

std::string StaticPriceText(rt::Currency amount) { return rt::format(amount, "0.00##"); }
std::string FoundPriceText(rt::Currency price) {
  // "0.00#" written straight from the four decimals (three kept, halves away from zero): a
  // price is written for every row of an update.
  if (price.isNegative()) return rt::format(price, "0.00#");
  // raw() holds ten-thousandths: 12.3456 is 123456, giving 12345 and a remainder of 6, so 12346
  // and "12.346". The carry reaches the whole number too: 0.9995 is 9995, rounds to 1000 and gives
  // "1.00". A negative remainder would not reach 5, which is why negatives leave earlier.
  const std::int64_t thousandths = price.raw() / 10 + (price.raw() % 10 >= 5 ? 1 : 0);
  const std::int64_t fraction = thousandths % 1000;
  std::string text = std::to_string(thousandths / 1000) + '.' + char('0' + fraction / 100) +
                     char('0' + fraction / 10 % 10);
  if (fraction % 10 != 0) text += char('0' + fraction % 10);
  return text;
}

std::string StatusText(services::System& sys) {
  auto* panel = dynamic_cast<ui::StatusPanel*>(mainControl(sys, "SSPanel1"));
  return panel ? panel->caption() : std::string();
}

void SetStatusText(services::System& sys, const std::string& text) {
  auto* panel = dynamic_cast<ui::StatusPanel*>(mainControl(sys, "SSPanel1"));
  if (!panel) return;
  panel->setCaption(text);
  panel->Refresh();
}

MVUpdat1::MVUpdat1(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption("Market Values Update");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);

  Label1.setCaption("Methods Available to update Market Values");
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.move(120, 60, 5055, 285);
  ui::Font bold = Frame2.font();
  bold.bold = true;
  Frame2.setFont(bold);
  Frame2.move(120, 420, 5055, 1860);
  // Listed in screen order, tops 270 apart from 240 to 1590. The option numbers do not follow it;
  // update() ties each option to its source by name, so moving one here changes the layout alone.
  const std::pair<ui::OptionButton*, const char*> sources[] = {
      {&Option2, "Via KEYBOARD"},
      {&Option3, "Via ZERB Charting (if installed) "},
      {&Option5, "Via Tandrel Adv or Exec (if installed)"},
      {&Option4, "Via ZERB/Nelro Data (if available) "},
      {&Option1, "Via  Miscellaneous Text Data"},
      {&Option8, "Via  METASTOCK Data (If available)"}};
  int top = 240;
  for (const auto& [option, caption] : sources) {
    option->setContainer(&Frame2);
    option->setCaption(caption);
    option->move(240, top, 4575, 255);
    top += 270;
  }
  Frame1.setFont(bold);
  Frame1.move(120, 2340, 2535, 855);
  Option6.setContainer(&Frame1);
  Option6.setCaption("Latest Date");
  Option6.move(120, 240, 2295, 255);
  Option7.setContainer(&Frame1);
  Option7.setCaption("Particular Date");
  Option7.move(120, 525, 2295, 255);
  Option6.setValue(true);
  Label2.setCaption("Enter Date d/m/yy");
  Label2.setAlignment(ui::Align::Center);
  Label2.move(2760, 2340, 2415, 255);
  Text1.move(3240, 2640, 1455, 315);
  Command1.setCaption("Update");
  Command1.move(2760, 3015, 1095, 315);
  Command2.setCaption("Close");
  Command2.move(4080, 3015, 1095, 315);
  List1.setSorted(true);
  List1.setVisible(false);
  List1.move(120, 3015, 1095, 315);
  setOuterSize(5415, 3735);

  Load = [this] { open(); };
  Option1.Click = [this] {
    showDateOptions(false);
    sys_.showForm("MVText");
  };
  Option2.Click = [this] { showDateOptions(false); };
  Option4.Click = [this] { showDateOptions(false); };
  Option3.Click = [this] { showDateOptions(true); };
  Option5.Click = [this] { showDateOptions(true); };
  Option8.Click = [this] {
    if (!Option8.value()) return;
    Frame1.setVisible(false);
    Option6.setVisible(false);
    Option7.setVisible(false);
    Label2.setVisible(false);
    Text1.setText("");
    Text1.setVisible(false);
  };
  Option6.Click = [this] {
    Label2.setVisible(!Option6.value());
    Text1.setVisible(!Option6.value());
  };
  Option7.Click = [this] {
    Label2.setVisible(Option7.value());
    Text1.setVisible(Option7.value());
    if (!Option7.value()) return;
    Text1.SetFocus();
    Text1.setSelStart(0);
    Text1.setSelLength(static_cast<int>(Text1.text().size()));
  };
  Command1.Click = [this] { update(); };
  Command2.Click = [this] { close(); };
  Unload = [this](int&) { state_.HelpContextId = "99"; };
}

// The order counts: Option3 and Option5 are enabled or disabled first, because OpeningSource is
// given their state to choose a default. An error that is told ends the opening with no source
// chosen; one passed over lets it go on.
void MVUpdat1::open() {
  state_.HelpContextId = std::to_string(kHelpContext);
  move(0, 0, width(), height());
  Option3.setEnabled(ChartingInstalled(state_));
  const std::string remembered = core::GetSetting(state_, "Market Values", "0");
  const auto reported = [&](const rt::Error& e) {
    if (passedOverAtOpening(e.number())) return false;
    app().MsgBox("Unexpected error - " + e.description(), ui::vbOKOnly, "M/V Update");
    return true;
  };
  try {
    Option5.setEnabled(TandrelInstalled());
  } catch (const rt::Error& e) {
    if (reported(e)) return;
    Option5.setEnabled(false);
  }
  int source = kNoSource;
  try {
    source = OpeningSource(remembered, Option3.enabled(), Option5.enabled());
  } catch (const rt::Error& e) {
    if (reported(e)) return;  // a remembered source that is no number ends the opening
  }
  switch (source) {
    case kChartSource: Option3.setValue(true); break;
    case kServiceSource: Option4.setValue(true); break;
    case kTandrelSource: Option5.setValue(true); break;
    case kMetaStockSource: Option8.setValue(true); break;
    case kKeyboardSource: Option2.setValue(true); break;
    default: break;  // a number of no source: nothing is chosen, and Update waits for a choice
  }
  showDateOptions(Option3.value() || Option5.value());
  Option6.setToolTipText(kDateTip);
  Option7.setToolTipText(kDateTip);
}

// Also empties and hides the date box, so a typed date does not outlive a change of source;
// Option7 shows the box again when clicked.
void MVUpdat1::showDateOptions(bool charting) {
  Frame1.setVisible(charting);
  Option6.setVisible(charting);
  Option7.setVisible(charting);
  Label2.setVisible(false);
  Text1.setText("");
  Text1.setVisible(false);
}

// Leaves its answer in StartDateText: empty for the latest date, or a key such as "19931002" for
// "2/10/1993". With neither option set it accepts and leaves the text as it was.
bool MVUpdat1::dateChecked() {
  if (Option6.value()) {
    state_.StartDateText.clear();
    return true;
  }
  if (!Option7.value()) return true;
  const ParticularDate date = CheckParticularDate(Text1.text());
  switch (date.outcome) {
    case ParticularDate::Accepted: state_.StartDateText = date.key; return true;
    case ParticularDate::Missing:
      app().Beep();
      app().MsgBox(" Date required has not been entered", ui::vbOKOnly, "Particular Date");
      if (Text1.visible()) Text1.SetFocus();
      return false;
    case ParticularDate::BadFormat:
      app().MsgBox(" Use  /   or  -  to separate day/month/year\n eg.  2/10/93", ui::vbOKOnly,
                   "Incorrect Date Format ");
      return false;
  }
  return false;
}

void MVUpdat1::update() {
  SavedStatusCaption = StatusText(sys_);
  struct Choice {
    const ui::OptionButton& option;
    const char* source;
    int number;
    bool dated;
  };
  const Choice choices[] = {
      {Option1, "TXT", kTextSource, false},   {Option2, "KBA", kKeyboardSource, false},
      {Option3, "CHD", kChartSource, true},   {Option4, "SVC", kServiceSource, false},
      {Option5, "CHP", kTandrelSource, true}, {Option8, "MET", kMetaStockSource, true}};
  const auto chosen = std::find_if(std::begin(choices), std::end(choices),
                                   [](const Choice& c) { return c.option.value(); });
  if (chosen == std::end(choices)) return;
  // The date is settled before the prices window loads, so a refused date leaves no hidden
  // window behind to hold the one-task rule shut for the rest of the run.
  if (chosen->dated && !dateChecked()) return;
  // A prices window already open on a file would take the new codes over its old prices;
  // it closes first as the person would close it (saving its changes), or the update waits.
  if (app().loaded<MPrice>() && !app().unload<MPrice>()) return;
  // Option7 can still be set from an earlier dated source, so it counts only when the chosen
  // source is dated; a keyboard update gives 0 even then.
  state_.PickingCode = chosen->dated && Option7.value() ? 9 : 0;
  state_.UpdateSource = chosen->source;
  // These go in before the prices window is made by the form call below; MarketValues sets
  // DialogCode to 0 once the grid is filled.
  state_.DialogCode = 64;
  state_.CallerCode = 999;
  app().form<MPrice>();
  try {
    core::SaveSetting(state_, "Market Values", std::to_string(chosen->number));
  } catch (const rt::Error&) {
    // The choice is only remembered for the next opening; the update goes on without.
  }
  app().setMousePointer(ui::vbHourglass);
  MarketValues();
}

// Fills the grid in a fixed order: the scope of codes, the codes and kinds, the static values,
// then the source. Static values go in first so that a code the source has no price for can still
// show one.
void MVUpdat1::MarketValues() {
  SetStatusText(sys_, "Loading Codes - wait");
  MPrice& prices = app().form<MPrice>();
  prices.show();
  app().DoEvents();
  // Reset first, so that a narrower scope from an earlier keyboard update is not carried over when
  // the source never asks.
  state_.KeyboardScope = kAllPortfolios;
  const bool keyboard = state_.UpdateSource == "KBA";
  if (keyboard) {
    sys_.showModal(MVKB::kName);
    // The modal window has closed by now and left its scope behind. The current portfolio alone,
    // with none current, leaves nothing to list, so both windows close and the status text is
    // given back.
    if (state_.KeyboardScope == kCurrentPortfolioOnly &&
        rt::trim(state_.CurrentPortfolio).empty()) {
      app().MsgBox("No portfolio selected", ui::vbOKOnly, "Market Values Update");
      SetStatusText(sys_, SavedStatusCaption);
      state_.PickingCode = 0;
      prices.PricesChanged = false;
      app().setMousePointer(ui::vbDefault);
      unload();
      app().unload<MPrice>();
      return;
    }
  }
  app().setMousePointer(ui::vbHourglass);
  const std::string saved = SavedStatusCaption;
  try {
    const std::vector<PriceRow> rows = UpdateRows(ListPortfolioCodes(
        state_, !keyboard, keyboard && state_.KeyboardScope == kCurrentPortfolioOnly));
    // No codes means no source is called; the pointer, panel and PickingCode are put back here
    // because the return skips the lines that would do it.
    if (rows.empty()) {
      app().setMousePointer(ui::vbDefault);
      SetStatusText(sys_, saved);
      state_.PickingCode = 0;
      return;
    }
    ui::Grid& grid = prices.SS1;
    const int count = static_cast<int>(rows.size());
    // Repainting stays off until codes and static values are in, so the grid is not redrawn for
    // each cell.
    grid.setRepaint(false);
    grid.setMaxRow(count);
    for (int k = 0; k < count; ++k) {
      grid.setTextRC(k + 1, 1, rows[k].code);
      grid.setTextRC(k + 1, 3, rows[k].kind);
    }
    grid.SetSelection(1, 1, count, 2);
    grid.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, 0);
    grid.SetAlignment(3, false, 1, 0);
    grid.SetSelection(1, 1, 1, 1);
    // A look at the list, or a read of it, that was refused (a link in its place or on the way)
    // ends the update told, never taken for no list: its codes would be saved without a price.
    if (files::fileIsThere(StaticValuesPath(state_))) {
      const StaticValues statics(state_);
      for (int r = 1; r <= count; ++r) {
        const std::string code = rt::trim(grid.textRC(r, 1));
        if (code.empty()) continue;
        state_.PriceFound = statics(code);
        // A zero is taken as no static value, so the price cell stays blank instead of showing
        // "0.00".
        if (!state_.PriceFound.isZero()) grid.setTextRC(r, 2, StaticPriceText(state_.PriceFound));
      }
      state_.PriceFound = {};
    }
    grid.setRepaint(true);
    state_.DialogCode = 0;
    // Keyboard and MetaStock updates have routines of their own; TXT, CHD, SVC and CHP share
    // UpdatePrices.
    if (keyboard) KeyboardEntry(sys_, prices, saved);
    else if (state_.UpdateSource == "MET") UpdateFromMetaStock(sys_, prices, saved);
    else UpdatePrices(sys_, prices, saved);
  } catch (...) {
    sys_.ShowError();
    services::MenusOn(sys_);
    // The error ends the update: the panel and the bar must not go on saying it runs.
    SetStatusText(sys_, saved);
    HideProgressBar(sys_);
    app().setMousePointer(ui::vbDefault);
  }
  // Reached after success and after a shown error, which is not thrown on; the early returns above
  // clear it for themselves.
  state_.PickingCode = 0;
}

void MVUpdat1::close() {
  state_.PickingCode = 0;
  services::MenusOn(sys_);
  unload();
}

}  // namespace marketvalues
