/*
 * Shows the program's preferences, keeps them in the shared state and writes them to two settings
 * files. Load copies the state into the controls, the click handlers mostly adjust what is shown,
 * and SavePrefs reads the controls back when the window closes, then calls WritePreferences and
 * lays out the menus. The bank count is the exception: it goes into the state as soon as its box
 * is left, because the option captions are built from it. The cash book and the bank accounts
 * exclude each other, with the cash book taking precedence.
 */
#include "shell/preferences.h"

#include <string>

#include "core/file_number.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "shell/password.h"
#include "shell/services.h"

namespace shell {

namespace {

constexpr const char* kTooManyBanks = "Maximum number of banks for each portfolio is limited to 20";

// Flags held as numbers use -1 for on and 0 for off, so callers compare with -1 before passing
// them here; BankOn is already a bool.
const char* boolText(bool b) { return b ? "True" : "False"; }

}  // namespace

std::vector<SettingsNotSaved> WritePreferences(const core::State& s) {
  std::vector<SettingsNotSaved> failed;
  // Adds an entry only for a write that failed, so an empty result means success. The order of the
  // calls below is the order of the answer.
  const auto note = [&](const std::string& path, std::optional<core::Failure> failure) {
    if (failure) failed.push_back({path, std::move(*failure)});
  };
  note(core::SharedIniPath(),
       core::WriteSettings(core::SharedIniPath(),
                           {{"QELDefault", "AutoMV", boolText(s.AutoMV == -1)},
                            {"QELDefault", "CashBook", boolText(s.CashBookMode == -1)},
                            {"QELBank", "BankON", boolText(s.BankOn)},
                            {"QELBank", "LimitBanks", boolText(s.LimitBanks == -1)},
                            {"QELBank", "Banks", std::to_string(s.BankCount)},
                            {"QELDefault", "CentsPerform", boolText(s.CentsPerform == -1)}}));
  // The deduction is written whatever became of the shared file: it lives in another file,
  // and the person changed it here as much as the rest. It belongs to the selected
  // portfolio's section; with none selected there is no section to write it in.
  if (!rt::trim(s.CurrentPortfolio).empty())
    note(core::PortfolioIniPath(s),
         core::WriteSettings(core::PortfolioIniPath(s), {{s.CurrentPortfolio, "CGDeduct",
                                                          rt::toText(s.CapitalGainDiscount)}}));
  return failed;
}

Pref::Pref(System& sys) : ui::Form("Pref"), sys_(sys) {
  setCaption("Preferences");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMaxButton(false);
  setHelpContextID(kPrefHelpContext);
  move(0, 0, 5535, 6795);

  Check1[0].setCaption("Update market values on start up");
  Check1[0].move(240, 240, 4920, 255);
  Check1[3].setCaption("Cash Book ON / OFF");
  Check1[3].move(240, 600, 4920, 255);
  Check1[1].setCaption("Bank accounts ON / OFF");
  Check1[1].move(240, 960, 4920, 255);
  // Option1[1] means a number of accounts for each portfolio, Option1[0] one number shared by them
  // all. The first is the default, and Load switches to the second when LimitBanks is -1.
  Option1[1].move(600, 1320, 4560, 255);
  Option1[1].setValue(true);
  Option1[0].move(600, 1620, 4560, 255);
  Label2.setCaption("Number of bank accounts required");
  Label2.move(600, 1995, 3015, 255);
  Text2.setText("20");
  Text2.move(3720, 1950, 615, 315);
  // Hidden until setBankControls shows them, since they mean something only while bank accounts
  // are on.
  for (ui::Control* c :
       {static_cast<ui::Control*>(&Option1[1]), static_cast<ui::Control*>(&Option1[0]),
        static_cast<ui::Control*>(&Label2), static_cast<ui::Control*>(&Text2)})
    c->setVisible(false);
  Text1.setText("50");
  Text1.move(240, 2400, 615, 315);
  Label1[5].setCaption(" % allowable deduction on taxable gains");
  Label1[5].move(960, 2445, 4200, 255);
  Check1[4].setCaption("Show cents on Performance Report");
  Check1[4].move(240, 2880, 4920, 255);
  // The index ties a row to its case in pictureClick and is not its position: index 5 stands
  // second, at 3360 + 420 = 3780. A new row needs its index in the Picture1 and Label3 arrays and
  // a case there.
  const struct {
    int index;
    const char* text;
    const char* picture;
  } rows[] = {{0, " Edit extended dividend headings", "edit"},
              {5, " Edit Property Expenses List", "edit"},
              {1, " Change Password", "password"},
              {2, " Change Stop Loss on current status report", "stoploss"},
              {3, " Fonts", "fonts"},
              {4, " Set Financial Year", "calendar"}};
  int top = 3360;
  for (const auto& row : rows) {
    Picture1[row.index].move(240, top, 375, 330);
    Picture1[row.index].setPicture(row.picture);
    Label3[row.index].setCaption(row.text);
    Label3[row.index].setBorderStyle(1);
    Label3[row.index].move(720, top, 4440, 330);
    top += 420;
  }
  Command1.setCaption("Close");
  // Six rows bring top to 3360 + 6 * 420 = 5880, so the button stands at 6000 and moves down with
  // any row added.
  Command1.move(2160, top + 120, 1215, 375);

  Load = [this] {
    core::State& s = sys_.state;
    s.HelpContextId = std::to_string(helpContextID());
    move(0, 0, width(), height());
    Check1[0].setValue(s.AutoMV == -1 ? 1 : 0);
    if (s.CashBookMode == -1) {
      Check1[3].setValue(1);
      Check1[3].setCaption("Cash Book - ON");
      // The cash book wins when the state has both modes on.
      s.BankOn = false;
    } else {
      Check1[3].setValue(0);
      Check1[3].setCaption("Cash Book - OFF");
      Check1[1].setValue(s.BankOn ? 1 : 0);
      Check1[1].setCaption(s.BankOn ? "Bank accounts ON" : "Bank accounts OFF");
      setBankControls(s.BankOn);
      if (s.LimitBanks == -1) Option1[0].setValue(true);
    }
    // A deduction of -1 or less counts as not set and shows as 50; 0 is a real value and shows as
    // it is.
    Text1.setText(s.CapitalGainDiscount > rt::Currency::fromInt(-1)
                      ? rt::toText(s.CapitalGainDiscount)
                      : std::string("50"));
    try {
      s.CapitalGainDiscount = rt::ccur(rt::val(Text1.text()));
    } catch (...) {
      // Shown as it is; the save reads the box again.
    }
    // A count below 1 shows as 10, and the next line puts the shown number into the state. Both
    // come before setOptionCaptions, which reads BankCount.
    Text2.setText(s.BankCount >= 1 ? std::to_string(s.BankCount) : std::string("10"));
    s.BankCount = static_cast<int>(rt::roundEven(rt::val(Text2.text())));
    setOptionCaptions();
    Check1[4].setValue(s.CentsPerform == -1 ? 1 : 0);
    MenusOff(sys_);
  };
  Check1.on(&ui::CheckBox::Click, [this](int index) { checkClick(index); });
  Option1.on(&ui::OptionButton::Click, [this](int) { optionClick(); });
  Text2.KeyPress = [this](int& ascii) {
    if (ascii == 13) {
      // Enter is swallowed and sent on as a Tab, so that it leaves the box and the count is
      // checked by bankCountLeft.
      ascii = 0;
      app().SendKeys("{TAB}");
    }
  };
  Text2.LostFocus = [this] { bankCountLeft(); };
  Picture1.on(&ui::PictureBox::Click, [this](int index) { pictureClick(index); });
  Command1.Click = [this] { unload(); };
  // Saving happens here, while the controls can still be read. The close goes ahead even when a
  // file could not be written; SavePrefs has reported that by then.
  QueryUnload = [this](int& cancel, int) {
    SavePrefs();
    cancel = 0;
  };
  Unload = [this](int&) {
    sys_.state.HelpContextId = "99";
    // Undoes the MenusOff of Load, so the two must stay paired.
    MenusOn(sys_);
  };
}

void Pref::setBankControls(bool shown) {
  Option1[1].setVisible(shown);
  Option1[0].setVisible(shown);
  Text2.setVisible(shown);
  Label2.setVisible(shown);
}

// Reads the count from the state and not from the box, so a caller stores a corrected BankCount
// first.
void Pref::setOptionCaptions() {
  const int n = sys_.state.BankCount;
  const std::string count = " " + std::to_string(n);
  Option1[1].setCaption(
      count + (n == 1 ? " Bank account for each portfolio" : " Bank accounts for each portfolio"));
  Option1[0].setCaption(count + (n == 1 ? " Bank account only" : " Bank accounts only"));
}

// Changes only what is shown; the state follows in SavePrefs. Boxes 0 and 4 need nothing here, as
// nothing else in the window depends on them.
void Pref::checkClick(int index) {
  if (index == 1) {
    const bool on = Check1[1].value() == 1;
    Check1[1].setCaption(on ? "Bank accounts ON" : "Bank accounts OFF");
    setBankControls(on);
  } else if (index == 3) {
    if (Check1[3].value() == 1) {
      Check1[3].setCaption("Cash Book ON");
      Check1[1].setVisible(false);
      setBankControls(false);
    } else {
      Check1[3].setCaption("Cash Book OFF");
      Check1[1].setCaption("Bank accounts OFF");
      Check1[1].setVisible(true);
    }
  }
}

void Pref::optionClick() {
  core::State& s = sys_.state;
  const bool shared = Check1[1].value() == 1 && Option1[0].value();
  // The limit of 20 holds for accounts kept for each portfolio. A shared count of 50 is therefore
  // accepted until the person switches to the other option, which brings it down to 20 with a
  // message.
  if ((s.BankCount < 0 || s.BankCount > 20) && !shared) {
    app().MsgBox(kTooManyBanks, ui::vbOKOnly, "Number of Banks");
    s.BankCount = 20;
    Text2.setText("20");
  }
  setOptionCaptions();
}

void Pref::bankCountLeft() {
  core::State& s = sys_.state;
  // Counts are taken as doubles until they are known to lie within the window's limits, so no
  // typed number can overflow the count.
  if (const auto number = core::TypedNumber(Text2.text(), core::NumberField::Double)) {
    const double count = rt::roundEven(*number);
    const bool shared = Check1[1].value() == 1 && Option1[0].value();
    // After rounding the count is whole, so the ranges below leave no gap. Zero becomes 1; 1 to 20
    // is taken as typed; 21 to 200 stands only when shared, so 35 for each portfolio becomes 20. A
    // negative number or one above 200 becomes 20 without a message, as does text that is not a
    // number.
    if (count == 0) {
      app().MsgBox("There must be at least 1 bank account", ui::vbOKOnly, "Number of Banks");
      s.BankCount = 1;
      Text2.setText("1");
    } else if (count >= 1 && count <= 20) {
      s.BankCount = static_cast<int>(count);
    } else if (count >= 21 && count <= 200) {
      s.BankCount = static_cast<int>(count);
      if (!shared) {
        app().MsgBox(kTooManyBanks, ui::vbOKOnly, "Number of Banks");
        s.BankCount = 20;
        Text2.setText("20");
      }
    } else {
      s.BankCount = 20;
      Text2.setText("20");
    }
  } else {
    s.BankCount = 20;
    Text2.setText("20");
  }
  setOptionCaptions();
}

void Pref::pictureClick(int index) {
  core::State& s = sys_.state;
  switch (index) {
    case 0: sys_.showModal("DivHeads"); break;
    case 1:
      if (app().MsgBox("If a password is entered or changed, that password will be required to be "
                       "entered each time you run ZERB Portfolio Manager 8" +
                           s.CrLf + s.CrLf + "Proceed with change ?",
                       ui::vbYesNo, "Change Password") == ui::vbYes) {
        // The mode is put in the state before the window opens, because showModal passes only the
        // window's name.
        s.DialogCode = kNewPasswordMode;
        sys_.showModal("Password");
      }
      break;
    case 2:
      if (!rt::trim(s.CurrentPortfolio).empty()) {
        sys_.showModal("SpLoss");
      } else {
        // The menus stay off: this window is still open.
        app().Beep();
        app().MsgBox("A Portfolio must be selected", ui::vbOKOnly, "Stop Loss/Gain");
      }
      break;
    case 3: sys_.showModal("PFonts"); break;
    case 4: sys_.showModal("DefFY"); break;
    case 5: sys_.showModal("PropExpList"); break;
    default: break;
  }
}

void Pref::SavePrefs() {
  core::State& s = sys_.state;
  s.AutoMV = Check1[0].value() == 1 ? -1 : 0;
  if (Check1[3].value() == 1) {
    s.CashBookMode = -1;
    // LimitBanks and BankCount are left alone, so the earlier bank setup is still there when the
    // cash book is turned off.
    s.BankOn = false;
  } else {
    s.CashBookMode = 0;
    if (Check1[1].value() == 1) {
      s.BankOn = true;
      s.LimitBanks = Option1[0].value() ? -1 : 0;
      // Text that is not a number leaves the count already in the state. The range is tested on
      // the double, before the cast, because a huge number would not fit an int.
      if (const auto number = core::TypedNumber(Text2.text(), core::NumberField::Double)) {
        const double count = rt::roundEven(*number);
        if (count < 1 || count > 200) {
          s.BankCount = 10;
          Text2.setText("10");
        } else {
          s.BankCount = static_cast<int>(count);
        }
      }
    } else {
      s.BankOn = false;
      // The count is written to the file even with bank accounts off, so it is kept within 1 to
      // 200 here too.
      if (s.BankCount < 1 || s.BankCount > 200) s.BankCount = 5;
    }
  }
  s.CentsPerform = Check1[4].value() == 1 ? -1 : 0;
  try {
    s.CapitalGainDiscount = rt::ccur(rt::val(Text1.text()));
  } catch (...) {
    // A deduction beyond the amount's range keeps the one in force.
  }
  // Settings that silently stayed as they were would come back at the next start.
  if (const auto failed = WritePreferences(s); !failed.empty()) {
    std::vector<std::string> paths;
    for (const SettingsNotSaved& f : failed) paths.push_back(f.path);
    // One message covers both files: it gives the first failure, that of the shared file when both
    // failed, and lists every path.
    core::ShowSettingsNotSaved(sys_.errors, failed.front().failure, paths);
  }
  // Comes after CashBookMode and BankOn have their new values, and runs whether or not the files
  // were written, since the state already holds the new modes.
  SetCashBookMenus(sys_);
}

}  // namespace shell
