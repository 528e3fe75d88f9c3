// The adjustments log printed on the recording printer (a 10-point character 100 twips wide,
// a line 240 high; printable A4 11186 x 16118), and shown through the desktop.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/core_test_support.h"
#include "core/state.h"
#include "framework/panel_while_printing.h"
#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "shell/shell_test_support.h"
#include "txnlist/adjustments_log.h"
#include "txnlist/adjustments_log_desk.h"

namespace {

using core_test::writeBytes;

// The texts of a page by line (y), each line's characters joined in the order of x.
std::map<double, std::string> Lines(const ui::PrintedPage& page) {
  std::map<double, std::vector<const ui::PrintedText*>> byY;
  for (const auto& t : page.texts)
    if (!t.text.empty()) byY[t.y].push_back(&t);
  std::map<double, std::string> lines;
  for (auto& [y, texts] : byY) {
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto* a, const auto* b) { return a->x < b->x; });
    for (const auto* t : texts) lines[y] += t->text;
  }
  return lines;
}

struct LogPrint : ::testing::Test {
  files_test::TempFolder folder;
  core::State state;
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  ui::Printer printer;
  LogPrint() {
    printer.setDevice(device);
    state.PortfolioDataFolder = folder.dir();
    state.CurrentPortfolio = "Growth";
    state.AdjustmentFileName = "Growth.Adj  ";
    state.PageOrientation = 1;
    state.Font2Name = "Arial";
    state.Font2Size = "10";
    state.MarginRight = 1;
    state.MarginBottom = 1;
  }
};

TEST_F(LogPrint, NoLogPrintsTheHeadingAndSaysSo) {
  for (const std::string log : {"none", ""}) {
    device->docs.clear();
    if (log.empty()) writeBytes(folder.dir() + "Growth.Adj", "");
    txnlist::PrintAdjustmentLog(printer, state);
    ASSERT_EQ(device->docs.size(), 1u);
    ASSERT_TRUE(device->docs[0].ended);
    ASSERT_EQ(device->docs[0].pages.size(), 1u);
    const ui::PrintedPage& page = device->docs[0].pages[0];
    // "Page   1" at 11186 - 2 x 1000; the name at (11186 - 600) / 2; the body line one
    // printed line below 3 x 312.
    ASSERT_EQ(page.texts.size(), 4u);
    const std::vector<std::tuple<std::string, double, double, bool>> expected = {
        {"Page   1", 9186, 0, true},
        {"Growth", 5293, 240, true},
        {"EQUITY ADJUSTMENTS", 1.1186, 480, true},
        {"There are no adjustments for this portfolio", 0, 1176, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto& [text, x, y, bold] = expected[i];
      EXPECT_EQ(page.texts[i].text, text);
      EXPECT_DOUBLE_EQ(page.texts[i].x, x) << text;
      EXPECT_DOUBLE_EQ(page.texts[i].y, y) << text;
      EXPECT_EQ(page.texts[i].font.bold, bold) << text;
    }
  }
}

TEST_F(LogPrint, CharactersStandInEqualCellsAndABlankLineTakesALine) {
  writeBytes(folder.dir() + "Growth.Adj", "Trans  Date\r\n\r\n   12  1/7/05\r\n");
  state.Font1Bold = true;  // the heading then stays plain
  txnlist::PrintAdjustmentLog(printer, state);
  const ui::PrintedPage& page = device->docs.at(0).pages.at(0);
  const auto lines = Lines(page);
  // body lines at 3, 4, 5 x 312
  EXPECT_EQ(lines.at(936), "Trans  Date");
  EXPECT_EQ(lines.count(1248), 0u);
  EXPECT_EQ(lines.at(1560), "   12  1/7/05");
  EXPECT_FALSE(page.find("Page   1")->font.bold);
  // the characters of "   12" in cells 1..5: "1" in cell 4 at 300, "2" at 400
  std::vector<double> xs;
  for (const auto& t : page.texts)
    if (t.y == 1560 && t.text != " ") xs.push_back(t.x);
  EXPECT_EQ(xs, (std::vector<double>{300, 400, 700, 800, 900, 1000, 1100, 1200}));
}

TEST_F(LogPrint, APageHoldsTheLinesAboveTheBottomMargin) {
  // A 9.625-point font: "R" 231 high, so L = round(231 x 1.3) = 300; a printed height of
  // 9000; 8 bottom lines: a new page once n x 300 reaches 9000 - 2400, after line n = 21.
  state.Font2Size = "9.625";
  state.MarginBottom = 9000.0f / 16118.0f;
  state.BottomMarginLines = 8;
  std::string log;
  for (int i = 1; i <= 25; ++i) log += "Line " + std::to_string(100 + i) + "\r\n";
  writeBytes(folder.dir() + "Growth.Adj", log);
  txnlist::PrintAdjustmentLog(printer, state);
  const auto& pages = device->docs.at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> first, second;
  for (const auto& [y, text] : Lines(pages[0]))
    if (y >= 900) first.push_back(text);
  for (const auto& [y, text] : Lines(pages[1]))
    if (y >= 900) second.push_back(text);
  ASSERT_EQ(first.size(), 19u);
  EXPECT_EQ(first.front(), "Line 101");
  EXPECT_EQ(first.back(), "Line 119");
  EXPECT_EQ(Lines(pages[0]).rbegin()->first, 900 + 18 * 300);
  ASSERT_EQ(second.size(), 6u);
  EXPECT_EQ(second.front(), "Line 120");
  EXPECT_EQ(Lines(pages[1]).begin()->second, "Page   2");
  EXPECT_EQ(Lines(pages[1]).rbegin()->first, 900 + 5 * 300);
}

class AdjustmentCommands : public txnlist_test::AdjustmentsLogDesk {
 protected:
  void printDialog(const std::string& copies, bool print = true) {
    host.onModal("PrintZerb", [copies, print](ui::Form& f) {
      auto& d = static_cast<reports::PrintZerb&>(f);
      ui::input::type(d.Text1, copies);
      ui::input::click(print ? d.Command1 : d.Command2);
    });
  }
};

TEST_F(AdjustmentCommands, TheFontSizeQuestionAndTheCopies) {
  struct Case {
    std::string size;
    int answer;  // 0: no question
    std::string printedSize;
  };
  const Case cases[] = {{"10", ui::vbNo, "10"}, {"10", ui::vbYes, "9"}, {"8", 0, "8"},
                        {"9", 0, "9"},          {"0", 0, "8"},          {"7", ui::vbYes, "9"}};
  for (const Case& c : cases) {
    device->docs.clear();
    state().Font2Size = c.size;
    printDialog("2");
    if (c.answer)
      host.expectMessage("You have selected a Font size of " + c.size +
                             " This report is best printed with a Font size of 9\r\n"
                             "Do you wish to change the fontsize to 9 ?",
                         c.answer);
    txnlist::PrintAdjustments(*sys);
    host.verifyDone();
    EXPECT_EQ(state().Font2Size, c.printedSize) << c.size;
    ASSERT_EQ(device->docs.size(), 2u) << c.size;
    for (const auto& doc : device->docs) {
      EXPECT_EQ(doc.pages.at(0).texts.at(0).text, "Page   1");
      EXPECT_EQ(doc.pages.at(0).texts.at(0).font.size, std::stod(c.printedSize));
    }
  }
  EXPECT_TRUE(host.failures().empty());
}

// Each copy prints with "PRINTING  -  WAIT" in the main window's status panel, with no progress
// box; the panel's own text comes back after each.
TEST_F(AdjustmentCommands, EachCopyIsToldInTheStatusPanel) {
  const auto watching = framework_test::PanelWhilePrinting::install(*sys, "Growth");
  state().Font2Size = "9";
  printDialog("2");
  txnlist::PrintAdjustments(*sys);
  host.verifyDone();
  EXPECT_EQ(watching->seen, (std::vector<std::string>{"PRINTING  -  WAIT", "PRINTING  -  WAIT"}));
  EXPECT_EQ(watching->panel().caption(), "Growth");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(AdjustmentCommands, CancelledOrWithoutAPrinterNothingPrints) {
  state().Font2Size = "9";
  printDialog("1", false);
  txnlist::PrintAdjustments(*sys);
  host.verifyDone();
  EXPECT_TRUE(device->docs.empty());

  state().PrintCancelled = false;  // the last print's answer must not be taken
  ui::printer().setDevice(nullptr);
  host.expectMessage("There is no printer to print the adjustments on.");
  txnlist::PrintAdjustments(*sys);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Another account's link in the data folder's place: the log is neither printed as empty nor
// taken for none to show; the refusal is told each time.
TEST_F(AdjustmentCommands, ARefusedLookAtTheLogIsToldNotTakenForNoLog) {
  writeBytes(state().PortfolioDataFolder + "Growth.Adj", "x\r\n");
  std::string folder = state().PortfolioDataFolder;
  folder.pop_back();
  std::filesystem::rename(folder, folder + "-away");
  ASSERT_EQ(::symlink((folder + "-away").c_str(), folder.c_str()), 0);
  ASSERT_EQ(::lchown(folder.c_str(), 40041, 40041), 0);
  const std::string refused =
      "There is a file access problem. Check paths in Folder Locations\r\n" +
      std::filesystem::path(folder).filename().string() +
      " is a link another account made: it is not followed";
  state().Font2Size = "9";
  printDialog("1");
  host.expectMessage(refused);
  txnlist::PrintAdjustments(*sys);
  host.verifyDone();
  for (const auto& doc : device->docs)
    for (const auto& page : doc.pages)
      EXPECT_EQ(page.find("There are no adjustments for this portfolio"), nullptr);
  host.expectMessage(refused);
  txnlist::ShowAdjustments(*sys);
  host.verifyDone();
  EXPECT_TRUE(host.documents().empty());
  EXPECT_TRUE(host.failures().empty());
  std::filesystem::remove(folder);
  std::filesystem::rename(folder + "-away", folder);
}

// Without a log nothing opens and nothing is said; with one, the desktop opens it.
TEST_F(AdjustmentCommands, ShowOpensTheLogThroughTheDesktop) {
  txnlist::ShowAdjustments(*sys);
  EXPECT_TRUE(host.messages().empty());
  EXPECT_TRUE(host.documents().empty());

  writeBytes(state().PortfolioDataFolder + "GROWTH.ADJ", "x\r\n");
  txnlist::ShowAdjustments(*sys);
  ASSERT_EQ(host.documents().size(), 1u);
  EXPECT_EQ(host.documents()[0], state().PortfolioDataFolder + "GROWTH.ADJ");
  EXPECT_TRUE(host.programs().empty());
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
