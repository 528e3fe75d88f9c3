// The dividend grid edited as a person does it: Enter on a cell, the text typed, Enter again.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/record_image.h"
#include "core/shared_lists.h"
#include "lists/codes_window.h"
#include "platform/ui/input.h"
#include "services/picker.h"
#include "txnlist/list_window.h"
#include "txnlist/txnlist_test_support.h"

namespace txnlist {
namespace {

using txnlist_test::Desk;
using txnlist_test::Dividend;
using txnlist_test::File;
using txnlist_test::readBytes;
using txnlist_test::writeBytes;
namespace input = ui::input;

// Enter starts the edit, the text replaces the cell's, Enter ends it; false when refused.
bool typeInto(ui::Grid& g, int row, int col, const std::string& text) {
  g.clickCell(row, col);
  g.keyDown(ui::Grid::KeyEnter);
  if (!g.editing()) return false;
  g.setEditText(text);
  g.keyDown(ui::Grid::KeyEnter);
  return !g.editing();
}

Dividend sample() {
  Dividend d;
  d.franked = 100;
  d.unfranked = 20;
  d.withheld = 5;
  d.extended[0] = 7;  // counted in the dividend (flag "1")
  d.extended[1] = 3;  // not counted (flag "0")
  d.reserved1 = 9;
  d.spare = "odd bytes";
  return d;
}

struct DividendDesk : Desk {
  Dividend before = sample();
  DividendDesk() {
    state().ExtendedDividendHeadings[0] = {"Bonus", "1"};
    writeBytes(data("Growth.Equ"), "");
    writeBytes(data("Growth.Div"), before.bytes());
    host.expectMessage("No trading data for Growth");
  }
  DataList& list() {
    DataList& w = open();
    input::choose(w.dlShowDivs);
    return w;
  }
};

TEST(DividendEditTest, TheRowAsLoaded) {
  DividendDesk d;
  auto& g = d.list().SS2;
  EXPECT_EQ(g.textRC(1, 10), "Bonus");
  EXPECT_EQ(g.textRC(1, 11), "D2");
  EXPECT_EQ(g.textRC(2, 5), "122.00");  // 100 + 20 - 5 + 7
  EXPECT_EQ(g.textRC(2, 7), "100.00");
  EXPECT_EQ(g.textRC(2, 11), "3.00");
  EXPECT_EQ(g.textRC(3, 3), " Total:");
  EXPECT_EQ(g.textRC(3, 5), "122.00");
  EXPECT_EQ(g.textRC(4, 3), "TOTALS");
  EXPECT_EQ(g.maxRow(), 5);
}

TEST(DividendEditTest, AnEditedAmountIsTheOnlyFieldThatChanges) {
  DividendDesk d;
  auto& w = d.list();
  ASSERT_TRUE(typeInto(w.SS2, 2, 7, "150"));
  EXPECT_EQ(w.SS2.textRC(2, 7), "150.00");
  EXPECT_EQ(w.SS2.textRC(2, 5), "172.00 ");  // 150 + 20 - 5 + 7, the totals wait for a refresh
  EXPECT_EQ(w.SS2.textRC(3, 5), "122.00");
  EXPECT_EQ(w.SS2.cellStyle(2, 7).fillForeground, 12632256u);
  EXPECT_TRUE(w.listChanged());
  input::choose(w.dlSave);
  Dividend after = d.before;
  after.franked = 150;
  EXPECT_EQ(readBytes(d.data("Growth.Div")), after.bytes());
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), "");
  EXPECT_FALSE(w.listChanged());
  d.host.verifyDone();
}

// A date typed with its century keeps it, though the cell shows two digits of the year.
TEST(DividendEditTest, ADateKeepsTheCenturyTyped) {
  DividendDesk d;
  auto& w = d.list();
  ASSERT_TRUE(typeInto(w.SS2, 2, 4, "1/7/1925"));
  EXPECT_EQ(w.SS2.textRC(2, 4), "1/7/25");
  ASSERT_TRUE(typeInto(w.SS2, 2, 2, "cba"));
  EXPECT_EQ(w.SS2.textRC(2, 2), "CBA");
  input::choose(w.dlSave);
  Dividend after = d.before;
  after.date = "19250701";
  after.code = "CBA";
  EXPECT_EQ(readBytes(d.data("Growth.Div")), after.bytes());
}

TEST(DividendEditTest, RefusedTextsAreNotStored) {
  const struct {
    int col;
    const char* text;
    const char* message;
  } cases[] = {{4, "31/2/05", "Not a valid date"},
               {4, "", "Not a valid date"},
               {7, "abc", "Data must be numeric."},
               {12, "1.2.3", "Data must be numeric."},
               // The amounts are money: past the fixed point's range they are no amounts.
               {7, "1e400", "Data must be numeric."},
               {9, "922337203685478", "Data must be numeric."},
               {19, "-1E39", "Data must be numeric."},
               // A stored amount at or past the limit the list reads its records by.
               {7, "100000000000", "Amounts must be below 100000000000"},
               {10, "-900000000000000", "Amounts must be below 100000000000"},
               // The last amount column is held to it as the first is.
               {19, "100000000000", "Amounts must be below 100000000000"}};
  for (const auto& c : cases) {
    DividendDesk d;
    auto& w = d.list();
    const std::string was = w.SS2.textRC(2, c.col);
    d.host.expectMessage(c.message);
    EXPECT_FALSE(typeInto(w.SS2, 2, c.col, c.text)) << c.text;
    EXPECT_TRUE(w.SS2.editing());
    w.SS2.keyDown(ui::Grid::KeyEscape);
    EXPECT_EQ(w.SS2.textRC(2, c.col), was);
    EXPECT_EQ(d.host.lastMessage().title, "Edit");
    EXPECT_FALSE(w.listChanged()) << c.text;
    d.host.verifyDone();
  }
}

TEST(DividendEditTest, NoEditStartsOnATotalRowTheItemColumnOrAFilteredList) {
  const struct {
    const char* what;
    int row, col;
    bool oneCode;
  } cases[] = {{"code total row", 3, 7, false},
               {"TOTALS row", 4, 7, false},
               {"the empty row after the list", 5, 2, false},
               {"the empty row after the list, an amount", 5, 7, false},
               {"item column", 2, 1, false},
               {"one code's list", 2, 7, true}};
  for (const auto& c : cases) {
    DividendDesk d;
    d.state().SelectedCodeOnly = c.oneCode;
    d.state().SelectedCode = "BHP";
    auto& w = d.list();
    EXPECT_FALSE(typeInto(w.SS2, c.row, c.col, "5")) << c.what;
    EXPECT_FALSE(w.listChanged()) << c.what;
  }
}

// A blank amount is accepted and shows .00; the dividend follows.
TEST(DividendEditTest, ABlankAmountCountsAsNothing) {
  DividendDesk d;
  auto& w = d.list();
  ASSERT_TRUE(typeInto(w.SS2, 2, 9, " "));
  EXPECT_EQ(w.SS2.textRC(2, 9), ".00");
  EXPECT_EQ(w.SS2.textRC(2, 5), "127.00 ");
}

// The Code cell of every row opens the codes list, total rows and the empty row after the
// list as well; a pick there goes nowhere, as those rows stand for no record.
TEST(DividendEditTest, EveryCodeCellOpensTheCodesList) {
  core_test::Image asx;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  const struct {
    const char* what;
    int row;
  } cases[] = {{"the code's total row", 3}, {"the TOTALS row", 4}, {"the empty row after", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DividendDesk d;
    writeBytes(d.data("ASXCodes.lst"), asx.bytes());
    auto& w = d.list();
    ASSERT_EQ(w.SS2.maxRow(), 5);
    {
      ui::Application::UserEvent event(d.app);
      w.SS2.doubleClickCell(c.row, 2);
    }
    auto* list = d.app.find<lists::ASXList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(w.listChanged());
    list->SS1.doubleClickCell(1, 1);
    EXPECT_EQ(w.SS2.textRC(c.row, 2), "");
    input::choose(w.dlSave);
    EXPECT_EQ(readBytes(d.data("Growth.Div")), d.before.bytes());
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A dividend's Code cell asks for the ASX codes list while the miscellaneous codes list is open
// (as another window's picker): that list closes first and the ASX list opens in its place, so
// the code picked is an ASX code, as the trading grid's Code cell has it.
TEST(DividendEditTest, AnOpenMiscellaneousListClosesBeforeTheCodesListOpens) {
  core_test::Image asx, misc;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  misc.text("HOUSE", 6).text("Beach house", 30).text("", 28);
  DividendDesk d;
  writeBytes(d.data("ASXCodes.lst"), asx.bytes());
  writeBytes(d.data("MisCodes.DAT"), misc.bytes());
  auto& w = d.list();
  ASSERT_TRUE(lists::AskForCode(
      *d.sys, true, services::PickTarget::handBack(w, "", [](const services::PickFields&) {})));
  ASSERT_TRUE(d.app.find<lists::ASXList>()->misc());
  {
    ui::Application::UserEvent event(d.app);
    w.SS2.doubleClickCell(2, 2);
  }
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->misc());
  EXPECT_EQ(list->SS1.textRC(1, 1), "AMP");
  list->SS1.doubleClickCell(1, 1);
  EXPECT_EQ(w.SS2.textRC(2, 2), "AMP");
  EXPECT_TRUE(d.host.failures().empty());
}

// The codes list is missing when a dividend's code cell asks for it, and another copy of the
// program is making it just then: its save holds the list, its check made, its write not yet.
// The list is not made empty over that copy's: the pick waits for it and offers its codes.
TEST(DividendEditTest, ACodesListAnotherCopyIsMakingIsNotMadeEmpty) {
  DividendDesk d;
  auto& w = d.list();
  const std::string made = "BHP   " + std::string("Bhp Billiton") + std::string(18, ' ') + " 005" +
                           std::string(64, ' ');
  ASSERT_EQ(made.size(), 104u);
  int line[2][2];
  ASSERT_EQ(::pipe(line[0]), 0);  // to the other copy
  ASSERT_EQ(::pipe(line[1]), 0);  // from it
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    core::SetSharedSaveHook([&](std::string_view) {
      char c = 'P';
      (void)!::write(line[1][1], &c, 1);
      (void)!::read(line[0][0], &c, 1);
    });
    core::AsRead none = core::NoteRead("");
    ::_exit(core::SharedList::AsxCodes(d.state()).replace(none, made) ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(line[1][0], &c, 1), 1);  // the other copy holds the list
  std::thread resume([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    (void)!::write(line[0][1], "G", 1);
  });
  try {
    ui::Application::UserEvent event(d.app);
    w.SS2.doubleClickCell(2, 2);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();  // "ASX List empty": the list was made over the other's
  }
  resume.join();
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's save failed";
  for (auto& fds : line)
    for (int fd : fds) ::close(fd);
  EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), made);
  EXPECT_NE(d.app.find("ASXList"), nullptr);  // no "ASX List empty"
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace txnlist
