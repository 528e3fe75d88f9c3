// The question whether a report at a past date recalculates the holdings.
#include "framework/old_port.h"
#include "platform/ui/input.h"
#include "shell/shell_test_support.h"

namespace {

class OldPortTest : public shell_test::ShellTest {};

TEST_F(OldPortTest, TextsNameTheDateAndTheOptionShowingIsTheAnswer) {
  start();
  // The dialog must be defined before showModal can find it by name.
  reports::DefineOldPort(*sys);
  state().ValuationDate = "1/4/97";
  struct Case {
    const char* name;
    bool recalculate, byCloseBox;
    bool useCurrent;
  };
  const Case cases[] = {
      {"OK as it opens", false, false, true},
      {"recalculate, OK", true, false, false},
      {"close box as it opens", false, true, true},
      {"recalculate, then the close box: as OK", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the opposite of the expected answer, so a dialog that wrote nothing would fail
    // the case.
    state().UseCurrentHoldings = !c.useCurrent;
    host.onModal("OldPort", [&](ui::Form& f) {
      auto& w = static_cast<reports::OldPort&>(f);
      EXPECT_EQ(w.caption(), "Portfolio Recalculation to 1/4/97");
      EXPECT_EQ(w.Label1.caption(),
                "The portfolio can be recalculated to reflect the portfolio holdings at "
                "1/4/97\r\n\r\nChoose the option required");
      EXPECT_EQ(w.Option1[0].caption(), "Use current holdings for this portfolio");
      EXPECT_EQ(w.Option1[1].caption(), "Recalculate holdings to 1/4/97");
      // The first option is on at each opening, whichever value UseCurrentHoldings held before:
      // the dialog does not show the earlier answer.
      EXPECT_TRUE(w.Option1[0].value());
      if (c.recalculate) ui::input::click(w.Option1[1]);
      // The close box is no cancel: it stores the option showing, just as the button does.
      if (c.byCloseBox) ui::input::closeBox(w);
      else ui::input::click(w.Command1);
    });
    sys->showModal("OldPort");
    host.verifyDone();
    EXPECT_EQ(state().UseCurrentHoldings, c.useCurrent);
    // Either way out unloads the dialog, so the next case opens a new one with the first option on
    // again.
    EXPECT_FALSE(app.loaded<reports::OldPort>());
  }
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
