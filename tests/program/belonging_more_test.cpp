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

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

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

#define CONFIRM_CLOSE_NO                                                                       \
  "close ConfirmDiv\n"                                                                         \
  "message \"Changes have been made. SAVE Changes?\" No title \"Confirm Blanket Dividends\"\n" \
  "expect ConfirmDiv loaded false\n"

const Row kConfirmRows[] = {
    // Nothing confirmed yet, the new folder asks nothing; the lines confirmed after it are the
    // old folder's, which is no longer in use.
    {"ConfirmDiv", "a new data folder saved: Save Changes says so; neither copy of A is posted",
     kConfirmA,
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
    {"ConfirmDiv", "A renamed after the listing: the posting goes into Blue's files", kConfirmA,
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
     kConfirmA,
     CONFIRM_A DELETE(BY_HIN, "A") "menu cdSaveCng\n"
                                   "message \"Not confirmed:\\r\\nBHP of 15/03/2004 in A: the "
                                   "portfolio has been deleted\" OK "
                                   "title \"Confirm Dividends\"\n"
                                   "expect file root/didered/pfdata/A.Div missing\n"
                                   "expect file root/didered/pfdata/A.CB missing\n"
                                   "expect file root/didered/pfdata/A.AL missing\n"},
    // The selection given up as it opened; one made again meanwhile is no part of its save.
    {"ConfirmDiv", "Growth selected again beside it: the save leaves it selected, with its lock",
     kConfirmA,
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

const Row kBankRows[] = {
    {"BankAC", "Growth deleted: Save says so and does not make Growth.b2 again", kOwnBanks,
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
    {"BankAC", "Income selected, another computer took Growth: Save is refused, naming it",
     kOwnBanks,
     STATEMENT_2 SELECT_INCOME_BY(
         BY_COMBINE) "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n"
                     "menu bmSave\n"
                     "message \" This portfolio is currently being used by PC-2\\r\\nThe bank "
                     "statement of "
                     "Growth was not saved.\" OK title \"Bank Account\"\n"
                     "expect file root/didered/pfdata/Growth.b2 missing\n"
                     "expect file root/didered/pfdata/Income.b2 missing\n"},
    {"BankAC", "a new data folder saved: Save says so and writes in neither folder", kOwnBanks,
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
     kConfirmA,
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
