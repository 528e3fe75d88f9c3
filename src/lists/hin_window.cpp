#include "lists/hin_window.h"

#include <cmath>
#include <optional>

#include "core/file_number.h"
#include "core/state.h"
#include "lists/brokers.h"
#include "lists/brokers_window.h"
#include "lists/hin.h"
#include "lists/text_items.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {
constexpr const char* kHinHelpContext = "830";
constexpr const char* kDetailsHelpContext = "831";

// Refuses the characters that would break a line of a comma-separated list.
void refuseSeparators(ui::Form& form, int& key) {
  if (isSeparatorKey(key)) {
    key = 0;
    form.app().Beep();
  }
}
}  // namespace

// ---- BrokerH

BrokerH::BrokerH(services::System& sys) : ui::Form("BrokerH"), sys_(sys), state_(sys.state) {
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 6450, 4860);
  Label3.setBorderStyle(1);
  Label3.setAlignment(ui::Align::Center);
  Label3.move(120, 120, 6090, 615);
  Label2.setCaption("H.I.N ");
  Label2.move(720, 900, 2175, 255);
  Label1.setCaption("Broker PIN or Code");
  Label1.move(3120, 900, 2175, 255);
  for (int i = 0; i < kHinSlots; ++i) {
    Label4[i].setCaption(std::to_string(i + 1));
    Label4[i].setForeColor(ui::rgb(255, 0, 0));
    Label4[i].move(360, 1215 + i * 420, 255, 285);
    Text1[i].move(720, 1200 + i * 420, 2175, 315);
    Text1[i].setTabIndex(2 * i);
    Text2[i].move(3120, 1200 + i * 420, 2175, 315);
    Text2[i].setTabIndex(2 * i + 1);
  }
  Command1.setCaption("Save/Close");
  Command1.move(1080, 3840, 1695, 435);
  Command1.setTabIndex(12);
  Command3.setCaption("Show Details");
  Command3.move(3480, 3840, 1695, 435);
  Command3.setTabIndex(13);

  Load = [this] {
    // Nothing fixes where the list stands; centred like the S.R.N list.
    services::CentreForm(*this);
    state_.HelpContextId = kHinHelpContext;
    Label3.setCaption(
        "Holder Identification Numbers and associated Broker details for this Portfolio." +
        state_.CrLf + "Double click broker code to see broker details.");
    setCaption(rt::trim(state_.CurrentPortfolio));
    changed_ = false;
    belongs_.emplace(sys_);
    HinSlots slots;
    bool read = false;
    unread_ = false;
    try {
      read = ReadHinFile(HinFilePath(state_), slots);
    } catch (...) {
      // A list that could not be read is told and shown locked: pairs typed into blank slots
      // would be saved over the ones it holds.
      sys_.ShowError();
      unread_ = true;
    }
    for (int i = 0; i < kHinSlots; ++i) {
      Text1[i].setEnabled(!unread_);
      Text2[i].setEnabled(!unread_);
    }
    Command3.setEnabled(!unread_);
    if (!read && !unread_) {
      app().MsgBox("There are no H.I.N. entries for this portfolio", ui::vbOKOnly,
                   "H.I.N / Broker");
    } else if (read) {
      for (int i = 0; i < kHinSlots; ++i) {
        Text1[i].setText(slots[i].hin);
        Text2[i].setText(slots[i].brokerCode);
      }
    }
    firstActivation_ = true;
    typed_ = false;
    Text1[0].setToolTipText("Your Holder Identification Number for this broker");
    Text2[0].setToolTipText("A code to identify your broker");
    app().setMousePointer(ui::vbDefault);
  };

  Activate = [this] {
    if (unread_) {
      Command1.SetFocus();
    } else if (firstActivation_) {
      // The number may come from a damaged file: one past every number is no slot, and neither
      // is a fraction.
      const double slot = core::ValOrInfinity(state_.BrokerNumber);
      if (state_.BrokerPickMode && slot >= 1 && slot <= kHinSlots && slot == std::floor(slot))
        Text1[static_cast<int>(slot) - 1].SetFocus();
      else if (!state_.BrokerPickMode) Text1[0].SetFocus();
    } else {
      Text1[chosenRow()].SetFocus();
    }
    firstActivation_ = false;
  };

  const auto choose = [this](int i) { chosen_ = i; };
  const auto selectAll = [this](int i) {
    chosen_ = i;
    Text1[i].setSelStart(0);
    Text1[i].setSelLength(static_cast<int>(Text1[i].text().size()));
  };
  Text1.on(&ui::TextBox::GotFocus, selectAll);
  Text1.on(&ui::TextBox::Click, selectAll);
  Text1.on(&ui::TextBox::DblClick, choose);
  Text1.on(&ui::TextBox::Change, [this](int i) {
    chosen_ = i;
    changed_ = true;
    typed_ = true;
  });
  Text2.on(&ui::TextBox::GotFocus, choose);
  Text2.on(&ui::TextBox::Click, choose);
  Text2.on(&ui::TextBox::LostFocus, choose);
  Text2.on(&ui::TextBox::Change, [this](int i) {
    chosen_ = i;
    changed_ = true;
    typed_ = true;
  });
  Text2.on(&ui::TextBox::DblClick, [this](int i) {
    chosen_ = i;
    Command3.setValue(true);
  });
  Text1.on(&ui::TextBox::KeyPress, [this](int, int& key) { refuseSeparators(*this, key); });
  Text2.on(&ui::TextBox::KeyPress, [this](int, int& key) { refuseSeparators(*this, key); });

  Command3.Click = [this] { showDetails(); };
  Command1.Click = [this] { saveClose(); };
  // The list has no save question: at the program's end what was typed is said to be lost.
  QueryUnload = [this](int&, int mode) {
    if (typed_ && services::ProgramEnding(sys_, mode))
      services::KeepAfterFailedSave(sys_, mode, "the H.I.N list", "H.I.N / Broker");
  };
  Unload = [this](int&) {
    state_.HelpContextId = "99";
    sys_.pickers.close(kPickerName);
  };
}

bool BrokerH::staysFor(const std::string& why) {
  if (!(typed_ && !unread_) && !app().find<Broker1>()) return false;
  app().MsgBox(why + state_.CrLf + "Save/Close this H.I.N list before another is opened.",
               ui::vbOKOnly, "H.I.N / Broker");
  show();
  return true;
}

void BrokerH::showDetails() {
  const int r = chosenRow();
  if (r < 0 || r >= kHinSlots) return;
  if (rt::trim(Text2[r].text()).empty()) {
    state_.DialogCode = 2;
    state_.CallerCode = r;
    // A double click on a broker in the brokers list hands its code back into this slot.
    sys_.pickers.ask(Broker3::kPickerName, services::PickTarget::box(Text2[r]));
    sys_.showForm(Broker3::kPickerName);
    return;
  }
  state_.DetailBrokerCode = rt::upper(rt::trim(Text2[r].text()));
  state_.DetailHin = rt::upper(rt::trim(Text1[r].text()));
  state_.CallerCode = r;
  app().form<Broker1>().show();
}

void BrokerH::saveClose() {
  // A list that could not be read is closed as it stands, and no slot is handed back.
  if (unread_) {
    app().unload<Broker1>();
    unload();
    if (!state_.BrokerPickMode) services::MenusOn(sys_);
    return;
  }
  if (changed_) {
    switch (writeOwnFile()) {
      case Written::saved: break;
      case Written::kept: return;
      case Written::dropped:
        // The pairs were not saved: no slot of them is handed to the asking window.
        changed_ = false;
        app().unload<Broker1>();
        unload();
        if (!state_.BrokerPickMode) services::MenusOn(sys_);
        app().setMousePointer(ui::vbDefault);
        return;
    }
  }
  changed_ = false;
  if (!state_.BrokerPickMode) {
    app().unload<Broker1>();
    unload();
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  const int s = chosenRow() + 1;
  // The number as read: a fraction is no slot, so picking asks before it is replaced; a number
  // past every number is held as another slot, never converted.
  const double held = core::ValOrInfinity(state_.BrokerNumber);
  if (held == 0) {
    writeChoice(s);
  } else if (held != s) {
    const std::string source = rt::trim(state_.CallSource);
    const std::string title = source == "TransList"   ? "Transaction List"
                              : source == "DataEntry" ? "Portfolio Data Entry"
                              : source == "OptEntry"  ? "Options Data Entry"
                                                      : "";
    if (app().MsgBox("You are changing the HIN selection from " + state_.BrokerNumber + " to " +
                         std::to_string(s) + state_.CrLf + "Is this correct ?",
                     ui::vbYesNo, title) == ui::vbYes)
      writeChoice(s);
  }
  app().unload<Broker1>();
  unload();
}

// The pairs go into the H.I.N file of the portfolio they were read for (under its name now), under
// its lock, also where another portfolio has been selected since. When they cannot be written
// there (the portfolio deleted, the data folder left, another computer holding it, a write that
// fails) the person chooses whether to close without them: the window has no other way out.
BrokerH::Written BrokerH::writeOwnFile() {
  const auto loseThem = [this](const std::string& why) {
    return app().MsgBox((why.empty() ? "" : why + state_.CrLf) +
                            "The H.I.N list was not saved. Close it and lose the changes?",
                        ui::vbYesNo, "H.I.N / Broker") == ui::vbYes
               ? Written::dropped
               : Written::kept;
  };
  const services::Belonging::Target t = belongs_->target(sys_);
  if (!t.why.empty()) return loseThem(t.why);
  HinSlots slots;
  for (int i = 0; i < kHinSlots; ++i) slots[i] = {Text1[i].text(), Text2[i].text()};
  std::optional<std::string> holder;  // another computer's, when it refused the lock
  try {
    const auto lock = services::LockForWrite(sys_, t);
    if (lock && lock->refused()) holder = lock->holder();
    else WriteHinFile(t.folder + t.portfolio + ".hin", slots);
  } catch (...) {
    sys_.ShowError();
    return loseThem("");
  }
  if (!holder) return Written::saved;
  app().MsgBox(" This portfolio is currently being used by " + *holder + state_.CrLf +
                   "The H.I.N list of " + t.portfolio + " was not saved.",
               ui::vbOKOnly, "H.I.N / Broker");
  return loseThem("");
}

void BrokerH::writeChoice(int slot) { sys_.pickers.choose(kPickerName, std::to_string(slot)); }

// ---- Broker1

Broker1::Broker1(services::System& sys) : ui::Form("Broker1"), sys_(sys), state_(sys.state) {
  setCaption("Broker Details");
  setControlBox(false);
  setFont({"MS Sans Serif", 8.25, true});
  move(0, 0, 6000, 5280);
  Label8.setCaption("Holder Identification No ( HIN )");
  Label8.move(240, 120, 3000, 255);
  Label10.setFont({"MS Sans Serif", 12, true});
  Label10.move(3360, 60, 2400, 375);
  Label9.setAlignment(ui::Align::Center);
  Label9.move(240, 480, 5520, 255);
  const struct {
    ui::Label* label;
    const char* caption;
    ui::TextBox* box;
  } rows[] = {{&Label1, "Advisor", &Text2},
              {&Label2, "Phone Number", &Text3},
              {&Label3, "Company", &Text4},
              {&Label4, "Street", &Text5},
              {&Label5, "City State Postcode", &Text6},
              {&Label6, "BROKER Participant Identification No  /  Code", &Text7}};
  int top = 900, tab = 0;
  for (const auto& row : rows) {
    if (row.label == &Label4) {
      // The street and the city stand under the heading "Address".
      Label7.setCaption("Address");
      Label7.move(240, top, 1200, 255);
      top += 300;
    }
    row.label->setCaption(row.caption);
    row.label->move(240, top, 2280, 255);
    row.box->move(2640, top - 30, 3120, 315);
    row.box->setTabIndex(tab++);
    top += 480;
  }
  Label6.setHeight(405);  // its caption takes two lines
  // The window's bold text is every control's, but the H.I.N's larger one at the top.
  for (ui::Control* c : controls())
    if (c != &Label10) c->setFont(font());
  Command1.setCaption("Save/Close");
  Command1.move(2160, 4080, 1695, 435);
  Command1.setTabIndex(tab);

  Load = [this] {
    services::CentreForm(*this);
    state_.HelpContextId = kDetailsHelpContext;
    app().setMousePointer(ui::vbHourglass);
    Label10.setCaption(rt::trim(state_.DetailHin));
    Label9.setCaption(rt::trim(state_.CurrentPortfolio));
    state_.BrokersFile = BrokersFilePath(state_);
    std::optional<BrokerDetails> found;
    bool read = true;
    try {
      found = FindBroker(state_.BrokersFile, state_.DetailBrokerCode);
    } catch (...) {
      // A list that cannot be read is told, never taken for one without this broker.
      read = false;
      sys_.ShowError();
    }
    if (found) {
      Text2.setText(found->advisor);
      Text3.setText(found->phone);
      Text4.setText(found->company);
      Text5.setText(found->street);
      Text6.setText(found->city);
      Text7.setText(found->code);
    } else {
      for (ui::TextBox* box : {&Text2, &Text3, &Text4, &Text5, &Text6}) box->setText("");
      Text7.setText(state_.DetailBrokerCode);
      if (read) app().MsgBox("No details for this broker", ui::vbOKOnly, "Broker Details");
    }
    state_.DialogCode = 0;
    app().setMousePointer(ui::vbDefault);
  };

  for (ui::TextBox* box : {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7}) {
    box->KeyPress = [this](int& key) {
      if (key == ui::key::Return) {
        key = 0;
        app().SendKeys("{TAB}");
      } else {
        refuseSeparators(*this, key);
      }
    };
  }
  Text7.LostFocus = [this] {
    const std::string code = rt::trim(Text7.text());
    if (code.empty()) return;
    if (auto* list = app().find<BrokerH>()) {
      const int row = state_.CallerCode;
      if (row >= 0 && row < kHinSlots) list->Text2[row].setText(code);
    }
  };
  // Every edit is kept when the person moves to another window.
  Deactivate = [this] { saveClose(); };
  Command1.Click = [this] { saveClose(); };
  Unload = [this](int&) { state_.HelpContextId = "99"; };
}

void Broker1::saveClose() {
  if (closing_) return;
  closing_ = true;
  const std::string key = rt::upper(rt::trim(Text7.text()));
  if (key.empty()) {
    app().MsgBox("BROKER P.I.N or Code must be entered", ui::vbOKOnly, "Save Broker Details");
  } else {
    try {
      SaveBroker(state_, {Text2.text(), Text3.text(), Text4.text(), Text5.text(), Text6.text(),
                          Text7.text()});
    } catch (...) {
      sys_.ShowError();
    }
  }
  app().setMousePointer(ui::vbDefault);
  unload();
}

}  // namespace lists
