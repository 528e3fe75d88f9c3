// The windows that stay open beside Folder Locations keep the data folder they read from: a
// portfolio of the same name in another data folder, renamed or deleted while that folder was in
// use, is not theirs; the same folder saved again under another spelling is still theirs; and a
// portfolio another computer holds is named, never written; the lock-removal window erases only
// the locks of the folder it listed, and the index numbers list offers its update only over the
// program folder its numbers were saved in. Each row: the window, the change while it is open,
// and what its next save (or removal, or offer) writes, and where. "Growth" is selected as each row
// starts.
#include <gtest/gtest.h>

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

// Folder Locations saved with a new data folder (and program folder), and back again.
#define TO_OTHER NEW_FOLDERS
#define BACK_HOME                                          \
  "menu mnuDPaths\n"                                       \
  "set PFPath.Text1(0) \"${HOME}/root/didered/\"\n"        \
  "set PFPath.Text1(1) \"${HOME}/root/didered/pfdata/\"\n" \
  "click PFPath.Command1\n"                                \
  "expect PFPath loaded false\n"
// The data folder saved again, spelt another way; Growth stays selected.
#define RESPELT                                                      \
  "menu mnuDPaths\n"                                                 \
  "set PFPath.Text1(1) \"${HOME}/root/didered/pfdata/../pfdata/\"\n" \
  "click PFPath.Command1\n"                                          \
  "expect PFPath loaded false\n"                                     \
  "expect Main.SSPanel1 caption \"Growth\"\n"

// In the other data folder, its own Growth renamed "Blue", or deleted.
#define OTHER_RENAMED RENAME_GROWTH "expect file other/pfdata/Blue.Equ exists\n"
#define OTHER_DELETED                         \
  "menu mnuSelPort\n"                         \
  "select PFSelection.List1 Growth\n"         \
  "click PFSelection.Command1(3)\n"           \
  "message * Yes title \"Delete - Growth\"\n" \
  "click PFSelection.Command1(4)\n"           \
  "expect file other/pfdata/Growth.Equ missing\n"

// Income selected, and Growth then taken by another computer.
#define INCOME_THEN_HELD    \
  SELECT_INCOME_BY(BY_MENU) \
  "write root/didered/pfdata/QEL.ini \"[PFInUse]\\r\\nGrowth=PC-2\\r\\n\"\n"

// The first folder holds a Blue of its own; the other folder a Growth.
constexpr const char* kHin =
    "write root/didered/pfdata/Blue.Equ \"\"\n"
    "write root/didered/pfdata/Income.Equ \"\"\n"
    "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n"
    "write root/didered/pfdata/Blue.hin \"B1,BLU\\r\\n\"\n"
    "mkdir other\nmkdir other/pfdata\n"
    "write other/pfdata/Growth.Equ \"\"\n";
#define HIN_SAVED_OWN                                                \
  "click BrokerH.Command1\n"                                         \
  "expect BrokerH loaded false\n"                                    \
  "expect file root/didered/pfdata/Blue.hin text \"B1,BLU\\r\\n\"\n" \
  "expect file root/didered/pfdata/Growth.hin text \"G1,BRK\\r\\nG2,\\r\\n\"\n"

constexpr const char* kSrn = kSrnBesideIncome;

// The cash book on, its chart and an empty cash book.
constexpr const char* kChart =
    "mkdir other\nmkdir other/pfdata\n"
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
    "Account\\r\\n\"\n"
    "write root/didered/pfdata/Growth.CB \"\"\ntoday 2008-07-15\nrestart";
// Growth locked here by this computer; the other data folder holds another computer's lock.
constexpr const char* kLocks =
    "mkdir other\nmkdir other/pfdata\n"
    "write other/pfdata/Growth.Equ \"\"\n"
    "write other/pfdata/QEL.ini \"[PFInUse]\\r\\nB=PC-2\\r\\n\"\n";
#define LOCKS_LISTED      \
  "menu mnRemPortLocks\n" \
  "expect RemLocks.Text1 text \"[PFInUse]\\r\\nGrowth=${COMPUTER}\\r\\n\"\n"
#define LOCKS_REMOVED                                           \
  "click RemLocks.Command1(0)\n"                                \
  "advance 2000\n"                                              \
  "expect RemLocks.Text1 text \"There are no current locks\"\n" \
  "expect Main.SSPanel1 caption \"No Portfolios Selected\"\n"   \
  "expectini root/didered/pfdata/QEL.ini PFInUse missing\n"

// The index numbers list read from this program folder, its last number typed over.
constexpr const char* kIndexNumbers =
    "copy fixtures/upkeep/Indexnos.dat root/didered/Indexnos.dat\n"
    "mkdir other\nmkdir other/pfdata\n";
#define INDEX_TYPED                         \
  "menu mnuIndNos\n"                        \
  "expectcell IndexNos.SS1 5 2 \"122.0\"\n" \
  "cell IndexNos.SS1 5 2 click\n"           \
  "press 123.45~\n"                         \
  "expectcell IndexNos.SS1 5 2 \"123.5\"\n"
#define INDEX_CLOSED_YES \
  "close IndexNos\n"     \
  "message \"File has changed. SAVE Changes?\" Yes title \"Index Numbers List\"\n"
#define INDEX_OFFERED                                                                         \
  INDEX_CLOSED_YES                                                                            \
  "message \"Add index numbers to transactions and update Capital Gains?\" No title \"Index " \
  "Numbers\"\n"                                                                               \
  "expect IndexNos loaded false\n"                                                            \
  "expect file root/didered/Indexnos.bak same fixtures/upkeep/Indexnos.dat\n"

#define CHART_TYPED                             \
  "menu mnuGenLed\n"                            \
  "expectcell COA.SS2 2 3 \"Cheque Account\"\n" \
  "cell COA.SS2 2 3 edit \"Savings Account\"\n"

const Row kRows[] = {
    {"BrokerH",
     "the other folder's Growth renamed: Save/Close writes Growth.hin, never this folder's "
     "Blue.hin",
     kHin, HIN_TYPED TO_OTHER OTHER_RENAMED BACK_HOME HIN_SAVED_OWN},
    {"BrokerH", "the other folder's Growth deleted: Save/Close writes Growth.hin, asks nothing",
     kHin, HIN_TYPED TO_OTHER OTHER_DELETED BACK_HOME HIN_SAVED_OWN},
    {"BrokerH", "the data folder saved again spelt another way: Save/Close writes Growth.hin", kHin,
     HIN_TYPED RESPELT HIN_SAVED_OWN},
    {"BrokerH",
     "another computer holds Growth: Save/Close is refused, naming it, then asks; No keeps the "
     "list, Yes closes it; nothing written",
     kHin,
     HIN_TYPED INCOME_THEN_HELD
     "click BrokerH.Command1\n"
     "message \" This portfolio is currently being used by PC-2\\r\\nThe H.I.N list of Growth "
     "was not saved.\" OK title \"H.I.N / Broker\"\n"
     "message \"The H.I.N list was not saved. Close it and lose the changes?\" No title \"H.I.N "
     "/ Broker\"\n"
     "expect BrokerH visible true\n"
     "expect BrokerH.Text1(1) text \"G2\"\n"
     "click BrokerH.Command1\n"
     "message \" This portfolio is currently being used by PC-2\\r\\nThe H.I.N list of Growth "
     "was not saved.\" OK title \"H.I.N / Broker\"\n"
     "message * Yes title \"H.I.N / Broker\"\n"
     "expect BrokerH loaded false\n"
     "expect menu mnuFile enabled true\n"
     "expect file root/didered/pfdata/Growth.hin text \"G1,BRK\\r\\n\"\n"},
    {"SRNO", "another computer holds Growth: Save is refused, naming it; nothing written", kSrn,
     "menu mnuSRNLst\n"
     "cell SRNO.SS1 1 2 edit \"w2\"\n" INCOME_THEN_HELD "menu SRNO.mnSave\n"
     "message \" This portfolio is currently being used by PC-2\\r\\nThe S.R.N list of Growth "
     "was not saved.\" OK title \"S.R.N List\"\n"
     "expect SRNO visible true\n"
     "expect file root/didered/pfdata/Growth.SRN hex \"5745532020205731202020202020202020202000"
     "00000000000000000000000000000000000000000000000000000000\"\n"},
    // Typing held as the folder changes is asked about first (the ask rows); typed after it,
    // the save has no folder of its own left.
    {"COA", "a new data folder saved, then typing: Save says so and writes the chart nowhere",
     kChart,
     "menu mnuGenLed\n"
     "expectcell COA.SS2 2 3 \"Cheque Account\"\n" TO_OTHER
     "cell COA.SS2 2 3 edit \"Savings Account\"\n"
     "menu COA.mnSave\n"
     "message \"The data folder has changed since Growth was read.\\r\\nThe chart of accounts "
     "was not saved.\" OK title \"Chart of Accounts\"\n"
     "expect file other/pfdata/Growth.Coa missing\n"
     "expect file root/didered/pfdata/Growth.Coa text \"100,H,Bank Accounts\\r\\n101,A,Cheque "
     "Account\\r\\n\"\n"},
    {"COA", "the data folder saved again spelt another way: Save writes Growth's chart", kChart,
     CHART_TYPED RESPELT
     "menu COA.mnSave\n"
     "expect file root/didered/pfdata/Growth.Coa text \"100,H,Bank Accounts\\r\\n101,A,Savings "
     "Account\\r\\n\"\n"},
    // The adjustment goes into the files the window listed, or nowhere.
    {"Adjust",
     "a new data folder holding its own Growth saved: the adjustment is refused, saying so",
     "copy fixtures/yearly/Y08.Equ root/didered/pfdata/Growth.Equ\n"
     "mkdir other\nmkdir other/pfdata\n"
     "copy fixtures/yearly/Y08.Equ other/pfdata/Growth.Equ\n",
     "menu mnuAdj\n"
     "type Adjust.Text5 \"BHP\"\nleave Adjust.Text5\n"
     "type Adjust.Text4 \"1/7/08\"\nleave Adjust.Text4\n"
     "type Adjust.Text1 \"1\"\nleave Adjust.Text1\n"
     "type Adjust.Text2 \"2\"\nleave Adjust.Text2\n"
     "click Adjust.Command4\n"
     "expect AdjList visible true\n" TO_OTHER
     "expect Main.SSPanel1 caption \"No Portfolio Selected\"\n"
     "click Adjust.Command1\n"
     "message \"The data folder has changed since Growth was read.\\r\\nNothing was "
     "adjusted.\" OK title \"Adjustments\"\n"
     "expect file other/pfdata/Growth.Equ same fixtures/yearly/Y08.Equ\n"
     "expect file other/pfdata/Growth.Adj missing\n"
     "expect file root/didered/pfdata/Growth.Equ same fixtures/yearly/Y08.Equ\n"},
    // The locks erased are those of the folder the window listed, or none.
    {"RemLocks",
     "a new data folder saved: Remove Current Locks erases nothing there, saying so; the list "
     "stays",
     kLocks,
     LOCKS_LISTED NEW_FOLDERS
     "click RemLocks.Command1(0)\n"
     "message \"The data folder has changed since the locks of ${HOME}/root/didered/pfdata/ were "
     "listed.\\r\\nNo locks were removed.\" OK title \"Network - Remove Current Portfolio "
     "Locks\"\n"
     "advance 2000\n"
     "expect RemLocks.Text1 text \"[PFInUse]\\r\\nGrowth=${COMPUTER}\\r\\n\"\n"
     "expect file other/pfdata/QEL.ini text \"[PFInUse]\\r\\nB=PC-2\\r\\n\"\n"},
    {"RemLocks", "the data folder saved again spelt another way: the section listed is erased",
     kLocks, LOCKS_LISTED RESPELT LOCKS_REMOVED},
    // The update is offered only over the program folder the numbers were saved in.
    {"IndexNos",
     "a new program folder saved: the list is saved where it was read; the update is not "
     "offered, naming that folder",
     kIndexNumbers,
     INDEX_TYPED NEW_FOLDERS INDEX_CLOSED_YES
     "message \"The update of transactions and Capital Gains was not offered: the index numbers "
     "were saved in ${HOME}/root/didered/, the program folder when the list was read.\" OK title "
     "\"Index Numbers\"\n"
     "expect IndexNos loaded false\n"
     "expect IndexUp loaded false\n"
     "expect menu mnuFile enabled true\n"
     "expect file root/didered/Indexnos.bak same fixtures/upkeep/Indexnos.dat\n"
     "expect file other/Indexnos.dat missing\n"},
    {"IndexNos", "a new data folder alone: the update is offered", kIndexNumbers,
     INDEX_TYPED "menu mnuDPaths\n"
                 "set PFPath.Text1(1) \"${HOME}/other/pfdata/\"\n"
                 "click PFPath.Command1\n"
                 "expect PFPath loaded false\n" INDEX_OFFERED},
    {"IndexNos", "the program folder saved again spelt another way: the update is offered",
     kIndexNumbers,
     INDEX_TYPED "menu mnuDPaths\n"
                 "set PFPath.Text1(0) \"${HOME}/root/didered/../didered/\"\n"
                 "click PFPath.Command1\n"
                 "expect PFPath loaded false\n" INDEX_OFFERED},
};

class BelongingFolders : public testing::TestWithParam<Row> {};

TEST_P(BelongingFolders, TheNextSaveWritesOnlyWhatTheWindowRead) {
  program_test::ExpectRowHolds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, BelongingFolders, testing::ValuesIn(kRows),
                         program_test::RowName);

}  // namespace
