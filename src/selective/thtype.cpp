#include "selective/thtype.h"

#include <string>
#include <utility>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "options/opttrans_window.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"
#include "txnlist/list_model.h"

namespace selective {

THType::THType(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption("Trans History");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(2565, 2100);
  Command1.setCaption("OK");
  Command1.move(90, 1530, 1100, 360);
  Command2.setCaption("Cancel");
  Command2.move(1305, 1530, 1100, 360);
  Check1.setCaption("All Transactions");
  // Ticked as the window is made, before its click is handled: a tick set while loading would
  // send the Tab meant for a person's click, and take the focus from OK.
  Check1.setValue(1);
  Check1.move(405, 225, 1725, 285);
  Text2.move(990, 1080, 1050, 285);
  Text1.move(990, 675, 1050, 285);
  Label3.setCaption("Finish");
  Label3.move(405, 1125, 555, 240);
  Label2.setCaption("Start");
  Label2.move(405, 720, 555, 240);
  Shape2.move(315, 135, 1860, 1275);
  int tab = 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Command1, &Command2, &Check1, &Text2,
                                                            &Text1, &Label3, &Label2})
    c->setTabIndex(tab++);

  Load = [this] {
    services::CentreForm(*this);
    state_.AllTransactions = true;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &Label3, &Text1, &Text2})
      c->setVisible(false);
  };
  // The setting takes effect as the box loses the focus, to which its click sends it.
  Check1.Click = [this] { app().SendKeys("{TAB}"); };
  Check1.LostFocus = [this] { applyTick(); };
  for (ui::TextBox* t : {&Text1, &Text2})
    t->KeyPress = [this](int& key) {
      if (key == 13) app().SendKeys("{TAB}");
    };
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] {
    services::MenusOn(sys_);
    unload();
  };
  QueryUnload = [this](int&, int) { services::MenusOn(sys_); };
}

void THType::applyTick() {
  const bool all = Check1.value() == 1;
  state_.AllTransactions = all;
  Check1.setCaption(all ? "All Transactions" : "By Date Range");
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &Label3, &Text1, &Text2})
    c->setVisible(!all);
  if (all) return;
  Text2.setText(core::ShortDate(rt::today()));
  Text1.SetFocus();
}

// Only an empty box is refused. A text that is no date is kept as typed and keyed as a date's
// text would be, so the list selects by the number that key makes; a reversed range is kept (it
// lists nothing).
void THType::ok() {
  if (!state_.AllTransactions) {
    state_.StartDateText = rt::trim(Text1.text());
    state_.EndDateText = rt::trim(Text2.text());
    for (auto [text, box] :
         {std::pair{&state_.StartDateText, &Text1}, std::pair{&state_.EndDateText, &Text2}}) {
      if (!text->empty()) continue;
      app().MsgBox("Date range invalid", ui::vbOKOnly, "Date Range");
      box->SetFocus();
      return;
    }
    const auto key = [](std::string& text) {
      const auto date = rt::parseDate(text);
      if (!date) return core::DateToKey(text);
      text = rt::formatDate(*date, "dd/mm/yyyy");
      return rt::toKey(*date);
    };
    state_.ReportStartDate = key(state_.StartDateText);
    state_.ReportEndDate = key(state_.EndDateText);
  }
  const std::string type = rt::trim(state_.ListType);
  if (type == "OptCodeSeq" || type == "OptDateSeq") {
    txnlist::ListFilter filter;
    filter.allTransactions = state_.AllTransactions;
    filter.startText = state_.ReportStartDate;
    filter.endText = state_.ReportEndDate;
    filter.start = txnlist::DateNumber(state_.ReportStartDate);
    filter.end = txnlist::DateNumber(state_.ReportEndDate);
    options::OpenBriefOptions(
        sys_, type == "OptCodeSeq" ? options::BriefOrder::Code : options::BriefOrder::Date, filter);
  } else {
    sys_.showForm("DataLstX");
  }
  unload();
}

}  // namespace selective
