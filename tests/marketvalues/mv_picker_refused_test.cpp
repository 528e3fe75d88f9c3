// The market values folder as the picker lists it when this account may not list it, and a
// file chosen that another program removed after the listing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "marketvalues/mv_names.h"
#include "marketvalues/mv_picker.h"
#include "platform/files/child_told.h"
#include "platform/ui/input.h"
#include "tools_test_support.h"

namespace {

using marketvalues::MVSel;
using marketvalues_test::writeBytes;
namespace input = ui::input;

constexpr uid_t kAnotherAccount = 40043;

// The folder listed by another account, which may reach it but, as the case says, not list it:
// a listing refused is a failure, told with the folder's name, never a folder without files.
TEST(MarketValueListing, AFolderThisAccountMayNotListIsRefusedNeverEmpty) {
  struct Case {
    const char* what;
    bool made;
    std::filesystem::perms perms;
    bool refused;  // else the count of files listed
    const char* count;
  };
  using P = std::filesystem::perms;
  const Case cases[] = {
      {"a folder it may list", true, P::owner_all | P::others_read | P::others_exec, false, "1"},
      {"a folder it may enter but not read", true, P::owner_all | P::others_exec, true, ""},
      {"a folder it may not enter", true, P::owner_all | P::others_read, true, ""},
      // Not there (perhaps renamed away for a moment, its files in it): refused too.
      {"no folder", false, P::none, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files_test::TempFolder temp;
    std::filesystem::permissions(temp.dir(), std::filesystem::perms::all);
    const std::string folder = temp.dir() + "mv/";
    if (c.made) {
      std::filesystem::create_directory(folder);
      writeBytes(folder + "07Mar08.mv", "BHP,1\r\n");
      std::filesystem::permissions(folder, c.perms);
    }
    const std::string told = files_test::toldByChild(
        [&] { return std::to_string(marketvalues::ListMarketValueFiles(folder).size()); },
        files_test::Account{kAnotherAccount, {}, std::nullopt});
    if (c.refused && c.made)
      EXPECT_EQ(told,
                "error 75: \"" + folder + "\" cannot be used by this account (permission denied)");
    else if (c.refused)
      EXPECT_EQ(told, "error 76: Path not found: the folder " + temp.dir() + "mv is not there");
    else EXPECT_EQ(told, c.count);
  }
}

// A market values folder renamed away with its files in it: the picker tells the folder is not
// there before it says there are no prices, never that alone; in place, its files are listed.
TEST(MarketValuePicker, AFolderRenamedAwayIsToldNeverTakenForOneWithoutPrices) {
  for (const bool renamedAway : {false, true}) {
    SCOPED_TRACE(renamedAway ? "renamed away" : "in place");
    marketvalues_test::Tools d;
    d.marketValueFiles({"07Mar08.mv", "10Mar08.mv"});
    std::string folder = d.state().MarketValuesFolder;
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (renamedAway) {
      std::filesystem::rename(folder, folder + ".away");
      d.host.expectMessage("");
      d.host.expectMessage(
          "There are no Market Prices to use for this report. Update market prices and retry.");
    } else {
      d.host.onModal("MVSel", [&](ui::Form& f) {
        auto& w = static_cast<MVSel&>(f);
        EXPECT_EQ(w.List2.listCount(), 2);
        input::click(w.Command2);
      });
    }
    marketvalues::PickMarketValueFile(*d.sys, "Select market value date");
    d.host.verifyDone();
    EXPECT_FALSE(d.app.loaded<MVSel>());
    if (renamedAway) {
      ASSERT_EQ(d.host.messages().size(), 2u);
      EXPECT_NE(d.host.messages()[0].prompt.find("the folder " + folder + " is not there"),
                std::string::npos)
          << d.host.messages()[0].prompt;
      EXPECT_TRUE(std::filesystem::exists(folder + ".away/07Mar08.mv"));
      EXPECT_FALSE(std::filesystem::exists(folder));
    }
  }
}

// A file removed after the listing is handed back when the person selects it: the report that
// asked tells that it cannot be found.
TEST(MarketValuePicker, AFileRemovedAfterTheListingIsHandedBack) {
  marketvalues_test::Tools d;
  d.marketValueFiles({"07Mar08.mv", "10Mar08.mv"});
  d.host.onModal("MVSel", [&](ui::Form& f) {
    auto& w = static_cast<MVSel&>(f);
    std::filesystem::remove(d.mv("10Mar08.mv"));
    input::clickItem(w.List2, 1);
    input::click(w.Command1);
  });
  const auto picked = marketvalues::PickMarketValueFile(*d.sys, "Select market value date");
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->name, "10Mar08.mv");
  EXPECT_EQ(d.state().DialogCode, 0);
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
