#include "options/optdata_window.h"

#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/sorts.h"
#include "core/state.h"
#include "entry/postings.h"
#include "framework/report_cells.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "lists/new_code.h"
#include "options/optbuys_window.h"
#include "platform/files/record_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/bank_picker.h"
#include "services/boxes.h"
#include "services/entry_support.h"
#include "services/portfolio_list.h"
#include "services/system.h"
#include "services/tasks.h"

namespace options {

namespace {

constexpr ui::Color kNavy = ui::rgb(0, 0, 128);
constexpr ui::Color kRed = ui::rgb(255, 0, 0);
constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);
constexpr const char* kTitle = "Options Data Entry";
constexpr const char* kMoney = "#######.00#";

constexpr const char* kEquitiesPositive =
    "All entries in the EQUITIES section of the system should be entered as a positive figure. "
    "The system handles the rest.Do you wish to change the data ?";
constexpr const char* kOptionsGstPositive =
    "All entries in the Options section of the system should be entered as a positive figure. "
    "The system handles the rest.Do you wish to change the data ?";
constexpr const char* kContractsPositive =
    "All entries in the OPTIONS section should be entered as a positive figure. The system "
    "handles the rest.Do you wish to change the data ?";

// One type button: its caption, tooltip, code and what the type shows.
struct Type {
  const char* caption;
  const char* tip;
  const char* code;
  const char* contracts;    // Label9
  const char* price;        // Label10, nullptr: hidden
  const char* total;        // Label12
  const char* average;      // Label13
  const char* units;        // Label15
  const char* unitAverage;  // Label17
  bool perOption;           // Text16
  const char* original;     // Label20 with Text14, nullptr: hidden
};
constexpr const char* kBuyNo = "Original Buy Contract No";
constexpr const char* kWriteNo = "Orig. Write Contract No";
const Type kTypes[13] = {
    {"CALL - Buy", "Purchase of Call Option", "CB", "CALL Contracts Bought", "Price per Contract",
     "Total Cost", "Ave.Contract Cost", "Total Option Units", "Ave.Option Unit Cost", true,
     nullptr},
    {"CALL - Sell", "Sell a purchased Call option", "CS", "CALL Contracts Sold",
     "Price per Contract", "Total Proceeds", "Ave.Contract Proceeds", "Total Option Units",
     "Ave.Option Unit Proceeds", true, kBuyNo},
    {"CALL - Exercise", "Exercise a purchased Call option", "CE", "CALL Contracts Exercised",
     "Share Price (Strike)", "Total Cost", nullptr, "Total Shares", "Ave.Unit Cost", false, kBuyNo},
    {"PUT - Buy", "Buy a Put option", "PB", "PUT Contracts Bought", "Price per Contract",
     "Total Cost", "Ave.Contract Cost", "Total Option Units", "Ave.Option Unit Cost", true,
     nullptr},
    {"PUT - Sell", "Sell a purchased Put option", "PS", "PUT Contracts Sold", "Price per Contract",
     "Total Proceeds", "Ave.Contract Proceeds", "Total Option Units", "Ave.Option Unit Proceeds",
     true, kBuyNo},
    {"PUT - Exercise", "Exercise a purchased Put option", "PE", "PUT Contracts Exercised",
     "Share Price (Strike)", "Total Proceeds", nullptr, "Total Shares", "Ave.Unit Cost", false,
     kBuyNo},
    {"WRITE - Call", "Write a Call option", "WC", "CALL Contracts Written", "Price per Contract",
     "Total Proceeds", "Ave.Contract Proceeds", "Total Option Units", "Ave Opt. Unit Proceeds",
     true, nullptr},
    {"WRITE - Put", "Write a Put option", "WP", "PUT Contracts Written", "Price per Contract",
     "Total Proceeds", "Ave.Contract Proceeds", "Total Option Units", "Ave Opt. Unit Proceeds",
     true, nullptr},
    {"Option Expired", "Mark selected options as expired", "oX", "Expired Contracts", nullptr,
     nullptr, nullptr, nullptr, nullptr, false, kBuyNo},
    {"CALL - Buy back", "Buy back a written Call option", "BC", "CALL Contracts Bought",
     "Price per Contract", "Total Cost", "Ave.Contract Cost", "Total Option Units",
     "Ave.Option Unit Cost", true, kWriteNo},
    {"PUT - Buy Back", "Buy back a written Put option", "BP", "PUT Contracts Bought",
     "Price per Contract", "Total Cost", "Ave.Contract Cost", "Total Option Units",
     "Ave.Option Unit Cost", true, kWriteNo},
    {"Written CALL Exercised", "Written Call has been exercised", "EC", "W/Call Contracts Ex",
     "Share Price (Strike)", "Total Proceeds", nullptr, "Total Shares", "Ave.Unit Cost", false,
     kWriteNo},
    {"Written PUT Exercised", "Written Put has been exercised", "EP", "W/Put Contracts Ex",
     "Share Price (Strike)", "Total Cost", nullptr, "Total Shares", "Ave.Unit Cost", false,
     kWriteNo},
};
// Top to bottom on the left panel, with a gap after PE and after oX.
constexpr int kButtonOrder[13] = {0, 1, 2, 3, 4, 5, 8, 6, 9, 11, 7, 10, 12};

std::string todayText() { return core::ShortDate(rt::today()); }
// A box's amount by its leading number; one beyond what can be entered reads as nothing, and
// the box's leaving or the save refuses it.
rt::Currency amountOf(const std::string& text) {
  return core::AmountOfNumber(core::ValOrInfinity(rt::trim(text))).amount;
}
bool isOneOf(const std::string& t, std::initializer_list<const char*> types) {
  for (const char* c : types)
    if (t == c) return true;
  return false;
}
// A box's text through a pattern; a blank box stays blank, and a text that is no number stays
// as typed (its value is still the number it begins with).
std::string reformat(const std::string& text, std::string_view pattern) {
  if (rt::trim(text).empty()) return "";
  return rt::formatText(text, pattern);
}

}  // namespace

OptData::OptData(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  design();
  wire();
}

void OptData::design() {
  setCaption("PUT & CALL OPTIONS - TRANSACTION ENTRY");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  move(0, 0, 8220, 5415);

  // Three panels side by side: the types, the option series, the amounts; captions take two
  // lines where they need them.
  Label1.setCaption("Transaction Types");
  Label1.setForeColor(kNavy);
  Label1.move(120, 60, 2300, 255);
  int top = 360;
  for (int slot = 0; slot < 13; ++slot) {
    const int i = kButtonOrder[slot];
    Option1[i].setCaption(kTypes[i].caption);
    Option1[i].setToolTipText(kTypes[i].tip);
    Option1[i].move(60, top, 2330, 255);
    Label2[i].setCaption(kTypes[i].code);
    Label2[i].move(2400, top, 300, 255);
    top += 290;
    if (i == 5 || i == 8) top += 90;
  }

  Label3.setCaption("Option Series");
  Label3.setForeColor(kNavy);
  Label3.move(2760, 60, 2400, 255);
  struct Row {
    ui::Label& label;
    const char* caption;
    ui::Control& box;
    int top;
  };
  const Row rows[] = {{Label5, "Option Code", Text1, 360},
                      {Label20, kBuyNo, Text14, 1020},
                      {Label8, "Expiry Date  ( d/m/yy )", Text2, 1440},
                      {Label14, "Strike Price", Text3, 1860},
                      {Label16, "Contract Date  ( d/m/yy )", Text4, 2280},
                      {Label23, "Broker", Text5, 2700},
                      {Label41, "Bank a/c", Text20, 3120},
                      {Label33, "Reference No", Text6, 3540}};
  for (const Row& r : rows) {
    r.label.setCaption(r.caption);
    r.label.move(2760, r.top, 1480, &r.label == &Label5 ? 285 : 390);
    r.box.move(4260, r.top, 1000, 285);
  }
  Label24.setCaption("Memo        30 chrs max.");
  Label24.move(2760, 3960, 1480, 390);
  Text7.move(4260, 3960, 1440, 480);
  Text7.setMultiLine(true);
  Text7.setMaxLength(30);
  for (ui::Label* l : {&Label20, &Label23, &Label41}) l->setForeColor(kRed);
  Picture1.move(5270, 360, 180, 285);
  Picture1.setPicture("list");
  Label6.setCaption("List");
  Label6.setForeColor(kRed);
  Label6.move(5455, 390, 320, 255);
  Label4.setForeColor(kNavy);
  Label4.setFont({.bold = true});
  Label4.move(2760, 690, 2980, 285);
  Picture3.move(5270, 1020, 180, 285);
  Picture3.setPicture("list");
  Picture2.move(5270, 2700, 180, 285);
  Picture2.setPicture("list");
  Picture4.move(5270, 3120, 180, 285);
  Picture4.setPicture("list");

  Label25.setCaption("Transaction Details");
  Label25.setForeColor(kNavy);
  Label25.move(5790, 60, 2200, 255);
  Label29.setCaption("Transaction Type");
  Label29.move(5790, 330, 1400, 390);
  Label30.setForeColor(kRed);
  Label30.setBorderStyle(1);
  Label30.setAlignment(ui::Align::Center);
  Label30.setFont({.size = 18});
  // Tall enough for an 18-point line within its border, down to the contracts box.
  Label30.move(7260, 315, 800, 480);
  const Row amounts[] = {{Label9, "", Text9, 800},
                         {Label22, "Price per Option", Text16, 1200},
                         {Label10, "", Text10, 1600},
                         {Label11, "Commission / Fees", Text11, 2000},
                         {Label21, "GST Paid", Text15, 2400},
                         {Label12, "", Text12, 2800},
                         {Label13, "", Text13, 3200},
                         {Label7, "Units per contract", Text8, 3600},
                         {Label15, "", Label18, 4000},
                         {Label17, "", Label19, 4400}};
  for (const Row& r : amounts) {
    if (*r.caption) r.label.setCaption(r.caption);
    r.label.move(5790, r.top, 1450, 390);
    r.box.move(7260, r.top, 800, 285);
  }
  for (ui::TextBox* b : {&Text2, &Text3, &Text4, &Text8, &Text9, &Text10, &Text11, &Text12, &Text13,
                         &Text15, &Text16})
    b->setAlignment(ui::Align::Right);
  for (ui::TextBox* b : {&Text4, &Text9, &Text11, &Text16, &Text20}) b->setMaxLength(15);
  Text8.setText("1000");
  for (ui::Label* l : {&Label18, &Label19}) {
    l->setBorderStyle(1);
    l->setForeColor(kNavy);
    l->setAlignment(ui::Align::Right);
  }

  Command2.setCaption("CLOSE");
  Command2.setFont({.bold = true});
  Command2.move(2760, 4560, 900, 375);
  Command3.setCaption("RESET");
  Command3.move(3780, 4560, 900, 375);
  Command1.setCaption("SAVE");
  Command1.setFont({.bold = true});
  Command1.move(4800, 4560, 900, 375);

  int tab = 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &Text1,  &Text14, &Text2, &Text3,    &Text4,    &Text5,   &Text20,
           &Text6,  &Text7,  &Text9, &Text16,   &Text10,   &Text11,  &Text15,
           &Text12, &Text13, &Text8, &Command1, &Command2, &Command3})
    c->setTabIndex(tab++);
  for (int slot = 0; slot < 13; ++slot) Option1[kButtonOrder[slot]].setTabIndex(tab++);
}

void OptData::wire() {
  Load = [this] { formLoad(); };
  QueryUnload = [this](int&, int) { services::MenusOn(sys_); };
  Unload = [this](int&) {
    state_.HelpContextId = "99";
    state_.ReportType.clear();
    services::ForgetTask(sys_, *this);
    services::MenusOn(sys_);
  };
  Option1.on(&ui::OptionButton::Click, [this](int index) { typeClick(index); });

  Text1.Change = [this] {
    codeChecked_ = false;
    state_.DialogCode = 0;
    state_.EntryCode = rt::upper(rt::trim(Text1.text()));
  };
  Text1.KeyPress = [this](int& k) {
    codeChecked_ = false;
    if (k != ui::key::Return) return;
    moveOn(k);
    if (isOneOf(rt::trim(state_.EntryType), {"CS", "PS", "CE", "PE"})) GetOptBuys();
  };
  Text1.LostFocus = [this] { codeLostFocus(); };
  Text14.Change = [this] { state_.EntryOrigContractNo = rt::trim(Text14.text()); };
  Text14.LostFocus = [this] { Text14.Change(); };
  Text14.GotFocus = [this] {
    if (origRefFocusStage_ != 1) return;
    origRefFocusStage_ = 2;
    if (rt::trim(Text14.text()).empty()) GetOptBuys();
  };
  Text2.Change = [this] { state_.EntryExpiryDate = rt::trim(Text2.text()); };
  // A blank expiry is told as the box is left once the code has been found; otherwise it is
  // left to SAVE's check. A typed expiry is checked either way.
  Text2.LostFocus = [this] {
    if (rt::trim(Text2.text()).empty() && !expiryCheckOn_) state_.EntryExpiryDate.clear();
    else dateLostFocus(Text2, state_.EntryExpiryDate);
  };
  Text3.Change = [this] { state_.EntryStrikePrice = amountOf(Text3.text()); };
  Text3.KeyPress = [this](int& k) { services::NumberBoxKeyPress(sys_, Text3, k); };
  Text3.LostFocus = [this] {
    if (amountRefused(Text3, Label14)) return;
    Text3.setText(reformat(Text3.text(), state_.PriceFormat));
    state_.EntryStrikePrice = amountOf(Text3.text());
  };
  Text4.Change = [this] { state_.EntryDate = Text4.text(); };
  Text4.LostFocus = [this] { dateLostFocus(Text4, state_.EntryDate); };
  Text5.Change = [this] { state_.EntryBroker = rt::trim(Text5.text()); };
  Text5.LostFocus = [this] { Text5.Change(); };
  Text20.Change = [this] { state_.EntryBank = rt::trim(Text20.text()); };
  Text20.LostFocus = [this] { Text20.Change(); };
  Text20.GotFocus = [this] {
    if (state_.CashBookMode != -1 || bankPickerShown_ || !rt::trim(Text20.text()).empty()) return;
    bankPickerShown_ = true;
    services::AskForBank(sys_, rt::trim(state_.CurrentPortfolio), services::PickTarget::box(Text20),
                         true);
  };
  Text6.LostFocus = [this] { state_.EntryReference = rt::trim(Text6.text()); };
  Text7.LostFocus = [this] {
    state_.EntryMemo = rt::trim(Text7.text());
    Text7.setText(state_.EntryMemo);
  };
  for (ui::TextBox* b : {&Text2, &Text4, &Text5, &Text6, &Text7, &Text14, &Text20})
    b->KeyPress = [this](int& k) {
      if (k == ui::key::Return) moveOn(k);
    };
  for (ui::TextBox* b : {&Text8, &Text9, &Text10, &Text11, &Text12, &Text13, &Text15, &Text16})
    b->KeyPress = [this, b](int& k) { services::NumberBoxKeyPress(sys_, *b, k); };
  Text9.LostFocus = [this] { contractsLostFocus(); };
  Text16.LostFocus = [this] { pricePerOptionLostFocus(); };
  Text10.LostFocus = [this] { priceLostFocus(); };
  Text11.LostFocus = [this] {
    if (amountRefused(Text11, Label11)) return;
    costsLostFocus(Text11, state_.EntryCosts, kEquitiesPositive, "Units");
  };
  Text15.LostFocus = [this] {
    if (amountRefused(Text15, Label21)) return;
    costsLostFocus(Text15, state_.EntryGst, kOptionsGstPositive, "GST");
  };
  Text12.LostFocus = [this] { totalLostFocus(); };
  Text8.LostFocus = [this] { unitsPerContractLostFocus(); };

  Picture1.Click = [this] { codesListClick(); };
  Picture2.Click = [this] { brokerClick(); };
  Picture3.Click = [this] { GetOptBuys(); };
  Picture4.Click = [this] { bankClick(); };
  Command1.Click = [this] { save(); };
  Command2.Click = [this] { closeWindow(); };
  Command3.Click = [this] { reset(); };
}

void OptData::formLoad() {
  state_.HelpContextId = "600";
  loading_ = true;
  services::RecordTask(sys_, *this, kTask);
  move(0, 0, width(), height());
  Option1[0].setValue(true);
  app().DoEvents();
  loading_ = false;
  move(0, 0, 8220, 5415);
  Text8.setText("1000");
  Text4.setText(todayText());
  codeChecked_ = true;
  expiryCheckOn_ = false;
  Picture1.setToolTipText("Displays ASX list");
  Picture3.setToolTipText("Displays bought contracts ");
  Picture2.setToolTipText("Displays Broker/HIN details");
}

void OptData::moveOn(int& key) {
  key = 0;
  app().SendKeys("{TAB}");
}

void OptData::ChangeOptCol() {
  for (int i = 0; i < 13; ++i) Option1[i].setForeColor(kNavy);
  Option1[typeIndex_].setForeColor(kDarkRed);
}

void OptData::BankOFF() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label41, &Picture4, &Text20})
    c->setVisible(false);
}

void OptData::CheckBank() {
  const bool shown = state_.CashBookMode == -1 || state_.BankOn;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label41, &Picture4, &Text20})
    c->setVisible(shown);
}

void OptData::typeClick(int index) {
  typeIndex_ = index;
  ChangeOptCol();
  const Type& t = kTypes[index];
  const bool expired = index == 8;
  Label9.setCaption(t.contracts);
  auto captioned = [](ui::Label& label, ui::Control& box, const char* caption) {
    label.setVisible(caption != nullptr);
    box.setVisible(caption != nullptr);
    if (caption) label.setCaption(caption);
  };
  captioned(Label10, Text10, t.price);
  captioned(Label12, Text12, t.total);
  captioned(Label13, Text13, t.average);
  captioned(Label15, Label18, t.units);
  captioned(Label17, Label19, t.unitAverage);
  Label22.setVisible(t.perOption);
  Text16.setVisible(t.perOption);
  Label20.setVisible(t.original != nullptr);
  Text14.setVisible(t.original != nullptr);
  Picture3.setVisible(t.original != nullptr);
  if (t.original) Label20.setCaption(t.original);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label7, &Text8, &Label11, &Text11,
                                                            &Label21, &Text15, &Label33, &Text6})
    c->setVisible(!expired);
  if (expired) BankOFF();
  else CheckBank();
  Label30.setCaption(t.code);
  typeCode_ = t.code;
  if (typeCode_ != typeAtReset_) reset();
  state_.EntryType = rt::trim(Label30.caption());
  if (expired) {
    Command1.setEnabled(false);
    Command3.setEnabled(false);
    state_.DialogCode = 99;
    OptBuys& list = app().form<OptBuys>();
    list.OpenForExpiry(rt::upper(rt::trim(Text1.text())));
    list.showModal();
    state_.DialogCode = 0;
    return;
  }
  Command1.setEnabled(true);
  Command3.setEnabled(true);
  if (!loading_ && visible()) Text1.SetFocus();
  state_.DialogCode = 0;
}

void OptData::codeLostFocus() {
  origRefFocusStage_ = 1;
  if (codeChecked_) {
    state_.EntryCode = rt::upper(rt::trim(Text1.text()));
    return;
  }
  const std::string code = rt::upper(rt::trim(Text1.text()));
  Text1.setText(code);
  app().setMousePointer(ui::vbHourglass);
  bool found = false;
  try {
    files::RecordFile list(core::SharedList::AsxCodes(state_).path(), core::ASXCodeRecord::kLength);
    const std::int64_t count = list.count();
    for (std::int64_t n = 1; n <= count && !found; ++n) {
      const auto record = core::ASXCodeRecord::read(list.read(n));
      if (rt::upper(rt::trim(record.Code)) != code) continue;
      found = true;
      state_.PickedCode = rt::trim(record.Code);
      Text1.setText(rt::upper(rt::trim(record.Code)));
      Label4.setCaption(rt::upper(rt::trim(record.Name)));
      expiryCheckOn_ = true;
    }
  } catch (...) {
    sys_.ShowError();
  }
  app().setMousePointer(ui::vbDefault);
  const std::string t = rt::trim(state_.EntryType);
  if (!found && !code.empty() && !IsClosingType(t) && !IsExerciseType(t)) {
    lists::AskForNewCode(
        sys_, 4, code,
        services::PickTarget::handBack(*this, code, [this](const services::PickFields& f) {
          if (!f.empty()) Text1.setText(f[0]);
          if (f.size() > 1) Label4.setCaption(f[1]);
        }));
    if (rt::trim(Text4.text()).empty()) Text4.setText(todayText());
    state_.EntryCode = rt::upper(rt::trim(Text1.text()));
    codeChecked_ = true;
    Text2.SetFocus();
    return;
  }
  state_.EntryCode = rt::upper(rt::trim(Text1.text()));
  codeChecked_ = true;
}

// Both date boxes are read by one day-first reader whenever they are left: a text of two
// separators that is a real date is shown as d/m/yy and taken, anything else is refused.
void OptData::dateLostFocus(ui::TextBox& box, std::string& entry) {
  const std::string text = box.text();
  int separators = 0;
  for (char c : text)
    if (c == '/' || c == '-') ++separators;
  const auto date = separators == 2 ? rt::parseDate(rt::trim(text)) : std::nullopt;
  if (date) {
    box.setText(core::ShortDate(*date));
    entry = rt::trim(box.text());
    return;
  }
  app().MsgBox(DateRefusal(text), ui::vbOKOnly, "Incorrect Date Format ");
  entry.clear();
}

// ---- The amounts

void OptData::recalc() {
  try {
    recalcFigures();
    totalUnworked_ = false;
  } catch (const rt::Error&) {
    // A premium past the range of money, or an average made from it past the amounts' limit, is
    // told, and no figure stands in the boxes for it; SAVE refuses while it stands unworked. Told once: leaving another box with the figures still
    // past the range tells nothing new.
    Text12.setText("");
    Text13.setText("");
    Label19.setCaption("");
    state_.EntryTotal = rt::Currency{};
    if (!totalUnworked_) {
      totalUnworked_ = true;
      sys_.ShowError();
    }
  }
}

// The total box emptied by a premium past the range still stands for a total: the next figure
// left works it out again.
bool OptData::totalShown() const { return totalUnworked_ || !rt::trim(Text12.text()).empty(); }

// The price per contract worked from the price per option and the units per contract. Past the
// range of money it is told and its box left empty, and no price of before stands in the total.
bool OptData::pricePerContract(rt::Currency& price) {
  try {
    price = state_.EntryUnitsPerContract * pricePerOption_;
    return true;
  } catch (const rt::Error&) {
    Text10.setText("");
    state_.EntryPrice = 0;
    sys_.ShowError();
    return false;
  }
}

void OptData::recalcFigures() {
  const std::string t = rt::trim(state_.EntryType);
  const rt::Currency charges = state_.EntryCosts + state_.EntryGst;
  if (isOneOf(t, {"CE", "EP", "PE", "EC"}))
    state_.EntryTotalUnits = state_.EntryUnits * state_.EntryUnitsPerContract;
  auto product = [this](rt::Currency n) {
    return rt::Currency::fromDouble(n.toDouble() * state_.EntryPrice);
  };
  rt::Currency total;
  if (isOneOf(t, {"CB", "PB", "BC", "BP"})) total = product(state_.EntryUnits) + charges;
  else if (isOneOf(t, {"CS", "PS", "WC", "WP"})) total = product(state_.EntryUnits) - charges;
  else if (isOneOf(t, {"CE", "EP"})) total = product(state_.EntryTotalUnits) + charges;
  else if (isOneOf(t, {"PE", "EC"})) total = product(state_.EntryTotalUnits) - charges;
  Text12.setText(rt::format(total, kMoney));
  Text12.Refresh();
  state_.EntryTotal = amountOf(Text12.text());
  if (!state_.EntryUnits.isZero()) {
    // SAVE keeps the average below the amounts' limit as a typed amount: one past it is no
    // figure to show.
    const double average = reports::ShownStoredFigure(state_.EntryTotal.toDouble() /
                                                      state_.EntryUnits.toDouble());
    Text13.setText(rt::format(average, state_.UnitCostFormat));
    state_.EntryAvgCost = average;
  }
  state_.EntryTotalUnits = state_.EntryUnits * state_.EntryUnitsPerContract;
  Label18.setCaption(core::FormatQty(state_.EntryTotalUnits));
  if (!state_.EntryTotalUnits.isZero()) {
    // Few units to a contract can carry a sound average per contract past the range of money
    // per unit.
    state_.EntryAvgUnitCost = reports::ShownFigure(state_.EntryTotal.toDouble() /
                                                   state_.EntryTotalUnits.toDouble());
    Label19.setCaption(rt::format(state_.EntryAvgUnitCost, state_.ReportPriceFormat));
  }
}

bool OptData::negativeQuestion(ui::TextBox& box, rt::Currency& value, const char* message,
                               const char* title) {
  if (!value.isNegative()) return false;
  if (app().MsgBox(message, ui::vbYesNo, title) != ui::vbYes) return false;
  value = -value;
  box.setText(rt::str(value));
  return true;
}

bool OptData::amountRefused(ui::TextBox& box, const ui::Label& label) {
  if (core::AmountOfNumber(core::ValOrInfinity(rt::trim(box.text())))) return false;
  app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, rt::trim(label.caption()));
  return true;
}

void OptData::contractsLostFocus() {
  if (amountRefused(Text9, Label9)) return;
  if (rt::trim(Text9.text()).empty()) Text9.setText("0");
  Text9.setText(core::FormatQty(std::string_view(Text9.text())));
  state_.EntryUnits = amountOf(Text9.text());
  if (negativeQuestion(Text9, state_.EntryUnits, kContractsPositive, "Units")) {
    Text10.SetFocus();
    return;
  }
  if (totalShown()) recalc();
}

void OptData::pricePerOptionLostFocus() {
  if (amountRefused(Text16, Label22)) return;
  if (rt::trim(Text16.text()).empty()) Text16.setText("0");
  Text16.setText(core::FormatQty(rt::formatText(Text16.text(), kMoney)));
  if (rt::isNumeric(rt::trim(Text16.text()))) {
    pricePerOption_ = amountOf(Text16.text());
    state_.EntryUnitsPerContract = amountOf(Text8.text());
    if (rt::Currency price; pricePerContract(price)) Text10.setText(rt::format(price, kMoney));
  }
  if (totalShown()) recalc();
}

void OptData::priceLostFocus() {
  if (amountRefused(Text10, Label10)) return;
  Text10.setText(reformat(Text10.text(), state_.PriceFormat));
  state_.EntryPrice = rt::val(rt::trim(Text10.text()));
  rt::Currency price = rt::Currency::fromDouble(state_.EntryPrice);
  if (negativeQuestion(Text10, price, kEquitiesPositive, "Units"))
    state_.EntryPrice = -state_.EntryPrice;
  if (totalShown()) recalc();
}

void OptData::costsLostFocus(ui::TextBox& box, rt::Currency& value, const char* message,
                             const char* title) {
  box.setText(reformat(box.text(), state_.PriceFormat));
  value = amountOf(box.text());
  negativeQuestion(box, value, message, title);
  state_.EntryUnitsPerContract = amountOf(Text8.text());
  recalc();
}

void OptData::totalLostFocus() {
  if (amountRefused(Text12, Label12)) return;
  // An emptied total is a total of nothing, and SAVE stores what the box says.
  if (rt::trim(Text12.text()).empty()) {
    state_.EntryTotal = rt::Currency{};
    return;
  }
  Text12.setText(reformat(Text12.text(), state_.PriceFormat));
  state_.EntryTotal = amountOf(Text12.text());
  negativeQuestion(Text12, state_.EntryTotal, kEquitiesPositive, "Units");
  recalc();
}

// Units per contract other than 1000 rework the price per contract from this transaction's own
// price per option. An exercise has no price per option: its price box holds the strike share
// price, which the units never rework; nor does a price per option that was never given (or
// given as 0) wipe a price per contract typed in its own box.
void OptData::unitsPerContractLostFocus() {
  if (amountRefused(Text8, Label7)) return;
  state_.EntryUnitsPerContract = amountOf(Text8.text());
  if (!IsExerciseType(rt::trim(state_.EntryType))) {
    rt::Currency price;
    if (state_.EntryUnitsPerContract == rt::Currency::fromInt(1000) || pricePerOption_.isZero())
      Text10.setText(rt::format(state_.EntryPrice, kMoney));
    else if (pricePerContract(price)) {
      state_.EntryPrice = price.toDouble();
      Text10.setText(rt::format(state_.EntryPrice, kMoney));
    }
  }
  recalc();
}

// ---- The pickers

void OptData::codesListClick() {
  codeChecked_ = true;
  lists::AskForCode(sys_, false,
                    services::PickTarget::handBack(Text1,
                                                   [this](const services::PickFields& f) {
                                                     if (!f.empty()) Text1.setText(f[0]);
                                                     if (f.size() > 1) Label4.setCaption(f[1]);
                                                     codeChecked_ = true;
                                                     if (rt::trim(Text4.text()).empty()) {
                                                       Text4.setText(todayText());
                                                       if (Text2.visible()) Text2.SetFocus();
                                                     }
                                                   }),
                    true, {.print = true});
}

void OptData::brokerClick() {
  // Another portfolio's H.I.N list closes first; where it stays, the box keeps its slot.
  if (!services::CloseOtherPortfolios(sys_, lists::BrokerH::kPickerName)) return;
  state_.BrokerNumber = rt::trim(Text5.text());
  state_.BrokerPickMode = true;
  state_.CallSource = "OptEntry";
  sys_.pickers.ask(lists::BrokerH::kPickerName, services::PickTarget::box(Text5));
  sys_.showForm(lists::BrokerH::kPickerName);
}

void OptData::bankClick() {
  if (state_.CashBookMode == -1) {
    services::AskForBank(sys_, rt::trim(state_.CurrentPortfolio), services::PickTarget::box(Text20),
                         false);
    return;
  }
  if (!state_.BankOn) return;
  sys_.pickers.ask("BankList", services::PickTarget::box(Text20));
  sys_.showForm("BankList");
}

void OptData::GetOptBuys() {
  state_.EntryCode = rt::upper(rt::trim(Text1.text()));
  if (state_.EntryCode.empty()) {
    app().MsgBox("Code must be entered", ui::vbOKOnly, "Options");
    Text1.SetFocus();
    return;
  }
  chosen_ = 0;
  OptBuys& list = app().form<OptBuys>();
  list.OpenForPick(
      rt::trim(state_.EntryType), state_.EntryCode,
      services::PickTarget::handBack(*this, Text14.text(),
                                     [this](const services::PickFields& f) { takeContract(f); }),
      [this] {
        if (Text4.visible()) Text4.SetFocus();
      });
}

// A contract picked in the open contracts list: fields are its record number and contract
// number. The record is read again, so what is copied is what the file holds now.
void OptData::takeContract(const services::PickFields& fields) {
  chosen_ = 0;
  if (fields.size() < 2 || rt::trim(fields[1]).empty()) return;
  Text14.setText(rt::trim(fields[1]));
  const auto record = static_cast<std::int64_t>(rt::val(fields[0]));
  if (record < 1) return;
  core::OptionRecord r;
  try {
    files::RecordFile file(OptionsPath(state_), core::OptionRecord::kLength);
    state_.OptionRecordCount = static_cast<std::int32_t>(file.count());
    if (file.count() < record) return;
    r = core::OptionRecord::read(file.read(record));
  } catch (...) {
    sys_.ShowError();
    return;
  }
  Text2.setText(rt::trim(r.ExpiryDate));
  Text3.setText(rt::format(r.StrikePrice, state_.PriceFormat));
  Text5.setText(rt::trim(r.BrokerNo));
  Text8.setText(core::FormatQty(r.UnitsPerContract));
  state_.EntryOrigContractDate = r.ContractDate;
  const std::string t = rt::trim(state_.EntryType);
  if (isOneOf(t, {"CE", "PE", "EC", "EP", "BC", "BP"})) {
    state_.EntryUnits = r.OpenContracts;
    Text9.setText(rt::trim(rt::str(r.OpenContracts)));
    state_.EntryUnitsPerContract = r.UnitsPerContract;
    state_.EntryTotalUnits = state_.EntryUnits * state_.EntryUnitsPerContract;
    Label18.setCaption(core::FormatQty(state_.EntryTotalUnits));
    const char* memo = t == "CE"   ? "CALL Exercised"
                       : t == "EC" ? "W-CALL Exercised"
                       : t == "PE" ? "PUT Exercised"
                       : t == "EP" ? "W-PUT Exercised"
                       : t == "BC" ? "W-CALL Bought Back"
                                   : "W-PUT Bought Back";
    Text7.setText(memo);
    state_.EntryMemo = memo;
    if (IsExerciseType(t)) {
      if (!state_.EntryTotalUnits.isZero()) {
        state_.EntryAvgUnitCost = r.StrikePrice.toDouble();
        Label19.setCaption(rt::format(r.StrikePrice, state_.PriceFormat));
      }
      state_.EntryPrice = r.StrikePrice.toDouble();
      Text10.setText(rt::format(r.StrikePrice, state_.PriceFormat));
      state_.EntryTotal = rt::Currency::fromDouble(state_.EntryTotalUnits.toDouble() *
                                                   state_.EntryPrice);
      Text12.setText(rt::format(state_.EntryTotal, "########.00"));
      totalUnworked_ = false;
    }
  }
  chosen_ = record;
}

// ---- SAVE

bool OptData::checkEntry() {
  std::string message;
  ui::Control* focus = nullptr;
  auto check = [&](bool fails, const char* text, ui::Control& box) {
    if (!fails) return;
    message = text;
    focus = &box;
  };
  const std::string t = rt::trim(state_.EntryType);
  check(rt::trim(state_.EntryCode).empty(), "CODE must be entered", Text1);
  check((IsClosingType(t) || IsExerciseType(t)) && rt::trim(state_.EntryOrigContractNo).empty(),
        "Original contract number must be entered", Text14);
  check(rt::trim(state_.EntryExpiryDate).empty(), "Expiry date must be entered", Text2);
  check(state_.EntryStrikePrice.isZero(), "Strike price must be entered", Text3);
  state_.EntryType = rt::upper(rt::trim(Label30.caption()));
  check(!IsExerciseType(rt::trim(state_.EntryType)) && rt::trim(state_.EntryReference).empty(),
        "Contract number must be entered", Text6);
  check(rt::trim(state_.EntryDate).empty(), "Contract date must be entered", Text4);
  check(state_.EntryUnits.isZero(), "Contract units must be entered", Text9);
  check(state_.EntryUnitsPerContract.isZero(), "Units per contract must be entered", Text8);
  state_.EntryCosts = amountOf(Text11.text());
  state_.EntryGst = amountOf(Text15.text());
  // The total units are worked out again, not read back from the caption that shows them, and
  // are stored below the amounts' limit as the typed figures are.
  const core::AmountReading totalUnits = core::AmountOfNumber(
      state_.EntryUnits.toDouble() * state_.EntryUnitsPerContract.toDouble());
  state_.EntryTotalUnits = totalUnits.amount;
  check(!totalUnits, core::kAmountTooLarge.data(), Text9);
  state_.EntryAvgUnitCost = rt::val(rt::trim(Label19.caption()));
  state_.EntryBank = rt::trim(Text20.text());
  if (message.empty()) return true;
  app().MsgBox(message, ui::vbOKOnly, kTitle);
  if (focus && focus->visible()) focus->SetFocus();
  return false;
}

OptionSave OptData::how(bool dryRun) {
  OptionSave h;
  h.chosenRecord = chosen_;
  h.bankBox = Text20.visible();
  h.dryRun = dryRun;
  h.confirm = [this](const std::string& text, const std::string& title) {
    return app().MsgBox(text, ui::vbYesNo, title) == ui::vbYes;
  };
  return h;
}

void OptData::save() {
  bankPickerShown_ = false;
  // The boxes as they read now: a box still being typed in has not been left.
  state_.EntryCode = rt::upper(rt::trim(Text1.text()));
  state_.EntryOrigContractNo = rt::trim(Text14.text());
  // Every amount SAVE stores, the average per contract among them.
  const std::pair<ui::TextBox*, ui::Label*> amounts[] = {
      {&Text3, &Label14},  {&Text9, &Label9},   {&Text16, &Label22},
      {&Text11, &Label11}, {&Text15, &Label21}, {&Text12, &Label12},
      {&Text8, &Label7},   {&Text10, &Label10}, {&Text13, &Label13}};
  for (const auto& [box, label] : amounts) {
    if (!box->visible() || !amountRefused(*box, *label)) continue;
    box->SetFocus();
    return;
  }
  // A total past the range of money was never worked out: there is no total to store.
  if (totalUnworked_) {
    app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, rt::trim(Label12.caption()));
    Text12.SetFocus();
    return;
  }
  state_.EntryStrikePrice = amountOf(Text3.text());
  state_.EntryUnits = amountOf(Text9.text());
  state_.EntryUnitsPerContract = amountOf(Text8.text());
  // A refusal ends SAVE with its message: the code stays unchecked and the expiry check on.
  if (!checkEntry()) return;
  if (rt::trim(Text7.text()).empty()) state_.EntryMemo.clear();
  if (rt::trim(Text5.text()).empty()) state_.EntryBroker.clear();
  const std::string t = rt::upper(rt::trim(state_.EntryType));
  if (IsExerciseType(t) || IsClosingType(t)) {
    if (rt::trim(state_.EntryOrigContractNo).empty()) {
      app().MsgBox("The original BUY transaction contract number must be entered.", ui::vbOKOnly,
                   t == "PE" || t == "EC" ? "Selling Options" : "Options");
      Text14.SetFocus();
      endSteps();
      return;
    }
  }
  if (t == "PE" || t == "EC") {
    exerciseSellingShares();
    return;
  }
  if (!IsOpeningType(t) && !IsClosingType(t) && !IsExerciseType(t)) {
    endSteps();
    return;
  }
  saveAndFinish(false);
}

void OptData::saveAndFinish(bool afterParcelList) {
  const OptionOutcome outcome = SaveOptionTransaction(state_, sys_.errors, how());
  // A refusal, or No to more than is open, sends the person back to the code, as every end of
  // SAVE does.
  if (outcome.saved == entry::Saved::done) afterSave(!afterParcelList);
  endSteps();
}

// A put exercised or a written call exercised sells shares: the option save is checked whole
// first, then the person marks off the parcels sold, and only a written sale saves the option
// transaction. A cancelled list leaves the entry as it was.
void OptData::exerciseSellingShares() {
  if (SaveOptionTransaction(state_, sys_.errors, how(true)).saved != entry::Saved::done) {
    endSteps();
    return;
  }
  const std::string optionCode = state_.EntryCode;
  const std::int64_t chosen = chosen_;
  const rt::Currency costs = state_.EntryCosts, gst = state_.EntryGst;
  state_.EntryCode = rt::left(optionCode, 3);
  try {
    state_.EntryIndex = entry::EquityLotIndex(state_, "S", entry::EntryDateKey(state_));
  } catch (...) {
    sys_.ShowError();
    state_.EntryCode = optionCode;
    endSteps();
    return;
  }
  state_.KeepEntryDetails = true;
  entry::BuyList& list = app().form<entry::BuyList>();
  // A sale of more shares than are held is refused with its message, and the list comes up all
  // the same: it shows the parcels there are, no marks can match the sale, and Cancel leaves.
  const bool offered = list.Open(*this);
  list.showModal();
  const bool sold = offered && list.saved();
  state_.KeepEntryDetails = false;
  state_.EntryCode = optionCode;
  chosen_ = chosen;
  state_.EntryCosts = costs;
  state_.EntryGst = gst;
  if (!sold) {
    Text1.setText(optionCode);
    codeChecked_ = true;
    endSteps();
    return;
  }
  saveAndFinish(true);
}

rt::Currency OptData::unitsBeingSold() { return amountOf(Label18.caption()); }
double OptData::averageProceeds() { return state_.EntryAvgUnitCost; }
entry::Shown OptData::shown() { return {.bankBox = Text20.visible()}; }

void OptData::saleDone(bool cashBookChanged) {
  struct Quiet : core::SortHost {
    services::System& sys;
    explicit Quiet(services::System& s) : sys(s) {}
    void showMessage(const std::string& text, const std::string& title) override {
      sys.errors.showMessage(text, title);
    }
  } sorts(sys_);
  const bool quiet = state_.QuietSort;
  state_.QuietSort = true;
  // The sale is saved: a sort that fails after it is told as such.
  const core::SaveMade made;
  try {
    core::SortTrading(state_, sorts);
    if (cashBookChanged) core::SortCashBook(state_, sorts);
  } catch (...) {
    sys_.ShowError();
  }
  state_.QuietSort = quiet;
}

void OptData::afterSave(bool modalNotice) {
  app().DoEvents();
  core::ClearEntryVariables(state_);
  reset();
  services::ShowSaved(sys_, modalNotice);
  app().DoEvents();
  state_.EntryCode = rt::upper(rt::trim(Text1.text()));
  if (visible()) {
    Text1.SetFocus();
    Text1.setSelStart(0);
    Text1.setSelLength(static_cast<int>(Text1.text().size()));
  }
}

void OptData::endSteps() {
  codeChecked_ = true;
  expiryCheckOn_ = false;
  if (visible()) Text1.SetFocus();
}

void OptData::reset() {
  state_.PickingCode = 0;
  // Code picking ends: a codes list left loaded never fills the cleared entry.
  sys_.pickers.cancel(lists::ASXList::kPickerName);
  for (ui::TextBox* b : {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text9, &Text10, &Text11,
                         &Text12, &Text13, &Text14, &Text15, &Text16})
    b->setText("");
  Label18.setCaption("");
  Label19.setCaption("");
  core::ClearEntryVariables(state_);
  typeAtReset_ = typeCode_;
  expiryCheckOn_ = false;
  chosen_ = 0;
  totalUnworked_ = false;
  // A price per option belongs to its own transaction: the next one starts without any.
  pricePerOption_ = rt::Currency();
}

void OptData::closeWindow() {
  services::MenusOn(sys_);
  state_.PickingCode = 0;
  // The codes list closed with the window hands nothing back into it.
  sys_.pickers.cancel(lists::ASXList::kPickerName);
  if (ui::Form* codes = app().find("ASXList")) codes->unload();
  unload();
  state_.QuietSort = false;
  app().setMousePointer(ui::vbDefault);
}

}  // namespace options
