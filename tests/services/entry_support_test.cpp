// The numeric check's message, the Enter key of a number box, and the emptying of the
// data-entry window's boxes, on a stand-in window that has the data-entry window's names.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/entry_support.h"
#include "services/system.h"

namespace {

// Both a form and a DataEntryBoxes: ClearPFDataBoxes is handed only the System, so it has to reach
// these boxes through the open form and this interface.
struct StandInEntry : ui::Form, services::DataEntryBoxes {
  std::vector<std::unique_ptr<ui::TextBox>> boxes;
  ui::Label Label32{*this, "Label32"};
  StandInEntry() : ui::Form("PFData") {
    for (int n = 1; n <= 27; ++n)
      boxes.push_back(std::make_unique<ui::TextBox>(*this, "Text" + std::to_string(n)));
  }
  // Box numbers start at 1 and the vector at 0, so box(20) is boxes[19]; n must stay within 1 to
  // 27, as nothing checks it.
  ui::TextBox& box(int n) { return *boxes[static_cast<std::size_t>(n - 1)]; }
  ui::TextBox& entryBox(int n) override { return box(n); }
  ui::Label& dividendTotal() override { return Label32; }
};

class EntrySupport : public ::testing::Test {
 protected:
  // Declared before app, which is built from it, so the host also outlives the application.
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  void SetUp() override {
    sys = std::make_unique<services::System>(app);
    // This only registers the class under its name; the window is made when a test calls app.form,
    // which lets the clearing test start with none loaded.
    app.define<StandInEntry>("PFData");
  }
};

TEST_F(EntrySupport, OnlyATextThatIsNoNumberBeepsAndSaysSo) {
  for (const char* text : {"", "   ", "12.5", "1,000", "1E40", "(5)"}) {
    // 7 is neither result, so finding -1 afterwards proves the check wrote its answer.
    int ok = 7;
    services::ValidateNumeric(*sys, text, ok);
    EXPECT_EQ(ok, -1) << text;
  }
  EXPECT_TRUE(host.messages().empty());
  EXPECT_EQ(host.beeps(), 0);
  host.expectMessage(" Data must be numeric ");
  // Starts as a pass, so the 0 below must come from the refusal.
  int ok = -1;
  services::ValidateNumeric(*sys, "12a", ok);
  host.verifyDone();
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_EQ(host.lastMessage().title, " Data Input ");
}

TEST_F(EntrySupport, EnterInANumberBoxMovesOnOnlyWhenItHoldsANumber) {
  auto& w = app.form<StandInEntry>();
  w.show();
  // Box 6 gets no handler, being only where the last Enter lands. The lambda copies n because it
  // outlives the loop.
  for (int n : {4, 5})
    w.box(n).KeyPress = [this, &w, n](int& k) { services::NumberBoxKeyPress(*sys, w.box(n), k); };
  ui::input::type(w.box(4), "1,0x0");
  host.expectMessage(" Data must be numeric ");
  // "~" is the Enter key; refused, it leaves the focus on box 4.
  ui::input::keys(w, "~");
  host.verifyDone();
  EXPECT_EQ(w.activeControl(), &w.box(4));
  EXPECT_EQ(sys->state.ValidInput, 0);
  EXPECT_EQ(sys->state.InputValue, "1,0x0");
  w.box(4).setText("1,000");
  ui::input::keys(w, "~");
  EXPECT_EQ(w.activeControl(), &w.box(5));
  EXPECT_EQ(sys->state.ValidInput, -1);
  ui::input::keys(w, "~");  // an empty box passes too
  EXPECT_EQ(w.activeControl(), &w.box(6));
  EXPECT_EQ(w.box(4).text(), "1,000");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(EntrySupport, ClearingEmptiesTheAmountsAndKeepsCodeDateAndBank) {
  services::ClearPFDataBoxes(*sys);  // not loaded: nothing to do, nothing loaded
  EXPECT_EQ(app.find("PFData"), nullptr);
  auto& w = app.form<StandInEntry>();
  // Each box gets its own text, so a kept box must show its own old value.
  for (int n = 1; n <= 27; ++n) w.box(n).setText("v" + std::to_string(n));
  w.Label32.setCaption("123.45");
  sys->state.DividendReinvest = true;
  services::ClearPFDataBoxes(*sys);
  EXPECT_EQ(w.box(1).text(), "v1");
  EXPECT_EQ(w.box(2).text(), "v2");
  EXPECT_EQ(w.box(20).text(), "v20");
  EXPECT_EQ(w.box(3).text(), "Div Reinvest");
  for (int n = 4; n <= 27; ++n) {
    if (n == 20) continue;
    EXPECT_EQ(w.box(n).text(), "") << n;
  }
  EXPECT_EQ(w.Label32.caption(), "");
  // Box 3 still reads "Div Reinvest" here, so the second clearing must empty it.
  sys->state.DividendReinvest = false;
  services::ClearPFDataBoxes(*sys);
  EXPECT_EQ(w.box(3).text(), "");
}

}  // namespace
