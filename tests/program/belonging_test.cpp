// The windows that stay open beside another command keep what they belong to: whatever is
// selected, renamed, deleted or saved as the data folder meanwhile, the next save writes only into
// the files the window read (under the name its portfolio has now), under that portfolio's lock,
// and never makes again a file of a portfolio deleted. A window with a save question asks it; a
// window with none keeps its typing, and at the program's end says once that it is lost.
//
// Each row: the window, the change while it is open, and what its next save or close writes, and
// where. The portfolio "Income" stands beside "Growth", which is selected as each row starts.
#include <gtest/gtest.h>

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// Another portfolio selected through File > Open > Portfolio; the selected one deleted there.
#define SELECT_INCOME SELECT_INCOME_BY(BY_MENU)
#define DELETE_GROWTH DELETE(BY_MENU, "Growth")

constexpr const char* kHin =
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n"
    "write root/didered/pfdata/Income.hin \"I1,INC\\r\\n\"\n";

// One S.R.N row each; the saves below write WES's number as "W2".
constexpr const char* kSrn = kSrnBesideIncome;
#define SRN_W2                                                                                 \
  "574553202020573220202020202020202020200000000000000000000000000000000000000000000000000000" \
  "000000"

const Row kRows[] = {
    // Another portfolio's file overwritten: the H.I.N list keeps its own portfolio's file.
    {"BrokerH", "another portfolio selected: Save/Close writes the pairs into Growth's file", kHin,
     HIN_TYPED SELECT_INCOME
     "click BrokerH.Command1\n"
     "expect BrokerH loaded false\n"
     "expect file root/didered/pfdata/Income.hin text \"I1,INC\\r\\n\"\n"
     "expect file root/didered/pfdata/Growth.hin text \"G1,BRK\\r\\nG2,\\r\\n\"\n"},
    {"BrokerH", "its portfolio renamed: Save/Close writes under the new name, no Growth.hin made",
     kHin,
     HIN_TYPED RENAME_GROWTH
     "click BrokerH.Command1\n"
     "expect BrokerH loaded false\n"
     "expect file root/didered/pfdata/Growth.hin missing\n"
     "expect file root/didered/pfdata/Blue.hin text \"G1,BRK\\r\\nG2,\\r\\n\"\n"},
    {"BrokerH",
     "its portfolio deleted: Save/Close asks; No keeps the pairs, Yes closes; nothing is made",
     kHin,
     HIN_TYPED DELETE_GROWTH
     "click BrokerH.Command1\n"
     "message \"The portfolio Growth has been deleted.\\r\\nThe H.I.N list was not saved. Close "
     "it and lose the changes?\" No title \"H.I.N / Broker\"\n"
     "expect BrokerH visible true\n"
     "expect BrokerH.Text1(1) text \"G2\"\n"
     "click BrokerH.Command1\n"
     "message * Yes title \"H.I.N / Broker\"\n"
     "expect BrokerH loaded false\n"
     "expect file root/didered/pfdata/Growth.hin missing\n"
     "expect file root/didered/pfdata/Income.hin text \"I1,INC\\r\\n\"\n"},
    {"BrokerH", "a new data folder saved: Save/Close asks; Yes closes, nothing written anywhere",
     "mkdir other\nmkdir other/pfdata\n"
     "write root/didered/pfdata/Income.Equ \"\"\n"
     "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n",
     HIN_TYPED NEW_FOLDERS
     "click BrokerH.Command1\n"
     "message \"The data folder has changed since Growth was read.\\r\\nThe H.I.N list was not "
     "saved. Close it and lose the changes?\" Yes title \"H.I.N / Broker\"\n"
     "expect BrokerH loaded false\n"
     "expect file other/pfdata/Growth.hin missing\n"
     "expect file root/didered/pfdata/Growth.hin text \"G1,BRK\\r\\n\"\n"},
    {"BrokerH", "the main window closed: the pairs typed are said to be lost, once", kHin,
     HIN_TYPED
     "close Main\n"
     "message \"Nothing was saved: the changes to the H.I.N list are lost.\" OK title \"H.I.N / "
     "Broker\"\n"
     "expect file root/didered/pfdata/Growth.hin text \"G1,BRK\\r\\n\"\n"},
    // The S.R.N list: its save writes its own portfolio's file, "SAVED" only then.
    {"SRNO", "another portfolio selected: Save writes Growth's list; Income has none made", kSrn,
     SRN_TYPED SELECT_INCOME "menu SRNO.mnSave\n"
                             "advance 600\n"
                             "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W2 "\"\n"
                             "expect file root/didered/pfdata/Income.SRN missing\n"},
    {"SRNO", "its portfolio deleted: Save says so and writes nothing; no Growth.SRN made", kSrn,
     SRN_TYPED DELETE_GROWTH
     "menu SRNO.mnSave\n"
     "message \"The portfolio Growth has been deleted.\\r\\nThe S.R.N list was not saved.\" OK "
     "title \"S.R.N List\"\n"
     "expect file root/didered/pfdata/Growth.SRN missing\n"
     "expect SRNO visible true\n"
     "close SRNO\n"
     "message \"File has changed. SAVE Changes?\" No title \"S.R.N List\"\n"
     "expect SRNO loaded false\n"
     "expect file root/didered/pfdata/Growth.SRN missing\n"},
    {"SRNO", "its portfolio renamed: Save writes Blue.SRN, no Growth.SRN made again", kSrn,
     SRN_TYPED RENAME_GROWTH "menu SRNO.mnSave\n"
                             "advance 600\n"
                             "expect file root/didered/pfdata/Growth.SRN missing\n"
                             "expect file root/didered/pfdata/Blue.SRN hex \"" SRN_W2 "\"\n"},
    {"SRNO", "another portfolio selected: Add SRN Nos says so and writes nothing into Income", kSrn,
     "menu mnuSRNLst\n" SELECT_INCOME "menu SRNO.mnASRN\n"
     "message * OK title \"SRN Numbers\"\n"
     "message \"The portfolio Growth is no longer the selected portfolio.\\r\\nNo S.R.N numbers "
     "were added.\" OK title \"SRN Numbers\"\n"
     "expect file root/didered/pfdata/Income.Equ text \"\"\n"},
};

// The lists of the program and data folders go back into the file they were read from, never
// into the new folder's own, and are not refused as changed by another program.
const Row kFolderRows[] = {
    {"Broker3", "a new program folder saved: the close's Yes writes the list it read",
     "mkdir other\nmkdir other/pfdata\n"
     "write root/didered/brokers.dat \"Ann,111,Co A,1 St,Town,A1\\r\\n\"\n"
     "write other/brokers.dat \"Zed,999,Co Z,9 St,Ville,Z9\\r\\n\"\n",
     "menu mnuBrok\ncell Broker3.SS1 1 2 edit \"Edited\"\n" NEW_FOLDERS
     "close Broker3\nmessage \"Brokers List has changed\\r\\nSave Changes ?\" Yes title "
     "\"Brokers\"\n"
     "advance 600\n"
     "expect Broker3 loaded false\n"
     "expect file other/brokers.dat text \"Zed,999,Co Z,9 St,Ville,Z9\\r\\n\"\n"
     "expect file root/didered/brokers.dat text \"Edited,111,Co A,1 St,Town,A1\\r\\n\"\n"},
};

// The cash book beside the blanket confirmation, which gives up the selected portfolio's lock
// as it opens: the posting takes the lock again for its write, so another computer that took
// the portfolio meanwhile is told, and nothing is posted.
constexpr const char* kCashBookOn =
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
    "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\n"
    "write root/didered/pfdata/Growth.CB \"\"\ntoday 2008-07-15\nrestart";
const Row kLockRows[] = {
    {"GLEntry", "the confirmation opened beside it: a posting takes Growth's lock, refused here",
     kCashBookOn,
     "menu mnuGenLed\ntype GLEntry.Text1(0) \"1/7/08\"\nleave GLEntry.Text1(0)\n"
     "type GLEntry.Text1(1) \"R1\"\nleave GLEntry.Text1(1)\ntype GLEntry.Text1(2) \"10\"\n"
     "leave GLEntry.Text1(2)\ntype GLEntry.Text1(3) \"601\"\nleave GLEntry.Text1(3)\n"
     "type GLEntry.Text1(4) \"101\"\nleave GLEntry.Text1(4)\nclick GLEntry.Command1(0)\n"
     "menu mnuConfBDivs\n"
     "expect ConfirmDiv visible true\n"
     "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n"
     "click GLEntry.Command1(2)\n"
     "message \" This portfolio is currently being used by PC-2\\r\\nNothing was written to the "
     "cash book.\" OK title \"Cash Book\"\n"
     "expect file root/didered/pfdata/Growth.CB text \"\"\n"
     "expectcell GLEntry.SS1 1 3 \"10.00\"\n"},
};

// The adjustments log, left open beside another command after its adjustments window closed:
// its lines go back into the log it read, and another portfolio's adjustment never joins it.
constexpr const char* kAdj =
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.Adj \"line one\\r\\nline two\\r\\n\"\n"
    "write root/didered/pfdata/Income.Adj \"income one\\r\\n\"\n";
#define ADJ_OPEN                                             \
  "menu mnuAdj\n"                                            \
  "click Adjust.Command4\n"                                  \
  "expect AdjList caption \"Growth - Equity Adjustments\"\n" \
  "close Adjust\n"                                           \
  "expect Adjust loaded false\n"                             \
  "expect AdjList visible true\n"
#define ADJ_DELETED                     \
  "select AdjList.List1 \"line one\"\n" \
  "menu AdjList.mnuDelete\n"
#define ADJ_CLOSE_YES \
  "close AdjList\n"   \
  "message \"Adjustments List has changes. Save Changes?\" Yes title \"Adjustment List\"\n"
const Row kAdjRows[] = {
    {"AdjList", "another portfolio selected: the close's Yes writes Growth's log, not Income's",
     kAdj,
     ADJ_OPEN ADJ_DELETED SELECT_INCOME ADJ_CLOSE_YES
     "expect AdjList loaded false\n"
     "expect file root/didered/pfdata/Growth.Adj text \"line two\\r\\n\"\n"
     "expect file root/didered/pfdata/Income.Adj text \"income one\\r\\n\"\n"},
    {"AdjList", "its portfolio renamed, Income selected: the close's Yes writes Blue.Adj", kAdj,
     ADJ_OPEN ADJ_DELETED RENAME_GROWTH SELECT_INCOME ADJ_CLOSE_YES
     "expect AdjList loaded false\n"
     "expect file root/didered/pfdata/Growth.Adj missing\n"
     "expect file root/didered/pfdata/Blue.Adj text \"line two\\r\\n\"\n"
     "expect file root/didered/pfdata/Income.Adj text \"income one\\r\\n\"\n"},
    {"AdjList", "its portfolio deleted: the close's Yes says so and makes nothing; No closes", kAdj,
     ADJ_OPEN ADJ_DELETED DELETE_GROWTH ADJ_CLOSE_YES
     "message \"The portfolio Growth has been deleted.\\r\\nThe adjustments list was not "
     "saved.\" OK title \"Adjustment List\"\n"
     "expect AdjList visible true\n"
     "expect AdjList.List1 item 0 \"line two\"\n"
     "close AdjList\n"
     "message \"Adjustments List has changes. Save Changes?\" No title \"Adjustment List\"\n"
     "expect AdjList loaded false\n"
     "expect file root/didered/pfdata/Growth.Adj missing\n"
     "expect file root/didered/pfdata/Income.Adj text \"income one\\r\\n\"\n"},
    {"AdjList", "another computer took Growth: the close's Yes is refused, naming it", kAdj,
     ADJ_OPEN ADJ_DELETED SELECT_INCOME
     "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n" ADJ_CLOSE_YES
     "message \" This portfolio is currently being used by PC-2\\r\\nThe adjustments list of "
     "Growth was not saved.\" OK title \"Adjustment List\"\n"
     "expect AdjList visible true\n"
     "expect file root/didered/pfdata/Growth.Adj text \"line one\\r\\nline two\\r\\n\"\n"
     "expect file root/didered/pfdata/Income.Adj text \"income one\\r\\n\"\n"},
    {"AdjList", "a bonus issue made in Income: its lines stay out of Growth's open log",
     "write root/didered/pfdata/Growth.Adj \"line one\\r\\nline two\\r\\n\"\n"
     "write root/didered/pfdata/Income.Adj \"income one\\r\\n\"\n"
     "copy fixtures/yearly/Y08.Equ root/didered/pfdata/Income.Equ\n",
     ADJ_OPEN SELECT_INCOME
     "menu mnuAdj\n"
     "type Adjust.Text5 \"BHP\"\nleave Adjust.Text5\n"
     "type Adjust.Text4 \"1/7/08\"\nleave Adjust.Text4\n"
     "type Adjust.Text1 \"1\"\nleave Adjust.Text1\n"
     "type Adjust.Text2 \"2\"\nleave Adjust.Text2\n"
     "click Adjust.Command1\n"
     "message \"Adjustments made\" OK title \"Adjustments\"\n"
     "expect AdjList caption \"Growth - Equity Adjustments\"\n"
     "expect AdjList.List1 listcount 2\n"
     "expect AdjList.List1 item 1 \"line two\"\n"
     "close Adjust\n"
     "expect Adjust loaded false\n" ADJ_DELETED ADJ_CLOSE_YES "expect AdjList loaded false\n"
     "expect file root/didered/pfdata/Growth.Adj text \"line two\\r\\n\"\n"
     "expect file root/didered/pfdata/Income.Adj text \"income one\\r\\nBHP  No name in ASX "
     "list\\r\\n1/7/08  BONUS ISSUE  1:2\\r\\nTransactions Adjusted\\r\\nTrans   Date    "
     "Holding      Bought UnitPrice     Costs      Tot.Cost\\r\\nOLD  1/10/07                   "
     "250.      2.00     22.00        522.00\\r\\nNEW  1/10/07                   375.    1.3333"
     "     22.00        522.00\\r\\n\\r\\n\"\n"},
};

class Belonging : public testing::TestWithParam<Row> {};

TEST_P(Belonging, TheNextSaveWritesOnlyWhatTheWindowRead) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, Belonging, testing::ValuesIn(kRows), program_test::RowName);
INSTANTIATE_TEST_SUITE_P(Locks, Belonging, testing::ValuesIn(kLockRows), program_test::RowName);
INSTANTIATE_TEST_SUITE_P(Folders, Belonging, testing::ValuesIn(kFolderRows), program_test::RowName);
INSTANTIATE_TEST_SUITE_P(AdjustmentsLog, Belonging, testing::ValuesIn(kAdjRows),
                         program_test::RowName);

}  // namespace
