// The list window's adjustments commands keep to the log of the portfolio the window opened
// for: a new data folder saved while it is open (which gives up the selection) leaves them
// printing and showing that log, under that portfolio's name, never the new folder's nothing.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "shell/folder_windows.h"
#include "txnlist/txnlist_test_support.h"

namespace {

using txnlist_test::Desk;
using txnlist_test::File;
using txnlist_test::Parcel;
using txnlist_test::writeBytes;

TEST(OwnAdjustmentsLog, ANewDataFolderLeavesTheWindowItsOwnLog) {
  Desk d;
  reports::DefineFrameworkWindows(*d.sys);
  const auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  d.state().Font2Size = "9";
  d.state().MarginRight = 1;
  d.state().MarginBottom = 1;
  d.state().NoPrinter = false;
  const std::string log = d.data("Growth.Adj");
  writeBytes(log, "Bonus 1 for 2\r\n");
  writeBytes(d.data("Growth.Equ"), File<Parcel>({Parcel{}}));
  txnlist::DataList& w = d.open();

  const std::string other = d.home.dir() + "other/";
  std::filesystem::create_directories(other);
  auto& paths = d.app.form<shell::PFPath>();
  paths.show();
  paths.Text1[1].setText(other);
  ui::input::click(paths.Command1);
  ASSERT_EQ(d.state().PortfolioDataFolder, other);
  ASSERT_EQ(d.state().CurrentPortfolio, "");

  d.host.onModal("PrintZerb", [](ui::Form& f) {
    ui::input::click(static_cast<reports::PrintZerb&>(f).Command1);
  });
  ui::input::choose(w.mnuPntAdj);
  ASSERT_EQ(device->docs.size(), 1u);
  const ui::PrintedPage& page = device->docs[0].pages.at(0);
  // The heading names the portfolio; the log's line follows, a character at a time.
  std::string printed;
  for (const auto& t : page.texts) printed += t.text + "|";
  EXPECT_NE(printed.find("|Growth|EQUITY ADJUSTMENTS|"), std::string::npos) << printed;
  EXPECT_NE(printed.find("B|o|n|u|s| |1| |f|o|r| |2|"), std::string::npos) << printed;

  ui::input::choose(w.dlShowAdjs);
  ASSERT_EQ(d.host.documents().size(), 1u);
  EXPECT_EQ(d.host.documents()[0], log);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  ui::printer().setDevice(nullptr);
}

}  // namespace
