#include "shell/pfselection.h"

#include "core/settings.h"
#include "core/state.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "shell/locks.h"
#include "shell/main_window.h"
#include "shell/portfolio_list.h"
#include "shell/system.h"

namespace shell {

namespace {

constexpr int kNormalHeight = 4200;

}  // namespace

PFSelection::PFSelection(System& sys) : ui::Form("PFSelection"), sys_(sys) {
  setCaption("Portfolio Selection");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 6075, kNormalHeight);

  List1.setSorted(true);
  List1.move(45, 45, 4065, 3660);
  setListFont(10);
  const char* captions[] = {"SELECT", "Add New Portfolio", "Rename Portfolio",
                            "Delete Portfolio", "Close", "Decrease Font Size"};
  const int tops[] = {135, 855, 1316, 1777, 2700, 2238};
  for (int i = 0; i <= 5; ++i) {
    Command1[i].setCaption(captions[i]);
    Command1[i].move(i == 0 ? 4320 : 4275, tops[i], 1635, i == 0 ? 420 : 330);
  }
  Command1[0].setDefault(true);
  Line1.setPoints(0, 3825, 6075, 3825);
  Label1.setCaption("Portfolio name");
  Label1.move(90, 3870, 1500, 240);
  Label1.setVisible(false);
  Text1.move(45, 4140, 3570, 330);
  Text1.setVisible(false);
  Command2[0].setCaption("Add Portfolio");
  Command2[0].move(540, 4590, 1815, 330);
  Command2[1].setCaption("Cancel");
  Command2[1].move(2745, 4590, 1815, 330);
  Command2[0].setVisible(false);
  Command2[1].setVisible(false);

  Load = [this] {
    move(0, 0, width(), kNormalHeight);
    CreatePortfolioList();
    const std::string last = rt::trim(core::GetSetting(sys_.state, "LastPF"));
    if (List1.listCount() > 0) {
      int chosen = 0;
      if (!last.empty())
        for (int i = 0; i < List1.listCount(); ++i)
          if (List1.List(i) == last) {
            chosen = i;
            break;
          }
      List1.setListIndex(chosen);
    }
    if (rt::trim(core::GetSetting(sys_.state, "PFList FntSz", "10")) == "8") {
      setListFont(8);
      Command1[5].setCaption("Increase Font Size");
    } else {
      setListFont(10);
      Command1[5].setCaption("Decrease Font Size");
    }
    EditMode.clear();
    MenusOff(sys_);
    app().setMousePointer(ui::vbDefault);
  };
  List1.Click = [this] { CommandON(); };
  List1.DblClick = [this] { select(); };
  Command1.on(&ui::CommandButton::Click, [this](int index) {
    switch (index) {
      case 0:
        select();
        break;
      case 4:
        EditMode.clear();
        MenusOn(sys_);
        app().DoEvents();
        unload();
        break;
      case 5:
        if (Command1[5].caption() == "Decrease Font Size") {
          setListFont(8);
          Command1[5].setCaption("Increase Font Size");
          core::SaveSetting(sys_.state, "PFList FntSz", "8");
        } else {
          setListFont(10);
          Command1[5].setCaption("Decrease Font Size");
          core::SaveSetting(sys_.state, "PFList FntSz", "10");
        }
        break;
      default:
        sys_.runCommand("PFSelection.Command1(" + std::to_string(index) + ")");
    }
  });
  Command2.on(&ui::CommandButton::Click, [this](int index) {
    sys_.runCommand("PFSelection.Command2(" + std::to_string(index) + ")");
  });
}

void PFSelection::setListFont(int size) {
  ui::Font f;
  f.name = "MS Sans Serif";
  f.bold = true;
  f.underline = true;
  f.size = size;
  List1.setFont(f);
  List1.Refresh();
}

void PFSelection::CreatePortfolioList() {
  try {
    bool found = false;
    for (const std::string& name : portfolioFiles(sys_.state)) {
      found = true;
      bool there = false;
      CheckAlreadyInList(name, there);
      if (!there) List1.AddItem(name);
    }
    if (!found) List1.AddItem(kNoPortfolios);
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
  }
}

void PFSelection::CheckAlreadyInList(const std::string& PortfolioName, bool& result) const {
  result = false;
  const std::string wanted = rt::trim(PortfolioName);
  for (int i = 0; i < List1.listCount() && !result; ++i)
    result = rt::trim(List1.List(i)) == wanted;
}

void PFSelection::CommandOFF() {
  for (int i = 0; i <= 3; ++i) Command1[i].setEnabled(false);
}

void PFSelection::CommandON() {
  for (int i = 0; i <= 3; ++i) Command1[i].setEnabled(true);
  setHeight(kNormalHeight);
}

// A selection is made whole or not at all: the new portfolio's lock is taken before anything
// else changes, so a refusal leaves the previous portfolio selected, locked and named.
void PFSelection::select() {
  core::State& s = sys_.state;
  EditMode.clear();
  const std::string chosen = List1.listIndex() >= 0 ? List1.text() : std::string();
  if (rt::trim(chosen).empty() || rt::trim(chosen) == kNoPortfolios) {
    app().Beep();
    return;
  }
  try {
    if (LockPortfolio(s, chosen)) {
      app().MsgBox(" This portfolio is currently being used by " + s.LockHolder + s.CrLf +
                       " Try again later.",
                   ui::vbOKOnly, "Portfolio currently unavailable");
      return;
    }
    // The lock entries compare their keys as the settings files do: reselecting the same
    // portfolio (in any letter case) keeps the lock just confirmed.
    const std::string previous = rt::trim(s.CurrentPortfolio);
    if (!previous.empty() && !rt::equalsNoCase(previous, rt::trim(chosen)))
      UnlockPortfolio(s, previous);
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return;
  }

  s.CurrentPortfolio = chosen;
  setStatusPanel(sys_, s.CurrentPortfolio, Main::kSelectedColor);
  app().DoEvents();
  try {
    core::SaveSetting(s, "LastPF", s.CurrentPortfolio);
  } catch (...) {
    // The last portfolio is only a convenience for the next start.
  }
  const std::string name = rt::trim(s.CurrentPortfolio);
  s.EquityFileName = name + ".Equ";
  s.DividendFileName = name + ".Div";
  s.OptionFileName = name + ".Opt";
  s.DepositFileName = name + ".Dep";
  s.PropertyFileName = name + ".Pro";
  s.AdjustmentFileName = name + ".Adj";
  s.CashBookFileName = name + ".CB";
  s.HinFileName = name + ".hin";
  LoadDividendHeadings();
  CheckStopLoss();
  CheckCGRebate();
  MenusOn(sys_);
  app().DoEvents();
  unload();
}

void PFSelection::LoadDividendHeadings() { shell::LoadDividendHeadings(sys_.state); }
void PFSelection::CheckStopLoss() { shell::CheckStopLoss(sys_.state); }
void PFSelection::CheckCGRebate() { shell::CheckCGRebate(sys_.state); }

void LoadDividendHeadings(core::State& s) {
  const std::string& section = s.CurrentPortfolio;
  for (int n = 0; n <= 9; ++n) {
    try {
      std::string value = core::ReadPortfolioIni(s, section, "Div" + std::to_string(n));
      if (rt::trim(value) == "unknown")
        value = n == 0 ? "Taxable,1" : n == 1 ? "Tax Free,1" : n == 2 ? "Tax Def'rd,1" : "unnamed";
      const auto comma = value.find(',');
      std::string heading = "unnamed";
      std::string flag = "1";
      if (comma != std::string::npos) {
        heading = rt::trim(value.substr(0, comma));
        if (heading.empty()) heading = "unnamed";
        if (rt::trim(value.substr(comma + 1)) == "0") flag = "0";
      }
      s.ExtendedDividendHeadings[n][0] = heading;
      s.ExtendedDividendHeadings[n][1] = flag;
    } catch (...) {
      // A heading that cannot be read keeps what it held.
    }
  }
  try {
    std::string value = core::ReadPortfolioIni(s, section, "Extended");
    if (rt::trim(value) == "unknown") value = "0";
    s.ExtendedDividends = rt::clng(rt::val(value));
  } catch (...) {
    // Out of range: the switch keeps its value.
  }
}

void CheckStopLoss(core::State& s) {
  try {
    const auto number = rt::tryNumber(rt::trim(core::ReadPortfolioIni(s, s.CurrentPortfolio, "StopLoss")));
    s.StopLoss = number ? rt::cint(*number) : 0;
  } catch (...) {
    // A percentage beyond a whole number's range keeps the old one.
  }
}

void CheckCGRebate(core::State& s) {
  try {
    const auto number = rt::tryNumber(core::ReadPortfolioIni(s, s.CurrentPortfolio, "CGDeduct"));
    s.CapitalGainDiscount =
        number && *number >= 0 && *number <= 100 ? rt::ccur(*number) : rt::ccur(50.0);
  } catch (...) {
    s.CapitalGainDiscount = rt::ccur(50.0);
  }
}

}  // namespace shell
