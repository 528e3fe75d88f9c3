#include "txnlist/chooser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace txnlist {

namespace {
constexpr const char* kDateTitle = "Date Range";
constexpr const char* kDateMessage = "Date range invalid";

bool defined(services::System& sys, std::string_view name) {
  for (const std::string& n : sys.app.definedNames())
    if (rt::equalsNoCase(n, name)) return true;
  return false;
}

// The record file at `path`, made empty when it is missing, as an opening for records does.
std::string readRecords(const std::string& path) {
  // A look that was refused (a link on the way) is told: the empty file made would stand for
  // the records never read.
  if (!files::fileIsThere(path)) files::writeFileAtomic(path, {});
  return files::readFile(path);
}
}  // namespace

bool HasData(const core::State& state, const std::string& fileName) {
  const std::string path = state.PortfolioDataFolder + fileName;
  // Only a file not there holds nothing: a look refused throws (fileIsThere, fileSize).
  return !rt::trim(fileName).empty() && files::fileIsThere(path) && files::fileSize(path) >= 1;
}

// ---- TLType

TLType::TLType(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption("Transaction Lists");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(4800, 4440);
  Label1.setCaption("Select Transaction List");
  Label1.setAlignment(ui::Align::Center);
  Label1.move(240, 120, 4320, 255);
  Shape1.move(240, 420, 4320, 1560);
  Option1.setCaption("EQUITIES and DIVIDENDS");
  Option1.move(480, 540, 3840, 285);
  Option2.setCaption("INTEREST BEARING DEPOSITS");
  Option2.move(480, 900, 3840, 285);
  Option3.setCaption("PROPERTY");
  Option3.move(480, 1260, 3840, 285);
  Option4.setCaption("PUT and CALL OPTIONS");
  Option4.move(480, 1620, 3840, 285);
  Shape2.move(240, 2100, 4320, 1500);
  Check1.setCaption("All Transactions");
  Check1.move(480, 2220, 3840, 285);
  Label2.setCaption("Start");
  Label2.move(480, 2700, 900, 255);
  Text1.move(1440, 2640, 1500, 315);
  Label3.setCaption("Finish");
  Label3.move(480, 3120, 900, 255);
  Text2.move(1440, 3060, 1500, 315);
  Command1.setCaption("OK");
  Command1.move(840, 3840, 1335, 435);
  Command2.setCaption("Cancel");
  Command2.move(2640, 3840, 1335, 435);

  Load = [this] {
    services::CentreForm(*this);
    state_.AllTransactions = true;
    Option1.setValue(true);
    Check1.setValue(1);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &Label3, &Text1, &Text2})
      c->setVisible(false);
    Text1.setText("");
  };
  Option1.Click = [this] { chooseKind(false); };
  Option2.Click = [this] { chooseKind(false); };
  Option3.Click = [this] { chooseKind(true); };
  Option4.Click = [this] { chooseKind(false); };
  for (ui::OptionButton* o : {&Option1, &Option2, &Option3, &Option4})
    o->DblClick = [this] { ok(); };
  // The tick takes effect at once; leaving the box applies it again (and, clear, goes to the
  // Start box), so the window reads the same however the person moves on. Ticked, the focus
  // moves on from the box, so that Enter reaches the button after it.
  Check1.Click = [this] {
    applyTick();
    if (Check1.value() == 1) app().SendKeys("{TAB}");
  };
  Check1.LostFocus = [this] {
    if (Check1.value() != 1) applyTick();
  };
  for (ui::TextBox* t : {&Text1, &Text2}) {
    t->GotFocus = [t] {
      t->setSelStart(0);
      t->setSelLength(static_cast<int>(t->text().size()));
    };
    t->KeyPress = [this](int& key) {
      if (key != 13) return;
      key = 0;
      app().SendKeys("{TAB}");
    };
  }
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] {
    services::MenusOn(sys_);
    unload();
  };
}

void TLType::chooseKind(bool keepTick) {
  state_.AllTransactions = true;
  Check1.setVisible(true);
  if (!keepTick) {
    Check1.setValue(1);
    Check1.setCaption("All Transactions");
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &Label3, &Text1, &Text2})
    c->setVisible(false);
  Shape2.setVisible(true);
}

void TLType::applyTick() {
  const bool all = Check1.value() == 1;
  state_.AllTransactions = all;
  Check1.setCaption(all ? "All Transactions" : "By Date Range");
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &Label3, &Text1, &Text2})
    c->setVisible(!all);
  if (all) return;
  if (rt::trim(Text2.text()).empty()) Text2.setText(core::ShortDate(rt::today()));
  Text1.SetFocus();
}

// Only an empty box is refused. A text that is no date is kept as typed and keyed as a date's
// text would be; the list compares the keys as numbers, so it selects by whatever number that
// makes. A start after the finish is taken as typed too (the list then holds nothing).
bool TLType::range() {
  const std::string start = rt::trim(Text1.text()), finish = rt::trim(Text2.text());
  state_.StartDateText = start;
  state_.EndDateText = finish;
  for (auto [text, box] : {std::pair{&start, &Text1}, std::pair{&finish, &Text2}}) {
    if (!text->empty()) continue;
    app().MsgBox(kDateMessage, ui::vbOKOnly, kDateTitle);
    box->SetFocus();
    return false;
  }
  const auto key = [](const std::string& text, std::string& shown) {
    const auto date = rt::parseDate(text);
    if (!date) return core::DateToKey(text);
    shown = rt::formatDate(*date, "dd/mm/yyyy");
    return rt::toKey(*date);
  };
  state_.ReportStartDate = key(start, state_.StartDateText);
  state_.ReportEndDate = key(finish, state_.EndDateText);
  return true;
}

void TLType::ok() {
  if (!state_.AllTransactions && !range()) return;
  struct Kind {
    const ui::OptionButton* option;
    const char* window;
    const char* word;
    bool listMode;
  };
  const Kind kinds[] = {{&Option1, "DataList", "TRADING or DIVIDEND", false},
                        {&Option2, "Deposits", "DEPOSIT", true},
                        {&Option4, "OptTrans", "PUT and CALL OPTIONS", false},
                        {&Option3, "Property", "PROPERTY", true}};
  const Kind* k = &kinds[3];
  for (const Kind& c : kinds)
    if (c.option->value()) {
      k = &c;
      break;
    }
  // Only the chosen list's files are looked at; a look refused is told as the failure it is.
  bool hasData = false;
  try {
    if (k->option == &Option1)
      hasData = HasData(state_, state_.EquityFileName) || HasData(state_, state_.DividendFileName);
    else if (k->option == &Option2) hasData = HasData(state_, state_.DepositFileName);
    else if (k->option == &Option4) hasData = HasData(state_, state_.OptionFileName);
    else hasData = HasData(state_, state_.PropertyFileName);
  } catch (...) {
    sys_.ShowError();
    return;
  }
  if (!hasData) {
    app().MsgBox(std::string("There are no ") + k->word + " transactions for this portfolio",
                 ui::vbOKOnly, "Transactions");
    return;
  }
  if (!defined(sys_, k->window)) {
    app().MsgBox(std::string("The ") + k->word + " list is not available yet", ui::vbOKOnly,
                 "Transactions");
    return;
  }
  if (!k->listMode) state_.SelectedCodeOnly = false;
  unload();
  if (k->listMode) state_.ListMode.assign(1, 'T');
  sys_.showForm(k->window);
  services::MenusOff(sys_);
}

// ---- TranCode

TranCode::TranCode(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setMdiChild(true);
  setCaption("View Transactions for Selected Code");
  setBorderStyle(ui::bsFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(5880, 3900);
  Label1.setCaption("Select Code to View");
  Label1.setAlignment(ui::Align::Center);
  Label1.move(120, 120, 5640, 255);
  List1.setSorted(true);
  List1.setColumns(4);
  List1.move(120, 480, 5640, 2640);
  Command1.setCaption("OK");
  Command1.setDefault(true);
  Command1.move(1200, 3300, 1335, 435);
  Command2.setCaption("CLOSE");
  Command2.move(3240, 3300, 1335, 435);

  Load = [this] {
    move(0, 0, width(), height());
    listCodes();
  };
  List1.DblClick = [this] { ok(); };
  Command1.Click = [this] { ok(); };
  // The list it opened copied its choice when it loaded: closing the chooser changes nothing
  // in it, though the menus come back on under it.
  Command2.Click = [this] {
    services::MenusOn(sys_);
    state_.SelectedCodeOnly = false;
    unload();
  };
}

void TranCode::listCodes() {
  std::string trading, dividends;
  try {
    trading = readRecords(state_.PortfolioDataFolder + state_.EquityFileName);
    dividends = readRecords(state_.PortfolioDataFolder + state_.DividendFileName);
  } catch (...) {
    sys_.ShowError();
    return;
  }
  const std::size_t tl = core::TradingRecord::kLength, dl = core::DividendRecord::kLength;
  const std::int64_t tradingCount = static_cast<std::int64_t>(trading.size() / tl);
  const std::int64_t dividendCount = static_cast<std::int64_t>(dividends.size() / dl);
  // A trading code goes in at each change of code down the file (once, in a file in code
  // order); a dividend code only when the list does not hold it yet, looked up by its trimmed
  // text. A record marked for removal is gone from the lists, and gives no code.
  std::unordered_set<std::string_view> listed;
  std::vector<std::string> codes;
  const auto codeOf = [](std::string_view records, std::size_t length, std::int64_t n,
                         const core::TextField& field) -> std::optional<std::string_view> {
    const std::string_view record = records.substr(static_cast<std::size_t>(n) * length, length);
    if (record[0] == core::kRemovalMark) return std::nullopt;
    return record.substr(field.offset, field.width);
  };
  std::optional<std::string_view> last;
  for (std::int64_t n = 0; n < tradingCount; ++n) {
    const auto code = codeOf(trading, tl, n, core::TradingRecord::kCodeField);
    if (!code || code == last) continue;
    last = code;
    listed.insert(rt::trimView(*code));
    codes.emplace_back(*code);
  }
  for (std::int64_t n = 0; n < dividendCount; ++n) {
    const auto code = codeOf(dividends, dl, n, core::DividendRecord::kCodeField);
    if (code && listed.insert(rt::trimView(*code)).second) codes.emplace_back(*code);
  }
  List1.AddItems(std::move(codes));
  state_.TradingRecordCount = static_cast<std::int32_t>(
      std::min<std::int64_t>(tradingCount, INT32_MAX));
  state_.DividendRecordCount = static_cast<std::int32_t>(
      std::min<std::int64_t>(dividendCount, INT32_MAX));
  if (tradingCount == 0 && dividendCount == 0)
    app().MsgBox("There are no Equity Trading or Dividend transactions for this portfolio",
                 ui::vbOKOnly, "Equity Transactions");
}

void TranCode::ok() {
  const int i = List1.listIndex();
  state_.SelectedCode = i >= 0 ? rt::trim(List1.List(i)) : std::string();
  state_.SelectedCodeOnly = true;
  state_.AllTransactions = true;
  sys_.showForm("DataList");
  services::MenusOff(sys_);
}

}  // namespace txnlist
