// The options list's total rows over sums and averages that pass the range of money: 9,224
// commissions of 99,999,999,999.9999 (each one a window could store) add up past
// 922,337,203,685,477, and 99,999,999,999 over 0.0001 contracts averages past it. The figure is
// told once, as every other failure of the load is, and no total row shows a figure short of
// it: the rows listed stay, without their totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/dates_numbers.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "options/opt_list_support.h"
#include "options/options_windows.h"
#include "options/opttrans_window.h"
#include "options/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "shell/booted.h"
#include "txnlist/chooser.h"
#include "txnlist/windows.h"

namespace options {
namespace {

using options_test::Opt;
namespace input = ui::input;

TEST(OptionTotalsPastRange, AreToldOnceAndNeverShown) {
  struct Case {
    const char* what;
    double Opt::*field;
    double value;
    int records;
  };
  const Case cases[] = {
      {"commission", &Opt::commission, 99999999999.9999, 9224},
      {"GST", &Opt::gst, 99999999999.9999, 9224},
      {"profit or loss", &Opt::profit, 99999999999.9999, 9224},
      // The code's "Average Contract $": 99,999,999,999 over 0.0001 contracts open.
      {"average a contract", &Opt::total, 99999999999, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell_test::Booted d;
    core::State& s = d.boot(options_test::DefineOptionListWindows, "Growth");
    options_test::SetListState(s);
    Opt o;
    o.code = "XYZKO1";
    o.date = "20040301";
    o.type = "CB";
    o.contracts = o.open = c.records == 1 ? 0.0001 : 1;
    o.*c.field = c.value;
    std::string file;
    for (int n = 0; n < c.records; ++n) file += options_test::optImage(o);
    files_test::writeBytes(s.PortfolioDataFolder + "Growth.Opt", file);

    d.host.expectMessage("There is an unexpected error - Overflow Error 6");
    d.sys->showForm("TLType");
    auto& chooser = d.app.form<txnlist::TLType>();
    input::click(chooser.Option4);
    input::click(chooser.Command1);
    d.host.verifyDone();
    auto* w = d.app.find<OptTrans>();
    ASSERT_NE(w, nullptr);
    for (int row = 1; row <= w->SS1.maxRow(); ++row) {
      const std::string label = w->SS1.textRC(row, 3);
      EXPECT_TRUE(label != " Total:" && label != "TOTALS") << row;
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace options
