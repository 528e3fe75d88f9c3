// Nothing typed is dropped unasked. A window whose close asks to save what was typed asks it
// before a change would take that typing: a new data folder saved in Folder Locations leaves the
// typing for the old folder's portfolio nowhere to be saved, so its question comes first (Yes
// saves into the files it read, No drops the typing, and the change goes on; a save that fails
// keeps the window with its typing, and the folders as they were). A change that leaves the typing
// where it can still be saved asks nothing, and a window with no such question keeps its typing.
//
// Each row: the window and what kind it is (asks / keeps), the change, and what the save writes,
// and where. The portfolio "Growth" of root/didered/pfdata is selected as each row starts; the
// folder saved instead is other/pfdata.
#include <gtest/gtest.h>

#include "program/belonging_rows.h"
#include "program/system_rows_support.h"

namespace {

using Row = program_test::SystemRow;

#define OTHER_FOLDER "mkdir other\nmkdir other/pfdata\n"

// The new folders in use: Folder Locations closed, the selection given up.
#define NEW_FOLDERS_IN_USE                                   \
  "expect PFPath loaded false\n"                             \
  "expect Main.SSPanel1 caption \"No Portfolio Selected\"\n" \
  "expect Main caption \"ZERB Portfolio Manager 8  ${HOME}/other/pfdata/\"\n"

// The old folders kept: Folder Locations still open with the paths typed, Growth selected.
#define OLD_FOLDERS_KEPT                                    \
  "expect PFPath visible true\n"                            \
  "expect PFPath.Text1(1) text \"${HOME}/other/pfdata/\"\n" \
  "expect Main.SSPanel1 caption \"Growth\"\n"               \
  "expect Main caption \"ZERB Portfolio Manager 8  ${HOME}/root/didered/pfdata/\"\n"

// The S.R.N list's question.
#define SRN_QUESTION "message \"File has changed. SAVE Changes?\" "
constexpr const char* kSrn = OTHER_FOLDER "write root/didered/pfdata/Growth.SRN " SRN_W1 "\n";

// The adjustments log left open after its adjustments window closed, its first line deleted.
constexpr const char* kAdj = OTHER_FOLDER
    "write root/didered/pfdata/Growth.Adj \"line one\\r\\nline two\\r\\n\"\n";
#define ADJ_EDITED                      \
  "menu mnuAdj\n"                       \
  "click Adjust.Command4\n"             \
  "close Adjust\n"                      \
  "expect AdjList visible true\n"       \
  "select AdjList.List1 \"line one\"\n" \
  "menu AdjList.mnuDelete\n"

// The cash book on, its chart open beside the entry window.
constexpr const char* kCashBookOn = OTHER_FOLDER
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Bank Accounts\\r\\n101,A,Cheque "
    "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Fees\\r\\n\"\n"
    "write root/didered/pfdata/Growth.CB \"\"\ntoday 2008-07-15\nrestart";
#define CHART_TEXT                                                                       \
  "\"100,H,Bank Accounts\\r\\n101,A,Cheque Account\\r\\n600,H,Expenses\\r\\n601,E,Bank " \
  "Fees\\r\\n\""

const Row kRows[] = {
    // The S.R.N list asks before the new folder takes its typing.
    {"SRNO", "asks: a new data folder saved, Yes: the list written into Growth's, then the change",
     kSrn,
     SRN_TYPED SAVE_NEW_FOLDERS SRN_QUESTION
     "Yes title \"S.R.N List\"\n"
     "advance 600\n"
     "expect SRNO loaded false\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W2_HEX "\"\n"
     "expect file other/pfdata/Growth.SRN missing\n"},
    {"SRNO", "asks: a new data folder saved, No: the typing dropped, nothing written", kSrn,
     SRN_TYPED SAVE_NEW_FOLDERS SRN_QUESTION
     "No title \"S.R.N List\"\n"
     "expect SRNO loaded false\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W1_HEX "\"\n"
     "expect file other/pfdata/Growth.SRN missing\n"},
    {"SRNO", "asks: Yes whose save fails keeps the list, its typing and the old folders", kSrn,
     SRN_TYPED "remove root/didered/pfdata/Growth.SRN\n"
               "mkdir root/didered/pfdata/Growth.SRN\n" SAVE_NEW_FOLDERS SRN_QUESTION
               "Yes title \"S.R.N List\"\n"
               "message * OK\n"
               "expect SRNO visible true\n"
               "expectcell SRNO.SS1 1 2 \"W2\"\n" OLD_FOLDERS_KEPT
               "expect menu mnuFile enabled false\n"
               "expect file other/pfdata/Growth.SRN missing\n"},
    {"SRNO", "asks: the same data folder saved again asks nothing, the typing stays", kSrn,
     SRN_TYPED "menu mnuDPaths\n"
               "click PFPath.Command1\n"
               "expect PFPath loaded false\n"
               "expect Main.SSPanel1 caption \"Growth\"\n"
               "expect SRNO visible true\n"
               "expectcell SRNO.SS1 1 2 \"W2\"\n"
               "menu SRNO.mnSave\n"
               "advance 600\n"
               "expect file root/didered/pfdata/Growth.SRN hex \"" SRN_W2_HEX "\"\n"},
    // The adjustments log, open beside the menus.
    {"AdjList",
     "asks: a new data folder saved, Yes: the log written into Growth's, then the change", kAdj,
     ADJ_EDITED SAVE_NEW_FOLDERS
     "message \"Adjustments List has changes. Save Changes?\" Yes title \"Adjustment List\"\n"
     "expect AdjList loaded false\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.Adj text \"line two\\r\\n\"\n"
     "expect file other/pfdata/Growth.Adj missing\n"},
    // The chart of accounts, whose Yes otherwise keeps it open, goes with the change once saved;
    // the entry window beside it, with nothing typed, stays.
    {"COA", "asks: a new data folder saved, Yes: the chart written into Growth's, then the change",
     kCashBookOn,
     "menu mnuGenLed\ncell COA.SS2 4 3 edit \"Bank Charges\"\n" SAVE_NEW_FOLDERS
     "message \"File has changed. SAVE Changes?\" Yes title \"Chart of Accounts\"\n"
     "expect COA loaded false\n"
     "expect GLEntry visible true\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.Coa text \"100,H,Bank Accounts\\r\\n101,A,Cheque "
     "Account\\r\\n600,H,Expenses\\r\\n601,E,Bank Charges\\r\\n\"\n"
     "expect file other/pfdata/Growth.Coa missing\n"},
    // The cash book's pending entries are posted into Growth's books before the folder changes.
    {"GLEntry", "asks: a new data folder saved, Yes: the entry posted into Growth's audit list",
     kCashBookOn,
     PENDING_ENTRY SAVE_NEW_FOLDERS
     "message \"File has changed. SAVE Changes?\" Yes title \"Audit List\"\n"
     "expect GLEntry loaded false\n"
     "expect COA loaded false\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.AL hex \"" ENTRY_AL_HEX "\"\n"
     "expect file root/didered/pfdata/Growth.Coa text " CHART_TEXT "\n"
     "expect file other/pfdata/Growth.AL missing\n"
     "expect file other/pfdata/Growth.CB missing\n"},
    {"GLEntry", "asks: No drops the pending entry; the cash book is as it was", kCashBookOn,
     PENDING_ENTRY SAVE_NEW_FOLDERS
     "message \"File has changed. SAVE Changes?\" No title \"Audit List\"\n"
     "expect GLEntry loaded false\n" NEW_FOLDERS_IN_USE
     "expect file root/didered/pfdata/Growth.CB text \"\"\n"
     "expect file root/didered/pfdata/Growth.AL missing\n"},
    // A journal open refuses the entry window's close: the change is not made, nothing lost.
    {"GLEntry", "asks: with the journal open the close is refused, so are the new folders",
     kCashBookOn,
     "menu mnuGenLed\nclick GLEntry.Command2\ntype GLSplit.jeText1(0) \"1/7/08\"\n"
     "leave GLSplit.jeText1(0)\ncell GLSplit.SS6 1 1 edit \"601\"\n" SAVE_NEW_FOLDERS
     "message \"The Split or Journal entry form must be closed\" OK title \"Split or Journal "
     "Entry\"\n"
     "expect GLEntry visible true\n"
     "expect GLSplit visible true\n"
     "expectcell GLSplit.SS6 1 1 \"601\"\n" OLD_FOLDERS_KEPT},
    // A journal without a line holds nothing the change would lose: with a date alone it keeps
    // no folders back, and the cash book, nothing pending, stays with it as it is.
    {"GLEntry", "keeps: a journal with a date and no line lets the new folders in", kCashBookOn,
     "menu mnuGenLed\nclick GLEntry.Command2\ntype GLSplit.jeText1(0) \"1/7/08\"\n"
     "leave GLSplit.jeText1(0)\n" SAVE_NEW_FOLDERS NEW_FOLDERS_IN_USE
     "expect GLEntry visible true\n"
     "expect GLSplit visible true\n"
     "expect GLSplit.jeText1(0) text \"1/7/08\"\n"
     "expect file other/pfdata/Growth.CB missing\n"},
    // With an entry pending the cash book asks as ever; the empty journal goes with it.
    {"GLEntry", "asks: an entry pending beside an empty journal, Yes: posted, then the change",
     kCashBookOn,
     PENDING_ENTRY "click GLEntry.Command2\n" SAVE_NEW_FOLDERS
                   "message \"File has changed. SAVE Changes?\" Yes title \"Audit List\"\n"
                   "expect GLSplit loaded false\n"
                   "expect GLEntry loaded false\n" NEW_FOLDERS_IN_USE
                   "expect file root/didered/pfdata/Growth.AL hex \"" ENTRY_AL_HEX "\"\n"
                   "expect file other/pfdata/Growth.AL missing\n"},
    // A window with no question keeps its typing at the change.
    {"BrokerH", "keeps: a new data folder saved asks nothing, the pairs typed stay on screen",
     OTHER_FOLDER "write root/didered/pfdata/Growth.hin \"G1,BRK\\r\\n\"\n",
     "menu mnuHIN\n"
     "type BrokerH.Text1(1) \"G2\"\n" SAVE_NEW_FOLDERS NEW_FOLDERS_IN_USE
     "expect BrokerH visible true\n"
     "expect BrokerH.Text1(1) text \"G2\"\n"
     "expect file root/didered/pfdata/Growth.hin text \"G1,BRK\\r\\n\"\n"},
    // The static values, read from the data folder itself, can still go back into the file they
    // came from: nothing is asked at the change, and the close's Yes writes the old folder's.
    {"StaticMV", "asks at its close only: the new folder takes nothing; Yes writes the old list",
     OTHER_FOLDER "write root/didered/pfdata/StaticMV.dat \"BHP,12.50\\r\\n\"\n",
     "menu mnSMV\ncell StaticMV.SS1 1 1 edit \"cba\"\n" SAVE_NEW_FOLDERS NEW_FOLDERS_IN_USE
     "expect StaticMV visible true\n"
     "close StaticMV\n"
     "message \"List has changed. Save changes?\" Yes title \"Static Market Values\"\n"
     "expect StaticMV loaded false\n"
     "expect file root/didered/pfdata/StaticMV.dat text \"CBA,12.50\\r\\n\"\n"
     "expect file other/pfdata/StaticMV.dat missing\n"},
};

class BelongingAsk : public testing::TestWithParam<Row> {};

TEST_P(BelongingAsk, NothingTypedIsDroppedUnasked) { program_test::ExpectRowHolds(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Windows, BelongingAsk, testing::ValuesIn(kRows), program_test::RowName);

}  // namespace
