// The codes list opened from a code cell of the options list, left open while the list's rows
// are deleted: its pick changes no other transaction's code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/records.h"
#include "framework/windows.h"
#include "lists/codes_window.h"
#include "lists/windows.h"
#include "options/opt_list_support.h"
#include "options/options_windows.h"
#include "options/opttrans_window.h"
#include "options/windows.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "txnlist/chooser.h"
#include "txnlist/windows.h"

namespace options {
namespace {

using files_test::readBytes;
using files_test::writeBytes;
using options_test::optFile;
using options_test::optImage;
using options_test::smallPortfolio;
namespace input = ui::input;

struct Desk : shell_test::Booted {
  core::State* st = nullptr;
  Desk() {
    st = &boot(options_test::DefineOptionListWindows, "Growth");
    options_test::SetListState(*st);
    st->SelectedCodeOnly = false;
  }
  std::string data(const std::string& name) const { return st->PortfolioDataFolder + name; }
  OptTrans& fromChooser() { return options_test::OptionsFromChooser(*this); }
  static std::vector<std::string> codes(ui::Grid& g) {
    std::vector<std::string> out;
    for (int r = 1; r <= g.maxRow(); ++r) out.push_back(g.textRC(r, 2));
    return out;
  }
};

// The code cell of item 3 asks; item 2 is then deleted, which lists the rows again one row up,
// item 4 in item 3's row. The code picked afterwards lands in no row, and the save writes every
// transaction left with its own code.
TEST(OptionsCodePickAcrossADeletion, ThePickChangesNoOtherTransaction) {
  Desk d;
  std::string codes;
  for (const char* code : {"XYZ", "XYZKO1", "ZZZKQ9"})
    codes += core::ASXCodeRecord{code, std::string(code) + " LIMITED", " ", "", ""}.write();
  writeBytes(d.data("ASXCodes.lst"), codes);
  const auto recs = smallPortfolio();
  writeBytes(d.data("Growth.Opt"), optFile(recs));
  auto& w = d.fromChooser();
  ui::Grid& g = w.SS1;
  int third = 3;
  while (third <= g.maxRow() && g.textRC(third, 1) != "3") ++third;
  ASSERT_LE(third, g.maxRow());
  g.doubleClickCell(third, 2);
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->visible());
  g.selectCells(4, 2, 4, 2);
  d.host.expectMessage("Delete row 2 ?", ui::vbOK);
  input::choose(w.dldelete);
  const std::vector<std::string> after = Desk::codes(g);
  list->SS1.doubleClickCell(3, 1);
  EXPECT_EQ(Desk::codes(g), after);
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Opt")),
            optImage(recs[0]) + optImage(recs[2]) + optImage(recs[3]));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace options
