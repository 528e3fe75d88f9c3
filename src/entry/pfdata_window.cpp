/*
 * Builds the transaction entry window and reshapes it for each kind of transaction. A class tab
 * shows one of three type strips, a type tab on that strip sets typeIndex_, and SetFormForType()
 * turns the index into captions, visible boxes and a help id. The letter in Label30 links this to
 * the rest: its Change handler copies it to state_.EntryType, which letter() reads, so the label
 * must be set before anything asks for the letter. Moving to another layout class empties the
 * entry through resetForm(); moving within a class does not run that reset.
 */
#include "entry/pfdata_window.h"

#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/state.h"
#include "entry/inst_type.h"
#include "entry/shorts_window.h"
#include "lists/codes_window.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace entry {

namespace {
constexpr ui::Color kDarkBlue = ui::rgb(0, 0, 128);
constexpr ui::Color kBlue = ui::rgb(0, 0, 192);
constexpr ui::Color kRed = ui::rgb(255, 0, 0);
constexpr ui::Color kBlack = ui::rgb(0, 0, 0);
constexpr ui::Color kTeal = ui::rgb(0, 128, 128);

// A type tab: its text and key, the type index it stands for, its letter, help id and class.
struct TypeTab {
  const char* caption;
  const char* key;
  // Identifies the type across the strips and is not the tab's position: Instalment stands second
  // on its strip but has index 10. Each index must stay unique, since tabOfIndex() answers the
  // first match.
  int index;
  // Empty only for Instalment, whose letter is the digit chosen in InstType. Dividend and Dividend
  // Reinvestment share "D" and are told apart by index.
  const char* letter;
  const char* help;
  // "E" leads to layoutEquity() and the other classes to layoutOther(). SetFormForType() also
  // compares it with the class last reset to decide whether the entry must be emptied.
  const char* layoutClass;
};
// Strip 0 equity, 1 deposits, 2 property; the Instalment tab's letter comes from its dialog.
const std::vector<std::vector<TypeTab>>& typeTabs() {
  // Built once and not changed afterwards, so the pointers tabOfIndex() returns into it stay
  // valid. The order matters: strips follow TabStrip1's tabs, and typeTabClick() finds a row by
  // position, so the third tab of strip 0 gives row 2, Sell.
  static const std::vector<std::vector<TypeTab>> tabs = {
      {{"Buy", "kBuy", 0, "B", "311", "E"},
       {"Instalment", "kInstal", 10, "", "312", "E"},
       {"Sell", "kSell", 1, "S", "313", "E"},
       {"Dividend", "kDiv", 2, "D", "314", "E"},
       {"Dividend Reinvestment", "kDivRI", 9, "D", "314", "E"}},
      {{"Deposit / Withdrawal", "kDepDW", 3, "C", "330", "D"},
       {"Interest / Expenses", "kDepIE", 4, "I", "331", "D"}},
      {{"Purchase", "kProPur", 5, "A", "350", "P"},
       {"Disposal", "kProDisp", 6, "X", "351", "P"},
       {"Expenses", "kProExp", 7, "E", "352", "P"},
       {"Rent", "kProRent", 8, "R", "353", "P"}}};
  return tabs;
}

// Answers null for an index that no tab has, so callers test the result before using it.
const TypeTab* tabOfIndex(int typeIndex) {
  for (const auto& strip : typeTabs())
    for (const TypeTab& t : strip)
      if (t.index == typeIndex) return &t;
  return nullptr;
}

void place(ui::Control& c, int left, int top, int width, int height) {
  c.move(left, top, width, height);
}
}  // namespace

PFData::PFData(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  // The controls are laid out before the handlers below are assigned. Values set in design(), such
  // as the tick in Check1, therefore cannot run extendedClick(), which would write the setting.
  design();
  wireBoxes();
  Load = [this] { formLoad(); };
  Activate = [this] { formActivate(); };
  Unload = [this](int&) {
    state_.HelpContextId = "99";
    state_.ReportType.clear();
    services::ForgetTask(sys_, *this);
    services::MenusOn(sys_);
  };
  TabStrip1.Click = [this] { classTabClick(); };
  TabStrip2.on(&ui::TabStrip::Click, [this](int strip) { typeTabClick(strip); });
  // Keeps EntryType in step with the letter shown. shortSellClick() relies on this: it changes
  // only the caption, and the entry's type follows through here.
  Label30.Change = [this] { state_.EntryType = rt::upper(rt::trim(Label30.caption())); };
  Command1.Click = [this] { save(); };
  Command2.Click = [this] {
    // The button does nothing while saving_ is set, so it cannot close the window in the middle of
    // a save.
    if (!saving_) closeWindow();
  };
  Command3.Click = [this] { resetForm(); };
  Check1.Click = [this] { extendedClick(); };
  Check2.Click = [this] { shortSellClick(); };
  Picture1.Click = [this] { codesListClick(); };
  Picture2.Click = [this] { brokerClick(); };
  Picture3.Click = [this] { bankClick(); };
  Picture4.Click = [this] { srnClick(); };
}

void PFData::design() {
  setCaption("ZERB Portfolio Transaction Data Entry");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  // The size the main window gives it whenever it lays the open task window out.
  move(0, 0, 8160, 5835);

  place(TabStrip1, 195, 60, 5430, 285);
  TabStrip1.AddTab("KeyEQ", "", "EQY_S");
  TabStrip1.AddTab("KeyFD", "", "DEP_U");
  TabStrip1.AddTab("KeyPR", "", "PRO_U");
  for (int strip = 0; strip < 3; ++strip) {
    place(TabStrip2[strip], 195, strip == 0 ? 375 : 420, 5370, 285);
    for (const TypeTab& t : typeTabs()[strip]) TabStrip2[strip].AddTab(t.key, t.caption);
    TabStrip2[strip].setVisible(strip == 0);
  }
  Label29.setCaption("Transaction Type");
  Label29.setForeColor(kDarkBlue);
  Label29.setFont({.bold = true});
  Label29.setAlignment(ui::Align::Center);
  place(Label29, 6030, 0, 1170, 465);
  Label30.setForeColor(kRed);
  Label30.setBorderStyle(1);
  Label30.setAlignment(ui::Align::Center);
  Label30.setFont({.name = "MS Sans Serif", .size = 12, .bold = true});
  place(Label30, 6300, 405, 615, 435);
  Label16.setCaption("Transaction Details");
  Label16.setForeColor(kDarkBlue);
  Label16.setFont({.bold = true});
  place(Label16, 1575, 825, 2220, 225);

  Label1.setCaption("ASX Code");
  place(Label1, 225, 1080, 1300, 255);
  place(Text1, 1620, 1035, 1080, 285);
  Text1.setMaxLength(6);
  // The picture reaches under the label's left end, where its centred caption leaves room.
  place(Picture1, 2790, 1035, 240, 285);
  Picture1.setPicture("list");
  Picture1.setToolTipText("Displays ASX list");
  Label40.setCaption("List");
  Label40.setForeColor(kRed);
  Label40.setAlignment(ui::Align::Center);
  place(Label40, 2970, 1080, 450, 255);
  Label4.setForeColor(kDarkBlue);
  Label4.setFont({.bold = true});
  place(Label4, 3465, 1035, 3945, 315);
  Label2.setCaption("Date  (d/m/yy)");
  place(Label2, 225, 1395, 1300, 255);
  place(Text2, 1635, 1350, 1040, 285);
  Label3.setForeColor(kDarkBlue);
  Label3.setFont({.bold = true});
  place(Label3, 3510, 1395, 3900, 300);

  Label35.setCaption("BROKER");
  Label35.setForeColor(kRed);
  place(Label35, 225, 1755, 735, 255);
  place(Text16, 1200, 1710, 420, 285);
  Text16.setMaxLength(1);
  place(Picture2, 975, 1710, 225, 285);
  Picture2.setPicture("list");
  Picture2.setToolTipText("Displays Broker/HIN details");
  Label33.setCaption("S.R.N or Cert No");
  Label33.setForeColor(kRed);
  Label33.setAlignment(ui::Align::Center);
  Label33.setWordWrap(true);
  place(Label33, 1650, 1665, 825, 420);
  place(Text15, 2685, 1710, 1320, 285);
  Text15.setMaxLength(12);
  place(Picture4, 2460, 1710, 225, 285);
  Picture4.setPicture("list");
  Label41.setCaption("BANK");
  Label41.setForeColor(kRed);
  place(Label41, 4080, 1755, 600, 255);
  place(Text20, 4950, 1710, 645, 285);
  Text20.setMaxLength(3);
  place(Picture3, 4710, 1710, 240, 285);
  Picture3.setPicture("list");
  Check2.setCaption("SHORT SELL Buy Back");
  Check2.setForeColor(kBlue);
  place(Check2, 5760, 1800, 2160, 510);

  Label8.setCaption("Details/Memo");
  place(Label8, 225, 2100, 1300, 255);
  place(Text3, 1665, 2025, 3960, 285);
  Text3.setMaxLength(30);
  struct Row {
    ui::Label& label;
    ui::TextBox& box;
    const char* caption;
    int labelTop;
    int boxTop;
  };
  const Row rows[] = {{Label9, Text4, "Units Bought", 2460, 2430},
                      {Label10, Text5, "Unit Price", 2730, 2700},
                      {Label44, Text22, "Brokerage", 3000, 2970},
                      {Label45, Text23, "Other costs", 3270, 3225},
                      {Label11, Text6, "Sub total costs", 3540, 3495},
                      {Label43, Text21, "GST Paid", 3810, 3765},
                      {Label12, Text7, "Total Cost", 4080, 4035},
                      {Label13, Text8, "Average Unit Cost", 4350, 4305}};
  for (const Row& r : rows) {
    r.label.setCaption(r.caption);
    r.label.setAlignment(ui::Align::Right);
    place(r.label, 90, r.labelTop, 1530, 255);
    r.box.setAlignment(ui::Align::Right);
    place(r.box, 1635, r.boxTop, 1040, 255);
  }
  // The first figure's box is the one drawn higher: its foot lies a pixel over the next box's
  // top border.
  Text4.setHeight(285);
  for (ui::Label* l : {&Label11, &Label12, &Label13}) l->setForeColor(kDarkBlue);
  Label31.setCaption("TOTAL DIVIDEND");
  Label31.setForeColor(kDarkBlue);
  place(Label31, 180, 4665, 1440, 195);
  Label32.setForeColor(kDarkBlue);
  place(Label32, 1635, 4665, 1140, 195);
  Label5.setForeColor(kRed);
  Label5.setBorderStyle(1);
  Label5.setAlignment(ui::Align::Center);
  place(Label5, 90, 4995, 2805, 285);
  Label5.setVisible(false);
  place(Combo1, 2835, 2700, 2205, 315);
  // The blank item that LoadExpenseTypes() adds sorts ahead of the names, so index 0 is the blank
  // choice.
  Combo1.setSorted(true);

  auto labels = extendedLabels();
  auto boxes = extendedBoxes();
  for (int i = 0; i < 10; ++i) {
    // Five rows to a column. For i = 7 the column is 1 and the row 2, which puts the box at left
    // 6270 and top 2430 + 540 = 2970.
    const int column = i / 5, row = i % 5;
    labels[i]->setCaption("unnamed");
    labels[i]->setAlignment(ui::Align::Right);
    place(*labels[i], column ? 5085 : 2745, (column ? 2475 : 2430) + row * 270, 1150, 255);
    boxes[i]->setAlignment(ui::Align::Right);
    place(*boxes[i], column ? 6270 : 3960, 2430 + row * 270, 1040, 255);
  }
  // The first column's last box stands level with the fifth figure's box.
  Text13.setTop(3495);
  for (ui::TextBox* b : boxes) b->setVisible(false);
  for (ui::Label* l : labels) l->setVisible(false);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo1, &Label31, &Label32, &Check1})
    c->setVisible(false);
  Check1.setCaption("Extended Div ON");
  Check1.setValue(1);
  place(Check1, 5400, 3960, 1860, 195);
  const Row reinvest[] = {{Label37, Text17, "Reinvest Units", 4365, 4320},
                          {Label38, Text18, "Unit Price", 4650, 4590},
                          {Label39, Text19, "Total reinvested", 4950, 4860}};
  for (const Row& r : reinvest) {
    r.label.setCaption(r.caption);
    r.label.setAlignment(ui::Align::Right);
    place(r.label, 5010, r.labelTop, 1280, 255);
    r.box.setAlignment(ui::Align::Right);
    place(r.box, 6300, r.boxTop, 1040, 255);
    r.label.setVisible(false);
    r.box.setVisible(false);
  }
  // The last caption takes two lines beside its box; nothing lies below it.
  Label39.setHeight(385);
  Command1.setCaption("SAVE");
  Command1.setFont({.bold = true});
  place(Command1, 3960, 3960, 1040, 315);
  Command2.setCaption("CLOSE");
  place(Command2, 3960, 4380, 1040, 315);
  Command3.setCaption("Reset Form");
  place(Command3, 3960, 4815, 1040, 315);
  place(Shape1[1], 75, 0, 5670, 750);
  place(Shape2, 90, 2385, 7305, 2895);

  // Tab order as a person works down the window. The short-sell tick comes after the boxes a
  // person fills: its tick opens a window, so the Enter that leaves the bank box, and the blank
  // typed next, must not reach it.
  int tab = 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &Text1,        &Text2,       &Text16,   &Text15,   &Text20,   &Text3,     &Text4,
           &Text5,        &Text22,      &Text23,   &Text6,    &Text21,   &Text7,     &Text8,
           &Combo1,       &Text9,       &Text10,   &Text11,   &Text12,   &Text13,    &Text14,
           &Text24,       &Text25,      &Text26,   &Text27,   &Text17,   &Text18,    &Text19,
           &Check2,       &Check1,      &Command1, &Command2, &Command3, &TabStrip1, &TabStrip2[0],
           &TabStrip2[1], &TabStrip2[2]})
    c->setTabIndex(tab++);
}

// The order is the meaning here: box i stands beside label i of extendedLabels(), whose text comes
// from heading row i. The control names do not run on, Text24 following Text14, so neither list
// can be reordered alone.
std::array<ui::TextBox*, 10> PFData::extendedBoxes() {
  return {&Text9, &Text10, &Text11, &Text12, &Text13, &Text14, &Text24, &Text25, &Text26, &Text27};
}

std::array<ui::Label*, 10> PFData::extendedLabels() {
  return {&Label14, &Label15, &Label26, &Label27, &Label28,
          &Label34, &Label6,  &Label7,  &Label17, &Label18};
}

// Maps the number in a box's name to the box: 3 gives element 0 and 27 gives element 24. Text1 and
// Text2 are not covered, and a number outside 3 to 27 throws before the array is indexed.
ui::TextBox& PFData::entryBox(int n) {
  ui::TextBox* boxes[] = {&Text3,  &Text4,  &Text5,  &Text6,  &Text7,  &Text8,  &Text9,
                          &Text10, &Text11, &Text12, &Text13, &Text14, &Text15, &Text16,
                          &Text17, &Text18, &Text19, &Text20, &Text21, &Text22, &Text23,
                          &Text24, &Text25, &Text26, &Text27};
  if (n < 3 || n > 27) throw std::out_of_range("no entry box Text" + std::to_string(n));
  return *boxes[n - 3];
}

std::string PFData::letter() const { return rt::upper(rt::trim(state_.EntryType)); }

void PFData::formLoad() {
  services::RecordTask(sys_, *this, kName);
  state_.HelpContextId = "311";
  move(0, 0, width(), height());
  core::ClearEntryVariables(state_);
  state_.DialogCode = 0;
  auto labels = extendedLabels();
  for (int i = 0; i < 10; ++i) {
    const std::string heading = rt::trim(state_.ExtendedDividendHeadings[i][0]);
    // A blank heading leaves the label with the caption it already has, which design() set to
    // "unnamed".
    if (!heading.empty()) {
      labels[i]->setCaption(heading);
      labels[i]->Refresh();
    }
  }
  skipCodeCheck_ = true;
  state_.QuietSort = true;
  // Makes the next activation select the first class tab. Loading again sets it again, so a
  // reopened window starts from equity too.
  firstActivation_ = true;
  shortSellTicked_ = false;
}

void PFData::formActivate() {
  // Later activations only put back the help id of the current type. Selecting a tab here as well
  // would run the layout again and wipe the details text each time the person returned to the
  // window.
  if (!firstActivation_) {
    if (const TypeTab* t = tabOfIndex(typeIndex_)) state_.HelpContextId = t->help;
    return;
  }
  firstActivation_ = false;
  // Starts the chain that gives the window its first layout: classTabClick() shows the strip and
  // selects its first tab, and typeTabClick() then lays out the boxes for Buy.
  TabStrip1.select(1);
  TabStrip1.Refresh();
}

void PFData::classTabClick() {
  int tab = TabStrip1.selectedIndex();
  const bool cashBook = state_.CashBookMode != 0;
  // Deposits are refused in any nonzero cash book mode, not only in mode -1, which CheckBank() and
  // bankClick() test for.
  if (tab == 2 && cashBook) {
    app().MsgBox("Not available if Cash Book is enabled " + state_.CrLf +
                     "Enter term deposits directly into the Cash Book",
                 ui::vbOKOnly, "Deposits");
    tab = 1;
    // Selecting the tab runs this handling again for equity; this run has nothing left to do.
    TabStrip1.select(1);
    return;
  }
  TabStrip1.setTabImage(1, tab == 1 ? "EQY_S" : "EQY_U");
  TabStrip1.setTabImage(2, cashBook ? "BLANK" : tab == 2 ? "DEP_S" : "DEP_U");
  TabStrip1.setTabImage(3, tab == 3 ? "PRO_S" : "PRO_U");
  // Tabs count from 1 and strips from 0, so the property tab, 3, shows strip 2.
  const int strip = tab - 1;
  for (int s = 0; s < 3; ++s) TabStrip2[s].setVisible(s == strip);
  TabStrip2[strip].select(1);
  TabStrip2[strip].Refresh();
}

void PFData::typeTabClick(int strip) {
  const int selected = TabStrip2[strip].selectedIndex();
  // Without a selected tab there is no row to read; selected - 1 would fall below the table.
  if (selected < 1) return;
  const TypeTab& tab = typeTabs()[strip][selected - 1];
  if (tab.index == 10) {
    const std::string chosen = rt::trim(AskInstalmentType(sys_));
    if (chosen.empty()) {
      // The Instalment tab stays selected (a click on it asks again) over the layout shown,
      // and the type letter that layout shows is the one SAVE saves.
      typeIndex_ = 0;
      state_.EntryType = rt::upper(rt::trim(Label30.caption()));
      return;
    }
    // Stored before SetFormForType(), which takes the letter for index 10 from EntryType because
    // the table has none. The answer " 2" has been trimmed to "2" by now.
    state_.EntryType = chosen;
  }
  typeIndex_ = tab.index;
  SetFormForType();
  // SetFormForType() may have run resetForm(), which clears the entry variables. Label30 is
  // untouched by that reset, so the letter is taken from it again.
  state_.EntryType = rt::upper(rt::trim(Label30.caption()));
  const std::string l = letter();
  // "Z" needs no test here: no tab carries it, and it appears only when Check2 is ticked on a
  // sale. For these types Tab passes over Text8 but still stops at Text7.
  const bool figures = l == "B" || l == "S" || l == "1" || l == "2" || l == "3";
  Text7.setTabStop(true);
  Text8.setTabStop(!figures);
  Text7.setForeColor(figures ? kDarkBlue : kBlack);
  Text8.setForeColor(figures ? kDarkBlue : kBlack);
  if (visible()) Text1.SetFocus();
}

void PFData::showBoxes(bool visible, std::initializer_list<ui::Control*> controls) {
  for (ui::Control* c : controls) c->setVisible(visible);
}

void PFData::SetFormForType() {
  const TypeTab* tab = tabOfIndex(typeIndex_);
  if (!tab) return;
  state_.HelpContextId = tab->help;
  std::string typeLetter = tab->index == 10 ? rt::trim(state_.EntryType) : tab->letter;
  // Comes before the layout methods, which untick Check2. Going from a ticked sale to Buy,
  // shortSellClick() then finds "B" and leaves it; if it still found "Z", it would turn the label
  // to "S".
  Label30.setCaption(typeLetter);
  if (std::string(tab->layoutClass) == "E") layoutEquity(typeLetter);
  else layoutOther(typeLetter);
  // Both dividend tabs have the letter "D", so this flag is what tells a reinvestment from a plain
  // dividend once only the letter is at hand.
  state_.DividendReinvest = tab->index == 9;
  layoutClass_ = tab->layoutClass;
  // std::stoi throws on text that does not start with a number, so every help id in the table has
  // to be numeric.
  setHelpContextID(std::stoi(tab->help));
  Label5.setVisible(tab->index == 1);
  // Replaces whatever details were typed, on every change of type and not only when the whole form
  // is reset.
  Text3.setText(state_.DividendReinvest ? "Div Reinvest" : "");
  const bool dividend = tab->index == 2 || tab->index == 9;
  for (ui::TextBox* b : extendedBoxes()) b->setVisible(dividend);
  for (ui::Label* l : extendedLabels()) l->setVisible(dividend);
  showBoxes(dividend, {&Check1, &Label31, &Label32});
  if (dividend) Check1.setValue(state_.ExtendedDividends != 0 ? 1 : 0);
  // LoadExpenseTypes() chooses its items by letter(), so this has to follow both the new caption
  // of Label30 and the layout method that shows or hides Combo1.
  if (Combo1.visible()) LoadExpenseTypes();
  instalmentFound_ = false;
  // Pressing Command3 from code runs resetForm(). Buy to Sell stays in class "E" and skips it; Buy
  // to Deposit goes from "E" to "D" and empties the entry. layoutClass_ is assigned before this
  // because resetForm() copies it to resetClass_, which keeps the next tab of the same class from
  // resetting again.
  if (layoutClass_ != resetClass_) Command3.setValue(true);
}

void PFData::layoutEquity(const std::string& typeLetter) {
  const int index = typeIndex_;
  const bool buy = index == 0, sell = index == 1, dividend = index == 2, reinvest = index == 9;
  // The first instalment is not included: it is laid out as a purchase, with "Units Bought", while
  // the second and third show "Units Held".
  const bool later = index == 10 && (typeLetter == "2" || typeLetter == "3");
  Label1.setCaption("ASX Code");
  showBoxes(true, {&Label1, &Text1, &Label2, &Text2, &Label8, &Text3});
  // The certificate and broker groups vary separately. Buy and the instalments show both, Sell
  // only the broker, Dividend neither, and Dividend Reinvestment only the certificate.
  showBoxes(!sell && !dividend, {&Label33, &Text15, &Picture4});
  showBoxes(!dividend && !reinvest, {&Label35, &Text16, &Picture2});
  Label8.setCaption("Details");
  // The 2nd and 3rd instalments save without the short-sell box: it is put away for them.
  Check2.setVisible(buy || sell);
  Check2.setValue(0);
  Check2.setCaption(buy ? "SHORT SELL Buy Back" : "SHORT SELL");
  shortSellTicked_ = false;
  (void)later;
  showBoxes(!dividend && !reinvest, {&Label9, &Text4});
  Label9.setCaption(sell ? "Units Sold" : later ? "Units Held" : "Units Bought");
  showBoxes(true, {&Label10, &Text5, &Label44, &Text22, &Label45, &Text23, &Label11, &Text6});
  const bool div = dividend || reinvest;
  // Dividends reuse the cost boxes: Text5 takes the unfranked amount, Text22 the franked, Text23
  // the imputed credits and Text6 the withholding tax. Code that reads these boxes must therefore
  // know the type first.
  Label10.setCaption(div ? "Unfranked" : "Unit Price");
  Label44.setCaption(div ? "Fully Franked" : "Brokerage");
  Label45.setCaption(div ? "Imputed Credits" : "Other Costs");
  Label11.setCaption(div ? "Withholding Tax" : "Sub-total Costs");
  Label11.setForeColor(div ? kBlack : kDarkBlue);
  Text6.setForeColor(div ? kBlack : kDarkBlue);
  showBoxes(!div, {&Label43, &Text21, &Label12, &Text7, &Label13, &Text8});
  Label43.setCaption(div ? "" : "GST Paid");
  Label12.setCaption(div ? "" : sell ? "Total Proceeds" : "Total Cost");
  Label13.setCaption(div ? "" : sell ? "Ave.Unit Price" : "Ave.Unit Cost");
  showBoxes(reinvest, {&Label37, &Label38, &Label39, &Text17, &Text18, &Text19});
  Combo1.setVisible(false);
  // A reinvestment has no bank box in any mode, so the bank settings are consulted only for the
  // other types.
  if (reinvest) BankOFF();
  else CheckBank();
}

void PFData::layoutOther(const std::string& l) {
  const bool deposit = l == "C", interest = l == "I";
  Label1.setCaption(deposit || interest ? "Deposit ID" : "Property ID");
  showBoxes(true, {&Label1, &Text1, &Label2, &Text2});
  showBoxes(false, {&Label33, &Text15, &Picture4, &Label35, &Text16, &Picture2});
  Label8.setCaption("Details");
  // Interest and expenses give up the details box; these are the two types that show Combo1
  // instead.
  showBoxes(l != "I" && l != "E", {&Label8, &Text3});
  Check2.setVisible(false);
  Check2.setValue(0);
  shortSellTicked_ = false;
  showBoxes(!deposit && l != "E", {&Label9, &Text4});
  // The last arm also catches "C" and "E", but their label was hidden just above, so "Rent
  // Received" is seen only for "R". The caption of Label10 works the same way, with "R" as the
  // hidden case.
  Label9.setCaption(interest   ? "Interest Received"
                    : l == "A" ? "Purchase Price"
                    : l == "X" ? "Sale Price"
                               : "Rent Received");
  showBoxes(l != "R", {&Label10, &Text5});
  Label10.setCaption(deposit    ? "Deposit/W'drawal"
                     : interest ? "Costs"
                     : l == "A" ? "Loan Amount"
                     : l == "X" ? "Loan PayOut"
                                : "Expense Amount");
  showBoxes(false, {&Label44, &Text22, &Label45, &Text23});
  Label44.setCaption("");
  Label45.setCaption("");
  showBoxes(!deposit, {&Label43, &Text21});
  Label43.setCaption(deposit ? "" : "GST Paid");
  // A deposit uses Text6 for the interest rate and Text7 for the number of months, boxes that hold
  // cost figures in the equity layout.
  showBoxes(deposit, {&Label11, &Text6, &Label12, &Text7});
  Label11.setCaption("Interest Rate");
  Label11.setForeColor(kBlack);
  Text6.setForeColor(kBlack);
  Label12.setCaption("Period (mths)");
  showBoxes(false, {&Label13, &Text8});
  showBoxes(false, {&Label37, &Label38, &Label39, &Text17, &Text18, &Text19});
  Combo1.setVisible(interest || l == "E");
  CheckStandardBank();
}

void PFData::BankOFF() { showBoxes(false, {&Label41, &Picture3, &Text20}); }

void PFData::CheckStandardBank() { showBoxes(state_.BankOn, {&Label41, &Picture3, &Text20}); }

void PFData::CheckBank() {
  // Equity types show the bank box in cash book mode -1 even when BankOn is off, and bankClick()
  // has a matching branch for that mode. CheckStandardBank(), used for deposits and property,
  // looks at BankOn alone.
  showBoxes(state_.CashBookMode == -1 || state_.BankOn, {&Label41, &Picture3, &Text20});
}

void PFData::resetForm() {
  // Code picking ends: a pick in a codes list left open never fills the cleared entry.
  sys_.pickers.cancel(lists::ASXList::kPickerName);
  for (ui::TextBox* b : {&Text1, &Text2}) b->setText("");
  // Text20 is passed over, so the bank number carries on into the next entry. Text1 and Text2 are
  // emptied above because entryBox() starts at 3.
  for (int n = 3; n <= 27; ++n)
    if (n != 20) entryBox(n).setText("");
  for (ui::Label* l : {&Label4, &Label3, &Label32, &Label5}) l->setCaption("");
  Label5.setVisible(false);
  // Follows the emptying of the boxes, so that anything their handlers may store meanwhile is
  // cleared as well.
  core::ClearEntryVariables(state_);
  // A new entry: the same figures typed into it are told again.
  figureTold_.reset();
  // Records that this class has had its reset; SetFormForType() resets again only when the class
  // differs.
  resetClass_ = layoutClass_;
}

void PFData::closeWindow() {
  // The codes list goes first because it can hand its row back as it closes, and this window's
  // boxes must still be there to take it.
  if (ui::Form* codes = app().find("ASXList")) codes->unload();
  unload();
  state_.QuietSort = false;
  services::MenusOn(sys_);
  app().setMousePointer(ui::vbDefault);
}

void PFData::extendedClick() {
  const bool on = Check1.value() == 1;
  auto boxes = extendedBoxes();
  if (!on) {
    Check1.setCaption("Extended Divs OFF");
    for (ui::TextBox* b : boxes) b->setText("");
    // The amounts and the switch are both cleared before the total is worked out again, so only
    // the basic figures remain: 70 franked plus 30 unfranked less 5 withheld shows 95.00.
    state_.EntryExtendedAmounts.fill(rt::Currency{});
    state_.ExtendedDividends = 0;
    ShowDividendTotal();
  } else {
    Check1.setCaption("Extended Divs ON");
    state_.ExtendedDividends = 1;
  }
  for (ui::TextBox* b : boxes) b->setEnabled(on);
  for (ui::Label* l : extendedLabels()) l->setForeColor(on ? kBlack : kTeal);
  // The switch is a preference; a failure to keep it costs only the next start's state.
  (void)core::WritePortfolioIni(state_, rt::trim(state_.CurrentPortfolio), "Extended",
                                std::to_string(state_.ExtendedDividends));
}

void PFData::shortSellClick() {
  // Read before any caption changes, so the tests below see the type as it was when the box was
  // clicked. A tick turns a sale's "S" into "Z" and an untick turns it back; on a purchase the
  // tick opens the list of short sales instead.
  const std::string l = letter();
  if (Check2.value() == 1) {
    shortSellTicked_ = true;
    if (l == "S") {
      Label30.setCaption("Z");
      Text3.setText("Short Sell");
    } else if (l == "B") {
      pickShortSell();
    }
  } else {
    shortSellTicked_ = false;
    // Forgets the short sale picked earlier, so an unticked purchase is no longer tied to that
    // record.
    shortSellRecord_ = 0;
    if (l == "Z") Label30.setCaption("S");
  }
}

void PFData::pickShortSell() {
  shortSellRecord_ = 0;
  Shorts& picker = app().form<Shorts>();
  // Assigned before the list is filled or shown, so the callback is in place for any pick.
  picker.onPick = [this](std::int64_t record, const core::TradingRecord& lot) {
    shortSellRecord_ = record;
    // A record of 0 or less fills nothing; only the focus moves, to the date box.
    if (record > 0) {
      Text1.setText(rt::trim(lot.Code));
      // The state takes the code and units from the boxes after they are set, not from the lot, so
      // it holds what the person sees.
      state_.EntryCode = Text1.text();
      Text4.setText(core::FormatQty(lot.Units));
      state_.EntryUnits = core::EntryAmount(Text4.text());
      // A field that is blank in the lot leaves the box as it is, so a broker or bank number
      // already typed is not wiped.
      const auto fill = [](ui::TextBox& box, const std::string& field) {
        if (!rt::trim(field).empty()) box.setText(rt::trim(field));
      };
      fill(Text16, lot.BrokerNo);
      fill(Text15, lot.CertNo);
      fill(Text20, lot.BankNo);
      fill(Text3, lot.Memo);
    }
    Text2.SetFocus();
  };
  if (!picker.ListShorts(Text1.text())) {
    Check2.setValue(0);
    shortSellTicked_ = false;
  }
  picker.showModal();
}

}  // namespace entry
