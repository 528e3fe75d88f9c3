// A window keeps what it belongs to, the last of its kinds: a portfolio named in other letters is
// the same portfolio (file names are found without regard to case), so its rename is followed and
// its deletion keeps every window from making its files again; a refused save at the blanket
// confirmation's close leaves each answer doing what it says; the bank statement prints the name of
// the portfolio it belongs to; the bank list writes into its own portfolio's list under that
// portfolio's lock; and a backup that meets a folder in a file's place names it and copies the
// rest.
//
// Each row: the window, the change while it is open, and what its next save (or run) writes, and
// where. "Growth" is selected as each row starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// Growth's files spelt in capitals too: the portfolio selection lists "GROWTH" beside "Growth",
// two names of one portfolio.
constexpr const char* kOtherLetters =
    "write root/didered/pfdata/GROWTH.Opt \"\"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n"
    "write root/didered/pfdata/Growth.SRN " SRN_W1 "\n";

// The blanket dividends over Growth, its files spelt both ways.
constexpr const char* kBlanketOtherLetters =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Growth.Equ\n"
    "write root/didered/pfdata/GROWTH.Opt \"\"\n"
    "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Income.Equ\n"
    "today 2008-09-15\nrestart";

// The confirmation's close asks to save, and Yes is refused: another computer holds A.
#define A_HELD_CLOSE_YES                                                                         \
  "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nA=PC-2\\r\\n\"\n"                          \
  "close ConfirmDiv\n"                                                                           \
  "message \"Changes have been made. SAVE Changes?\" Yes title \"Confirm Blanket Dividends\"\n"  \
  "message \"Cannot start this process \\r\\nA is currently being used by PC-2\\r\\n Try again " \
  "later.\" OK title \"Portfolio currently unavailable\"\n"
#define CLOSE_AND_LOSE "message \"Close it and lose the confirmations not saved?\" "

const Row kRows[] = {
    {"BrokerH", "renamed as GROWTH: Save/Close writes Blue.hin, no Growth.hin made again",
     kOtherLetters,
     HIN_TYPED RENAME(BY_MENU, "GROWTH") "click BrokerH.Command1\n"
                                         "expect BrokerH loaded false\n"
                                         "expect file root/didered/pfdata/Growth.hin missing\n"
                                         "expect file root/didered/pfdata/Blue.hin text "
                                         "\"G1,BRK\\r\\nG2,\\r\\n\"\n"},
    {"BrokerH", "deleted as GROWTH: Save/Close says so; Yes closes, no Growth.hin made again",
     kOtherLetters,
     HIN_TYPED BY_MENU
     "select PFSelection.List1 GROWTH\n"
     "click PFSelection.Command1(3)\n"
     "message * Yes title \"Delete - GROWTH\"\n" CLOSE_SELECTION
     "expect file root/didered/pfdata/Growth.Equ missing\n"
     "click BrokerH.Command1\n"
     "message \"The portfolio Growth has been deleted.\\r\\nThe H.I.N list was not saved. Close "
     "it and lose the changes?\" Yes title \"H.I.N / Broker\"\n"
     "expect BrokerH loaded false\n"
     "expect file root/didered/pfdata/Growth.hin missing\n"},
    {"SRNO", "GROWTH selected, the same portfolio: Add SRN Nos goes on, refusing nothing",
     kOtherLetters,
     "menu mnuSRNLst\n" BY_MENU "select PFSelection.List1 GROWTH\n"
     "click PFSelection.Command1(0)\n"
     "expect Main.SSPanel1 caption \"GROWTH\"\n"
     "menu SRNO.mnASRN\n"
     "message * OK title \"SRN Numbers\"\n"
     "expect file root/didered/pfdata/Growth.Equ text \"\"\n"},
    // Two portfolios whose names differ only in letter case, each with its own files: the one
    // deleted is not the one the window read.
    {"BrokerH", "the twin GROWTH deleted: Save/Close writes Growth.hin, asking nothing",
     "write root/didered/pfdata/GROWTH.Equ \"\"\n"
     "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n",
     HIN_TYPED BY_MENU
     "select PFSelection.List1 GROWTH\n"
     "click PFSelection.Command1(3)\n"
     "message * Yes title \"Delete - GROWTH\"\n" CLOSE_SELECTION
     "expect file root/didered/pfdata/GROWTH.Equ missing\n"
     "click BrokerH.Command1\n"
     "expect BrokerH loaded false\n"
     "expect file root/didered/pfdata/Growth.hin text \"G1,BRK\\r\\nG2,\\r\\n\"\n"},
    // The blanket dividends over Growth spelt both ways: the search lists it as "Growth";
    // deleted as "GROWTH", its row stays in the grid and is never written.
    {"FindInv", "Growth deleted as GROWTH: Income written, no Growth.Div made; again, still none",
     kBlanketOtherLetters,
     "menu mnuBnkDiv\n"
     "type FindInv.Text1 \"XYZ\"\n"
     "click FindInv.Command1\n"
     "expectcell FindInv.SS1 1 1 \"Growth\"\n"
     "expectcell FindInv.SS1 2 1 \"Income\"\n"
     "type FindInv.Text2(0) \"0.25\"\n"
     "set FindInv.Text3 \"0\"\n"
     "click FindInv.Command3\n" DELETE(
         BY_COMBINE, "GROWTH") "expect file root/didered/pfdata/Growth.Equ missing\n"
                               "click FindInv.Command4\n"
                               "message \"Written: Income\\r\\nNot written, deleted since the "
                               "holdings were found: "
                               "Growth\" OK title \"Blanket Dividend Allocation\"\n"
                               "expect file root/didered/pfdata/Growth.Div missing\n"
                               "expect file root/didered/pfdata/Income.Div same "
                               "fixtures/upkeep/blanket_XYZ.Div\n"
                               "advance 600\n"
                               "expectcell FindInv.SS1 1 1 \"Growth\"\n"
                               "focus FindInv.Text1\n"
                               "click FindInv.Command3\n"
                               "click FindInv.Command4\n"
                               "message \"Not written, deleted since the holdings were found: "
                               "Growth\" OK title "
                               "\"Blanket Dividend Allocation\"\n"
                               "expect file root/didered/pfdata/Growth.Div missing\n"},
    // The confirmation's close asks to save; Yes refused then asks whether to close and lose the
    // confirmations, and each answer does just that.
    {"ConfirmDiv", "Yes refused at the close, then Yes: the window closes, A as it was", kConfirmA,
     CONFIRM_A A_HELD_CLOSE_YES CLOSE_AND_LOSE "Yes title \"Confirm Blanket Dividends\"\n"
                                               "expect ConfirmDiv loaded false\n"
                                               "expect file root/didered/pfdata/A.Div same "
                                               "fixtures/upkeep/confirm_A.Div\n"
                                               "expect file root/didered/pfdata/A.CB missing\n"},
    {"ConfirmDiv", "Yes refused at the close, then No: the window stays, every line confirmed",
     kConfirmA,
     CONFIRM_A A_HELD_CLOSE_YES CLOSE_AND_LOSE
     "No title \"Confirm Blanket Dividends\"\n"
     "expect ConfirmDiv visible true\n"
     "expectcell ConfirmDiv.SS1 1 5 \"Confirmed\"\n"
     "expectcell ConfirmDiv.SS1 1 7 \"101\"\n"
     "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"
     "close ConfirmDiv\n"
     "message \"Changes have been made. SAVE Changes?\" No title \"Confirm Blanket Dividends\"\n"
     "expect ConfirmDiv loaded false\n"},
    // Nothing confirmed as the folder changes, so nothing is asked then; the lines confirmed
    // after it are the old folder's.
    {"ConfirmDiv", "a new data folder saved, the close's Yes refused, then Yes closes it",
     kConfirmA,
     "menu mnuConfBDivs\n"
     "expectcell ConfirmDiv.SS1 1 4 \"A\"\n" NEW_FOLDERS "cell ConfirmDiv.SS1 1 7 dblclick\n"
     "dblselect CBBankList.List1 \"101      A Cheque\"\n"
     "cell ConfirmDiv.SS1 1 5 dblclick\n"
     "expectcell ConfirmDiv.SS1 1 5 \"Confirmed\"\n"
     "close ConfirmDiv\n"
     "message \"Changes have been made. SAVE Changes?\" Yes title \"Confirm Blanket Dividends\"\n"
     "message \"The data folder has changed since the dividends were listed.\\r\\nNothing was "
     "saved.\" OK title \"Confirm Dividends\"\n" CLOSE_AND_LOSE
     "Yes title \"Confirm Blanket Dividends\"\n"
     "expect ConfirmDiv loaded false\n"
     "expect file other/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"
     "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"},
    // A backup whose backup folder holds a folder named as one of the files: that file is named,
    // with why, and every other file is still copied.
    {"PFBak", "a folder named B.Div in the backup folder: B.Div named, C and Growth copied",
     "mkdir root/didered/pfbak\nmkdir root/didered/pfbak/B.Div\n"
     "write root/didered/pfdata/B.Div \"b\"\nwrite root/didered/pfdata/C.Equ \"c\"\n",
     "menu mnuBU\n"
     "click PFBak.Command3\n"
     "message * OK title \"Copy all Files\"\n"
     "message \"The backup is not complete: B.Div could not be copied: a folder of that name is "
     "in ${HOME}/root/didered/pfbak.\\r\\n\\r\\nNot copied:\\r\\nB.Div\" OK title "
     "\"Backup/Restore\"\n"
     "expect file root/didered/pfbak/C.Equ text \"c\"\n"
     "expect file root/didered/pfbak/Growth.Equ text \"\"\n"
     "expect file root/didered/pfbak/QEL.ini exists\n"
     "click PFBak.Command1\n"
     "expect PFBak loaded false\n"},
};

class BelongingLast : public testing::TestWithParam<Row> {};

TEST_P(BelongingLast, TheNextSaveWritesOnlyWhatTheWindowRead) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, BelongingLast, testing::ValuesIn(kRows), program_test::RowName);

std::string hex(const std::string& bytes) {
  std::string out;
  char two[3];
  for (unsigned char c : bytes) {
    std::snprintf(two, sizeof two, "%02X", c);
    out += two;
  }
  return out;
}

TEST(BelongingLastBankList, ItsSaveWritesItsOwnPortfoliosListUnderThatPortfoliosLock) {
  std::ifstream in(ZERB_SOURCE_DIR "/tests/scenarios/fixtures/banks/three.Dat", std::ios::binary);
  const std::string three{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(three.size(), 160U);
  // Bank 1's name, 60 characters from the 21st: "Cheque Two" and blanks.
  std::string edited = three;
  edited.replace(20, 60, "Cheque Two" + std::string(50, ' '));

  struct Case {
    const char* gives;
    std::string script;
  } cases[] = {
      {"Income selected: Save writes Growth's list, makes no Income.BNK",
       BANK_LIST_BESIDE_STATEMENT "focus BankList.SS1\n"
                                  "menu BankList.blSave\n"
                                  "advance 600\n"
                                  "expect file root/didered/pfdata/Income.BNK missing\n"
                                  "expect file root/didered/pfdata/Growth.BNK hex \"" +
           hex(edited) + "\"\n"},
      {"Income selected, another computer took Growth: Save is refused, naming it",
       BANK_LIST_BESIDE_STATEMENT
       "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n"
       "focus BankList.SS1\n"
       "menu BankList.blSave\n"
       "message \" This portfolio is currently being used by PC-2\\r\\nThe bank list of Growth "
       "was not saved.\" OK title \"Bank List\"\n"
       "expect file root/didered/pfdata/Income.BNK missing\n"
       "expect file root/didered/pfdata/Growth.BNK same fixtures/banks/three.Dat\n"
       "expect BankList visible true\n"
       "expectcell BankList.SS1 1 3 \"Cheque Two\"\n"},
  };
  for (const Case& c : cases) {
    const auto failure = program_test::RunOnSystem(kOwnBanks, c.script);
    EXPECT_FALSE(failure) << c.gives << ": line " << failure->line << ": " << failure->message;
  }
}

// The statement's printout is headed by the portfolio it belongs to, under its name now, whatever
// is selected meanwhile.
TEST(BelongingLastBankStatement, ItsPrintoutNamesThePortfolioItBelongsTo) {
  struct Case {
    const char* gives;
    const char* change;
    const char* heading;
  } cases[] = {
      {"Income selected", SELECT_INCOME_BY(BY_COMBINE), "Growth"},
      {"Growth renamed", RENAME(BY_COMBINE, "Growth"), "Blue"},
  };
  for (const Case& c : cases) {
    auto device = std::make_shared<ui::RecordingPrinter>();
    ui::printer().setDevice(device);
    const auto failure = program_test::RunOnSystem(
        kOwnBanks, std::string(STATEMENT_2) + c.change + "menu bmPrint\n");
    ui::printer().setDevice(nullptr);
    ASSERT_FALSE(failure) << c.gives << ": line " << failure->line << ": " << failure->message;
    ASSERT_EQ(device->docs.size(), 1U) << c.gives;
    ASSERT_FALSE(device->docs[0].pages.empty()) << c.gives;
    const ui::PrintedPage& page = device->docs[0].pages[0];
    EXPECT_NE(page.find(c.heading), nullptr) << c.gives;
    EXPECT_EQ(page.find("Income"), nullptr) << c.gives;
  }
}

}  // namespace
