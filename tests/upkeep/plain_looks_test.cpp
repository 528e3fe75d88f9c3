// A list the blanket confirmation or the transaction edit depends on whose look or read is refused (another account's
// link in its place, whatever it names; a folder in its place; a file this account may not
// read) is told naming it, never taken for a list that holds nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/errors.h"
#include "framework/windows.h"
#include "platform/files/child_told.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "trans_edit_test_support.h"
#include "upkeep/confirm_div.h"
#include "upkeep/trans_edit.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

using upkeep_test::Dividend;
using upkeep_test::dividendImage;

struct Told : core::ErrorHost {
  void showMessage(const std::string& text, const std::string& title) override {
    told += title + ": " + text + "|";
  }
  std::string told;
};

enum class Refused { Folder, Link, LinkToNothing, Unreadable };

// Lays the refusal `how` at `path`; what a link names holds `bytes`.
void refuse(Refused how, const std::string& path, const std::string& bytes) {
  const std::string away = path + "-away";
  switch (how) {
    case Refused::Folder: std::filesystem::create_directory(path); break;
    case Refused::Link:
    case Refused::LinkToNothing:
      if (how == Refused::Link) files_test::writeBytes(away, bytes);
      ASSERT_EQ(::symlink(away.c_str(), path.c_str()), 0);
      ASSERT_EQ(::lchown(path.c_str(), 40091, 40091), 0);
      break;
    case Refused::Unreadable:
      files_test::writeBytes(path, bytes);
      ASSERT_EQ(::chmod(path.c_str(), 0), 0);
      break;
  }
}

const char* nameOf(Refused how) {
  switch (how) {
    case Refused::Folder: return "a folder";
    case Refused::Link: return "another account's link";
    case Refused::LinkToNothing: return "another account's link to nothing";
    case Refused::Unreadable: return "a file this account may not read";
  }
  return "";
}

class PlainLooks : public upkeep_test::FolderTest {};

// The blanket confirmation lists every portfolio's unconfirmed dividends: one whose dividend
// file cannot be looked at is told, and the others are listed as before.
TEST_F(PlainLooks, ADividendFileRefusedIsToldNotListedAsNoDividends) {
  const std::string line = dividendImage({.code = "BHP", .date = "20040315", .franked = 10});
  const struct {
    Refused how;
    const char* expected;
  } cases[] = {
      {Refused::Folder, "B.Div is not an ordinary file"},
      {Refused::Link, "B.Div is a link another account made: it is not followed"},
      {Refused::LinkToNothing, "B.Div is a link another account made: it is not followed"},
      {Refused::Unreadable, "\"%sB.Div\" cannot be used by this account (permission denied)"},
  };
  for (const auto& c : cases) {
    if (c.how != Refused::Folder && ::geteuid() != 0) continue;
    SCOPED_TRACE(nameOf(c.how));
    files_test::TempFolder fresh;
    s.PortfolioDataFolder = fresh.dir();
    files_test::writeBytes(fresh / "A.Div", line);
    files_test::writeBytes(fresh / "C.Div", line);
    refuse(c.how, fresh / "B.Div", line);
    ASSERT_EQ(::chmod(fresh.dir().c_str(), 0755), 0);
    auto listing = [&] {
      Told told;
      std::string listed;
      for (const auto& d : upkeep::ListUnconfirmed(s, {"A", "B", "C", "Gone"}, told))
        listed += d.portfolio + " " + d.code + ";";
      return listed + " " + told.told;
    };
    const std::string told = c.how == Refused::Unreadable
                                 ? files_test::toldByChild(
                                       listing, files_test::Account{40091, {}, std::nullopt})
                                 : listing();
    std::string expected = c.expected;
    if (const auto at = expected.find("%s"); at != std::string::npos)
      expected.replace(at, 2, fresh.dir());
    EXPECT_EQ(told,
              "A BHP;C BHP; Error: There is a file access problem. Check paths in Folder "
              "Locations\r\n" +
                  expected + "|");
  }
}

// The transaction edit shows the audit-list item of the parcel opened, named from the chart:
// an audit list whose look is refused is told, never taken for one without the item; a chart
// whose look is refused is told and the item is shown without names.
TEST_F(PlainLooks, TheTransactionEditTellsARefusedAuditListOrChart) {
  const std::string memo = " Bought   1000   BHP";
  const std::string audit = trans_edit_test::auditItem("20030701", 2520, 530, 101, memo);
  const std::string link = "is a link another account made: it is not followed";
  const struct {
    const char* file;
    Refused how;
    std::string told;
    const char* record;  // the item shown, "" for none
  } cases[] = {
      {"Cash.AL", Refused::Folder, "Cash.AL is not an ordinary file", ""},
      {"Cash.AL", Refused::Link, "Cash.AL " + link, ""},
      {"Cash.AL", Refused::LinkToNothing, "Cash.AL " + link, ""},
      {"Cash.Coa", Refused::Folder, "Cash.Coa is not an ordinary file", "1"},
      {"Cash.Coa", Refused::LinkToNothing, "Cash.Coa " + link, "1"},
  };
  for (const auto& c : cases) {
    if (c.how != Refused::Folder && ::geteuid() != 0) continue;
    SCOPED_TRACE(std::string(c.file) + " as " + nameOf(c.how));
    shell_test::Booted d;
    rt::FixedToday today{rt::dateSerial(2005, 7, 1)};
    core::State& st = d.boot(
        [](services::System& s) {
          reports::DefineFrameworkWindows(s);
          upkeep::DefineUpkeepWindows(s);
        },
        "Cash");
    st.CashBookMode = -1;
    for (int i = 0; i < 10; ++i) st.ExtendedDividendHeadings[i] = {"unnamed", "0"};
    const std::string data = st.PortfolioDataFolder;
    files_test::writeBytes(data + "Cash.AL", audit);
    files_test::writeBytes(data + "Cash.Coa", "\"101\",\"B\",\"Bank\"\r\n");
    std::filesystem::remove(data + c.file);
    refuse(c.how, data + c.file, c.file == std::string("Cash.AL") ? audit : "530,A,Theirs\r\n");
    std::vector<std::string> cells(35);
    const std::map<int, std::string> given = {{1, "2"},
                                              {2, "BHP"},
                                              {3, "B"},
                                              {4, "1/7/03"},
                                              {5, "1"},
                                              {6, "1000"},
                                              {7, "2.50"},
                                              {8, "20.00"},
                                              {18, "2520.00"},
                                              {19, "2.52"},
                                              {30, "Bought parcel"},
                                              {31, "1"},
                                              {33, "101"},
                                              {35, "000"}};
    for (const auto& [column, text] : given) cells[static_cast<std::size_t>(column - 1)] = text;
    d.host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" +
                         c.told);
    std::string shown = "not opened";
    d.host.onModal("TransEdit", [&](ui::Form& f) {
      auto& w = static_cast<upkeep::TransEdit&>(f);
      shown = w.Label5[0].caption();
      ui::input::click(w.Command2);
    });
    upkeep::EditRow(*d.sys, txnlist::RowEdit{txnlist::ListKind::Trading, 3, cells, {}, {}});
    d.host.verifyDone();
    EXPECT_EQ(shown, c.record);
    for (const auto& f : d.host.failures()) ADD_FAILURE() << f;
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
