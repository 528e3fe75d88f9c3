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
      {"no folder", false, P::none, false, "0"},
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
    if (c.refused)
      EXPECT_EQ(told,
                "error 75: \"" + folder + "\" cannot be used by this account (permission denied)");
    else EXPECT_EQ(told, c.count);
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
