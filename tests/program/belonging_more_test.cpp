// The windows over several portfolios or over the data folder's own lists keep what they read
// as well: the blanket dividends, their confirmation, a portfolio's bank statement and the codes
// list. Whatever is deleted, renamed, selected or saved as the data folder while one is open,
// its save writes only into the files it read (under the name the portfolio has now), under
// that portfolio's lock, and never makes a file of a portfolio deleted or of a folder no longer
// in use; a refusal names what changed.
//
// Each row: the window, the change while it is open, and what its next save writes, and where.
// "Growth" is selected as each row starts.
#include <gtest/gtest.h>

#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// The portfolio selection, reached while a task window holds File > Open > Portfolio back: through
// Combine Portfolios, or, with no portfolio selected, through a command that needs one.
#define BY_COMBINE                              \
  "menu mnuCombine\n"                           \
  "message * No title \"Combine Portfolios\"\n" \
  "message \"Create a portfolio and select it.\" OK title \"Portfolio\"\n"
#define BY_HIN    \
  "menu mnuHIN\n" \
  "message \"Portfolio must be selected\" OK title \"Status\"\n"

#define SELECT_INCOME(OPEN)                \
  OPEN "select PFSelection.List1 Income\n" \
       "click PFSelection.Command1(0)\n"   \
       "expect Main.SSPanel1 caption \"Income\"\n"

// A portfolio renamed "Blue", and deleted, from the portfolio selection.
#define RENAME(OPEN, NAME)                 \
  OPEN "select PFSelection.List1 " NAME    \
       "\n"                                \
       "click PFSelection.Command1(2)\n"   \
       "type PFSelection.Text1 \"Blue\"\n" \
       "click PFSelection.Command2(0)\n"   \
       "click PFSelection.Command1(4)\n"
#define DELETE(OPEN, NAME)                     \
  OPEN "select PFSelection.List1 " NAME        \
       "\n"                                    \
       "click PFSelection.Command1(3)\n"       \
       "message * Yes title \"Delete - " NAME  \
       "\"\n"                                  \
       "expect file root/didered/pfdata/" NAME \
       ".Equ missing\n"                        \
       "click PFSelection.Command1(4)\n"

// A new data folder (and program folder) saved in Folder Locations.
#define NEW_FOLDERS                                 \
  "menu mnuDPaths\n"                                \
  "set PFPath.Text1(0) \"${HOME}/other/\"\n"        \
  "set PFPath.Text1(1) \"${HOME}/other/pfdata/\"\n" \
  "click PFPath.Command1\n"                         \
  "expect PFPath loaded false\n"

#define FONTS \
  "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n"

// Blanket dividends: 0.25 a share, unfranked, on the 100 XYZ that Growth and Income each hold;
// each portfolio written gets the one record of fixtures/upkeep/blanket_XYZ.Div.
constexpr const char* kBlanket = "write .config/zerb/zerb.ini \"" FONTS
                                 "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
                                 "mkdir other\nmkdir other/pfdata\n"
                                 "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Growth.Equ\n"
                                 "copy fixtures/txnlist/Growth.Equ root/didered/pfdata/Income.Equ\n"
                                 "today 2008-09-15\nrestart";
#define BLANKET_SPLIT                       \
  "menu mnuBnkDiv\n"                        \
  "type FindInv.Text1 \"XYZ\"\n"            \
  "click FindInv.Command1\n"                \
  "expectcell FindInv.SS1 1 1 \"Growth\"\n" \
  "expectcell FindInv.SS1 2 1 \"Income\"\n" \
  "type FindInv.Text2(0) \"0.25\"\n"        \
  "set FindInv.Text3 \"0\"\n"               \
  "click FindInv.Command3\n"                \
  "expectcell FindInv.SS1 2 7 \"25.00\"\n"

const Row kBlanketRows[] = {
    {"FindInv", "a new data folder saved: WRITE DIVIDENDS says so and writes nowhere", kBlanket,
     BLANKET_SPLIT NEW_FOLDERS
     "click FindInv.Command4\n"
     "message \"The data folder has changed since the holdings were found.\\r\\nNo dividends "
     "were written.\" OK title \"Blanket Dividend Allocation\"\n"
     "expect file other/pfdata/Growth.Div missing\n"
     "expect file other/pfdata/Income.Div missing\n"
     "expect file root/didered/pfdata/Growth.Div missing\n"
     "expect file root/didered/pfdata/Income.Div missing\n"},
    {"FindInv", "Growth deleted after the search: Income written, Growth's file not made again",
     kBlanket,
     BLANKET_SPLIT DELETE(BY_COMBINE,
                          "Growth") "click FindInv.Command4\n"
                                    "message \"Written: Income\\r\\nNot written, deleted since the "
                                    "holdings were found: "
                                    "Growth\" OK title \"Blanket Dividend Allocation\"\n"
                                    "expect file root/didered/pfdata/Growth.Div missing\n"
                                    "expect file root/didered/pfdata/Income.Div same "
                                    "fixtures/upkeep/blanket_XYZ.Div\n"
                                    "advance 600\n"},
    {"FindInv", "Growth renamed after the search: its dividend goes into Blue's file", kBlanket,
     BLANKET_SPLIT RENAME(
         BY_COMBINE,
         "Growth") "click FindInv.Command4\n"
                   "expect FindInv.Command4 visible false\n"
                   "expect file root/didered/pfdata/Growth.Div missing\n"
                   "expect file root/didered/pfdata/Blue.Div same fixtures/upkeep/blanket_XYZ.Div\n"
                   "expect file root/didered/pfdata/Income.Div same "
                   "fixtures/upkeep/blanket_XYZ.Div\n"
                   "advance 600\n"},
};

// The confirmation (cash book on) lists A's unconfirmed BHP dividend, record 2 of its file; the
// new data folder holds a copy of A.
constexpr const char* kConfirm =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
    "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\n"
    "write root/didered/pfdata/A.Equ \"\"\n"
    "copy fixtures/upkeep/confirm_A.Div root/didered/pfdata/A.Div\n"
    "write root/didered/pfdata/A.Coa \"100,H,Cash at Bank\\r\\n101,A,A Cheque\\r\\n\"\n"
    "mkdir other\nmkdir other/pfdata\n"
    "write other/pfdata/A.Equ \"\"\n"
    "copy fixtures/upkeep/confirm_A.Div other/pfdata/A.Div\n"
    "write other/pfdata/A.Coa \"100,H,Cash at Bank\\r\\n101,A,A Cheque\\r\\n\"\n"
    "today 2008-07-15\nrestart";
#define CONFIRM_A                                      \
  "menu mnuConfBDivs\n"                                \
  "expectcell ConfirmDiv.SS1 1 4 \"A\"\n"              \
  "cell ConfirmDiv.SS1 1 7 dblclick\n"                 \
  "dblselect CBBankList.List1 \"101      A Cheque\"\n" \
  "cell ConfirmDiv.SS1 1 5 dblclick\n"                 \
  "expectcell ConfirmDiv.SS1 1 5 \"Confirmed\"\n"
#define CONFIRM_CLOSE_NO                                                                       \
  "close ConfirmDiv\n"                                                                         \
  "message \"Changes have been made. SAVE Changes?\" No title \"Confirm Blanket Dividends\"\n" \
  "expect ConfirmDiv loaded false\n"

const Row kConfirmRows[] = {
    // Nothing confirmed yet, the new folder asks nothing; the lines confirmed after it are the
    // old folder's, which is no longer in use.
    {"ConfirmDiv", "a new data folder saved: Save Changes says so; neither copy of A is posted",
     kConfirm,
     "menu mnuConfBDivs\n"
     "expectcell ConfirmDiv.SS1 1 4 \"A\"\n" NEW_FOLDERS "cell ConfirmDiv.SS1 1 7 dblclick\n"
     "dblselect CBBankList.List1 \"101      A Cheque\"\n"
     "cell ConfirmDiv.SS1 1 5 dblclick\n"
     "expectcell ConfirmDiv.SS1 1 5 \"Confirmed\"\n"
     "menu cdSaveCng\n"
     "message \"The data folder has changed since the dividends were listed.\\r\\nNothing was "
     "saved.\" OK title \"Confirm Dividends\"\n"
     "expect file other/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"
     "expect file other/pfdata/A.CB missing\n"
     "expect file other/pfdata/A.AL missing\n"
     "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A.Div\n"
     "expect file root/didered/pfdata/A.CB missing\n" CONFIRM_CLOSE_NO},
    {"ConfirmDiv", "A renamed after the listing: the posting goes into Blue's files", kConfirm,
     CONFIRM_A RENAME(
         BY_HIN,
         "A") "menu cdSaveCng\n"
              "advance 600\n"
              "expect file root/didered/pfdata/A.Div missing\n"
              "expect file root/didered/pfdata/A.CB missing\n"
              "expect file root/didered/pfdata/A.AL missing\n"
              "expect file root/didered/pfdata/Blue.Div same fixtures/upkeep/confirm_A_after.Div\n"
              "expect file root/didered/pfdata/Blue.AL same fixtures/upkeep/confirm_A_after.AL\n"
              "expect file root/didered/pfdata/Blue.CB same fixtures/upkeep/confirm_A_after.CB\n"
              "expectcell ConfirmDiv.SS1 1 4 \"\"\n"},
    {"ConfirmDiv", "A deleted after the listing: Save Changes names the deletion, makes nothing",
     kConfirm,
     CONFIRM_A DELETE(BY_HIN, "A") "menu cdSaveCng\n"
                                   "message \"Not confirmed:\\r\\nBHP of 15/03/2004 in A: the "
                                   "portfolio has been deleted\" OK "
                                   "title \"Confirm Dividends\"\n"
                                   "expect file root/didered/pfdata/A.Div missing\n"
                                   "expect file root/didered/pfdata/A.CB missing\n"
                                   "expect file root/didered/pfdata/A.AL missing\n"},
    // The selection given up as it opened; one made again meanwhile is no part of its save.
    {"ConfirmDiv", "Growth selected again beside it: the save leaves it selected, with its lock",
     kConfirm,
     "menu mnuConfBDivs\n"
     "expect Main.SSPanel1 caption \"No Portfolios Selected\"\n"
     "expect file root/didered/pfdata/QEL.ini text \"[PFInUse]\\r\\n\"\n" BY_HIN
     "select PFSelection.List1 Growth\n"
     "click PFSelection.Command1(0)\n"
     "expect Main.SSPanel1 caption \"Growth\"\n"
     "cell ConfirmDiv.SS1 1 7 dblclick\n"
     "dblselect CBBankList.List1 \"101      A Cheque\"\n"
     "cell ConfirmDiv.SS1 1 5 dblclick\n"
     "menu cdSaveCng\n"
     "advance 600\n"
     "expect file root/didered/pfdata/A.Div same fixtures/upkeep/confirm_A_after.Div\n"
     "close ConfirmDiv\n"
     "expect ConfirmDiv loaded false\n"
     "expect Main.SSPanel1 caption \"Growth\"\n"
     "menu mnuSelPort\n"
     "select PFSelection.List1 A\n"
     "click PFSelection.Command1(0)\n"
     "expect Main.SSPanel1 caption \"A\"\n"
     "expectini root/didered/pfdata/QEL.ini PFInUse Growth missing\n"},
};

// Growth's own bank statements (banks on, a set per portfolio): bank 2's statement, opened on
// "OPENING BALANCE" where there is no file, saves as fixtures/banks/opening.b2.
constexpr const char* kBanks =
    "write .config/zerb/zerb.ini \"" FONTS
    "[QELBank]\\r\\nBankON=True\\r\\nLimitBanks=False\\r\\nBanks=2\\r\\n\"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK\n"
    "mkdir other\nmkdir other/pfdata\n"
    "today 2008-07-15\nrestart";
#define STATEMENT_2               \
  "press {F4}\n"                  \
  "cell BankList.SS1 2 3 click\n" \
  "menu blOpen\n"                 \
  "expect BankAC visible true\n"  \
  "expectcell BankAC.SS1 1 2 \"OPENING BALANCE\"\n"

const Row kBankRows[] = {
    {"BankAC", "Growth deleted: Save says so and does not make Growth.b2 again", kBanks,
     STATEMENT_2 DELETE(BY_COMBINE,
                        "Growth") "menu bmSave\n"
                                  "message \"The portfolio Growth has been deleted.\\r\\nThe bank "
                                  "statement was not saved.\" "
                                  "OK title \"Bank Account\"\n"
                                  "expect file root/didered/pfdata/Growth.b2 missing\n"},
    {"BankAC", "Growth renamed: Save writes Blue.b2, the file it read under its new name",
     "write .config/zerb/zerb.ini \"" FONTS
     "[QELBank]\\r\\nBankON=True\\r\\nLimitBanks=False\\r\\nBanks=2\\r\\n\"\n"
     "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK\n"
     "copy fixtures/banks/opening.b2 root/didered/pfdata/Growth.b2\n"
     "today 2008-07-15\nrestart",
     "press {F4}\ncell BankList.SS1 2 3 click\nmenu blOpen\nexpect BankAC visible true\n"
     "menu bmSort\n" RENAME(
         BY_COMBINE,
         "Growth") "menu bmSave\n"
                   "advance 600\n"
                   "expect file root/didered/pfdata/Growth.b2 missing\n"
                   "expect file root/didered/pfdata/Blue.b2 same fixtures/banks/opening.b2\n"
                   "menu bmExit\n"
                   "expect BankAC loaded false\n"},
    {"BankAC", "Income selected, another computer took Growth: Save is refused, naming it", kBanks,
     STATEMENT_2 SELECT_INCOME(
         BY_COMBINE) "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n"
                     "menu bmSave\n"
                     "message \" This portfolio is currently being used by PC-2\\r\\nThe bank "
                     "statement of "
                     "Growth was not saved.\" OK title \"Bank Account\"\n"
                     "expect file root/didered/pfdata/Growth.b2 missing\n"
                     "expect file root/didered/pfdata/Income.b2 missing\n"},
    {"BankAC", "a new data folder saved: Save says so and writes in neither folder", kBanks,
     STATEMENT_2 NEW_FOLDERS
     "menu bmSave\n"
     "message \"The data folder has changed since Growth was read.\\r\\nThe bank statement was "
     "not saved.\" OK title \"Bank Account\"\n"
     "expect file root/didered/pfdata/Growth.b2 missing\n"
     "expect file other/pfdata/Growth.b2 missing\n"},
};

// The ASX codes list of the data folder read, edited, then a new data folder saved with a list
// of its own: the close's Yes writes the list read, and its backup beside it.
#define NAB_NATIONAL                                                                       \
  "NAB   National                       005                                              " \
  "                  "
#define NAB_LTD                                                                            \
  "NAB   Nab Ltd                        005                                              " \
  "                  "
#define ZED_OTHER                                                                          \
  "ZED   Other                          007                                              " \
  "                  "
const Row kCodesRows[] = {
    {"ASXList", "a new data folder saved: the list read and its backup are written, side by side",
     "mkdir other\nmkdir other/pfdata\n"
     "write root/didered/pfdata/ASXCodes.lst \"" NAB_NATIONAL "\"\n"
     "write other/pfdata/ASXCodes.lst \"" ZED_OTHER "\"\n",
     "menu mnuASX\n"
     "expectcell ASXList.SS1 1 1 \"NAB\"\n"
     "cell ASXList.SS1 1 2 edit \"Nab Ltd\"\n" NEW_FOLDERS "menu axClose\n"
     "message \"ASX Codes List has changed\\r\\nSave Changes ?\" Yes title \"ASX Codes\"\n"
     "advance 600\n"
     "expect ASXList loaded false\n"
     "expect file root/didered/pfdata/ASXCodes.lst text \"" NAB_LTD "\"\n"
     "expect file root/didered/pfdata/ASXCodes.bak text \"" NAB_NATIONAL "\"\n"
     "expect file other/pfdata/ASXCodes.lst text \"" ZED_OTHER "\"\n"
     "expect file other/pfdata/ASXCodes.bak missing\n"},
};

// The chart of accounts beside the cash book, with the confirmation's bank picker shown for A
// meanwhile: the chart's save goes into Growth's chart, the one it read, never into A's.
const Row kChartRows[] = {
    {"COA", "the confirmation's picker listed A's banks: the save writes Growth.Coa, not A.Coa",
     kConfirm,
     "menu mnuGenLed\n"
     "expect COA visible true\n"
     "expectcell COA.SS2 4 3 \"Bank Fees\"\n" CONFIRM_A "cell COA.SS2 4 3 edit \"Bank Charges\"\n"
     "menu COA.mnSave\n"
     "expect file root/didered/pfdata/Growth.Coa text \"100,H,Bank Accounts\\r\\n101,A,Cheque "
     "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Charges\\r\\n\"\n"
     "expect file root/didered/pfdata/A.Coa text \"100,H,Cash at Bank\\r\\n101,A,A "
     "Cheque\\r\\n\"\n"},
};

class BelongingMore : public testing::TestWithParam<Row> {};

TEST_P(BelongingMore, TheNextSaveWritesOnlyWhatTheWindowRead) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(BlanketDividends, BelongingMore, testing::ValuesIn(kBlanketRows),
                         program_test::RowName);
INSTANTIATE_TEST_SUITE_P(Confirmation, BelongingMore, testing::ValuesIn(kConfirmRows),
                         program_test::RowName);
INSTANTIATE_TEST_SUITE_P(BankStatement, BelongingMore, testing::ValuesIn(kBankRows),
                         program_test::RowName);
INSTANTIATE_TEST_SUITE_P(CodesList, BelongingMore, testing::ValuesIn(kCodesRows),
                         program_test::RowName);
INSTANTIATE_TEST_SUITE_P(Chart, BelongingMore, testing::ValuesIn(kChartRows),
                         program_test::RowName);

}  // namespace
