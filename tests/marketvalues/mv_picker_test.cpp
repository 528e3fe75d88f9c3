/*
 * Drives the window in which a person picks a market value file, and its second use, adding static
 * values to files. File names become keys that sort by date, the keys become the texts listed, and
 * the entry chosen comes back as the stored name with its date, if it has one. For a report the
 * window is shown and closed inside one call, so its steps are registered beforehand through
 * pick(). For static values it is opened from the menu and stays open, so the test works on it
 * directly.
 */
#include "marketvalues/mv_picker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <functional>

#include "marketvalues/mv_names.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"
#include "tools_test_support.h"

namespace {

using marketvalues::MVSel;
using marketvalues_test::entries;
using marketvalues_test::readBytes;
using marketvalues_test::writeBytes;
namespace input = ui::input;

const std::string kPrompt = "Current Equity Status\r\nSelect market value date to use on report";

struct Picker : marketvalues_test::Tools {
  // Opens the picker as a report does, driving it with `steps` while it is shown.
  std::optional<marketvalues::PickedMarketValueFile> pick(std::function<void(MVSel&)> steps,
                                                          ui::Color colour = ui::rgb(255, 0, 0)) {
    // The handler must be in place before the call below, which returns after the window has been
    // dealt with. It holds its own copy of the steps.
    host.onModal("MVSel", [steps](ui::Form& f) { steps(static_cast<MVSel&>(f)); });
    return marketvalues::PickMarketValueFile(*sys, kPrompt, colour);
  }
};

// A real date becomes year, month and day, so plain text order is date order; other names keep
// their text without the extension. The two-digit year 29 is read as 2029 and 30 as 1930.
// 01Apr97.mv and 01APR97.MV share a key, so a key cannot give back the stored name.
TEST(MarketValueFileKey, DatesSortByTheDateTheirNameSpells) {
  const struct {
    const char* name;
    const char* key;
    const char* shown;
    const char* mixed;
  } cases[] = {
      {"01Apr97.mv", "19970401", "01APR97", "01Apr97"},
      {"01APR97.MV", "19970401", "01APR97", "01Apr97"},
      {"03Feb29.mv", "20290203", "03FEB29", "03Feb29"},
      {"03Feb30.mv", "19300203", "03FEB30", "03Feb30"},
      {"20010315.mv", "20010315", "15MAR01", "15Mar01"},
      {"Test.mv", "Test", "Test", "Test"},
      {"32Jan05.mv", "32Jan05", "32Jan05", "32Jan05"},
      {"01Janxx.mv", "01Janxx", "01Janxx", "01Janxx"},
  };
  for (const auto& c : cases) {
    const std::string key = marketvalues::MarketValueFileKey(c.name);
    EXPECT_EQ(key, c.key) << c.name;
    // The flag puts the month of a date in capitals. A key that is no date is shown unchanged
    // either way, so Test stays Test.
    EXPECT_EQ(marketvalues::MarketValueShownText(key, true), c.shown) << c.name;
    EXPECT_EQ(marketvalues::MarketValueShownText(key, false), c.mixed) << c.name;
  }
  EXPECT_EQ(marketvalues::MarketValueFileName(*rt::Date::fromYmd(2008, 3, 7)), "07Mar08.mv");
}

TEST(PickerTest, ListsInDateOrderAndHandsBackTheSelectedFileWithItsDate) {
  Picker d;
  d.marketValueFiles({"15Mar98.mv", "01Apr97.mv", "02Jan05.mv"});
  const auto picked = d.pick(
      [](MVSel& w) {
        EXPECT_EQ(w.caption(), "Market Prices Selection");
        EXPECT_EQ(w.Label1.caption(), kPrompt);
        EXPECT_EQ(w.Label1.foreColor(), ui::rgb(0, 0, 128));
        EXPECT_EQ(entries(w.List2), (std::vector<std::string>{"01APR97", "15MAR98", "02JAN05"}));
        // The latest file is current from the start, so Select without a click on the list hands
        // it back.
        EXPECT_EQ(w.List2.listIndex(), 2);
        input::click(w.Command1);
      },
      ui::rgb(0, 0, 128));
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->name, "02Jan05.mv");
  EXPECT_EQ(picked->date, rt::Date::fromYmd(2005, 1, 2));
  // The state gets the text shown plus ".mv", here in capitals, while picked->name keeps the
  // spelling on disk. Where case matters in file names, the second is the one that opens the file.
  EXPECT_EQ(d.state().ChosenFileName, "02JAN05.mv");
  EXPECT_EQ(d.state().DialogCode, 0);
  EXPECT_EQ(d.state().HelpContextId, "99");
  EXPECT_FALSE(d.app.loaded<MVSel>());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(PickerTest, NamesThatAreNoDateListAmongTheDatesAndComeBackAsStored) {
  Picker d;
  d.marketValueFiles(
      {"03Feb29.mv", "03Feb30.mv", "Test.mv", "20010315.mv", "32Jan05.mv", "01APR97.MV"});
  struct Case {
    int entry;
    const char* name;
    // Empty for a name that spells no date: such a file can still be chosen, so a caller must be
    // ready for a file without one.
    std::optional<rt::Date> date;
  };
  // Entries count from 0 in key order. 03Feb30 is 1930 and comes first, 03Feb29 is 2029 and
  // follows 2001, and "32Jan05" sorts after the keys that start with 19 or 20. Entry 2 shows
  // 15MAR01 but must come back as 20010315.mv.
  const Case cases[] = {{2, "20010315.mv", rt::Date::fromYmd(2001, 3, 15)},
                        {4, "32Jan05.mv", std::nullopt},
                        {5, "Test.mv", std::nullopt}};
  for (const Case& c : cases) {
    const auto picked = d.pick([&c](MVSel& w) {
      EXPECT_EQ(entries(w.List2), (std::vector<std::string>{"03FEB30", "01APR97", "15MAR01",
                                                            "03FEB29", "32Jan05", "Test"}));
      // A double click chooses the entry by itself, without the Select button.
      input::dblClickItem(w.List2, c.entry);
    });
    ASSERT_TRUE(picked) << c.name;
    EXPECT_EQ(picked->name, c.name);
    EXPECT_EQ(picked->date, c.date) << c.name;
  }
}

TEST(PickerTest, OnlyAChoiceThePersonMadeIsHandedBack) {
  struct Case {
    const char* what;
    std::function<void(MVSel&)> steps;
    const char* name;  // null: nothing
    // Close leaves 9, but the close box leaves 0, just as a choice does. The code alone therefore
    // does not tell whether a file was chosen; the returned optional does.
    int dialogCode;
  };
  const Case cases[] = {
      {"close box at once", [](MVSel& w) { input::closeBox(w); }, nullptr, 0},
      {"entry clicked, then the close box",
       [](MVSel& w) {
         input::clickItem(w.List2, 1);
         input::closeBox(w);
       },
       nullptr, 0},
      {"entry clicked, then Close",
       [](MVSel& w) {
         input::clickItem(w.List2, 1);
         input::click(w.Command2);
       },
       nullptr, 9},
      {"entry clicked, Escape ignored, then the close box",
       [](MVSel& w) {
         input::clickItem(w.List2, 1);
         input::keys(w, "{ESC}");
         // Checked within the steps, because the window is no longer loaded once pick() has
         // returned.
         EXPECT_TRUE(w.loaded());
         input::closeBox(w);
       },
       nullptr, 0},
      {"Escape on the Select button, then Close",
       [](MVSel& w) {
         input::focus(w.Command1);
         input::keys(w, "{ESC}");
         EXPECT_TRUE(w.loaded());
         input::click(w.Command2);
       },
       nullptr, 9},
      {"moved to with the keys, Enter ignored by the list, then Select",
       [](MVSel& w) {
         // From entry 2 two steps up reach entry 0, 01Apr97. Enter must leave the window open, so
         // that it is Select that hands the file back.
         input::clickItem(w.List2, 2);
         input::keys(w, "{UP}{UP}{ENTER}");
         EXPECT_TRUE(w.loaded());
         input::click(w.Command1);
       },
       "01Apr97.mv", 0},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the dialog code and the messages of one from reaching the
    // next.
    Picker d;
    d.marketValueFiles({"15Mar98.mv", "01Apr97.mv", "02Jan05.mv"});
    const auto picked = d.pick(c.steps);
    if (c.name) {
      ASSERT_TRUE(picked) << c.what;
      EXPECT_EQ(picked->name, c.name) << c.what;
    } else {
      EXPECT_FALSE(picked) << c.what;
    }
    EXPECT_EQ(d.state().DialogCode, c.dialogCode) << c.what;
    EXPECT_FALSE(d.app.loaded<MVSel>()) << c.what;
    EXPECT_TRUE(d.host.failures().empty()) << c.what;
  }
}

TEST(PickerTest, NoFileIsReportedAndClosesThePicker) {
  Picker d;
  // The folder is not empty, but a file without the .mv extension does not count as market prices.
  writeBytes(d.mv("prices.txt"), "BHP,1\r\n");
  d.host.expectMessage(
      "There are no Market Prices to use for this report. Update market prices and retry.");
  EXPECT_FALSE(marketvalues::PickMarketValueFile(*d.sys, kPrompt));
  EXPECT_FALSE(d.app.loaded<MVSel>());
  EXPECT_EQ(d.state().DialogCode, 0);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(PickerTest, AddingStaticValuesMergesIntoEachFileChosen) {
  Picker d;
  writeBytes(d.mv("07Mar08.mv"), "BHP,0\r\ncba,20\r\nNAB,30\r\n");
  writeBytes(d.mv("10Mar08.mv"), "");
  // Static prices replace those in the file: BHP goes from 0 to 12.5, and cba from 20 to 0.5 with
  // its code in capitals. NAB has no static price and keeps 30. WES is new and is added once, with
  // the later of its two prices, 4.
  writeBytes(d.data("StaticMV.dat"), "BHP,12.50\r\nCBA,.50\r\nWES,3.00\r\nWES,4\r\n");
  // Stands for a code left over from an earlier dialog; opening the window must set it back to 0.
  d.state().DialogCode = 7;
  input::choose(d.app.form<shell::Main>().mnaddSMV);
  // The menu call returns with the window still shown, so it is looked up here and driven without
  // pick().
  auto* w = d.app.find<MVSel>();
  ASSERT_TRUE(w && w->visible());
  EXPECT_FALSE(w->Command1.visible());
  EXPECT_TRUE(w->Command4.visible() && w->Command4.enabled());
  EXPECT_EQ(w->Label1.caption(), "Add static market values to market value file. ");
  EXPECT_EQ(d.state().DialogCode, 0);

  input::clickItem(w->List2, 0);
  d.host.expectMessage("Static Market Values added to file");
  input::click(w->Command4);
  EXPECT_EQ(readBytes(d.mv("07Mar08.mv")), "BHP,12.5\r\nCBA,0.5\r\nNAB,30\r\nWES,4\r\n");
  // The second file is empty: nothing is added to it, and the message says so. The window stays
  // open after success and failure alike, so several files can be done in turn.
  input::clickItem(w->List2, 1);
  d.host.expectMessage("Unable to add Static Market Values ");
  input::click(w->Command4);
  EXPECT_EQ(readBytes(d.mv("10Mar08.mv")), "");
  ASSERT_EQ(d.host.messages().size(), 2u);
  EXPECT_EQ(d.host.messages()[1].title, "Static Market Values");
  EXPECT_TRUE(w->visible());
  input::click(w->Command2);
  EXPECT_EQ(d.state().DialogCode, 9);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Another account's link in the market values folder's place once the files are listed: the
// file chosen, or the file static values are added to, is not found to be missing; the refusal
// is told, and nothing is handed back or added.
TEST(PickerTest, ARefusedLookAtTheChosenFileIsToldNotTakenForNoFile) {
  const std::string refused =
      "There is a file access problem. Check paths in Folder Locations\r\nmv is a link another "
      "account made: it is not followed";
  for (bool staticValues : {false, true}) {
    SCOPED_TRACE(staticValues ? "adding static values" : "choosing for a report");
    Picker d;
    writeBytes(d.mv("07Mar08.mv"), "BHP,1\r\n");
    writeBytes(d.data("StaticMV.dat"), "BHP,12.50\r\n");
    // Without its last slash the path names the folder itself; with it, the name ending in "-away"
    // would lie inside the folder being renamed.
    std::string folder = d.mv("");
    folder.pop_back();
    // The link leads to the real folder, so following it would find the file; the refusal has to
    // come from the link's owner. lchown changes the link and not the folder it points to, and
    // giving it to another account needs root rights.
    auto exchange = [folder] {
      std::filesystem::rename(folder, folder + "-away");
      ASSERT_EQ(::symlink((folder + "-away").c_str(), folder.c_str()), 0);
      ASSERT_EQ(::lchown(folder.c_str(), 40041, 40041), 0);
    };
    // Expected once for either way in: both must tell the same refusal, with no second message
    // about a missing file.
    d.host.expectMessage(refused);
    if (staticValues) {
      input::choose(d.app.form<shell::Main>().mnaddSMV);
      auto* w = d.app.find<MVSel>();
      ASSERT_TRUE(w && w->visible());
      input::clickItem(w->List2, 0);
      // The exchange comes after the window has listed the real folder, so it is the look at the
      // chosen file that meets the link.
      exchange();
      input::click(w->Command4);
      EXPECT_TRUE(w->visible());
      input::click(w->Command2);
    } else {
      EXPECT_FALSE(d.pick([&](MVSel& w) {
        exchange();
        input::click(w.Command1);
      }));
    }
    d.host.verifyDone();
    EXPECT_EQ(d.host.messages().size(), 1u);
    // Read under the folder's new name, past the link. The static price 12.50 would show here had
    // it been added.
    EXPECT_EQ(readBytes(folder + "-away/07Mar08.mv"), "BHP,1\r\n");
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
